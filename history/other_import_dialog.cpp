/*
 * Drives the import preview. OnInitDialog collects the duplicate keys of the vehicle's live log
 * records, fills the choice lists and the preview columns, then Preview reads the whole export
 * with no record sink and shows its format, open questions, first rows and counts. Each change of
 * a choice builds fresh ImportOptions from the combo selections and reads the file again. OnOK
 * reads once more, this time gathering every record into one string while the progress bar follows
 * the bytes read, and keeps the string and the result only when that read is ready.
 */
#include "history/other_import_dialog.h"

#include <fstream>

#include "history/export_output.h"
#include "log/log_file.h"
#include "platform/message_box.h"
#include "platform/text.h"
#include "platform/ui/user_interface.h"
#include "resources/other_import_dialog.h"

using namespace other_import;
using namespace other_apps;
using platform::FromUtf8;

namespace {

// Item 0 of each choice takes what the file says; the others are the option's values.
constexpr std::u16string_view kFromTheFile = u"as the file says";
// Options turns a combo's position into an option value, so the order of these items must stay in
// step with it.
const std::u16string_view kDistanceItems[] = {kFromTheFile, u"km", u"mi"};
const std::u16string_view kVolumeItems[] = {kFromTheFile, u"litres", u"US gallons", u"imperial gallons"};
const std::u16string_view kDecimalItems[] = {kFromTheFile, u". (dot)", u", (comma)"};
const std::u16string_view kDatesItems[] = {kFromTheFile, u"day first", u"month first", u"year first"};

// Only blanks at either end are stripped: a field of all blanks shows as an empty cell, while tabs
// and other white space stay.
std::u16string Trimmed(std::u16string_view field) {
    while (!field.empty() && field.back() == u' ') field.remove_suffix(1);
    while (!field.empty() && field.front() == u' ') field.remove_prefix(1);
    return std::u16string(field);
}

std::u16string_view FormatTitle(other_apps::Format format) {
    switch (format) {
    case other_apps::Format::FuellyWeb: return u"Fuelly (web export)";
    case other_apps::Format::ACar: return u"Fuelly / aCar (app export)";
    case other_apps::Format::Fuelio: return u"Fuelio (backup)";
    case other_apps::Format::Drivvo: return u"Drivvo";
    case other_apps::Format::LubeLoggerFuel: return u"LubeLogger (fuel records)";
    case other_apps::Format::LubeLoggerService: return u"LubeLogger (service records)";
    case other_apps::Format::SpritmonitorFuel: return u"Spritmonitor (fuelings)";
    case other_apps::Format::SpritmonitorCosts: return u"Spritmonitor (costs)";
    case other_apps::Format::Motrix: return u"Motrix (Export .CSV)";
    case other_apps::Format::Mapped: return u"CSV with named columns";
    }
    return u"";
}

}  // namespace

COtherImportDlg::COtherImportDlg(std::filesystem::path file, std::u16string label, int distanceSetting)
    : Dialog(other_import::Template()),
      m_file(std::move(file)),
      m_label(std::move(label)),
      m_distanceSetting(distanceSetting) {}

void COtherImportDlg::OnInitDialog() {
    // Duplicates are told against the log as it is; a missing log is not created.
    platform::File log;
    // Because of OpenExisting, a vehicle with no log leaves the key set empty, so no row counts as
    // already imported; records that are not live give no key.
    if (OpenVehicleFile(m_label, u"veh", log, platform::kRead, platform::Disposition::OpenExisting)) {
        LogReader reader(log);
        StoredLogRecord record;
        while (reader.Next(record))
            if (record.IsLive()) m_logKeys.insert(DuplicateKey(record.Text()));
    }
    const std::pair<int, std::span<const std::u16string_view>> choices[] = {
        {kDistance, kDistanceItems}, {kVolume, kVolumeItems}, {kDecimal, kDecimalItems}, {kDates, kDatesItems}};
    for (const auto& [id, items] : choices) {
        for (std::u16string_view item : items) Combo(id).Add(item);
        Combo(id).SetCurSel(0);
    }
    platform::ListView rows = List(kRows);
    const std::pair<std::u16string_view, int> columns[] = {{u"Date", 46}, {u"Odometer", 44}, {u"Entry Type", 60},
                                                           {u"Qty", 30},  {u"Price", 30},    {u"Invoice", 40}};
    for (int c = 0; c < static_cast<int>(std::size(columns)); ++c)
        rows.InsertColumn(c, columns[c].first, columns[c].second);
    Preview();
}

ImportOptions COtherImportDlg::Options() const {
    ImportOptions o;
    // Combo is not const, hence the casts; a selection of 0 leaves the option unset, so the reader
    // takes it from the file.
    auto pick = [this](int id) { return const_cast<COtherImportDlg*>(this)->Combo(id).GetCurSel(); };
    // A vehicle is named only when the last read listed several, so a file with one vehicle is
    // never narrowed.
    if (const int v = pick(kVehicle); v >= 0 && m_result.vehicles.size() > 1)
        o.vehicle = platform::ToUtf8(const_cast<COtherImportDlg*>(this)->Combo(kVehicle).ItemText(v));
    if (const int d = pick(kDistance); d > 0) o.distance = d == 1 ? 1 : 0;
    // Litres gives 2, US gallons 0, imperial gallons 1.
    if (const int v = pick(kVolume); v > 0) o.volume = v == 1 ? 2 : v == 2 ? 0 : 1;
    if (const int m = pick(kDecimal); m > 0) o.decimal = m == 1 ? DecimalMark::Dot : DecimalMark::Comma;
    if (const int d = pick(kDates); d > 0) o.dates = d == 1 ? DateOrder::Dmy : d == 2 ? DateOrder::Mdy : DateOrder::Ymd;
    return o;
}

