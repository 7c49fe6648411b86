// The dashboard in a real window under the offscreen platform: every control of its
// template is a widget, the command bar holds the SETUP menu and the six buttons, and the
// painting puts its pictures on the dark ground (a lit oil light reads red).
#include <gtest/gtest.h>
#include <QAbstractTextDocumentLayout>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QTimer>
#include <QToolButton>
#include <functional>
#include <set>

#include "app/dashboard_painting.h"
#include "app/motrix_dialog.h"
#include "platform/qt/qt_user_interface.h"
#include "platform/ui/dialog_units.h"
#include "resources/motrix_dialog.h"
#include "support/program_test.h"
#include "vehicles/current_vehicle.h"

#include "support/contrast.h"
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
        v.TireRotateOdometer = 40000;
        v.TireRotateDistance = 6000;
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
            // The area the dashboard gives the control (its service figures start beside
            // their panel); a drop-down list's height there includes its open list.
            const Rect r = dlg.ControlRect(c.Id());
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

// What is only painted, and the figures whose captions are painted, are said to a screen
// reader with their words.
TEST_F(DashboardQtTest, AScreenReaderHearsTheOdometerTheLightsAndTheFiguresWithTheirCaptions) {
    Run(1, [](CMotrixDlg&, QWidget& window) {
        const struct {
            const char* widget;
            const char* spoken;
        } cases[] = {
            {"painted-1011", "Odometer: 48000.0 Miles"},
            {"painted-1012", "Reminder: not due"},
            {"painted-1022", "Oil change: due"},
            {"painted-1021", "Service engine: not due"},
            {"painted-1023", "Rotate tires: due"},
            {"painted-1024", "Trans service: not due"},
            {"control-1013", "Vehicle"},
            {"control-1015", "Current economy: 0.00 MPG"},
            {"control-1017", "Oil change: 0 [000]"},
            {"control-1014", "Maintenance reminders"},
        };
        for (const auto& c : cases) {
            auto* widget = window.findChild<QWidget*>(c.widget);
            ASSERT_NE(widget, nullptr) << c.widget;
            QAccessibleInterface* a = QAccessible::queryAccessibleInterface(widget);
            EXPECT_EQ(a->text(QAccessible::Name).toStdString(), c.spoken) << c.widget;
        }
        // A painted area is only said: it shows nothing over the painting and takes no pen,
        // but it is there for a screen reader to find.
        auto* odometer = window.findChild<QLabel*>("painted-1011");
        EXPECT_TRUE(odometer->text().isEmpty());
        EXPECT_TRUE(odometer->testAttribute(Qt::WA_TransparentForMouseEvents));
        EXPECT_TRUE(odometer->isVisible());
        QAccessibleInterface* surface =
            QAccessible::queryAccessibleInterface(window.findChild<QWidget*>("dialog-surface"));
        EXPECT_GE(surface->indexOfChild(QAccessible::queryAccessibleInterface(odometer)), 0);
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
        // The lit tire lamp warns too: amber, not the green of a good state.
        const QColor tires = lamp(1023);
        EXPECT_GT(tires.red(), 150);
        EXPECT_GT(tires.red(), tires.green() + 40);
        EXPECT_LT(tires.blue(), 110);
        // A drum shows: the odometer window is no longer the ground.
        EXPECT_NE(image.pixelColor((g_rcDigit[3].x + 7) * scale, (g_rcDigit[3].y + 10) * scale),
                  QColor(0x16, 0x19, 0x1d));
        QDir().mkpath(MOTRIX_SCREENSHOTS);
        window.grab().save(QStringLiteral(MOTRIX_SCREENSHOTS "/dashboard.png"));
    });
}

// The dashboard is the program's main window: Enter does not close it (the close button
// still does, as Run shows).
TEST_F(DashboardQtTest, EnterLeavesTheDashboardOpen) {
    Run(1, [](CMotrixDlg& dlg, QWidget& window) {
        for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
            QTest::keyClick(&window, key);
            ASSERT_NE(window.focusWidget(), nullptr);
            QTest::keyClick(window.focusWidget(), key);
            EXPECT_FALSE(dlg.HasEnded()) << key;
        }
    });
}

