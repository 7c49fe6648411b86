// The History screen: every listed entry of the current vehicle's log (g_strCurrentVehicle,
// whose record is g_pCurrentItem), one row each in file order, with the commands that
// work on the log. Delete, Edit and Filter Old Data are here; Export, Import and Save
// Report come with the data exchange; Charts opens the charts of the same log. The screen
// stores nothing when it closes: the History command reads the vehicle record and
// g_addedRepairTypes back afterwards.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "history/history_rows.h"
#include "history/log_rewrite.h"
#include "platform/ui/dialog.h"

class CHistoryDlg : public platform::Dialog {
public:
    CHistoryDlg();

    // Refills the list from the log (creating it when missing); "Error 200! Can not open
    // Data file." leaves it empty. Each row keeps the position of its own record.
    void FillHistoryList();
    // Filter Old Data: rewrites the log from the rows the list holds now, refills the list
    // in the new order and puts the log's figures into the vehicle record and its new
    // names into g_addedRepairTypes. A failure is shown, the log stays as it was and the
    // list is filled from it again. True when the log was rewritten.
    // Filter Old Data's rewrite; an import hands its records in as `added`.
    bool RewriteLog(const RecordSource& added = {});

    // The rows the list holds, as the rewrite reads them.
    const HistoryTable& ListedRows() const;
    // The log position of the selected row's record; -1 when no row is selected.
    int64_t SelectedPosition();

protected:
    void OnInitDialog() override;
    void OnCommand(int id) override;
    bool OnItemActivate(int id) override;
    void OnSize(platform::Size client) override;
    void OnPaint(platform::Painter& painter) override;

private:
    void OnExport();
    void OnImport();
    void OnImportOther();
    void OnSaveReport();
    void OnDelete();
    void OnEdit();
    // Puts rows into the list, each with its type picture, its texts and its colours.
    void ShowRows(HistoryTable rows);

    class ShownRows;
    std::shared_ptr<ShownRows> m_shown;  // what the list shows; none before a fill
};
