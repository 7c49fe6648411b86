#include "platform/qt/qt_user_interface.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>
#include <algorithm>

#include "platform/qt/file_icons.h"
#include "platform/qt/qt_dialog_view.h"
#include "platform/qt/qt_text.h"
#include "platform/ui/dialog.h"

namespace platform::qt {

namespace {

// Keeps the list of open views in step with the views' lives.
class TrackedView : public QtDialogView {
public:
    TrackedView(Dialog& dialog, int scale, QWidget* parent, ShownHook shown, std::vector<QtDialogView*>& open)
        : QtDialogView(dialog, scale, parent, std::move(shown)), m_open(open) {
        m_open.push_back(this);
    }
    ~TrackedView() override { m_open.erase(std::remove(m_open.begin(), m_open.end(), this), m_open.end()); }

private:
    std::vector<QtDialogView*>& m_open;
};

}  // namespace

QtUserInterface::QtUserInterface(int scale) : m_scale(scale > 0 ? scale : DefaultScale()) {
    // Message boxes and menus grow with the windows.
    QApplication::setFont(DialogFont(m_scale));
    m_previousUi = SetUserInterface(this);
    m_previousHandler = SetMessageBoxHandler(ShowQtMessageBox);
}

QtUserInterface::~QtUserInterface() {
    SetUserInterface(m_previousUi);
    SetMessageBoxHandler(m_previousHandler);
}

int QtUserInterface::DefaultScale() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return 1;
    return std::max(1, screen->availableGeometry().height() / 400);
}

std::unique_ptr<DialogView> QtUserInterface::CreateView(Dialog& dialog) {
    QWidget* parent = m_open.empty() ? nullptr : m_open.back()->Window();
    return std::make_unique<TrackedView>(dialog, m_scale, parent, m_shown, m_open);
}

void QtUserInterface::BeginWait() { QApplication::setOverrideCursor(Qt::WaitCursor); }

void QtUserInterface::EndWait() { QApplication::restoreOverrideCursor(); }

int QtUserInterface::SmallFileIcon(std::u16string_view fileName) { return FileIconIndex(fileName); }

int ShowQtMessageBox(std::u16string_view text, std::u16string_view caption, unsigned type) {
    QMessageBox box(QApplication::activeModalWidget() ? QApplication::activeModalWidget()
                                                      : QApplication::activeWindow());
    box.setWindowTitle(ToQString(caption));
    box.setText(ToQString(text));
    box.setTextFormat(Qt::PlainText);
    if ((type & 0xF0) == MB_ICONEXCLAMATION)
        box.setIcon(QMessageBox::Warning);
    else if ((type & 0xF0) == MB_ICONINFORMATION)
        box.setIcon(QMessageBox::Information);
    switch (type & kButtonMask) {
    case MB_YESNO:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(QMessageBox::Yes);
        box.setEscapeButton(QMessageBox::No);
        return box.exec() == QMessageBox::Yes ? IDYES : IDNO;
    case MB_OKCANCEL:
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        box.setDefaultButton(QMessageBox::Ok);
        return box.exec() == QMessageBox::Ok ? IDOK : IDCANCEL;
    default:
        box.setStandardButtons(QMessageBox::Ok);
        box.exec();
        return IDOK;
    }
}

}  // namespace platform::qt
