// The preview of an import from another program ("Import from Another Program..." of
// History's Options): it reads the chosen file without writing anything and shows the
// format found, the vehicle in the file (a list when it holds several), the choices the
// file leaves open, the first rows as they will be stored and the counts. Changing a
// choice reads the file again. Import appends the new records to the vehicle's log in one
// write, with the progress bar over the file; Cancel writes nothing. History then puts
// the log in odometer order as after the Tripwell import.
//
//   COtherImportDlg preview(path, g_strCurrentVehicle, g_nDistanceUnit);
//   if (preview.DoModal() == platform::IDOK) { FillHistoryList(); RewriteLog(); }
#pragma once

#include <filesystem>
#include <string>
#include <unordered_set>

#include "history/other_apps/other_import.h"
#include "platform/ui/dialog.h"

// The caption and filter of the desktop's file dialog that picks the file.
inline constexpr std::u16string_view kOtherImportChooserTitle = u"Import from Another Program";
inline constexpr std::u16string_view kOtherImportChooserFilter = u"Exports (*.csv *.txt *.CSV *.TXT)";

class COtherImportDlg : public platform::Dialog {
public:
    COtherImportDlg(std::filesystem::path file, std::u16string label, int distanceSetting);
    // After Import: what was read and added.
    const other_apps::OtherImport& Result() const { return m_result; }
    // The records to take in, built once Import was chosen; nothing is written here.
    const std::u16string& Records() const { return m_records; }

protected:
    void OnInitDialog() override;
    void OnSelChange(int id) override;
    void OnOK() override;

private:
    other_apps::ImportOptions Options() const;
    other_apps::OtherImport Read(const other_apps::ImportOptions& options, const other_apps::RecordSink& sink,
                                 const other_apps::ImportProgress& progress = {});
    void Preview();
    void ShowCounts();

    std::filesystem::path m_file;
    std::u16string m_label;
    int m_distanceSetting;
    std::unordered_set<std::u16string> m_logKeys;
    other_apps::OtherImport m_result;
    std::u16string m_records;
    bool m_vehiclesListed = false;
};
