/*
 * Serves one open dialog: from construction to destruction it is registered in the HeadlessUi's
 * m_views, where the driver's Settle finds it. Run pushes the dialog onto the open-dialog stack,
 * paints once, runs the next script queued for the dialog's id and cancels the dialog if it has
 * not ended. Invalidate only sets a flag; PaintIfAsked turns it into a recorded painting.
 */
#include "platform/testing/headless_view.h"

#include <gtest/gtest.h>

#include "platform/testing/headless_ui.h"
#include "platform/text.h"

namespace headless {

using platform::Dialog;

namespace {

std::string Describe(const Dialog& d) {
    return "dialog " + std::to_string(d.Id()) + " \"" + platform::ToUtf8(d.Title()) + "\"";
}

}  // namespace

HeadlessView::HeadlessView(HeadlessUi& ui, Dialog& dialog) : m_ui(ui), m_dialog(dialog) {
    m_ui.m_views[&dialog] = this;
}

HeadlessView::~HeadlessView() { m_ui.m_views.erase(&m_dialog); }

void HeadlessView::Run() {
    // Message boxes shown while the script runs are attributed to this dialog through this stack.
    m_ui.m_openDialogs.push_back(&m_dialog);
    PaintIfAsked(true);  // a window paints as soon as it shows
    auto it = m_ui.m_scripts.find(m_dialog.Id());
    if (it == m_ui.m_scripts.end() || it->second.queue.empty()) {
        ADD_FAILURE() << Describe(m_dialog) << " opened, but the test has no script for it; cancelled";
    } else {
        Script script = it->second.queue.front();
        // The last script is never popped, so it serves every later opening of the dialog.
        if (it->second.queue.size() > 1) it->second.queue.pop_front();
        DialogDriver driver(m_ui, m_dialog);
        script(driver);
        if (!m_dialog.HasEnded()) ADD_FAILURE() << Describe(m_dialog) << " is still open after its script; cancelled";
    }
    // Cancelling ends the dialog both when no script ran and when the script left it open.
    if (!m_dialog.HasEnded()) m_dialog.EndDialog(platform::IDCANCEL);
    m_ui.m_openDialogs.pop_back();
}

void HeadlessView::PaintIfAsked(bool force) {
    // The flag is cleared before painting, so an Invalidate during the painting asks for another
    // one.
    if (!force && !m_dirty) return;
    m_dirty = false;
    m_ui.RecordPainting(m_dialog);
}

}  // namespace headless
