/*
 * Holds a progress bar's range and position in the dialog's control state, keeps the position
 * inside the range, and tells the dialog of each change.
 */
#include "platform/ui/progress_bar.h"

#include <algorithm>

#include "platform/ui/dialog.h"

namespace platform {

void ProgressBar::SetRange(int low, int high) {
    m_control->rangeMin = low;
    // A high below low collapses the range to low: SetRange(10, 5) gives 10 to 10 and moves the
    // position to 10.
    m_control->rangeMax = std::max(low, high);
    m_control->position = std::clamp(m_control->position, m_control->rangeMin, m_control->rangeMax);
    m_dialog->Changed(*m_control, Change::Progress);
}

void ProgressBar::SetPos(int position) {
    m_control->position = std::clamp(position, m_control->rangeMin, m_control->rangeMax);
    m_dialog->Changed(*m_control, Change::Progress);
}

int ProgressBar::Pos() const { return m_control->position; }
int ProgressBar::Low() const { return m_control->rangeMin; }
int ProgressBar::High() const { return m_control->rangeMax; }

}  // namespace platform