// After a Tab the focused control is ringed in a colour at a contrast of at least 3:1 with
// the dark ground.
TEST_F(DashboardQtTest, TheFocusIsVisibleOnTheDarkGround) {
    const int scale = 2;
    Run(scale, [&](CMotrixDlg& dlg, QWidget& window) {
        auto* surface = window.findChild<QWidget*>("dialog-surface");
        ASSERT_NE(surface, nullptr);
        const auto beside = [&](int control) {
            QApplication::processEvents();
            const QImage image = surface->grab().toImage();
            const QRect r = window.findChild<QWidget*>(QStringLiteral("control-%1").arg(control))->geometry();
            return image.pixelColor(r.left() - 2 * scale, r.center().y());
        };
        const QColor ground(0x16, 0x19, 0x1d);
        EXPECT_EQ(dlg.Focus(), dashboard::kChooser);
        const QColor reminderBefore = beside(dashboard::kReminders);
        QTest::keyClick(window.focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(dlg.Focus(), dashboard::kReminders);
        const QColor ring = beside(dashboard::kReminders);
        EXPECT_EQ(reminderBefore, ground);
        EXPECT_GE(Contrast(ring, ground), 3.0) << ring.name().toStdString();
        EXPECT_EQ(beside(dashboard::kChooser), ground);  // the chooser lost its ring
    });
}

// Long service figures are written smaller beside the panel, not over its captions, and the
// custom reminders keep their columns for names of fourteen characters without a break.
class DashboardLayoutQtTest : public DashboardQtTest {
protected:
    void SetUp() override {
        testing_support::DeviceTest::SetUp();
        COdometerItem v;
        v.Year = 2004;
        v.Make = u"Honda";
        v.Plate = u"ABC123";
        v.Odometer = 48000;
        v.OilChangeDistance = 9000000;
        v.OilChangeDays = 999;
        v.TuneUpDistance = 9999999;
        v.TireRotateDistance = -999999;
        v.TransServiceDistance = 9000000;
        v.TransServiceDays = 999;
        v.CustomName[0] = u"Timing belt 90";  // fourteen characters, the most a name has
        v.CustomDistance[0] = 99999;
        v.CustomName[1] = u"Air filter 30K";
        v.CustomDistance[1] = 5;
        v.CustomName[2] = u"Wipers";
        v.CustomDistance[2] = 60000;
        COdometerDocument document;
        document.AddVehicle(std::make_unique<COdometerItem>(v));
        ASSERT_TRUE(SaveDatabase(document));
    }
};

TEST_F(DashboardLayoutQtTest, FiguresAndRemindersFitTheirPlaces) {
    for (int scale : {1, 2}) {
        Run(scale, [&](CMotrixDlg& dlg, QWidget& window) {
            SCOPED_TRACE(scale);
            const Rect panel = DialogUnitsToPixels(Rect{2, 86, 63, 38});  // the reminders panel
            for (int figure :
                 {dashboard::kOilText, dashboard::kTuneUpText, dashboard::kTiresText, dashboard::kTransmissionText}) {
                auto* label = window.findChild<QLabel*>(QStringLiteral("control-%1").arg(figure));
                ASSERT_NE(label, nullptr);
                const QString shown = label->text().trimmed();
                EXPECT_GE(label->x(), (panel.x + panel.width) * scale) << figure;
                EXPECT_LE(label->fontMetrics().horizontalAdvance(shown), label->width())
                    << figure << " " << shown.toStdString();
            }
            auto* box = window.findChild<QPlainTextEdit*>(QStringLiteral("control-%1").arg(dashboard::kReminders));
            ASSERT_NE(box, nullptr);
            QTextDocument* document = box->document();
            ASSERT_GE(document->blockCount(), 3);
            std::set<int> columns;
            for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
                const int tab = static_cast<int>(block.text().indexOf(QChar(u'\t')));
                if (tab < 0) continue;
                box->document()->documentLayout()->blockBoundingRect(block);  // laid out, seen or not
                EXPECT_EQ(block.layout()->lineCount(), 1) << block.text().toStdString();
                QTextCursor cursor(block);
                cursor.setPosition(block.position() + tab + 1);
                columns.insert(box->cursorRect(cursor).left());
                EXPECT_LE(block.layout()->lineAt(0).naturalTextWidth(), box->viewport()->width())
                    << block.text().toStdString();
            }
            EXPECT_EQ(columns.size(), 1u);  // the second column starts at one place on every line
            (void)dlg;
        });
    }
}

}  // namespace
