// The Charts screen in a real window under the offscreen platform: each chart control is
// a Qt Charts view of its data, the window can be made larger and the charts follow, and
// the SVG writer draws the same charts to a file.
#include <gtest/gtest.h>
#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QDir>
#include <QFile>
#include <QGraphicsTextItem>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <cstdlib>

#include "history/chart_pictures.h"
#include "history/charts_dialog.h"
#include "platform/qt/chart_svg.h"
#include "platform/qt/qt_user_interface.h"
#include "resources/charts_dialog.h"
#include "support/history_test.h"
#include "vehicles/current_vehicle.h"

namespace {

using namespace platform;
using namespace history_test;

// Adds nothing to log_test::LogTest, so the chart tests below run with that base's set-up and
// tear-down.
class ChartsQtTest : public log_test::LogTest {};

// The screen is shown modally: DoModal blocks in its own event loop, and the checks run inside it
// from the shown hook, which must end the screen or DoModal never returns.
TEST_F(ChartsQtTest, TheChartsAreDrawnAndFollowTheWindowsSize) {
    WriteLog(kLabelFile,
             {Entry(Day2005(1, 1), 1000, u"Fuel", 10, 2.09), Entry(Day2005(1, 9), 1250, u"Oil Change", 0, 29.95),
              Entry(Day2005(1, 20), 1400, u"Fuel", 12, 2.15), Entry(Day2005(3, 2), 1800, u"Fuel", 11, 2.25)});
    // Set before CChartsDlg is built, so the screen opens on the vehicle whose log was just
    // written.
    g_strCurrentVehicle = kLabel;
    qt::QtUserInterface ui(1);
    CChartsDlg screen;
    bool checked = false;
    // The hook fires for every dialog the interface shows, so it acts only on this screen's
    // window.
    ui.SetShownHook([&](Dialog& shown, QWidget& window) {
        if (&shown != &screen) return;
        // A zero-delay timer puts the checks after the show has been handled in the event loop, so
        // the widgets are built and laid out before they are looked up.
        QTimer::singleShot(0, &window, [&] {
            checked = true;
            // Each control's widget carries the object name "control-" followed by its id, which
            // is how the charts are found.
            auto chartOf = [&](int id) { return window.findChild<QChartView*>(QStringLiteral("control-%1").arg(id)); };
            QChartView* economy = chartOf(charts::kEconomyChart);
            ASSERT_NE(economy, nullptr);
            ASSERT_NE(economy->chart(), nullptr);
            ASSERT_EQ(economy->chart()->series().size(), 2);  // the fill-ups and the running average
            EXPECT_EQ(economy->chart()->title(), "Fuel economy");
            ASSERT_NE(chartOf(charts::kSpendingChart), nullptr);
            EXPECT_EQ(chartOf(charts::kSpendingChart)->chart()->series().size(), 1);  // one stacked series
            ASSERT_NE(chartOf(charts::kPriceChart), nullptr);

            const QSize before = economy->size();
            window.resize(window.width() + 300, window.height() + 200);
            // The resize only reaches the layout through the event loop; measuring before this
            // would still see the old sizes.
            QApplication::processEvents();
            // The dialog's own idea of its client width must track the real window width after a
            // resize.
            EXPECT_EQ(screen.ClientSize().width, window.width());
            EXPECT_GT(economy->width(), before.width());
            EXPECT_GT(economy->height(), before.height());
            QDir().mkpath(MOTRIX_SCREENSHOTS);
            window.grab().save(QStringLiteral(MOTRIX_SCREENSHOTS "/charts-resized.png"));
            // Ends the modal loop so DoModal returns; it runs last, after the screenshot.
            screen.EndDialog(IDCANCEL);
        });
    });
    screen.DoModal();
    // Fails if the hook never matched this screen, since then no check above ran.
    EXPECT_TRUE(checked);
}

// Every label of every axis is written whole, never "...", at each scale a screen of a
// common size takes, in the window's opening size and in a small one: an economy that
// spans from 8 to 48 MPG and prices in cents give the value axes many figures to place.
TEST_F(ChartsQtTest, EveryAxisLabelIsWrittenWholeAtEveryScaleAndScreen) {
    WriteLog(kLabelFile,
             {Entry(Day2005(1, 1), 1000, u"Fuel", 10, 2.09), Entry(Day2005(1, 20), 1480, u"Fuel", 10, 3.12),
              Entry(Day2005(2, 10), 1560, u"Fuel", 10, 2.45), Entry(Day2005(3, 1), 1860, u"Fuel", 10, 2.71),
              Entry(Day2005(4, 1), 2100, u"Fuel", 10, 2.02), Entry(Day2005(4, 9), 2200, u"Oil Change", 0, 29.95)});
    g_strCurrentVehicle = kLabel;
    // Two screen areas, and for each one every scale from 1 up to the largest that fits that area,
    // each in a fresh interface.
    for (const QSize area : {QSize(1600, 1170), QSize(1366, 740)}) {
        for (int scale = 1; scale <= qt::QtUserInterface::LargestFittingScale(area.width(), area.height()); ++scale) {
            SCOPED_TRACE(testing::Message() << area.width() << "x" << area.height() << " at " << scale);
            qt::QtUserInterface ui(scale);
            // Given before DoModal, so the window opens already sized for this area and scale.
            ui.SetScreenArea(area);
            CChartsDlg screen;
            bool checked = false;
            ui.SetShownHook([&](Dialog& shown, QWidget& window) {
                if (&shown != &screen) return;
                QTimer::singleShot(0, &window, [&] {
                    auto labelsWhole = [&](const char* when) {
                        SCOPED_TRACE(when);
                        for (QChartView* view : window.findChildren<QChartView*>()) {
                            int figures = 0;
                            for (QGraphicsItem* item : view->scene()->items()) {
                                auto* text = dynamic_cast<QGraphicsTextItem*>(item);
                                // Only visible text items are labels a reader sees; hidden ones
                                // are skipped.
                                if (!text || !text->isVisible()) continue;
                                const QString label = text->toPlainText();
                                // Both three full stops and the single ellipsis character count as
                                // a cut label.
                                EXPECT_FALSE(label.contains(QStringLiteral("...")) || label.contains(QChar(0x2026)))
                                    << view->chart()->title().toStdString() << ": " << label.toStdString();
                                // A visible label beginning with a digit counts as an axis figure.
                                if (!label.isEmpty() && label[0].isDigit()) ++figures;
                            }
                            EXPECT_GE(figures, 2) << view->chart()->title().toStdString();  // the value axis's ends
                        }
                    };
                    labelsWhole("opened");
                    // The minimum size leaves the charts least room, where cut labels are most
                    // likely.
                    window.resize(window.minimumSize());
                    QApplication::processEvents();
                    labelsWhole("made small");
                    // Set only after both passes, so a failed ASSERT in the first pass leaves it
                    // false.
                    checked = true;
                    screen.EndDialog(IDCANCEL);
                });
            });
            screen.DoModal();
            EXPECT_TRUE(checked);
        }
    }
}

// The table is a summary to read: no row current or selected, even after a click, no
// focus (Escape still reaches the window), and its figures' columns fill its width at
// each scale and after a resize.
TEST_F(ChartsQtTest, TheTableShowsNoSelectionAndItsColumnsFillItsWidth) {
    WriteLog(kLabelFile,
             {Entry(Day2005(1, 1), 1000, u"Fuel", 10, 2.09), Entry(Day2005(3, 2), 1300, u"Fuel", 11, 2.25)});
    g_strCurrentVehicle = kLabel;
    // The table's widths are checked at scale 1 and at scale 2.
    for (const int scale : {1, 2}) {
        SCOPED_TRACE(scale);
        qt::QtUserInterface ui(scale);
        CChartsDlg screen;
        bool checked = false;
        ui.SetShownHook([&](Dialog& shown, QWidget& window) {
            if (&shown != &screen) return;
            // A fallback that ends the screen otherwise than Escape would, should Escape fail.
            QTimer::singleShot(5000, &window, [&] {
                // Ends with IDOK, not IDCANCEL, so a fallback firing fails the DoModal check below
                // instead of hanging the test.
                if (screen.IsOpen() && !screen.HasEnded()) screen.EndDialog(IDOK);
            });
            QTimer::singleShot(0, &window, [&] {
                auto* table = window.findChild<QTreeView*>(QStringLiteral("control-%1").arg(charts::kFigures));
                ASSERT_NE(table, nullptr);
                // Six rows and three columns: the names, then the two figure columns measured
                // below.
                ASSERT_EQ(table->model()->rowCount(), 6);
                ASSERT_EQ(table->model()->columnCount(), 3);
                auto fills = [&](const char* when) {
                    SCOPED_TRACE(when);
                    // Column 0 is the name column; columns 1 and 2 hold the figures.
                    const int name = table->columnWidth(0), whole = table->columnWidth(1),
                              recent = table->columnWidth(2);
                    // The three columns share the whole viewport with no gap or scroll.
                    EXPECT_EQ(name + whole + recent, table->viewport()->width());
                    // The two figure columns split the width left after the name column; an odd
                    // remainder leaves them one pixel apart, for example 401 gives 200 and 201.
                    EXPECT_LE(std::abs(whole - recent), 1);
                    return name;
                };
                EXPECT_FALSE(table->currentIndex().isValid());
                EXPECT_FALSE(table->hasFocus());
                const int name = fills("opened");

                const int before = table->viewport()->width();
                // The growth is scaled so the same check holds at both scales.
                window.resize(window.width() + 300 * scale, window.height() + 100 * scale);
                QApplication::processEvents();
                // The viewport must grow by more than 100 pixels times the scale, part of the 300
                // pixels times the scale added.
                EXPECT_GT(table->viewport()->width(), before + 100 * scale);
                EXPECT_EQ(fills("resized"), name);  // the figure's name keeps its width

                // A click at the centre of row 2, column 1 must neither select a row nor take the
                // focus.
                QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                                  table->visualRect(table->model()->index(2, 1)).center());
                EXPECT_FALSE(table->selectionModel()->hasSelection());
                EXPECT_FALSE(table->hasFocus());
                // The screen's own list reports -1 when nothing is selected.
                EXPECT_EQ(screen.List(charts::kFigures).Selected(), -1);
                checked = true;
                // Sent to the window, not the table, since the table never takes the focus.
                QTest::keyClick(window.windowHandle(), Qt::Key_Escape);
            });
        });
        // IDCANCEL here shows that Escape, not the fallback, closed the screen.
        EXPECT_EQ(screen.DoModal(), IDCANCEL);
        EXPECT_TRUE(checked);
    }
}

