#include "app/about_dialog.h"

#include "platform/message_box.h"
#include "resources/about_dialog.h"

CAboutDlg::CAboutDlg() : Dialog(about::Template()) {}

// The box has only its cancel button; Enter closes it with the same result.
void CAboutDlg::OnOK() { EndDialog(platform::IDCANCEL); }
