// The repair screen: records one repair, service or expense of the current vehicle
// (g_pCurrentItem, whose log g_strCurrentVehicle names). It keeps the vehicle's log open
// while it runs; Save appends one record through it and updates, in the record, the
// odometer and the last-done values that the type's name feeds. The caller writes the
// database, whatever the screen returned: opening normalises the custom reminder names.
#pragma once

#include <ctime>
#include <string>

#include "platform/files.h"
#include "platform/ui/dialog.h"

class CRepairDlg : public platform::Dialog {
public:
    CRepairDlg();

    // What a Save shows when it cannot append to the log; %s is the platform's
    // description of the failure.
    static constexpr std::u16string_view kCannotSaveFormat = u"The entry could not be saved: %s";

protected:
    void OnInitDialog() override;
    void OnOK() override;
    void OnEditChange(int id) override;
    void OnSelChange(int id) override;
    void OnPaint(platform::Painter& painter) override;
    void OnDestroy() override;

private:
    // Reads every field in the fixed order; at the first that fails, its message and the
    // focus on it. False then.
    bool ReadFields();
    void ShowFields();
    // The last-done values of every reminder whose name occurs in the saved name.
    void RecordServices(const std::u16string& name) const;

    std::time_t m_date = 0;
    double m_odometer = 0;
    std::u16string m_invoice;
    std::u16string m_type;
    double m_cost = 0;
    std::u16string m_comments;
    double m_quantity = 0;  // always 0: a repair carries no fuel

    platform::File m_log;
};
