// The command bar at the bottom of a dialog's window, as on the handheld: the menu bar's
// drop-down buttons, then the toolbar's picture buttons. Both send their command ids to
// the dialog; enabled and checked states follow the dialog's.
#pragma once

#include <QColor>
#include <QWidget>
#include <map>

class QToolButton;
class QAction;

namespace platform {
class Dialog;
struct CommandBar;
}  // namespace platform

namespace platform::qt {

class CommandBarWidget : public QWidget {
public:
    CommandBarWidget(Dialog& dialog, const CommandBar& bar, int scale, QWidget* parent);

    void UpdateStates();
    static int Height(int scale) { return 26 * scale; }
    // The bar's ground, and the frame drawn inside the button that has the focus: dark on
    // the light ground, so that it stands out at well over three to one.
    static constexpr QColor kGround{222, 226, 232};
    static constexpr QColor kFocusFrame{0, 70, 140};

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Dialog& m_dialog;
    std::map<int, QToolButton*> m_buttons;
    std::map<int, QAction*> m_actions;
};

}  // namespace platform::qt
