// The standard reminders screen: the distance (and, for the oil change and the
// transmission service, the days) between services of the vehicle g_pCurrentItem points
// at. It writes that record itself when its Save succeeds; Cancel writes nothing.
#pragma once

#include "platform/ui/dialog.h"

class CRemindersDlg : public platform::Dialog {
public:
    CRemindersDlg();

protected:
    void OnInitDialog() override;
    void OnOK() override;
};
