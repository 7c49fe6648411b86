// The dashboard in a real window under the offscreen platform: every control of its
// template is a widget, the command bar holds the SETUP menu and the six buttons, and the
// painting puts its pictures on the dark ground (a lit oil light reads red).
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QRegularExpression>
#include <QTimer>
#include <QToolButton>
#include <functional>
#include <gtest/gtest.h>

#include "app/dashboard_painting.h"
#include "app/motrix_dialog.h"
#include "platform/qt/qt_user_interface.h"
#include "platform/ui/dialog_units.h"
#include "resources/motrix_dialog.h"
#include "support/program_test.h"
#include "vehicles/current_vehicle.h"
#include "vehicles/database.h"

namespace {

using namespace platform;

class DashboardQtTest : public testing_support::DeviceTest {
protected:
    void SetUp() override {
        DeviceTest::SetUp();
        COdometerItem v;
        v.Year = 2004;
        v.Make = u"Honda";
        v.Plate = u"ABC123";
        v.Odometer = 48000;
        v.OilChangeOdometer = 45000;
        v.OilChangeDistance = 3000;
        COdometerDocument document;
        document.AddVehicle(std::make_unique<COdometerItem>(v));
        ASSERT_TRUE(SaveDatabase(document));
    }

    // Runs the dashboard at the scale; `check` runs once its window has been shown and
    // painted, then the window is closed as the user closes it.
    void Run(int scale, std::function<void(CMotrixDlg&, QWidget&)> check) {
        qt::QtUserInterface ui(scale);
        CMotrixDlg dashboard;
        ui.SetShownHook([&](Dialog& shown, QWidget& window) {
            if (&shown != &dashboard) return;
            QTimer::singleShot(0, &window, [&] {
                check(dashboard, window);
                window.close();
            });
        });
        EXPECT_EQ(dashboard.DoModal(), IDOK);
    }
};

TEST_F(DashboardQtTest, EveryControlOfTheTemplateIsAWidgetAndTheCommandBarIsComplete) {
    Run(2, [](CMotrixDlg& dlg, QWidget& window) {
        size_t widgets = 0;
        for (const ControlState& c : dlg.Controls()) {
            const auto found = window.findChildren<QWidget*>(QRegularExpression(
                c.Id() == kNoId ? QStringLiteral("^control-static-") : QStringLiteral("^control-%1$").arg(c.Id())));
            if (c.Kind() == ControlKind::Placeholder) {
                EXPECT_TRUE(found.isEmpty()) << c.Id();
                continue;
            }
            ++widgets;
            if (c.Id() == kNoId) continue;
            ASSERT_EQ(found.size(), 1) << c.Id();
            const Rect r = DialogUnitsToPixels(c.tmpl->Units());
            // A drop-down list's height in the template includes its open list.
            EXPECT_EQ(found[0]->pos(), QPoint(r.x * 2, r.y * 2)) << c.Id();
            EXPECT_EQ(found[0]->width(), r.width * 2) << c.Id();
            EXPECT_TRUE(found[0]->isVisible()) << c.Id();
        }
        EXPECT_EQ(widgets, 10u);  // the chooser, two pictures, six figures and the reminders box
        EXPECT_EQ(window.findChildren<QWidget*>(QRegularExpression("^control-")).size(), 10);

        auto* chooser = window.findChild<QComboBox*>("control-1013");
        ASSERT_NE(chooser, nullptr);
        EXPECT_EQ(chooser->currentText(), "2004 Honda - ABC123");
        EXPECT_EQ(window.findChild<QLabel*>("control-1017")->text(), "     0 [000]");

        for (int command : {dashboard::kRepair, dashboard::kFuel, dashboard::kHistory, dashboard::kBackup,
                            dashboard::kRestore, dashboard::kAbout})
            EXPECT_NE(window.findChild<QToolButton*>(QStringLiteral("command-%1").arg(command)), nullptr) << command;
        QStringList items;
        for (QMenu* menu : window.findChildren<QMenu*>())
            for (QAction* action : menu->actions()) items << (action->isSeparator() ? "-" : action->text());
        EXPECT_EQ(items, (QStringList{"Add Vehicle", "Edit Vehicle", "Delete Vehicle", "-", "Options"}));
    });
}

TEST_F(DashboardQtTest, PaintingDrawsThePicturesOnTheDarkGround) {
    const int scale = 2;
    Run(scale, [&](CMotrixDlg& dlg, QWidget& window) {
        auto* surface = window.findChild<QWidget*>("dialog-surface");
        ASSERT_NE(surface, nullptr);
        const QImage image = surface->grab().toImage();
        // The ground between the lights' column and the custom reminders box.
        EXPECT_EQ(image.pixelColor(236 * scale, 250 * scale), QColor(0x16, 0x19, 0x1d));
        // The lit oil lamp is red beside its ring, the dark reminder lamp is not.
        const auto lamp = [&](int placeholder) {
            const Rect r = dlg.ControlRect(placeholder);
            return image.pixelColor((r.x + 8) * scale, (r.y + 26) * scale);
        };
        const QColor oil = lamp(1022);
        EXPECT_GT(oil.red(), 150);
        EXPECT_LT(oil.green(), 110);
        EXPECT_LT(lamp(1012).red(), 120);
        // A drum shows: the odometer window is no longer the ground.
        EXPECT_NE(image.pixelColor((g_rcDigit[3].x + 7) * scale, (g_rcDigit[3].y + 10) * scale),
                  QColor(0x16, 0x19, 0x1d));
        QDir().mkpath(MOTRIX_SCREENSHOTS);
        window.grab().save(QStringLiteral(MOTRIX_SCREENSHOTS "/dashboard.png"));
    });
}

}  // namespace
