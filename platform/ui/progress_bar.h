// A progress bar of a dialog, reached by Dialog::Progress(id).
#pragma once

namespace platform {

class Dialog;
struct ControlState;

class ProgressBar {
public:
    ProgressBar(Dialog& dialog, ControlState& control) : m_dialog(&dialog), m_control(&control) {}

    void SetRange(int low, int high);
    void SetPos(int position);  // kept within the range
    int Pos() const;
    int Low() const;
    int High() const;

private:
    Dialog* m_dialog;
    ControlState* m_control;
};

}  // namespace platform