OtherImport COtherImportDlg::Read(const ImportOptions& options, const RecordSink& sink,
                                  const ImportProgress& progress) {
    const std::filesystem::path file = m_file;
    // The factory holds its own copy of the path, so each call gives a new binary stream on the
    // file from its start.
    return ReadOtherExport([file] { return std::make_unique<std::ifstream>(file, std::ios::binary); }, options,
                           m_distanceSetting, &m_logKeys, sink, 8, progress);
}

void COtherImportDlg::Preview() {
    platform::WaitCursor wait;
    m_result = Read(Options(), {});
    const std::u16string name = FromUtf8(m_file.filename().string());
    if (!m_result.error.empty()) {
        SetText(kFileLabel, name);
        SetText(kOpenNote, FromUtf8(m_result.error));
        Enable(platform::IDOK, false);
    } else {
        SetText(kFileLabel,
                platform::Format(u"%s: %s, %s", name, FormatTitle(m_result.format), FromUtf8(m_result.encoding)));
        std::u16string open;
        // Each open question becomes a sentence, joined by single blanks: questions A and B show
        // as "A. B.".
        for (const OpenChoice& c : m_result.open) open += (open.empty() ? u"" : u" ") + FromUtf8(c.question) + u".";
        SetText(kOpenNote, open.empty() ? std::u16string(u"Everything the import needs is settled.") : open);
        // Import is offered only when the result is Ready and at least one record would be added.
        Enable(platform::IDOK, m_result.Ready() && m_result.added > 0);
    }
    // The vehicle list is filled once, from the first read, so later reads neither add its names
    // again nor drop the user's pick; it is enabled only when there is a choice.
    if (!m_vehiclesListed) {
        for (const std::string& v : m_result.vehicles) Combo(kVehicle).Add(FromUtf8(v));
        if (m_result.vehicles.size() == 1) Combo(kVehicle).SetCurSel(0);
        Enable(kVehicle, m_result.vehicles.size() > 1);
        m_vehiclesListed = true;
    }
    platform::ListView rows = List(kRows);
    rows.Clear();
    for (const std::u16string& record : m_result.preview) {
        const StoredLogRecord r = ParseLogRecord(record);
        const int row = rows.AddRow(RecordDateText(record));
        rows.SetCell(row, 1, Trimmed(r.Odometer()));
        rows.SetCell(row, 2, Trimmed(r.EntryType()));
        rows.SetCell(row, 3, Trimmed(r.Qty()));
        rows.SetCell(row, 4, Trimmed(r.Price()));
        rows.SetCell(row, 5, Trimmed(r.Invoice()));
    }
    ShowCounts();
}

void COtherImportDlg::ShowCounts() {
    const OtherImport& r = m_result;
    std::u16string text = platform::Format(
        u"%lld fill-ups (%lld partial, %lld after missed ones), %lld services; "
        u"%lld already in the log; %lld to add.",
        static_cast<long long>(r.fillUps), static_cast<long long>(r.partial), static_cast<long long>(r.missed),
        static_cast<long long>(r.services), static_cast<long long>(r.duplicates), static_cast<long long>(r.added));
    if (r.skippedCount > 0) {
        text += platform::Format(u" %lld lines skipped", static_cast<long long>(r.skippedCount));
        for (size_t i = 0; i < r.skipped.size() && i < 2; ++i)
            text += platform::Format(u"%s line %lld: %s", std::u16string_view(i == 0 ? u":" : u";"),
                                     static_cast<long long>(r.skipped[i].line), FromUtf8(r.skipped[i].reason));
        text += r.skipped.size() > 2 ? u"; ..." : u".";
    }
    SetText(kCounts, text);
}

void COtherImportDlg::OnSelChange(int id) {
    if (id == kVehicle || id == kDistance || id == kVolume || id == kDecimal || id == kDates) Preview();
}

void COtherImportDlg::OnOK() {
    if (!m_result.Ready() || m_result.added == 0) return;
    // Both buttons stay off during the read, so it cannot be started twice or cancelled halfway.
    Enable(platform::IDOK, false);
    Enable(platform::IDCANCEL, false);
    platform::ProgressBar bar = Progress(kProgress);
    std::error_code sizeError;
    // On failure, file_size with an error_code returns all bits set, which this cast turns into
    // -1, so the bar stays at 0.
    const auto size = static_cast<int64_t>(std::filesystem::file_size(m_file, sizeError));
    bar.SetRange(0, 1000);
    std::u16string records;
    OtherImport read = Read(
        Options(), [&](std::u16string_view record) { records += record; },
        [&](int64_t bytes) { bar.SetPos(size > 0 ? static_cast<int>(bytes * 1000 / size) : 0); });
    // On failure the gathered records are dropped, the earlier preview result stays, and the
    // dialog can be used again.
    if (!read.Ready()) {
        platform::MessageBox(platform::Format(u"Unable to write the imported entries.\n%s\nNothing was imported.",
                                              FromUtf8(read.error)));
        bar.SetPos(0);
        Enable(platform::IDOK, true);
        Enable(platform::IDCANCEL, true);
        return;
    }
    // Only now are the records and the result kept, for Records and Result once the dialog has
    // closed.
    m_records = std::move(records);
    m_result = std::move(read);
    EndDialog(platform::IDOK);
}
