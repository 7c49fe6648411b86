// The setup screen: the three unit settings and the three reminder options. It changes
// the program-wide values only (the dashboard writes them to the settings store when it
// closes), and it applies what it shows when it closes by either button: Cancel keeps
// the changes too.
#pragma once

#include "platform/ui/dialog.h"

class CSetupDlg : public platform::Dialog {
public:
    CSetupDlg();

protected:
    void OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void OnCommand(int id) override;

private:
    // Reads the controls in the fixed order into the members; false at the first lead
    // value that fails its rule (its message shown, the focus on it).
    bool ReadDialog();
    void ApplyEnabling();
    void ShowUnitLabel();
    void Apply() const;

    int m_economyUnit = 0;
    int m_distanceUnit = 0;
    int m_fuelUnit = 0;
    int m_leadDistance = 0;
    int m_leadDays = 0;
    int m_remindersOn = 0;
};
