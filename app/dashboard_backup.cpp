// The dashboard's Backup and Restore commands, and the undo of a restore that did not finish.
#include "app/dashboard_backup.h"
#include "app/motrix_dialog.h"
#include "platform/message_box.h"
#include "platform/text.h"
#include "platform/ui/user_interface.h"
#include "resources/motrix_dialog.h"
#include "vehicles/backup_restore.h"
#include "vehicles/current_vehicle.h"
#include "vehicles/database.h"

using namespace dashboard;
using namespace platform;

namespace {

constexpr char16_t kCannotWriteDatabase[] = u"Error 100! Unable to open database. Contact Tripwell Support.";

void Warn(const std::u16string& text) { MessageBox(text, u"Motrix", MB_OK | MB_ICONEXCLAMATION); }

// "\nname: reason" for each failure.
std::u16string Lines(const std::vector<FileFailure>& failures) {
    std::u16string lines;
    for (const FileFailure& f : failures) lines += Format(u"\n%s: %s", f.name, f.error.Description());
    return lines;
}

std::u16string LinkLines(const std::vector<std::u16string>& names, std::u16string_view where) {
    std::u16string lines;
    for (const std::u16string& name : names) lines += Format(u"\n%s: a link that leads off the %s", name, where);
    return lines;
}

}  // namespace

void OfferUndoOfUnfinishedRestore() {
    if (!RestoreUnfinished()) return;
    if (MessageBox(u"A restore from the Storage Card did not finish.\nPut back the files it replaced?", u"Motrix",
                   MB_YESNO | MB_ICONEXCLAMATION) != IDYES)
        return;
    UndoReport undo;
    {
        WaitCursor wait;
        undo = UndoRestore();
    }
    std::u16string text = undo.failed.empty() ? u"The files the restore replaced were put back."
                                              : u"The restore could not be undone; these files were not put back:" +
                                                    Lines(undo.failed) + u"\nStart Motrix again to retry.";
    if (!undo.changed.empty()) {
        text += u"\nThese files changed after the restore and were left as they are:";
        for (const std::u16string& path : undo.changed) text += u"\n" + path;
    }
    Warn(text);
}

void CMotrixDlg::OnBackup() {
    constexpr char16_t kCannotWrite[] =
        u"Error 1000! Unable to open backup database\nEnsure you have a Storage Card inserted and that it is not "
        u"write protected and try again or contact Tripwell Support.";
    constexpr char16_t kUnchanged[] = u"The backup on the Storage Card is unchanged.";
    if (MessageBox(u"Backup current data?", u"Motrix", MB_YESNO | MB_ICONEXCLAMATION) != IDYES) return;
    const std::u16string folder = StorageBackupFolder();
    if (folder.empty()) {
        MessageBox(kCannotWrite);
        return;
    }
    // A database that is missing or did not load left the document without the user's
    // vehicles: backing that up would replace a good backup with less.
    if (!DatabaseExists()) {
        Warn(Format(u"There is no vehicle database on this device, so nothing was backed up.\n%s", kUnchanged));
        return;
    }
    if (DatabaseDamaged()) {
        Warn(Format(u"The database is damaged, so it was not backed up.\n%s", kUnchanged));
        return;
    }
    if (const auto held = BackedUpVehicles(folder); m_document.Vehicles.empty() && held && *held > 0) {
        if (MessageBox(Format(u"The backup on the Storage Card holds %d vehicles and this device none.\nReplace it "
                              u"with a backup of no vehicles?",
                              static_cast<int>(*held)),
                       u"Motrix", MB_YESNO | MB_ICONEXCLAMATION | MB_DEFBUTTON2) != IDYES)
            return;
    }
    BackupReport report;
    {
        WaitCursor wait;
        report = BackupToCard(folder, m_document);
    }
    if (!report.written) {
        MessageBox(Format(u"%s\n%s: %s\n%s", kCannotWrite, report.failure.name, report.failure.error.Description(),
                          kUnchanged));
        return;
    }
    if (report.leftOut.empty() && report.skippedLinks.empty()) {
        MessageBox(u"Vehicle Data backed up to\nStorage Card");
        return;
    }
    // A file left out is told, never passed off as backed up.
    Warn(
        Format(u"Backup incomplete: %d of the data files could not be copied to the Storage Card:%s%s\n"
               u"Their earlier copies on the card, if any, are kept.",
               static_cast<int>(report.leftOut.size() + report.skippedLinks.size()), Lines(report.leftOut),
               LinkLines(report.skippedLinks, u"device")));
}

