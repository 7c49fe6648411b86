#include "platform/qt/qt_dialog_view.h"

#include <QEventLoop>
#include <QGuiApplication>
#include <QScreen>
#include <algorithm>

#include "platform/qt/artwork.h"
#include "platform/qt/command_bar_widget.h"
#include "platform/qt/control_widgets.h"
#include "platform/qt/dialog_window.h"
#include "platform/qt/qt_text.h"
#include "platform/ui/dialog.h"

namespace platform::qt {

namespace {
// The program's icon, shown on every window.
constexpr int kProgramIcon = 103;
// What a window manager's frame and title bar take around a window, at most.
constexpr QSize kFrame(16, 48);
}  // namespace

QtDialogView::QtDialogView(Dialog& dialog, int scale, QWidget* parent, ShownHook shown, QSize screen)
    : m_dialog(dialog), m_scale(scale), m_shown(std::move(shown)) {
    // A window that can be resized opens within the screen, and may be made as small as it.
    if (!screen.isEmpty()) {
        const QSize room = screen - kFrame - QSize(0, CommandBarWidget::Height(scale));
        dialog.SetScreenRoom(Size{room.width() / scale, room.height() / scale});
    }
    m_window = std::make_unique<DialogWindow>(dialog, parent);
    m_window->setObjectName(QStringLiteral("dialog-%1").arg(dialog.Id()));
    m_window->setFont(DialogFont(scale));
    // Check marks and radio dots grow with the scale, as the text does.
    m_window->setStyleSheet(
        QStringLiteral("QRadioButton::indicator, QCheckBox::indicator { width: %1px; height: %1px; }").arg(10 * scale));
    m_window->setWindowTitle(ToQString(dialog.Title()));
    if (Artwork::Has(kProgramIcon)) m_window->setWindowIcon(Artwork::Icon(kProgramIcon, QSize(32, 32), 1));
    m_surface = new DialogSurface(dialog, scale, m_window.get());
    m_controls = std::make_unique<ControlWidgets>(dialog, *m_surface, scale);
    m_controls->Create();
    m_surface->RaiseFocusRing();
    CommandsChanged();
    Layout();
    if (dialog.Template().resizable) m_window->SetResizedHook([this] { Resized(); });
}

QtDialogView::~QtDialogView() {
    // The window and its widgets go first: a widget that signals while it is destroyed
    // still finds the controls' bookkeeping (which ignores it, the dialog having ended).
    m_window.reset();
    m_controls.reset();
}

QWidget* QtDialogView::Window() const { return m_window.get(); }

void QtDialogView::Layout() {
    const Size client = m_dialog.ClientSize();
    const QSize surface(client.width * m_scale, client.height * m_scale);
    m_surface->setGeometry(QRect(QPoint(0, 0), surface));
    int height = surface.height();
    if (m_bar) {
        m_bar->setGeometry(0, height, surface.width(), CommandBarWidget::Height(m_scale));
        height += CommandBarWidget::Height(m_scale);
    }
    if (!m_dialog.Template().resizable) {
        m_window->setFixedSize(surface.width(), height);
        return;
    }
    // The template's size is the least (within the screen); the window opens at the
    // dialog's present size.
    const Size least = m_dialog.LeastClientSize();
    m_window->setMinimumSize(least.width * m_scale, height - surface.height() + least.height * m_scale);
    m_window->resize(surface.width(), height);
}

void QtDialogView::Resized() {
    const int bar = m_bar ? CommandBarWidget::Height(m_scale) : 0;
    const QSize area = m_window->size();
    // Whole dialog pixels; the surface takes the window's full width and height all the same.
    if (m_dialog.IsOpen() && !m_dialog.HasEnded())
        m_dialog.UserResized(Size{area.width() / m_scale, (area.height() - bar) / m_scale});
    m_surface->setGeometry(0, 0, area.width(), area.height() - bar);
    if (m_bar) m_bar->setGeometry(0, area.height() - bar, area.width(), bar);
}

void QtDialogView::Place() {
    // The first dialog is centred on the screen; a nested one over the dialog that opened
    // it, unless that one is not shown yet (a dialog opened during the dashboard's start).
    // Either is kept whole on the screen with room for its frame, so that a window as
    // large as the screen shows its title bar and its lower edge too.
    const QWidget* parent = m_window->parentWidget();
    const bool over = parent && parent->isVisible();
    const QScreen* screen = over ? parent->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect available = screen->availableGeometry();
    QRect frame(QPoint(0, 0), m_window->size() + kFrame);
    frame.moveCenter(over ? parent->frameGeometry().center() : available.center());
    frame.moveLeft(std::max(available.left(), std::min(frame.left(), available.right() + 1 - frame.width())));
    frame.moveTop(std::max(available.top(), std::min(frame.top(), available.bottom() + 1 - frame.height())));
    m_window->move(frame.topLeft());
}

void QtDialogView::Run() {
    Place();
    m_controls->FitFigures();
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
    // The control that has the focus at opening has its text selected, so typing replaces it.
    m_controls->FocusChanged(m_dialog.Focus());
    if (m_shown) m_shown(m_dialog, *m_window);
    if (!m_dialog.HasEnded()) {
        QEventLoop loop;
        m_loop = &loop;
        loop.exec(QEventLoop::DialogExec);
        m_loop = nullptr;
    }
    m_window->hide();
}

void QtDialogView::Ended() {
    if (m_loop) m_loop->quit();
}

void QtDialogView::ControlChanged(const ControlState& control, Change change, int index) {
    m_controls->Changed(control, change, index);
}

void QtDialogView::FocusChanged(int controlId) {
    if (m_window->isVisible()) m_controls->FocusChanged(controlId);
}

void QtDialogView::CommandsChanged() {
    const CommandBar* bar = m_dialog.GetCommandBar();
    if (bar != m_barSource) {
        delete m_bar;
        m_bar = bar ? new CommandBarWidget(m_dialog, *bar, m_scale, m_window.get()) : nullptr;
        m_barSource = bar;
        if (m_bar) m_bar->show();
        if (m_surface) Layout();
    } else if (m_bar) {
        m_bar->UpdateStates();
    }
}

void QtDialogView::Invalidate() { m_surface->update(); }

void QtDialogView::ClientSizeChanged() { Layout(); }

void QtDialogView::TitleChanged() { m_window->setWindowTitle(ToQString(m_dialog.Title())); }

}  // namespace platform::qt
