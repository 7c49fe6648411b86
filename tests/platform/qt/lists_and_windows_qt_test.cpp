// The lists and windows of the History screen and its neighbours on the real widgets,
// under the offscreen platform: Enter and a double-click act on a row, a row drawn as
// current is the row chosen, and every window fits the screen it opens on.
#include <gtest/gtest.h>
#include <QAbstractItemView>
#include <QApplication>
#include <QChartView>
#include <QGuiApplication>
#include <QHeaderView>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <cmath>
#include <fstream>
#include <functional>
#include <set>

#include "history/charts_dialog.h"
#include "history/file_open_dialog.h"
#include "history/history_dialog.h"
#include "log/edit_record_dialog.h"
#include "platform/qt/qt_user_interface.h"
#include "resources/charts_dialog.h"
#include "resources/edit_record_dialog.h"
#include "resources/file_open_dialog.h"
#include "resources/history_dialog.h"
#include "resources/screens.h"
#include "support/history_test.h"
#include "vehicles/current_vehicle.h"
#include "vehicles/odometer_item.h"

#include "support/contrast.h"

namespace {

using namespace platform;
using namespace history_test;

class ListsAndWindowsQtTest : public log_test::LogTest {
protected:
    void SetUp() override {
        LogTest::SetUp();
        WriteLog(kLabelFile, {Entry(Day2005(1, 1), 1000, u"Fuel", 10, 2.09),
                              Entry(Day2005(1, 9), 1250, u"Oil Change", 0, 29.95, 0, u"Synthetic"),
                              Entry(Day2005(1, 20), 1400, u"Fuel", 12, 2.15)});
        g_pCurrentItem = &m_vehicle;
        g_strCurrentVehicle = kLabel;
    }
    void TearDown() override {
        g_pCurrentItem = nullptr;
        LogTest::TearDown();
    }

    static QTreeView* List(QWidget& window, int id) {
        return window.findChild<QTreeView*>(QStringLiteral("control-%1").arg(id));
    }
    static QPoint RowCentre(QTreeView& list, int row) { return list.visualRect(list.model()->index(row, 1)).center(); }

    COdometerItem m_vehicle;
};

// Enter, a double-click and the Edit button on a row reached by Tab alone all open the
// record editor on that row; History stays open.
TEST_F(ListsAndWindowsQtTest, AHistoryRowIsEditedByEnterOrADoubleClick) {
    enum class Way { Enter, DoubleClick, TabThenEdit };
    for (const Way way : {Way::Enter, Way::DoubleClick, Way::TabThenEdit}) {
        SCOPED_TRACE(static_cast<int>(way));
        qt::QtUserInterface ui(1);
        CHistoryDlg screen;
        std::vector<std::u16string> edited;
        std::vector<std::u16string> messages;
        const MessageBoxHandler previous = SetMessageBoxHandler([&](std::u16string_view text, auto, auto) {
            messages.emplace_back(text);
            return IDOK;
        });
        ui.SetShownHook([&](Dialog& shown, QWidget& window) {
            if (shown.Id() == edit_record::kDialogId) {
                edited.push_back(g_strEditType);
                QTimer::singleShot(0, &window, [&shown] { shown.EndDialog(IDCANCEL); });
                return;
            }
            if (&shown != &screen) return;
            QTimer::singleShot(0, &window, [&] {
                window.activateWindow();
                ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
                QTreeView* list = List(window, history::kList);
                ASSERT_NE(list, nullptr);
                QApplication::processEvents();
                switch (way) {
                case Way::Enter:
                    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, RowCentre(*list, 1));
                    QTest::keyClick(list, Qt::Key_Return);
                    break;
                case Way::DoubleClick:
                    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, RowCentre(*list, 1));
                    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, RowCentre(*list, 1));
                    break;
                case Way::TabThenEdit:
                    // Reached by Tab, the list shows no current row until one is chosen; the
                    // arrows choose from the first.
                    list->setFocus(Qt::TabFocusReason);
                    EXPECT_FALSE(list->currentIndex().isValid());
                    QTest::keyClick(list, Qt::Key_Down);
                    QTest::keyClick(list, Qt::Key_Down);
                    EXPECT_EQ(list->currentIndex().row(), 1);
                    EXPECT_TRUE(list->selectionModel()->isRowSelected(1, {}));
                    screen.UserCommand(history::kEdit);
                    break;
                }
                EXPECT_FALSE(screen.HasEnded());
                screen.EndDialog(IDOK);
            });
        });
        screen.DoModal();
        SetMessageBoxHandler(previous);
        EXPECT_EQ(messages, std::vector<std::u16string>{});
        EXPECT_EQ(edited, std::vector<std::u16string>{u"Oil Change    "});
    }
}

