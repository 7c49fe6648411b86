#include "platform/qt/command_bar_widget.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QToolButton>
#include <algorithm>

#include "platform/qt/artwork.h"
#include "platform/qt/qt_text.h"
#include "platform/ui/command_bar.h"
#include "platform/ui/dialog.h"

namespace platform::qt {

namespace {

// A button of the command bar that Enter presses as Space does, rather than the dialog's
// default button: the keyboard's way to a command. A menu button also opens with Alt+Down
// and F4, as a drop-down list does. It shows plainly when it has the keyboard focus; the
// style's own mark is faint on the bar's ground.
class BarButton : public QToolButton {
public:
    BarButton(int scale, QWidget* parent) : QToolButton(parent), m_scale(scale) {}

protected:
    void keyPressEvent(QKeyEvent* event) override {
        const int key = event->key();
        const bool enter = (key == Qt::Key_Return || key == Qt::Key_Enter) && !event->modifiers();
        const bool drop =
            menu() && (key == Qt::Key_F4 || (key == Qt::Key_Down && event->modifiers() == Qt::AltModifier));
        if (!enter && !drop) return QToolButton::keyPressEvent(event);
        event->accept();
        if (menu()) showMenu();
        else click();
    }

    void paintEvent(QPaintEvent* event) override {
        QToolButton::paintEvent(event);
        if (!hasFocus()) return;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const qreal width = 2.0 * m_scale;
        p.setPen(QPen(CommandBarWidget::kFocusFrame, width));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(rect()).adjusted(width / 2, width / 2, -width / 2, -width / 2), 2.0 * m_scale,
                          2.0 * m_scale);
    }

private:
    int m_scale;
};

}  // namespace

CommandBarWidget::CommandBarWidget(Dialog& dialog, const CommandBar& bar, int scale, QWidget* parent)
    : QWidget(parent), m_dialog(dialog) {
    setObjectName(QStringLiteral("command-bar"));
    setFixedHeight(Height(scale));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(scale, scale, scale, scale);
    layout->setSpacing(2 * scale);

    auto send = [this](int command) {
        if (m_dialog.IsOpen() && !m_dialog.HasEnded()) m_dialog.UserCommand(command);
    };
    int menus = 0;
    for (const Menu& menu : bar.menuBar.menus) {
        auto* button = new BarButton(scale, this);
        button->setObjectName(QStringLiteral("menu-%1").arg(menus++));
        button->setText(ToQString(menu.caption));
        button->setPopupMode(QToolButton::InstantPopup);
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        button->setAutoRaise(true);
        QFont font = button->font();
        font.setBold(true);
        button->setFont(font);
        auto* popup = new QMenu(button);
        for (const MenuItem& item : menu.items) {
            if (item.IsSeparator()) {
                popup->addSeparator();
                continue;
            }
            QAction* action = popup->addAction(ToQString(item.text));
            const int command = item.command;
            // The menu closes first, and the command runs once whoever chose it (a screen
            // reader too) has been answered: it may open a modal dialog.
            QObject::connect(action, &QAction::triggered, this, [send, command, popup] {
                popup->hide();
                QMetaObject::invokeMethod(
                    popup, [send, command] { send(command); }, Qt::QueuedConnection);
            });
            m_actions[command] = action;
        }
        // The style measures a menu's items a little short of what it draws at some scales
        // and then cuts the longest one ("Import from A...er Program..."): room for three
        // more letters' height keeps every item whole.
        const QFontMetrics metrics(popup->font());
        int widest = 0;
        for (const QAction* action : popup->actions())
            widest = std::max(widest, metrics.horizontalAdvance(action->text()));
        popup->setMinimumWidth(widest + 3 * metrics.height());
        button->setMenu(popup);
        layout->addWidget(button);
    }
    const QSize iconSize(bar.toolbar.buttonWidth > 0 ? bar.toolbar.buttonWidth : 16,
                         bar.toolbar.buttonHeight > 0 ? bar.toolbar.buttonHeight : 16);
    for (const ToolbarButton& b : bar.toolbar.buttons) {
        auto* button = new BarButton(scale, this);
        button->setObjectName(QStringLiteral("command-%1").arg(b.command));
        button->setIcon(Artwork::Icon(b.bitmap, iconSize, scale));
        button->setIconSize(iconSize * scale);
        button->setAutoRaise(true);
        button->setCheckable(true);  // shown pressed while the dialog checks its command
        if (!b.tip.empty()) {
            button->setToolTip(ToQString(b.tip));
            button->setAccessibleName(ToQString(b.tip));  // a picture has no words of its own
        }
        const int command = b.command;
        QObject::connect(button, &QToolButton::clicked, this, [this, send, command] {
            send(command);
            UpdateStates();  // the dialog decides the check, not the click
        });
        m_buttons[command] = button;
        layout->addWidget(button);
    }
    layout->addStretch(1);
    UpdateStates();
}

void CommandBarWidget::UpdateStates() {
    for (auto& [command, button] : m_buttons) {
        button->setEnabled(m_dialog.IsCommandEnabled(command));
        // A checked button shows pressed, as the handheld's toolbar shows a chosen view.
        button->setChecked(m_dialog.IsCommandChecked(command));
    }
    for (auto& [command, action] : m_actions) {
        action->setEnabled(m_dialog.IsCommandEnabled(command));
        action->setCheckable(m_dialog.IsCommandChecked(command));
        action->setChecked(m_dialog.IsCommandChecked(command));
    }
}

void CommandBarWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), kGround);
    p.setPen(QColor(150, 156, 166));
    p.drawLine(0, 0, width(), 0);
}

}  // namespace platform::qt
