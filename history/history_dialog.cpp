#include "history/history_dialog.h"

#include "history/other_import_dialog.h"
#include "platform/ui/user_interface.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>

#include "history/charts_dialog.h"
#include "history/csv_export.h"
#include "history/csv_import.h"
#include "history/file_open_dialog.h"
#include "history/log_rewrite.h"
#include "history/text_report.h"
#include "log/edit_record_dialog.h"
#include "log/log_file.h"
#include "platform/message_box.h"
#include "platform/text.h"
#include "platform/ui/dialog_units.h"
#include "resources/history_dialog.h"
#include "vehicles/current_vehicle.h"
#include "vehicles/odometer_item.h"
#include "vehicles/settings.h"

using namespace history;

namespace {

constexpr std::u16string_view kCannotOpenLog = u"Error 200! Can not open Data file.";
constexpr std::u16string_view kDeleteQuestion = u"DELETE THIS RECORD?\nARE YOU SURE?";
constexpr std::u16string_view kNothingSelected = u"No items were selected!";
constexpr std::u16string_view kDeleteCannotOpen = u"Error 300! Unable to open data file.";

struct Column {
    const char16_t* header;
    int units;  // width in hundredths of the list's client width; 0: the fixed 18 pixels
};
constexpr std::array<Column, history_column::kCount> kColumns = {{
    {u" ", 0},
    {u"Entry Type", 48},
    {u"Mileage", 36},
    {u"Date", 40},
    {u"Invoice", 45},
    {u"Qty", 25},
    {u"Measure", 20},
    {u"Price", 35},
    {u"Note", 80},
    {u" ", 3},
}};
constexpr int kPictureColumnWidth = 18;
constexpr int kScrollBarWidth = 16;  // room for the list's scroll bar beside the columns

}  // namespace

// The list's rows: a table of the log's records, whose texts are made as the list asks for
// them. The list asks for a row's columns one after another, so the row last made is kept
// for the next column.
class CHistoryDlg::ShownRows : public platform::ListRowSource {
public:
    explicit ShownRows(HistoryTable table) : m_table(std::move(table)) {}

    int Count() const override { return m_table.Count(); }
    std::u16string Cell(int row, int column) const override { return std::u16string(At(row).Text(column)); }
    int Image(int row) const override { return m_table.Image(row); }
    std::optional<platform::Color> TextColor(int) const override { return platform::kBlack; }
    std::optional<platform::Color> BackColor(int row) const override { return HistoryRowBackground(row); }
    std::uintptr_t Data(int row) const override { return static_cast<std::uintptr_t>(m_table.Position(row)); }

    const HistoryTable& Table() const { return m_table; }
    void Erase(int row) {
        m_table.Erase(row);
        m_madeRow = -1;
    }

private:
    const HistoryRow& At(int row) const {
        if (row != m_madeRow) {
            m_made = m_table.Row(row);
            m_madeRow = row;
        }
        return m_made;
    }

    HistoryTable m_table;
    mutable HistoryRow m_made;
    mutable int m_madeRow = -1;
};

CHistoryDlg::CHistoryDlg() : Dialog(history::Template(), &history::Bar()) {}

void CHistoryDlg::OnInitDialog() {
    // The sort-key list keeps its single column; the rewrite orders its keys in memory.
    platform::ListView keys = List(kSortKeys);
    keys.InsertColumn(0, u"ID", keys.ClientWidth() / 100 * 100);

    platform::ListView list = List(kList);
    list.SetImages(std::vector<int>(kTypePictures.begin(), kTypePictures.end()));
    list.SetHeaderImages(std::vector<int>(kHeaderPictures.begin(), kHeaderPictures.end()));
    const int u = list.ClientWidth() / 100;
    for (int c = 0; c < history_column::kCount; ++c) {
        const Column& column = kColumns[c];
        list.InsertColumn(c, column.header, column.units ? column.units * u : kPictureColumnWidth);
    }
    list.SetColumnImage(0, 0);
    list.SetColumnImage(1, 1);
    // The columns keep the widths the handheld's screen gives them; the window opens wide
    // enough to show them all (and half again as high), as far as the screen allows.
    int columns = 0;
    for (int c = 0; c < history_column::kCount; ++c) columns += list.ColumnWidth(c);
    const platform::Size least = ClientSize();
    SetClientSize(
        {std::max(least.width, least.width - list.ClientWidth() + columns + kScrollBarWidth), least.height * 3 / 2});

    SetText(kVehicleLabel, g_strCurrentVehicle);
    FillHistoryList();
}

