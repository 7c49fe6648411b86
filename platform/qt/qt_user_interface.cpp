/*
 * Installs a Qt user interface and message-box handler for its own lifetime and puts the previous
 * ones back when destroyed. Each view it creates is a TrackedView that joins m_open when built and
 * leaves it when destroyed, so the list's last entry is always the innermost open window. That
 * window parents the next dialog and the file chooser. The scale helpers turn the screen's
 * available area into a whole-number window scale. ShowQtMessageBox maps the type bits to a styled
 * QMessageBox and to its answer codes.
 */
#include "platform/qt/qt_user_interface.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLayout>
#include <QMessageBox>
#include <QPixmap>
#include <QScreen>
#include <QStyle>
#include <algorithm>
#include <limits>

#include "platform/qt/accessibility.h"
#include "platform/qt/file_icons.h"
#include "platform/qt/qt_dialog_view.h"
#include "platform/qt/qt_text.h"
#include "platform/ui/dialog.h"

namespace platform::qt {

namespace {

// Keeps the list of open views in step with the views' lives.
class TrackedView : public QtDialogView {
public:
    TrackedView(Dialog& dialog, int scale, QWidget* parent, ShownHook shown, QSize screen,
                std::vector<QtDialogView*>& open)
        : QtDialogView(dialog, scale, parent, std::move(shown), screen), m_open(open) {
        m_open.push_back(this);
    }
    // Erase-remove takes this view out wherever it sits in the list, so views that close out of
    // order still leave the list correct.
    ~TrackedView() override { m_open.erase(std::remove(m_open.begin(), m_open.end(), this), m_open.end()); }

private:
    std::vector<QtDialogView*>& m_open;
};

}  // namespace

QtUserInterface::QtUserInterface(int scale) : m_scale(scale > 0 ? scale : DefaultScale()) {
    // Message boxes and menus grow with the windows.
    QApplication::setFont(DialogFont(m_scale));
    InstallAccessibility();
    m_previousUi = SetUserInterface(this);
    m_previousHandler =
        SetMessageBoxHandler([scale = m_scale](std::u16string_view text, std::u16string_view caption, unsigned type) {
            return ShowQtMessageBox(text, caption, type, scale);
        });
}

QtUserInterface::~QtUserInterface() {
    SetUserInterface(m_previousUi);
    SetMessageBoxHandler(m_previousHandler);
}

int QtUserInterface::DefaultScale() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return 1;
    // Integer division by 400: a 1040-pixel available height gives 2, and anything under 800 gives
    // 0, which is raised to 1.
    return std::max(1, screen->availableGeometry().height() / 400);
}

int QtUserInterface::LargestFittingScale(int availableWidth, int availableHeight) {
    // For example, 1920 by 1040 gives min(8, 3) = 3. A screen narrower than 240 still gets 1, even
    // though the window will not fit.
    return std::max(1, std::min(availableWidth / 240, availableHeight / 320));
}

int QtUserInterface::LargestFittingScale() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    // With no screen, the largest int is returned, so a min taken against it leaves any requested
    // scale unchanged.
    if (!screen) return std::numeric_limits<int>::max();
    const QRect available = screen->availableGeometry();
    return LargestFittingScale(available.width(), available.height());
}

QSize QtUserInterface::ScreenArea(const QWidget* parent) const {
    // A size set with SetScreenArea wins. Otherwise the parent's screen is used, then the primary
    // screen. With no screen the size is empty, which the view reads as no limit.
    if (!m_screenArea.isEmpty()) return m_screenArea;
    const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry().size() : QSize();
}

std::unique_ptr<DialogView> QtUserInterface::CreateView(Dialog& dialog) {
    // The innermost open window becomes the parent, so the new dialog stacks over it. The first
    // dialog has no parent.
    QWidget* parent = m_open.empty() ? nullptr : m_open.back()->Window();
    return std::make_unique<TrackedView>(dialog, m_scale, parent, m_shown, ScreenArea(parent), m_open);
}

void QtUserInterface::BeginWait() { QApplication::setOverrideCursor(Qt::WaitCursor); }

void QtUserInterface::EndWait() { QApplication::restoreOverrideCursor(); }

int QtUserInterface::SmallFileIcon(std::u16string_view fileName) { return FileIconIndex(fileName); }

std::optional<std::filesystem::path> QtUserInterface::ChooseDesktopFile(std::u16string_view title,
                                                                        std::u16string_view filter) {
    QWidget* parent = m_open.empty() ? nullptr : m_open.back()->Window();
    const QString chosen = QFileDialog::getOpenFileName(parent, ToQString(title), QDir::homePath(),
                                                        ToQString(filter) + QStringLiteral(";;All files (*)"));
    if (chosen.isEmpty()) return std::nullopt;
    return std::filesystem::path(chosen.toStdString());
}

int ShowQtMessageBox(std::u16string_view text, std::u16string_view caption, unsigned type, int scale) {
    // Preferring the active modal widget keeps the box over the running dialog rather than a
    // window behind it.
    QMessageBox box(QApplication::activeModalWidget() ? QApplication::activeModalWidget()
                                                      : QApplication::activeWindow());
    box.setWindowTitle(ToQString(caption));
    box.setText(ToQString(text));
    box.setTextFormat(Qt::PlainText);
    box.setFont(DialogFont(scale));
    // One look for every box: the icon asked for, drawn at the scale, and margins that
    // keep the text well off the frame.
    QStyle::StandardPixmap icon = QStyle::SP_CustomBase;
    switch (type & kIconMask) {
    case MB_ICONHAND: icon = QStyle::SP_MessageBoxCritical; break;
    case MB_ICONQUESTION: icon = QStyle::SP_MessageBoxQuestion; break;
    case MB_ICONEXCLAMATION: icon = QStyle::SP_MessageBoxWarning; break;
    case MB_ICONINFORMATION: icon = QStyle::SP_MessageBoxInformation; break;
    default: break;
    }
    if (icon != QStyle::SP_CustomBase) {
        const int side = 32 * scale;
        QPixmap picture = box.style()->standardIcon(icon, nullptr, &box).pixmap(QSize(side, side));
        // The style may return a pixmap smaller than requested, so it is enlarged. At scale 2 the
        // box asks for 64 pixels.
        if (picture.width() < side) picture = picture.scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        box.setIconPixmap(picture);
    }
    if (QLayout* layout = box.layout()) {
        layout->setContentsMargins(12 * scale, 12 * scale, 12 * scale, 10 * scale);
        layout->setSpacing(8 * scale);
    }
    // Only MB_DEFBUTTON2 moves the default button; any other default bits leave it on the first
    // button.
    const bool secondIsDefault = (type & kDefaultButtonMask) == MB_DEFBUTTON2;
    switch (type & kButtonMask) {
    case MB_YESNO:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(secondIsDefault ? QMessageBox::No : QMessageBox::Yes);
        box.setEscapeButton(QMessageBox::No);
        // Any result other than Yes, including Escape, answers IDNO.
        return box.exec() == QMessageBox::Yes ? IDYES : IDNO;
    case MB_OKCANCEL:
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        box.setDefaultButton(secondIsDefault ? QMessageBox::Cancel : QMessageBox::Ok);
        box.setEscapeButton(QMessageBox::Cancel);
        return box.exec() == QMessageBox::Ok ? IDOK : IDCANCEL;
    // MB_OK and any button code not handled above show OK only and always answer IDOK.
    default:
        box.setStandardButtons(QMessageBox::Ok);
        box.setDefaultButton(QMessageBox::Ok);
        box.exec();
        return IDOK;
    }
}

}  // namespace platform::qt