// A click on the empty part of the list leaves no row chosen, and none drawn as current.
TEST_F(ListsAndWindowsQtTest, NoRowIsDrawnCurrentWithoutBeingChosen) {
    qt::QtUserInterface ui(1);
    CHistoryDlg screen;
    ui.SetShownHook([&](Dialog& shown, QWidget& window) {
        if (&shown != &screen) return;
        QTimer::singleShot(0, &window, [&] {
            QTreeView* list = List(window, history::kList);
            QApplication::processEvents();
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, RowCentre(*list, 0));
            EXPECT_EQ(screen.List(history::kList).Selected(), 0);
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(5, list->viewport()->height() - 3));
            EXPECT_EQ(screen.List(history::kList).Selected(), -1);
            EXPECT_FALSE(list->currentIndex().isValid());
            screen.EndDialog(IDOK);
        });
    });
    screen.DoModal();
}

// A double-click on a file in the browser opens it, as OK does.
TEST_F(ListsAndWindowsQtTest, ADoubleClickedFileOpens) {
    std::ofstream(DeviceFile("trips.csv")) << "x\n";
    qt::QtUserInterface ui(1);
    CFileOpenDlg browser;
    ui.SetShownHook([&](Dialog& shown, QWidget& window) {
        if (&shown != &browser) return;
        QTimer::singleShot(0, &window, [&] {
            QTreeView* files = List(window, file_open::kFileList);
            // The rows reach the view together once the filling is done.
            for (int i = 0; i < 100 && files && files->model()->rowCount() == 0; ++i) QTest::qWait(10);
            int row = 0;
            while (files && row < files->model()->rowCount() && files->model()->index(row, 0).data() != "trips.csv")
                ++row;
            EXPECT_LT(row, files ? files->model()->rowCount() : 0) << browser.List(file_open::kFileList).RowCount();
            if (files && row < files->model()->rowCount()) {
                const QPoint at = files->visualRect(files->model()->index(row, 0)).center();
                QTest::mouseClick(files->viewport(), Qt::LeftButton, {}, at);
                QTest::mouseDClick(files->viewport(), Qt::LeftButton, {}, at);
            }
            if (!browser.HasEnded()) browser.EndDialog(IDCANCEL);
        });
    });
    EXPECT_EQ(browser.DoModal(), IDOK);
    EXPECT_EQ(browser.FullPath(), u"\\trips.csv");
}

// Every window opens whole on screens of common sizes at every scale the screen takes
// (the program lowers a larger one); History opens showing all its columns where the
// screen is wide enough, and a resizable window can still be made smaller.
TEST_F(ListsAndWindowsQtTest, EveryWindowFitsTheScreenItOpensOn) {
    for (const QSize area : {QSize(1600, 1170), QSize(1366, 740), QSize(1024, 740)}) {
        for (int scale = 1; scale <= qt::QtUserInterface::LargestFittingScale(area.width(), area.height()); ++scale) {
            qt::QtUserInterface ui(scale);
            ui.SetScreenArea(area);
            auto check = [&](Dialog& dialog, const std::string& name, const std::function<void(QWidget&)>& more) {
                SCOPED_TRACE(testing::Message()
                             << name << " on " << area.width() << "x" << area.height() << " at " << scale);
                bool shown = false;
                ui.SetShownHook([&](Dialog& opened, QWidget& window) {
                    if (&opened != &dialog) return;
                    QTimer::singleShot(0, &window, [&] {
                        shown = true;
                        // Room left for the window manager's title bar and frame.
                        EXPECT_LE(window.width() + 8, area.width());
                        EXPECT_LE(window.height() + 30, area.height());
                        EXPECT_LE(window.minimumWidth(), window.width());
                        EXPECT_LE(window.minimumHeight(), window.height());
                        if (more) more(window);
                        dialog.EndDialog(IDCANCEL);
                    });
                });
                dialog.DoModal();
                EXPECT_TRUE(shown);
            };
            for (const Screen& s : ProgramScreens()) {
                if (s.tmpl().id == history::kDialogId || s.tmpl().id == charts::kDialogId) continue;
                Dialog dialog(s.tmpl());
                check(dialog, s.name, {});
            }
            CChartsDlg charts;
            check(charts, "charts", {});
            CHistoryDlg history;
            check(history, "history", [&](QWidget& window) {
                QTreeView* list = List(window, history::kList);
                const int columns = list->header()->length();
                const bool room = (columns + 60) * scale <= area.width() - 16;
                if (room) {
                    EXPECT_GE(list->viewport()->width(), columns) << "all the columns show";
                }
                // It grows with its window.
                const QSize before = list->size();
                window.resize(window.size() + QSize(0, 12 * scale));
                EXPECT_EQ(list->height(), before.height() + 12 * scale);
            });
        }
    }
}