// The list and the progress bar take what the window gives beyond its template's size;
// the vehicle label stays centred over them.
void CHistoryDlg::OnSize(platform::Size client) {
    const platform::Size least = platform::DialogUnitsToPixels(platform::Size{Template().cx, Template().cy});
    const int wider = client.width - least.width, higher = client.height - least.height;
    auto grown = [&](int id, int width, int height, int down) {
        platform::Rect r = platform::DialogUnitsToPixels(ControlUnits(id));
        r.width += width;
        r.height += height;
        r.y += down;
        MoveControl(id, r);
    };
    grown(kVehicleLabel, wider, 0, 0);
    grown(kList, wider, higher, 0);
    grown(kProgress, wider, 0, higher);
}

void CHistoryDlg::OnPaint(platform::Painter& painter) {
    const platform::Rect title = ControlRect(kTitle);
    painter.DrawBitmap(kTitlePicture, title.x, title.y);
}

void CHistoryDlg::OnCommand(int id) {
    switch (id) {
    case kExportMenu:
    case kExportButton: OnExport(); break;
    case kImportMenu:
    case kImportButton: OnImport(); break;
    case kFilterMenu:
    case kFilterButton: RewriteLog(); break;
    case kReportMenu:
    case kReportButton: OnSaveReport(); break;
    case kDelete: OnDelete(); break;
    case kEdit: OnEdit(); break;
    case kChartsMenu: CChartsDlg().DoModal(); break;
    case kImportOtherMenu: OnImportOther(); break;
    default: break;
    }
}

// Enter or a double-click on a row edits it, as the Edit button does.
bool CHistoryDlg::OnItemActivate(int id) {
    if (id != kList) return false;
    OnEdit();
    return true;
}

void CHistoryDlg::ShowRows(HistoryTable rows) {
    // The rows shown before are let go first, so the list is not held twice.
    m_shown.reset();
    List(kList).Clear();
    m_shown = std::make_shared<ShownRows>(std::move(rows));
    List(kList).SetRows(m_shown);
}

void CHistoryDlg::FillHistoryList() {
    // The rows shown before are let go first, so the log is not held twice.
    m_shown.reset();
    List(kList).Clear();
    HistoryTable table;
    platform::FileError error;
    if (!ReadHistoryTable(g_strCurrentVehicle, *g_pCurrentItem, table, &error)) {
        platform::MessageBox(kCannotOpenLog);
        return;
    }
    ShowRows(std::move(table));
}

const HistoryTable& CHistoryDlg::ListedRows() const {
    static const HistoryTable kNone;
    return m_shown ? m_shown->Table() : kNone;
}

int64_t CHistoryDlg::SelectedPosition() {
    platform::ListView list = List(kList);
    const int row = list.Selected();
    return row < 0 ? -1 : static_cast<int64_t>(list.RowData(row));
}

bool CHistoryDlg::RewriteLog(const RecordSource& added) {
    platform::ProgressBar progress = Progress(kProgress);
    const RewriteUnits units{g_nDistanceUnit, g_nEconomyUnit, g_nFuelUnit};
    RewriteOptions options;
    options.progress = [&](int64_t done, int64_t total) {
        progress.SetRange(0, static_cast<int>(total));
        progress.SetPos(static_cast<int>(done));
    };
    options.added = added;
    LogRewriteResult result =
        RewriteVehicleLog(g_strCurrentVehicle, ListedRows(), *g_pCurrentItem, g_addedRepairTypes, units, options);
    progress.SetPos(0);
    if (!result.Ok()) {
        // The log is as it was, and so is the list: a fill now would only fail again.
        platform::MessageBox(RewriteFailureMessage(result));
        return false;
    }
    ApplyRewriteFigures(result.figures, *g_pCurrentItem);
    g_addedRepairTypes = std::move(result.addedTypes);
    ShowRows(std::move(result.rows));
    return true;
}

