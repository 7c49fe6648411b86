// The History screen in a real window under the offscreen platform: the list shows the
// log's rows with their columns, pictures and colours, the command bar holds the Options
// menu and six buttons, and the title artwork is painted at the top. With a million
// entries the list scrolls to its end and selects there from the keyboard, and Delete
// with its Filter Old Data acts on the selected entry.
#include <gtest/gtest.h>
#include <QAbstractItemView>
#include <QDir>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <cstdio>

#include "history/history_dialog.h"
#include "platform/message_box.h"
#include "platform/qt/qt_user_interface.h"
#include "resources/history_dialog.h"
#include "support/history_test.h"
#include "vehicles/current_vehicle.h"
#include "vehicles/odometer_item.h"

namespace {

using namespace platform;
using namespace history_test;

class HistoryQtTest : public log_test::LogTest {};

TEST_F(HistoryQtTest, TheListShowsTheRowsAndTheScreenItsCommandsAndTitle) {
    WriteLog(kLabelFile,
             {Entry(Day2005(1, 1), 1000, u"Fuel", 10, 2.09), Entry(Day2005(1, 9), 1250, u"Oil Change", 0, 29.95),
              Entry(Day2005(1, 20), 1400, u"Fuel", 12, 2.15), log_test::DeletedRecord(),
              Entry(Day2005(2, 2), 1600, u"Parking", 0, 6)});
    COdometerItem vehicle;
    g_pCurrentItem = &vehicle;
    g_strCurrentVehicle = kLabel;
    const int scale = 2;
    qt::QtUserInterface ui(scale);
    CHistoryDlg screen;
    bool checked = false;
    ui.SetShownHook([&](Dialog& shown, QWidget& window) {
        if (&shown != &screen) return;
        QTimer::singleShot(0, &window, [&] {
            checked = true;
            EXPECT_EQ(window.windowTitle(), "History");
            EXPECT_EQ(window.findChild<QLabel*>(QStringLiteral("control-%1").arg(history::kVehicleLabel))->text(),
                      QString::fromStdU16String(kLabel));
            auto* list = window.findChild<QAbstractItemView*>(QStringLiteral("control-%1").arg(history::kList));
            ASSERT_NE(list, nullptr);
            QAbstractItemModel* model = list->model();
            ASSERT_EQ(model->rowCount(), 4);
            EXPECT_EQ(model->columnCount(), 10);
            EXPECT_EQ(model->headerData(1, Qt::Horizontal).toString(), "Entry Type");
            EXPECT_EQ(model->data(model->index(2, 2)).toString(), "0001400.0");
            EXPECT_EQ(model->data(model->index(1, 3)).toString(), "1/9/05");
            EXPECT_FALSE(window.findChild<QWidget*>(QStringLiteral("control-%1").arg(history::kSortKeys))->isVisible());

            // Row colours: the blank end of the Entry Type cell of the first row is white,
            // of the second light green.
            list->repaint();
            const QImage image = list->viewport()->grab().toImage();
            const auto cellEnd = [&](int row) {
                const QRect r = list->visualRect(model->index(row, 1));
                return image.pixelColor(r.right() - 3 * scale, r.center().y());
            };
            EXPECT_EQ(cellEnd(0), QColor(255, 255, 255));
            EXPECT_EQ(cellEnd(1), QColor(179, 242, 179));

            for (int command : {history::kExportButton, history::kImportButton, history::kFilterButton,
                                history::kReportButton, history::kDelete, history::kEdit})
                EXPECT_NE(window.findChild<QToolButton*>(QStringLiteral("command-%1").arg(command)), nullptr)
                    << command;
            QStringList items;
            for (QMenu* menu : window.findChildren<QMenu*>())
                for (QAction* action : menu->actions()) items << (action->isSeparator() ? "-" : action->text());
            EXPECT_EQ(items, (QStringList{"Export .CSV", "Import .CSV", "Import from Another Program...", "-",
                                          "Filter Old Data", "Save Report", "Charts"}));

            // The title artwork is drawn at the top left: not the plain ground there.
            auto* surface = window.findChild<QWidget*>("dialog-surface");
            ASSERT_NE(surface, nullptr);
            const QImage painted = surface->grab().toImage();
            const Rect title = screen.ControlRect(history::kTitle);
            int inked = 0;
            for (int x = 0; x < 212; x += 4)
                for (int y = 0; y < 30; y += 3)
                    inked +=
                        painted.pixelColor((title.x + x) * scale, (title.y + y) * scale) != painted.pixelColor(1, 1);
            EXPECT_GT(inked, 50);

            QDir().mkpath(MOTRIX_SCREENSHOTS);
            window.grab().save(QStringLiteral(MOTRIX_SCREENSHOTS "/history.png"));
            window.close();
        });
    });
    screen.DoModal();
    EXPECT_TRUE(checked);
}

TEST_F(HistoryQtTest, AMillionEntriesScrollSelectAndDeleteTheChosenOne) {
    constexpr int kEntries = 1000000;
    // Fill-ups and oil changes in falling odometer order, the first at 1,000,000.0: each
    // entry's odometer names it.
    const std::u16string kinds[] = {Entry(Day2005(1, 1), 1, u"Fuel", 10, 2.09, 2, u"Highway trip"),
                                    Entry(Day2005(1, 9), 1, u"Oil Change", 0, 29.95)};
    const auto odometer = [](int reading) {
        char text[16];
        std::snprintf(text, sizeof text, "%07d.0", reading);
        return platform::FromUtf8(text);
    };
    const auto recordOf = [&](int index) { return WithOdometer(kinds[index % 4 == 3], odometer(kEntries - index)); };
    std::vector<uint8_t> bytes;
    bytes.reserve(static_cast<size_t>(kEntries) * LOG_RECORD_BYTES);
    for (int i = 0; i < kEntries; ++i)
        for (char16_t c : recordOf(i)) {
            bytes.push_back(static_cast<uint8_t>(c & 0xFF));
            bytes.push_back(static_cast<uint8_t>(c >> 8));
        }
    testing_support::WriteBytes(LogFile(kLabelFile), bytes);
    bytes = {};

    COdometerItem vehicle;
    g_pCurrentItem = &vehicle;
    g_strCurrentVehicle = kLabel;
    qt::QtUserInterface ui(1);
    std::vector<std::u16string> messages;
    const MessageBoxHandler previous =
        SetMessageBoxHandler([&](std::u16string_view text, std::u16string_view, unsigned) {
            messages.emplace_back(text);
            return IDYES;
        });
    CHistoryDlg screen;
    bool checked = false;
    ui.SetShownHook([&](Dialog& shown, QWidget& window) {
        if (&shown != &screen) return;
        QTimer::singleShot(0, &window, [&] {
            checked = true;
            auto* list = window.findChild<QAbstractItemView*>(QStringLiteral("control-%1").arg(history::kList));
            ASSERT_NE(list, nullptr);
            QAbstractItemModel* model = list->model();
            ASSERT_EQ(model->rowCount(), kEntries);
            // Rows anywhere show the texts of the plain form, without the fields' trailing blanks.
            for (int row : {0, 123457, kEntries - 1}) {
                const HistoryRow plain = HistoryRowOf(recordOf(row), row, vehicle);
                for (int c = history_column::kEntryType; c < history_column::kEnd; ++c) {
                    const std::u16string_view text = plain.Text(c);
                    EXPECT_EQ(model->data(model->index(row, c)).toString().toStdU16String(),
                              text.substr(0, text.find_last_not_of(u' ') + 1))
                        << row << " " << c;
                }
            }

            // The first key puts the cursor on the first row, as focusing the list does.
            QTest::keyClick(list, Qt::Key_Home);
            EXPECT_EQ(screen.List(history::kList).Selected(), 0);
            QTest::keyClick(list, Qt::Key_End, Qt::ControlModifier);
            EXPECT_EQ(screen.List(history::kList).Selected(), kEntries - 1);
            EXPECT_EQ(list->verticalScrollBar()->value(), list->verticalScrollBar()->maximum());
            EXPECT_TRUE(list->viewport()->rect().contains(list->visualRect(model->index(kEntries - 1, 2)).center()));
            QTest::keyClick(list, Qt::Key_Up);
            QTest::keyClick(list, Qt::Key_Up);
            EXPECT_EQ(screen.List(history::kList).Selected(), kEntries - 3);
            EXPECT_EQ(model->data(model->index(kEntries - 3, history_column::kMileage)).toString(), "0000003.0");

            // Delete empties that entry, and its Filter Old Data puts the rest in rising order.
            screen.UserCommand(history::kDelete);
            EXPECT_EQ(messages, (std::vector<std::u16string>{u"DELETE THIS RECORD?\nARE YOU SURE?"}));
            ASSERT_EQ(model->rowCount(), kEntries - 1);
            const auto mileage = [&](int row) {
                return model->data(model->index(row, history_column::kMileage)).toString();
            };
            EXPECT_EQ(mileage(0), "0000001.0");
            EXPECT_EQ(mileage(1), "0000002.0");
            EXPECT_EQ(mileage(2), "0000004.0");
            EXPECT_EQ(mileage(kEntries - 2), "1000000.0");
            EXPECT_EQ(std::filesystem::file_size(LogFile(kLabelFile)),
                      static_cast<uintmax_t>(kEntries - 1) * LOG_RECORD_BYTES);
            window.close();
        });
    });
    screen.DoModal();
    SetMessageBoxHandler(previous);
    EXPECT_TRUE(checked);
}

}  // namespace
