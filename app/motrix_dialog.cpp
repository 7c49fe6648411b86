#include "app/motrix_dialog.h"

#include <algorithm>
#include <cstdint>

#include "app/about_dialog.h"
#include "app/dashboard_painting.h"
#include "app/dashboard_status.h"
#include "app/vehicle_files.h"
#include "app/vehicle_selection.h"
#include "history/history_dialog.h"
#include "log/entry_types.h"
#include "log/fuel_dialog.h"
#include "log/repair_dialog.h"
#include "platform/message_box.h"
#include "platform/text.h"
#include "platform/ui/user_interface.h"
#include "resources/motrix_dialog.h"
#include "vehicles/current_vehicle.h"
#include "vehicles/database.h"
#include "vehicles/settings.h"
#include "vehicles/setup_dialog.h"
#include "vehicles/vehicle_dialog.h"

using namespace dashboard;

namespace {

COdometerItem* RecordOf(std::uintptr_t data) { return reinterpret_cast<COdometerItem*>(data); }
std::uintptr_t DataOf(COdometerItem* record) { return reinterpret_cast<std::uintptr_t>(record); }

}  // namespace

CMotrixDlg::CMotrixDlg() : Dialog(dashboard::Template(), &dashboard::Bar()), m_remindersText(kNoReminders) {}

CMotrixDlg::~CMotrixDlg() = default;

void CMotrixDlg::OnInitDialog() {
    // The window's icon, its place on the screen and the command bar are the rendering's.
    // The figures are written on the dark ground of the dashboard's pictures.
    for (int figure : {kCurrentEconomy, kAverageEconomy, kOilText, kTuneUpText, kTiresText, kTransmissionText})
        SetColors(figure, kDashboardText);
    PlaceFiguresBesideThePanel(*this);
    platform::ComboBox chooser = Combo(kChooser);
    const int noted = chooser.GetCurSel();
    g_strCurrentVehicle = chooser.ItemText(noted);

    if (!LoadSettings()) SaveSettings();
    DashboardRefresh();

    chooser.SetCurSel(noted);
    TransferToControls();
    g_strCurrentVehicle = chooser.ItemText(noted);
    DashboardRefresh();

    SelectVehicle();
}

void CMotrixDlg::OnDestroy() {
    // The next start selects the same vehicle position.
    SaveSettings();
}

void CMotrixDlg::OnPaint(platform::Painter& painter) { PaintDashboard(*this, painter); }

void CMotrixDlg::OnSelChange(int id) {
    if (id == kChooser) SelectVehicle();
}

void CMotrixDlg::OnCommand(int id) {
    // A command may change the document in memory, whether or not its save succeeds: the
    // refresh after it reads the file again, so that the dashboard shows what is stored.
    m_loadedFrom.reset();
    switch (id) {
    case kAddVehicle: OnAddVehicle(); break;
    case kEditVehicle: OnEditVehicle(); break;
    case kDeleteVehicle: OnDeleteVehicle(); break;
    case kOptions: OnOptions(); break;
    case kAbout: OnAbout(); break;
    case kFuel: OnFuel(); break;
    case kRepair: OnRepair(); break;
    case kHistory: OnHistory(); break;
    case kBackup: OnBackup(); break;
    case kRestore: OnRestore(); break;
    default: break;
    }
}

COdometerItem* CMotrixDlg::ChooserRecord(int position) {
    platform::ComboBox chooser = Combo(kChooser);
    if (position < 0 || position >= chooser.Count()) return nullptr;
    return RecordOf(chooser.ItemData(position));
}

void CMotrixDlg::SelectVehicle() {
    platform::ComboBox chooser = Combo(kChooser);
    g_nCurrentVehicle = ClampSelection(chooser.GetCurSel(), chooser.Count());
    chooser.SetCurSel(g_nCurrentVehicle);
    g_strCurrentVehicle = chooser.ItemText(chooser.GetCurSel());
    DashboardRefresh();
}

