// The list view's desktop rendering: a view over a model that reads the rows from the
// control's state. It shows 100,000 rows without an item per row, takes a long fill in as
// one insertion, scrolls, keeps the selected row in view, and shows the columns, images
// and colours the program set.
#include <gtest/gtest.h>
#include <QApplication>
#include <QDir>
#include <QHeaderView>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <QTreeWidget>
#include <functional>

#include "platform/qt/qt_user_interface.h"
#include "platform/text.h"
#include "platform/ui/dialog.h"

namespace {

using namespace platform;

constexpr int kList = 1;
constexpr int kScale = 2;

const DialogTemplate& ListTemplate(unsigned style = kVScroll) {
    static const DialogTemplate plain{.id = 9300,
                                      .title = u"List",
                                      .cx = 160,
                                      .cy = 120,
                                      .controls = {{kList, ControlKind::ListView, u"", 0, 0, 160, 120, kVScroll}}};
    static const DialogTemplate sorted{
        .id = 9301,
        .title = u"Sorted",
        .cx = 160,
        .cy = 120,
        .controls = {{kList, ControlKind::ListView, u"", 0, 0, 160, 120, kVScroll | kSorted}}};
    return style & kSorted ? sorted : plain;
}

class ListDlg : public Dialog {
public:
    explicit ListDlg(unsigned style = kVScroll) : Dialog(ListTemplate(style)) {}
    std::vector<int> picks;  // the list's selection at each notification

protected:
    void OnSelChange(int id) override {
        if (id == kList) picks.push_back(List(kList).Selected());
    }
};

// Opens the dialog in a window at kScale and runs `check` on its list once it is shown.
void WithShownList(ListDlg& dlg, const std::function<void(QTreeView&)>& check) {
    qt::QtUserInterface ui(kScale);
    ui.SetShownHook([&](Dialog& shown, QWidget& window) {
        QTimer::singleShot(0, &window, [&] {
            auto* view = window.findChild<QTreeView*>(QStringLiteral("control-%1").arg(kList));
            EXPECT_NE(view, nullptr);
            if (view) check(*view);
            if (shown.IsOpen() && !shown.HasEnded()) shown.EndDialog(IDOK);
        });
    });
    dlg.DoModal();
}

QString Text(const QTreeView& view, int row, int column) { return view.model()->index(row, column).data().toString(); }

QPoint CentreOf(const QTreeView& view, int row) { return view.visualRect(view.model()->index(row, 1)).center(); }

TEST(ListViewQt, HundredThousandRowsAreOneInsertionWithoutItemsAndScroll) {
    constexpr int kRows = 100000;
    ListDlg dlg;
    WithShownList(dlg, [&](QTreeView& view) {
        // A view over a model, not a widget that keeps an item per row.
        EXPECT_EQ(qobject_cast<QTreeWidget*>(&view), nullptr);
        ListView list = dlg.List(kList);
        list.SetImages({129, 130});
        for (int c = 0; c < 9; ++c) list.InsertColumn(c, c == 0 ? u"#" : Format(u"C%d", c), 40);
        QApplication::processEvents();

        QAbstractItemModel& model = *view.model();
        QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
        const std::u16string cells[] = {u"c1", u"c2", u"c3", u"c4", u"c5", u"c6", u"c7", u"c8"};
        for (int i = 0; i < kRows; ++i) {
            const int row = list.AddRow(Format(u"%d", i), i % 2);
            for (int c = 1; c < 9; ++c) list.SetCell(row, c, cells[c - 1]);
        }
        QApplication::processEvents();

        // The fill reached the view as one insertion of every row, and no cell as a change.
        ASSERT_EQ(inserted.size(), 1);
        EXPECT_EQ(inserted[0][1].toInt(), 0);
        EXPECT_EQ(inserted[0][2].toInt(), kRows - 1);
        EXPECT_EQ(changed.size(), 0);
        EXPECT_EQ(reset.size(), 0);
        ASSERT_EQ(model.rowCount(), kRows);
        EXPECT_EQ(model.columnCount(), 9);
        EXPECT_EQ(Text(view, 54321, 0), "54321");
        EXPECT_EQ(Text(view, kRows - 1, 8), "c8");
        EXPECT_FALSE(model.index(kRows - 1, 0).data(Qt::DecorationRole).value<QIcon>().isNull());

        // Scrolled to the end, the last row shows at the bottom of the list.
        view.scrollToBottom();
        QApplication::processEvents();
        EXPECT_EQ(view.verticalScrollBar()->value(), view.verticalScrollBar()->maximum());
        const QRect last = view.visualRect(model.index(kRows - 1, 0));
        EXPECT_TRUE(view.viewport()->rect().contains(last)) << last.y();
        EXPECT_EQ(view.indexAt(last.center()).row(), kRows - 1);

        // A row the program selects far away is scrolled into view, whole and alone.
        list.Select(77777);
        QApplication::processEvents();
        EXPECT_EQ(view.currentIndex().row(), 77777);
        EXPECT_EQ(view.selectionModel()->selectedRows().size(), 1);
        EXPECT_TRUE(view.selectionModel()->isRowSelected(77777, {}));
        EXPECT_TRUE(view.viewport()->rect().contains(view.visualRect(model.index(77777, 0))));
        QDir().mkpath(MOTRIX_SCREENSHOTS);
        view.window()->grab().save(QStringLiteral(MOTRIX_SCREENSHOTS "/list-100000-rows.png"));

        // The user's click picks another shown row; a deletion above it is followed.
        int clicked = view.indexAt(view.viewport()->rect().center()).row();
        if (clicked == 77777) ++clicked;
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, CentreOf(view, clicked));
        EXPECT_EQ(list.Selected(), clicked);
        EXPECT_EQ(dlg.picks, std::vector<int>{clicked});
        list.DeleteRow(0);
        EXPECT_EQ(model.rowCount(), kRows - 1);
        EXPECT_EQ(Text(view, 0, 0), "1");
        EXPECT_EQ(view.currentIndex().row(), clicked - 1);
    });
}

