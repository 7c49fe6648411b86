// The headless view of one open dialog: it runs the dialog's script and paints when the
// dialog asked for it. Only the headless driver uses it.
#pragma once

#include "platform/ui/dialog.h"
#include "platform/ui/dialog_view.h"

namespace headless {

class HeadlessUi;

class HeadlessView : public platform::DialogView {
public:
    HeadlessView(HeadlessUi& ui, platform::Dialog& dialog);
    ~HeadlessView() override;

    void Run() override;
    void Ended() override {}
    void ControlChanged(const platform::ControlState&, platform::Change, int) override {}
    void FocusChanged(int) override {}
    void CommandsChanged() override {}
    void Invalidate() override { m_dirty = true; }

    // Paints when the dialog asked for it since the last painting, or always with force.
    void PaintIfAsked(bool force);

private:
    HeadlessUi& m_ui;
    platform::Dialog& m_dialog;
    bool m_dirty = false;
};

}  // namespace headless