void CMotrixDlg::OnRestore() {
    constexpr char16_t kNoBackup[] = u"Unable to locate GarvelData.bak\nAborting Restore.";
    constexpr char16_t kNothingChanged[] = u"Nothing was restored and no file was changed.";
    // Yes replaces every vehicle, so No is the default.
    if (MessageBox(u"Restore Vehicle Setup from last backup?\nWarning, all vehicle data will be replaced.", u"Motrix",
                   MB_YESNO | MB_ICONEXCLAMATION | MB_DEFBUTTON2) != IDYES)
        return;
    const std::u16string folder = StorageBackupFolder();
    if (folder.empty()) {
        MessageBox(kNoBackup);
        return;
    }
    // The backup is read into a document of its own: the dashboard's document, the database
    // and the data files change only once it has loaded whole.
    CardRestore restore(folder);
    RestoreOpen opened;
    {
        WaitCursor wait;
        opened = restore.Open();
    }
    switch (opened) {
    case RestoreOpen::Unfinished:
        // Restoring over a half-replaced folder would keep the half as the files to go back to.
        OfferUndoOfUnfinishedRestore();
        return;
    case RestoreOpen::NoBackup: MessageBox(kNoBackup); return;
    case RestoreOpen::Damaged:
        Warn(Format(u"GarvelData.bak on the Storage Card is damaged (%s).\n%s", FromUtf8(restore.Damage()),
                    kNothingChanged));
        return;
    case RestoreOpen::Incomplete:
        Warn(Format(u"The backup on the Storage Card is incomplete: %s is missing or cut short.\n%s",
                    FromUtf8(restore.Damage()), kNothingChanged));
        return;
    case RestoreOpen::NoFiles:
        // The program ends; the database and the data folder are as they were.
        MessageBox(
            u"Error 100a! Unable to locate files on Storage Card.\nEnsure that you have the correct card "
            u"installed and that a backup exists or contact Vantorq Support.\nExiting...");
        EndDialog(0);
        return;
    case RestoreOpen::Ready: break;
    }
    bool replaced;
    {
        WaitCursor wait;
        replaced = restore.ReplaceFiles();
    }
    if (!replaced) {
        const FileFailure& f = restore.Failure();
        if (restore.DatabaseRefused())
            Warn(Format(u"%s\n%s: %s\n%s", kCannotWriteDatabase, f.name, f.error.Description(), kNothingChanged));
        else
            Warn(Format(u"Restore stopped: %s could not be kept aside (%s).\nNothing was changed.", f.name,
                        f.error.Description()));
        return;
    }
    m_document.DeleteContents();
    m_document.Vehicles = std::move(restore.Document().Vehicles);
    m_document.AddedRepairTypes = std::move(restore.Document().AddedRepairTypes);
    Combo(kChooser).Clear();
    const bool committed = restore.CommitDatabase(m_document);

    // The position stays: the dashboard shows the restored vehicle there, or the first one
    // when the restored list is shorter. The label is taken before the transfer so that the
    // chooser keeps that position even when another entry carries the old label.
    platform::ComboBox chooser = Combo(kChooser);
    DashboardRefresh();
    chooser.SetCurSel(g_nCurrentVehicle);
    g_strCurrentVehicle = chooser.ItemText(g_nCurrentVehicle);
    TransferToControls();
    g_strCurrentVehicle = chooser.ItemText(g_nCurrentVehicle);
    DashboardRefresh();
    SelectVehicle();

    // A database that was not written is not reported restored.
    if (!committed) {
        const FileFailure& f = restore.Failure();
        Warn(Format(u"%s\n%s: %s\n%s", kCannotWriteDatabase, f.name, f.error.Description(),
                    restore.PutBackFailed()
                        ? Format(u"The files as they were are kept in %s; \"motrix-cli restore --undo\" puts them "
                                 u"back.",
                                 kKeptFolder)
                        : std::u16string(u"Every file was put back as it was.")));
        return;
    }
    if (!DatabaseWritable()) {
        MessageBox(kCannotWriteDatabase);
        return;
    }
    if (restore.NotRestored().empty() && restore.SkippedLinks().empty()) {
        MessageBox(u"Vehicle Data restored from Storage Card.");
        return;
    }
    Warn(
        Format(u"Vehicle Data restored from Storage Card.\nThese files of the backup were not restored:%s%s\n"
               u"The files of those names on this device are as they were.",
               Lines(restore.NotRestored()), LinkLines(restore.SkippedLinks(), u"card")));
}
