// The custom reminders screen: name, distance and days of the five custom reminders of
// the vehicle g_pCurrentItem points at. It writes that record itself when its Save
// succeeds; Cancel writes nothing.
#pragma once

#include "platform/ui/dialog.h"

class CCustomRemindersDlg : public platform::Dialog {
public:
    CCustomRemindersDlg();

protected:
    void OnInitDialog() override;
    void OnOK() override;
};