TEST(ListViewQt, ColumnsImagesAndColoursShowAsTheProgramSetThem) {
    ListDlg dlg;
    WithShownList(dlg, [&](QTreeView& view) {
        ListView list = dlg.List(kList);
        list.SetImages({129, 130});
        list.SetHeaderImages({139});
        list.InsertColumn(0, u"", 18);
        list.InsertColumn(1, u"Type", 60);
        list.InsertColumn(2, u"Mileage", 50, HAlign::Right);
        list.SetColumnImage(0, 0);
        list.AddRow(u"", 1);
        list.SetCell(0, 1, u"Fuel");
        list.SetCell(0, 2, u"0012345.6");
        list.AddRow(u"");
        list.SetCell(1, 1, u"Oil Change");
        list.SetRowColors(1, Color{0, 0, 128}, Color{179, 242, 179});
        QApplication::processEvents();

        const QAbstractItemModel& model = *view.model();
        struct Column {
            int width;
            QString title;
            bool image;
            Qt::Alignment align;
        };
        const Column columns[] = {
            {18, "", true, Qt::AlignLeft}, {60, "Type", false, Qt::AlignLeft}, {50, "Mileage", false, Qt::AlignRight}};
        for (int c = 0; c < 3; ++c) {
            SCOPED_TRACE(c);
            EXPECT_EQ(view.columnWidth(c), columns[c].width * kScale);
            EXPECT_EQ(model.headerData(c, Qt::Horizontal).toString(), columns[c].title);
            EXPECT_EQ(!model.headerData(c, Qt::Horizontal, Qt::DecorationRole).value<QIcon>().isNull(),
                      columns[c].image);
            const auto align = Qt::Alignment(model.index(0, c).data(Qt::TextAlignmentRole).toInt());
            EXPECT_EQ(align & Qt::AlignHorizontal_Mask, columns[c].align);
        }
        EXPECT_FALSE(model.index(0, 0).data(Qt::DecorationRole).value<QIcon>().isNull());
        EXPECT_TRUE(model.index(1, 0).data(Qt::DecorationRole).value<QIcon>().isNull());  // no image
        EXPECT_EQ(Text(view, 0, 2), "0012345.6");
        for (int c = 0; c < 3; ++c) {
            EXPECT_EQ(model.index(1, c).data(Qt::BackgroundRole).value<QColor>(), QColor(179, 242, 179));
            EXPECT_EQ(model.index(1, c).data(Qt::ForegroundRole).value<QColor>(), QColor(0, 0, 128));
            EXPECT_FALSE(model.index(0, c).data(Qt::BackgroundRole).isValid());
        }
        EXPECT_FALSE(view.header()->sectionsClickable());
        EXPECT_FALSE(view.isSortingEnabled());

        // The row's colour reaches the screen.
        const QImage shown = view.viewport()->grab().toImage();
        const QPoint emptyCell = view.visualRect(model.index(1, 2)).center();
        EXPECT_EQ(shown.pixelColor(emptyCell), QColor(179, 242, 179));

        // A click picks a whole row; a click below the rows clears the selection.
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, CentreOf(view, 1));
        EXPECT_EQ(list.Selected(), 1);
        EXPECT_EQ(view.selectionModel()->selectedIndexes().size(), 3);
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, QPoint(10, view.viewport()->height() - 4));
        EXPECT_EQ(list.Selected(), -1);
        EXPECT_FALSE(view.selectionModel()->hasSelection());
        EXPECT_EQ(dlg.picks, (std::vector<int>{1, -1}));
    });
}