void CMotrixDlg::TransferToControls() {
    platform::ComboBox chooser = Combo(kChooser);
    // The chooser shows the entry whose label begins with g_strCurrentVehicle. Where
    // several do (two vehicles with one label, or one label the start of another), the
    // entry at g_nCurrentVehicle is kept, then an exact label is preferred, so that the
    // chooser never shows one vehicle while the commands work on another. An empty label
    // names no vehicle and leaves the selection alone.
    const std::u16string& label = g_strCurrentVehicle;
    if (!label.empty()) {
        const int count = chooser.Count();
        int match = -1;
        if (g_nCurrentVehicle >= 0 && g_nCurrentVehicle < count && chooser.ItemText(g_nCurrentVehicle) == label)
            match = g_nCurrentVehicle;
        for (int i = 0; i < count && match < 0; ++i)
            if (chooser.ItemText(i) == label) match = i;
        if (match < 0) match = chooser.FindString(label);
        if (match >= 0) chooser.SetCurSel(match);
    }
    SetText(kReminders, m_remindersText);
}

void CMotrixDlg::UpdateCommands() {
    const bool vehicle = ChooserRecord(g_nCurrentVehicle) != nullptr;
    for (int command : {kEditVehicle, kFuel, kRepair, kHistory}) EnableCommand(command, vehicle);
}

void CMotrixDlg::SaveDatabase() { ::SaveDatabase(m_document); }

void CMotrixDlg::AddNewVehicle() {
    m_loadedFrom.reset();
    g_pCurrentItem = nullptr;
    CVehicleDlg vehicle;
    vehicle.DoModal();
    // The test is made whatever button closed the screen: a new record has a make only
    // when it was saved. One without is destroyed with the screen.
    if (g_pCurrentItem && !g_pCurrentItem->Make.empty()) {
        if (std::unique_ptr<COdometerItem> record = vehicle.TakeNewRecord()) {
            m_document.AddVehicle(std::move(record));
            SaveDatabase();
        }
    }
    g_pCurrentItem = nullptr;
}

void CMotrixDlg::DashboardRefresh() {
    g_addedRepairTypes.clear();

    // No database yet: offer the vehicle screen for a first vehicle.
    if (!DatabaseExists()) AddNewVehicle();

    // A database that cannot be read (its message is shown) leaves everything as it was.
    bool reread = false;
    if (LoadDatabaseIfChanged(m_document, m_loadedFrom, reread) != LoadOutcome::Loaded) {
        UpdateCommands();
        return;
    }

    platform::ComboBox chooser = Combo(kChooser);
    // Unread and untouched, the records are those the chooser was filled with, so its
    // entries stand. The selection is set below either way.
    const bool refill = reread || !ChooserShowsDocument();
    if (refill) chooser.Clear();
    int position = 0;
    for (const auto& record : m_document.Vehicles) {
        if (refill) chooser.Add(VehicleLabel(*record), DataOf(record.get()));
        if (position == g_nCurrentVehicle) {
            const DashboardStatus status = ComputeDashboardStatus(*record, g_nEconomyUnit, g_timeStart);
            g_idDigit = status.digits;
            g_idLight = status.LightIds();
            m_remindersText = status.reminders;
            TransferToControls();
            g_dLastOdometer = status.lastOdometer;
            SetText(kCurrentEconomy, status.current);
            SetText(kAverageEconomy, status.average);
            SetText(kOilText, status.oil);
            SetText(kTuneUpText, status.tuneUp);
            SetText(kTiresText, status.tires);
            SetText(kTransmissionText, status.transmission);
        }
        ++position;
    }
    Invalidate();
    DescribeDashboard(*this);
    g_addedRepairTypes = m_document.AddedRepairTypes;
    // No entry is selected when the position names none.
    chooser.SetCurSel(g_nCurrentVehicle >= 0 && g_nCurrentVehicle < chooser.Count() ? g_nCurrentVehicle : -1);
    UpdateCommands();
}

bool CMotrixDlg::ChooserShowsDocument() {
    platform::ComboBox chooser = Combo(kChooser);
    if (chooser.Count() != static_cast<int>(m_document.Vehicles.size())) return false;
    for (int i = 0; i < chooser.Count(); ++i)
        if (RecordOf(chooser.ItemData(i)) != m_document.Vehicles[static_cast<size_t>(i)].get()) return false;
    return true;
}

void CMotrixDlg::OnAddVehicle() {
    AddNewVehicle();
    DashboardRefresh();

    // The new vehicle is the last one.
    platform::ComboBox chooser = Combo(kChooser);
    g_nCurrentVehicle = chooser.Count() - 1;
    chooser.SetCurSel(g_nCurrentVehicle);
    g_strCurrentVehicle = chooser.ItemText(g_nCurrentVehicle);
    DashboardRefresh();
}

