// The fuel screen: records one fill-up of the current vehicle (g_pCurrentItem, whose log
// g_strCurrentVehicle names). While the user types it shows the economy of the fill-up,
// and it completes the price, the quantity or the total from the other two when one of
// them is left. Save appends a "Fuel" record to the log, puts the current and average
// economy into the record and hands the odometer back in g_dLastOdometer; the caller
// writes the database.
#pragma once

#include <ctime>
#include <string>

#include "platform/ui/dialog.h"

class CFuelDlg : public platform::Dialog {
public:
    CFuelDlg();

protected:
    void OnInitDialog() override;
    void OnOK() override;
    void OnCommand(int id) override;
    void OnEditChange(int id) override;
    void OnKillFocus(int id) override;

private:
    // Reads every field in the fixed order; at the first that fails, its message, the
    // focus on it, and the later fields keep their working values. False then.
    bool ReadFields();
    void ShowFields();
    void UpdateEconomy();
    // The completion rule of the field that was left; shows the fields again and follows
    // the economy when a value changed.
    void Complete(int leftField);

    std::time_t m_date = 0;
    double m_odometer = 0;
    float m_quantity = 0;
    float m_price = 0;
    float m_total = 0;
    std::u16string m_notes;
    std::u16string m_invoice;
    int m_measure = 0;  // 0 gallons, 1 imperial gallons, 2 litres, -1 none chosen

    bool m_reading = false;               // a read in progress moves the focus itself
    int m_leftForSave = platform::kNoId;  // a field left by pressing Save
};
