// Every screen's template in a real window under the offscreen platform: each control is a
// widget at its scaled place, and the window is saved as a picture for review.
#include <QDir>
#include <QRegularExpression>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include "platform/qt/qt_user_interface.h"
#include "platform/ui/dialog.h"
#include "platform/ui/dialog_units.h"
#include "resources/screens.h"
#include "support/program_test.h"

namespace {

using namespace platform;

// Each instance gets one Screen from ProgramScreens and builds its dialog from that screen's
// template.
class ScreensQtTest : public testing_support::DeviceTest, public ::testing::WithParamInterface<Screen> {};

TEST_P(ScreensQtTest, EveryControlOfTheTemplateIsAWidgetInItsPlace) {
    const int scale = 2;
    Dialog dialog(GetParam().tmpl());
    qt::QtUserInterface ui(scale);
    // Stays false if the check never ran, so a window that never opened fails instead of passing
    // with nothing checked.
    bool shown = false;
    // The hook fires for every dialog shown; only this test's dialog is checked, and the check is
    // posted to run on a later turn of the event loop, after the window is up.
    ui.SetShownHook([&](Dialog& opened, QWidget& window) {
        if (&opened != &dialog) return;
        QTimer::singleShot(0, &window, [&] {
            shown = true;
            size_t widgets = 0;
            for (const ControlState& c : dialog.Controls()) {
                // Placeholders get no widget and are not counted.
                if (c.Kind() == ControlKind::Placeholder) continue;
                ++widgets;
                // Controls without an id are counted but cannot be looked up by name.
                if (c.Id() == kNoId) continue;
                const auto found = window.findChildren<QWidget*>(QStringLiteral("control-%1").arg(c.Id()));
                ASSERT_EQ(found.size(), 1) << GetParam().name << " control " << c.Id();
                // Template units become pixels, then the scale multiplies them: a pixel x of 10 is
                // expected at 20 when the scale is 2.
                const Rect r = DialogUnitsToPixels(c.tmpl->Units());
                EXPECT_EQ(found[0]->pos(), QPoint(r.x * scale, r.y * scale)) << GetParam().name << " " << c.Id();
                EXPECT_EQ(found[0]->width(), r.width * scale) << GetParam().name << " " << c.Id();
                // A control should be visible exactly when its template style lacks kHidden.
                EXPECT_EQ(found[0]->isVisible(), !(c.tmpl->style & kHidden)) << GetParam().name << " " << c.Id();
            }
            // The totals must match, so the window has no stray widget named like a control.
            EXPECT_EQ(window.findChildren<QWidget*>(QRegularExpression("^control-")).size(),
                      static_cast<qsizetype>(widgets))
                << GetParam().name;
            QDir().mkpath(MOTRIX_SCREENSHOTS);
            window.grab().save(QStringLiteral(MOTRIX_SCREENSHOTS "/template-%1.png").arg(GetParam().name));
            // Ending the dialog lets DoModal return; without it the test would wait on the open
            // window.
            dialog.EndDialog(IDCANCEL);
        });
    });
    dialog.DoModal();
    EXPECT_TRUE(shown);
}

// Parameter names may hold only letters, digits and underscores, so hyphens are removed from each
// screen's name, turning "a-b" into "ab".
INSTANTIATE_TEST_SUITE_P(AllScreens, ScreensQtTest, ::testing::ValuesIn(ProgramScreens().begin(), ProgramScreens().end()),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             std::erase(name, '-');
                             return name;
                         });

}  // namespace