void CMotrixDlg::OnEditVehicle() {
    // With no vehicle at the position there is nothing to edit: nothing happens and nothing
    // is written (the command is also greyed then).
    COdometerItem* record = ChooserRecord(g_nCurrentVehicle);
    if (!record) return;
    g_pCurrentItem = record;
    const std::u16string before = VehicleLabel(*record);
    CVehicleDlg vehicle;
    // A new year, make or plate is a new label and so a new name for the vehicle's log:
    // its files follow, or the vehicle would seem to have lost its history.
    if (vehicle.DoModal() == platform::IDOK && VehicleLabel(*record) != before)
        RenameVehicleFilesTelling(before, VehicleLabel(*record));
    // Written whatever the screen returned: intervals saved in its reminder screens stay
    // even when the vehicle screen itself was cancelled.
    SaveDatabase();
    g_pCurrentItem = nullptr;
    DashboardRefresh();
}

void CMotrixDlg::OnDeleteVehicle() {
    platform::ComboBox chooser = Combo(kChooser);
    g_strCurrentVehicle = GetText(kChooser);
    const int answer =
        platform::MessageBox(platform::Format(u"DELETE THIS VEHICLE?\n%s\nARE YOU SURE?", g_strCurrentVehicle),
                             u"Motrix", platform::MB_YESNO | platform::MB_ICONEXCLAMATION | platform::MB_DEFBUTTON2);
    if (answer != platform::IDYES) return;

    // The record of the selected entry goes; with no entry selected nothing is removed.
    const COdometerItem* record = ChooserRecord(chooser.GetCurSel());
    auto& vehicles = m_document.Vehicles;
    auto node = std::find_if(vehicles.begin(), vehicles.end(), [&](const auto& v) { return v.get() == record; });
    if (record && node != vehicles.end()) vehicles.erase(node);
    chooser.Clear();

    SaveDatabase();
    // The position stays: it now shows the vehicle that followed the deleted one, or none.
    DashboardRefresh();
    g_strCurrentVehicle = chooser.ItemText(g_nCurrentVehicle);
    TransferToControls();
    // The vehicle's log file is kept.
}

void CMotrixDlg::OnOptions() {
    CSetupDlg setup;
    setup.DoModal();
    // The distance unit picture follows the setting at once; the other figures take the
    // new units at the next refresh.
    Invalidate();
    DescribeDashboard(*this);
}

void CMotrixDlg::OnAbout() {
    CAboutDlg about;
    about.DoModal();
}

void CMotrixDlg::OnFuel() {
    // With no vehicle at the position there is nothing to log (the command is greyed then).
    COdometerItem* record = ChooserRecord(g_nCurrentVehicle);
    if (!record) return;
    g_pCurrentItem = record;
    g_strCurrentVehicle = GetText(kChooser);
    CFuelDlg fuel;
    fuel.DoModal();
    // Whatever the screen returned: after a Cancel g_dLastOdometer still holds the
    // record's own reading. A fill-up logged late, below the reading, does not turn the
    // odometer back, as a repair below it does not.
    record->Odometer = std::max(record->Odometer, g_dLastOdometer);
    SaveDatabase();
    g_pCurrentItem = nullptr;
    DashboardRefresh();
}

void CMotrixDlg::OnRepair() {
    g_strCurrentVehicle = GetText(kChooser);
    COdometerItem* record = ChooserRecord(g_nCurrentVehicle);
    if (!record) return;
    g_pCurrentItem = record;
    CRepairDlg repair;
    repair.DoModal();
    // Written whatever the screen returned: opening it normalised the custom reminder names.
    SaveDatabase();
    g_pCurrentItem = nullptr;
    DashboardRefresh();
}

void CMotrixDlg::OnHistory() {
    // With no vehicle at the position there is no log to show (the command is greyed then).
    COdometerItem* record = ChooserRecord(g_nCurrentVehicle);
    if (!record) return;
    g_pCurrentItem = record;
    CHistoryDlg history;
    history.DoModal();
    // The rewrite may have named new repair types; they join the stored list here, where
    // "Eraseall" empties it.
    MergeAddedRepairTypes(m_document.AddedRepairTypes, g_addedRepairTypes);
    SaveDatabase();
    g_pCurrentItem = nullptr;
    DashboardRefresh();
}