// A window is placed whole on the screen with room for the window manager's frame: the
// largest History is not pushed under the screen's lower edge by its title bar, and a
// dialog opened over a window in the screen's corner is moved back onto the screen.
TEST_F(ListsAndWindowsQtTest, EveryWindowIsPlacedWholeWithRoomForItsFrame) {
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    const QSize frame(16, 48);  // as much as the program leaves for a window manager's frame
    auto expectWhole = [&](const QWidget& window) {
        EXPECT_GE(window.x(), available.left());
        EXPECT_GE(window.y(), available.top());
        EXPECT_LE(window.x() + window.width() + frame.width(), available.right() + 1);
        EXPECT_LE(window.y() + window.height() + frame.height(), available.bottom() + 1);
    };
    for (int scale = 1; scale <= qt::QtUserInterface::LargestFittingScale(available.width(), available.height());
         ++scale) {
        SCOPED_TRACE(testing::Message() << "scale " << scale);
        qt::QtUserInterface ui(scale);
        ui.SetScreenArea(available.size());
        CHistoryDlg history;
        Dialog nested(ProgramScreens().front().tmpl());
        bool checked = false;
        ui.SetShownHook([&](Dialog& opened, QWidget& window) {
            QTimer::singleShot(0, &window, [&] {
                expectWhole(window);
                if (&opened == &history) {
                    window.move(available.bottomRight() - QPoint(40, 40));
                    nested.DoModal();
                    history.EndDialog(IDCANCEL);
                } else {
                    checked = true;
                    nested.EndDialog(IDCANCEL);
                }
            });
        });
        history.DoModal();
        EXPECT_TRUE(checked);
    }
}

// The button of the command bar that has the keyboard focus is framed at a contrast of at
// least 3:1 with the bar's ground; the others are not framed.
TEST_F(ListsAndWindowsQtTest, TheFocusedToolbarButtonIsFramedPlainly) {
    for (int scale : {1, 2}) {
        qt::QtUserInterface ui(scale);
        CHistoryDlg screen;
        ui.SetShownHook([&](Dialog& shown, QWidget& window) {
            if (&shown != &screen) return;
            QTimer::singleShot(0, &window, [&] {
                window.activateWindow();
                ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
                auto* bar = window.findChild<QWidget*>("command-bar");
                auto* edit = window.findChild<QWidget*>(QStringLiteral("command-%1").arg(history::kEdit));
                auto* other = window.findChild<QWidget*>(QStringLiteral("command-%1").arg(history::kDelete));
                ASSERT_TRUE(bar && edit && other);
                edit->setFocus(Qt::TabFocusReason);
                const QImage image = bar->grab().toImage();
                const QColor ground = image.pixelColor(bar->width() - 2, bar->height() / 2);
                const QPoint ring = edit->geometry().topLeft() + QPoint(scale, edit->height() / 2);
                EXPECT_GE(Contrast(image.pixelColor(ring), ground), 3.0) << "at scale " << scale;
                const QPoint unframed = other->geometry().topLeft() + QPoint(scale, other->height() / 2);
                EXPECT_LT(Contrast(image.pixelColor(unframed), ground), 1.5) << "at scale " << scale;
                screen.EndDialog(IDOK);
            });
        });
        screen.DoModal();
    }
}

// Every Tab stop of every screen shows that it has the focus: around the control, the
// window with the focus there differs from the same window with the focus nowhere in
// pixels at a contrast of at least 3:1, at least as many as the control is high. Charts
// only shows: its charts and its table are no Tab stops.
TEST_F(ListsAndWindowsQtTest, EveryTabStopOfEveryScreenShowsItsFocus) {
    for (const int scale : {1, 2}) {
        qt::QtUserInterface ui(scale);
        for (const Screen& s : ProgramScreens()) {
            SCOPED_TRACE(testing::Message() << s.name << " at " << scale);
            Dialog dialog(s.tmpl());
            int stops = 0;
            ui.SetShownHook([&](Dialog& opened, QWidget& window) {
                if (&opened != &dialog) return;
                QTimer::singleShot(0, &window, [&] {
                    window.activateWindow();
                    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
                    auto shown = [&](QWidget& control) {
                        const int margin = 3 * scale;
                        const QRect area = QRect(control.mapTo(&window, QPoint(0, 0)), control.size())
                                               .adjusted(-margin, -margin, margin, margin) &
                                           window.rect();
                        const QImage focused = window.grab(area).toImage();
                        control.clearFocus();
                        const QImage unfocused = window.grab(area).toImage();
                        control.setFocus(Qt::TabFocusReason);
                        int seen = 0;
                        for (int y = 0; y < focused.height(); ++y)
                            for (int x = 0; x < focused.width(); ++x)
                                if (Contrast(focused.pixelColor(x, y), unfocused.pixelColor(x, y)) >= 3.0) ++seen;
                        return seen >= control.height();
                    };
                    // The first Tab is the keyboard's, after which the style draws focus frames.
                    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &window, Qt::Key_Tab);
                    std::set<QWidget*> visited;
                    for (QWidget* w = QApplication::focusWidget(); w && visited.insert(w).second;
                         w = QApplication::focusWidget()) {
                        ++stops;
                        EXPECT_TRUE(shown(*w))
                            << w->objectName().toStdString() << " (" << w->metaObject()->className() << ")";
                        EXPECT_EQ(qobject_cast<QChartView*>(w), nullptr);
                        QTest::keyClick(w, Qt::Key_Tab);
                    }
                    dialog.EndDialog(IDCANCEL);
                });
            });
            dialog.DoModal();
            if (s.tmpl().id == charts::kDialogId) EXPECT_EQ(stops, 0);
            else EXPECT_GT(stops, 0);
        }
    }
}

}  // namespace