// Every kind of change, mixing rows the view knows with appended rows still waiting for it:
// after each step the rows the view knows are the state's first rows, and once the events
// are handled the view shows exactly the state's rows.
TEST(ListViewQt, TheViewFollowsEveryKindOfChange) {
    struct Case {
        unsigned style;
        std::vector<std::u16string> keys;  // column 1 at the end, the first column being added last
    };
    const Case cases[] = {
        {kVScroll, {u"z", u"D", u"a", u"c"}},
        {kVScroll | kSorted, {u"z", u"b", u"c", u"D"}},  // without regard to case: b c D
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.style);
        ListDlg dlg(test.style);
        WithShownList(dlg, [&](QTreeView& view) {
            ListView list = dlg.List(kList);
            const QAbstractItemModel& model = *view.model();
            auto agrees = [&](const char* step) {
                SCOPED_TRACE(step);
                ASSERT_LE(model.rowCount(), list.RowCount());
                for (int r = 0; r < model.rowCount(); ++r)
                    for (int c = 0; c < list.ColumnCount(); ++c)
                        EXPECT_EQ(Text(view, r, c).toStdU16String(), list.Cell(r, c)) << r << "," << c;
                QApplication::processEvents();
                EXPECT_EQ(model.rowCount(), list.RowCount());
            };
            const std::pair<const char*, std::function<void()>> steps[] = {
                {"columns", [&] { list.InsertColumn(0, u"Key", 60); }},
                {"three rows",
                 [&] {
                     for (const char16_t* key : {u"b", u"D", u"a"}) list.AddRow(key);
                 }},
                {"appended, one gone again",
                 [&] {
                     list.AddRow(u"c");
                     list.AddRow(u"e");
                     list.DeleteRow(list.RowCount() - 1);
                 }},
                {"inserted first, then one known removed",
                 [&] {
                     list.AddRow(u"f");
                     list.InsertRow(0, u"0");
                     list.DeleteRow(1);
                     list.DeleteRow(list.RowCount() - 1);
                 }},
                {"a known cell", [&] { list.SetCell(0, 0, u"z"); }},
                {"a column in front",
                 [&] {
                     list.InsertColumn(0, u"New", 20);
                     list.SetCell(0, 0, u"x");
                 }},
            };
            for (const auto& [name, step] : steps) {
                step();
                agrees(name);
            }
            std::vector<std::u16string> keys;
            for (int r = 0; r < list.RowCount(); ++r) keys.push_back(list.Cell(r, 1));
            EXPECT_EQ(keys, test.keys);
            EXPECT_EQ(Text(view, 0, 0), "x");
            EXPECT_EQ(view.columnWidth(0), 20 * kScale);
            EXPECT_EQ(view.columnWidth(1), 60 * kScale);
            list.Select(2);
            EXPECT_EQ(view.currentIndex().row(), 2);
            list.Clear();
            EXPECT_EQ(model.rowCount(), 0);
            EXPECT_FALSE(view.selectionModel()->hasSelection());
        });
    }
}

}  // namespace