// No fixture; the folder name carries the process id, so runs at the same time write to different
// folders.
TEST(ChartSvg, WritesTheChartOrWhatIsMissingAsAWholeFile) {
    const QString folder =
        QDir::temp().filePath(QStringLiteral("motrix-chart-svg-%1").arg(QCoreApplication::applicationPid()));
    QDir().mkpath(folder);
    // Two fuel fill-ups one month apart: enough for a price chart.
    ChartSeriesBuilder builder({});
    builder.Add(Entry(Day2005(1, 1), 1000, u"Fuel", 10, 2.09));
    builder.Add(Entry(Day2005(2, 1), 1300, u"Fuel", 10, 2.19));
    const ChartSeries series = builder.Finish();
    struct Case {
        ChartData data;
        QString expected;
    };
    const Case cases[] = {
        {PriceChart(series), QStringLiteral("Fuel price")},
        {EconomyChart(ChartSeriesBuilder({}).Finish()), QStringLiteral("economy needs two fill-ups")},
    };
    for (const Case& c : cases) {
        // Each case writes over the same file, and each file is read back before the next case.
        const QString file = folder + QStringLiteral("/chart.svg");
        std::u16string error;
        // 640 by 400 is the size of the drawing, not of any window.
        ASSERT_TRUE(qt::WriteChartSvg(c.data, 640, 400, file.toStdString(), error));
        QFile svg(file);
        ASSERT_TRUE(svg.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(svg.readAll());
        EXPECT_TRUE(text.contains(QStringLiteral("<svg"))) << c.expected.toStdString();
        EXPECT_TRUE(text.contains(c.expected)) << c.expected.toStdString();
    }
    std::u16string error;
    // A folder that does not exist must make the write fail and fill the error.
    EXPECT_FALSE(qt::WriteChartSvg(cases[0].data, 640, 400,
                                   (folder + QStringLiteral("/no/such/folder/x.svg")).toStdString(), error));
    EXPECT_FALSE(error.empty());
    // Removed at the end, so the temporary folder does not outlive the test.
    QDir(folder).removeRecursively();
}

}  // namespace