void CHistoryDlg::OnDelete() {
    const int answer = platform::MessageBox(
        kDeleteQuestion, u"Motrix", platform::MB_YESNO | platform::MB_ICONEXCLAMATION | platform::MB_DEFBUTTON2);
    if (answer != platform::IDYES) return;
    const int64_t position = SelectedPosition();
    if (position < 0) {
        platform::MessageBox(kNothingSelected);
        return;
    }
    // The selected row's own record is emptied, wherever it stands in the log.
    const LogWriteResult deleted = WriteLogRecordAt(g_strCurrentVehicle, position, DeletedLogRecord());
    if (!deleted) {
        platform::MessageBox(deleted.opened ? platform::Format(u"ERROR 300!, %s", deleted.error.Description())
                                            : std::u16string(kDeleteCannotOpen));
        return;
    }
    // Its row goes from the table too, so every row left still names its own record; the
    // rewrite's rows are what a fill would read, so the list is filled only after a failure.
    if (m_shown) {
        m_shown->Erase(List(kList).Selected());
        List(kList).SetRows(m_shown);
    }
    if (!RewriteLog()) FillHistoryList();
}

void CHistoryDlg::OnEdit() {
    platform::ListView list = List(kList);
    const int row = list.Selected();
    if (row < 0) {
        platform::MessageBox(kNothingSelected);
        return;
    }
    g_strEditType = list.Cell(row, history_column::kEntryType);
    g_strEditOdometer = list.Cell(row, history_column::kMileage);
    g_nEditPosition = static_cast<int64_t>(list.RowData(row));
    CEditRecordDlg editor;
    editor.DoModal();
    g_nEditPosition = -1;
    FillHistoryList();
}

namespace {

// The progress bar over the bytes of the log read so far.
ExportProgress BarProgress(platform::ProgressBar bar) {
    return [bar](int64_t done, int64_t total) mutable {
        if (done == 0) bar.SetRange(0, static_cast<int>(std::min<int64_t>(total, INT32_MAX)));
        bar.SetPos(static_cast<int>(std::min<int64_t>(done, INT32_MAX)));
    };
}

}  // namespace

void CHistoryDlg::OnExport() {
    const ExportResult result = ExportLogToCsv(g_strCurrentVehicle, BarProgress(Progress(kProgress)));
    platform::MessageBox(ExportMessage(result, g_strCurrentVehicle));
    Progress(kProgress).SetPos(0);
}

void CHistoryDlg::OnImport() {
    CFileOpenDlg browser;
    if (browser.DoModal() != platform::IDOK) return;
    const RewriteUnits units{g_nDistanceUnit, g_nEconomyUnit, g_nFuelUnit};
    ImportResult result =
        ImportCsvDeviceFile(g_strCurrentVehicle, browser.FullPath(), {*g_pCurrentItem, g_addedRepairTypes, units});
    if (result) {
        // The new entries are in the log, in odometer order with the others: what the
        // rewrite after the import gives is shown and kept as Filter Old Data's is.
        ApplyRewriteFigures(result.rewrite.figures, *g_pCurrentItem);
        g_addedRepairTypes = std::move(result.rewrite.addedTypes);
        ShowRows(std::move(result.rewrite.rows));
    }
    for (const std::u16string& text : ImportMessages(result)) platform::MessageBox(text);
}

void CHistoryDlg::OnImportOther() {
    const std::optional<std::filesystem::path> file =
        platform::ChooseDesktopFile(kOtherImportChooserTitle, kOtherImportChooserFilter);
    if (!file) return;
    COtherImportDlg preview(*file, g_strCurrentVehicle, g_nDistanceUnit);
    if (preview.DoModal() != platform::IDOK) return;
    // The new entries go into the rewrite's new log, which is put in place only when whole,
    // so a failure leaves the log as it was.
    const std::u16string& records = preview.Records();
    RewriteLog([&](const RecordSink& put) {
        for (size_t at = 0; at + LOG_RECORD_CHARS <= records.size(); at += LOG_RECORD_CHARS)
            put(std::u16string_view(records).substr(at, LOG_RECORD_CHARS));
        return true;
    });
}

void CHistoryDlg::OnSaveReport() {
    const ExportResult result = WriteTextReport(g_strCurrentVehicle, g_pCurrentItem->Odometer,
                                                g_pCurrentItem->AverageEconomy, BarProgress(Progress(kProgress)));
    platform::MessageBox(ExportMessage(result, g_strCurrentVehicle));
    Progress(kProgress).SetPos(0);
}
