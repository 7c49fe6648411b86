// The desktop view of one open dialog: its window, its controls' widgets and its command
// bar, kept in step with the model; Run shows the window modally until the dialog ends.
#pragma once

#include <QPointer>
#include <QSize>
#include <functional>
#include <memory>

#include "platform/ui/dialog_view.h"

class QEventLoop;
class QWidget;

namespace platform {
class Dialog;
}

namespace platform::qt {

class ControlWidgets;
class CommandBarWidget;
class DialogSurface;
class DialogWindow;

class QtDialogView : public DialogView {
public:
    using ShownHook = std::function<void(Dialog&, QWidget&)>;

    // `screen`: the area the window may take on its screen (empty: no limit).
    QtDialogView(Dialog& dialog, int scale, QWidget* parent, ShownHook shown, QSize screen = {});
    ~QtDialogView() override;

    void Run() override;
    void Ended() override;
    void ControlChanged(const ControlState& control, Change change, int index) override;
    void FocusChanged(int controlId) override;
    void CommandsChanged() override;
    void Invalidate() override;
    void TitleChanged() override;
    void ClientSizeChanged() override;

    QWidget* Window() const;

private:
    void Layout();
    void Place();
    void Resized();  // the user resized a resizable dialog's window

    Dialog& m_dialog;
    int m_scale;
    ShownHook m_shown;
    std::unique_ptr<DialogWindow> m_window;
    DialogSurface* m_surface = nullptr;
    CommandBarWidget* m_bar = nullptr;
    const void* m_barSource = nullptr;
    std::unique_ptr<ControlWidgets> m_controls;
    QEventLoop* m_loop = nullptr;
};

}  // namespace platform::qt
