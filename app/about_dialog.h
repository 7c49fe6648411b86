// The About box: name, version, build and contact lines, all fixed in its template.
// It returns the cancel result however it is closed.
#pragma once

#include "platform/ui/dialog.h"

class CAboutDlg : public platform::Dialog {
public:
    CAboutDlg();

protected:
    void OnOK() override;
};
