// The dialog model driven headless: notifications and their order, what each kind of
// control does with the user's input, and nesting.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/testing/headless_ui.h"
#include "platform/text.h"
#include "platform/time_locale.h"
#include "platform/ui/dialog.h"
#include "support/device_test.h"
#include "support/sample_template.h"

namespace {

using headless::DialogDriver;
using namespace platform;

// A dialog that writes down every notification it receives.
class RecordingDlg : public Dialog {
public:
    // Each overridden notification appends to log; tests that derive from this class drive the
    // sample dialog's controls.
    RecordingDlg() : Dialog(sample::Template(), &sample::Bar()) {}
    // Notifications in the order received, one string each, made of the kind and then the control
    // id or pen point; tests compare or count these strings.
    std::vector<std::string> log;

protected:
    void OnInitDialog() override { log.push_back("init"); }
    void OnCommand(int id) override { log.push_back("command " + std::to_string(id)); }
    void OnEditChange(int id) override { log.push_back("change " + std::to_string(id)); }
    void OnKillFocus(int id) override { log.push_back("kill " + std::to_string(id)); }
    void OnSelChange(int id) override { log.push_back("sel " + std::to_string(id)); }
    void OnPenDown(int x, int y) override { log.push_back("down " + std::to_string(x) + "," + std::to_string(y)); }
    void OnPenUp(int x, int y) override { log.push_back("up " + std::to_string(x) + "," + std::to_string(y)); }
    void OnOK() override {
        log.push_back("ok");
        // Still calls the base handler, which ends the dialog, as the expected logs with destroy
        // after ok and DoModal returning IDOK show; DatePickersChangeOnlyTheDate instead ends with
        // EndDialog itself.
        Dialog::OnOK();
    }
    void OnCancel() override {
        log.push_back("cancel");
        Dialog::OnCancel();
    }
    void OnDestroy() override { log.push_back("destroy"); }
};

class DialogTest : public testing_support::DeviceFolderTest {};

TEST_F(DialogTest, NotificationsComeInTheOrderOfTheUsersActions) {
    // The HeadlessUi must exist before DoModal; its scripts are registered by dialog id and act as
    // the user while that dialog is open.
    headless::HeadlessUi ui;
    RecordingDlg dlg;
    ui.OnDialog(sample::kDialogId, [&](DialogDriver& d) {
        EXPECT_EQ(d.Focus(), sample::kName);  // the first control that takes the focus
        // Two characters give two change notifications, one per keystroke.
        d.Type(sample::kName, u"ab");
        // Clicking moves the focus, so the name edit gets its kill before the clicked control's
        // command.
        d.Click(sample::kMiles);
        // Command sends a command notification without moving the focus, so no kill follows it,
        // and the pen events move no focus either.
        d.Command(sample::kCommandAdd);
        d.PenDown(3, 4);
        d.PenUp(5, 6);
        // OK takes the focus, so the clicked control's kill comes before ok, and destroy comes
        // last.
        d.Click(IDOK);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    const std::vector<std::string> expected = {"init",          "change 101", "change 101", "kill 101", "command 112",
                                               "command 32774", "down 3,4",   "up 5,6",     "kill 112", "ok",
                                               "destroy"};
    EXPECT_EQ(dlg.log, expected);
    EXPECT_FALSE(dlg.IsOpen());
}

TEST_F(DialogTest, ProgramChangesSendNoEditNotifications) {
    headless::HeadlessUi ui;
    // Overrides init without logging, so the log starts at the first notification the user causes.
    struct Dlg : RecordingDlg {
        void OnInitDialog() override {
            // Text and focus set by the program send neither change nor kill, so the only kill
            // comes when Cancel takes the focus from the year edit.
            SetText(sample::kName, u"PRESET");
            SetFocus(sample::kYear);
        }
    } dlg;
    ui.OnDialog(sample::kDialogId, [&](DialogDriver& d) {
        EXPECT_EQ(d.Text(sample::kName), u"PRESET");
        EXPECT_EQ(d.Focus(), sample::kYear);
        d.Click(IDCANCEL);
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(dlg.log, (std::vector<std::string>{"kill 102", "cancel", "destroy"}));
}

// One typing case: the control typed into, the text typed, the text the control then shows, and
// how many change notifications it sent.
struct TypingCase {
    const char* name;
    int control;
    std::u16string typed;
    std::u16string shown;
    int changes;
};

TEST_F(DialogTest, TypingFollowsTheControlsRules) {
    // Refused characters send no change, so the counts fall below the typed length: ten of
    // thirteen at the limit, and four digits of seven. Enter counts one change though it puts in
    // two characters. In the notes case nineteen characters plus a two-character break would make
    // 21, over a limit of 20, so the break is refused and X fits as the twentieth.
    const TypingCase cases[] = {
        {"upper case forced", sample::kName, u"abc Def", u"ABC DEF", 7},
        {"length limit refuses the 11th character", sample::kName, u"0123456789XYZ", u"0123456789", 10},
        {"digits only", sample::kYear, u"2a0-0.5", u"2005", 4},
        {"digits only, limit 4", sample::kYear, u"123456", u"1234", 4},
        {"Enter breaks the line in a want-return edit", sample::kNotes, u"one\ntwo", u"one\r\ntwo", 7},
        {"a line break counts two of the limit", sample::kNotes, u"1234567890123456789\nX", u"1234567890123456789X",
         20},
        {"combo takes any text", sample::kType, u"Brake Pads", u"Brake Pads", 10},
        {"empty text clears in one change", sample::kName, u"", u"", 1},
    };
    for (const TypingCase& c : cases) {
        // A fresh HeadlessUi and dialog for each case, so scripts and logs don't carry over
        // between cases.
        headless::HeadlessUi ui;
        RecordingDlg dlg;
        ui.OnDialog(sample::kDialogId, [&](DialogDriver& d) {
            // Typing empty text only changes something if there was text, so one character goes in
            // first and its notification is dropped, leaving only the clearing to count.
            if (c.typed.empty()) {
                d.Type(c.control, u"x");
                dlg.log.clear();
            }
            d.Type(c.control, c.typed);
            EXPECT_EQ(d.Text(c.control), c.shown) << c.name;
            d.Click(IDCANCEL);
        });
        dlg.DoModal();
        EXPECT_EQ(std::count(dlg.log.begin(), dlg.log.end(), "change " + std::to_string(c.control)), c.changes)
            << c.name;
    }
}

TEST_F(DialogTest, TypingReplacesTheWholeTextAndAppendKeepsIt) {
    headless::HeadlessUi ui;
    RecordingDlg dlg;
    ui.OnDialog(sample::kDialogId, [&](DialogDriver& d) {
        d.Type(sample::kName, u"ABCDEFGHIJ");
        d.Append(sample::kName, u"K");  // at the limit: refused
        EXPECT_EQ(d.Text(sample::kName), u"ABCDEFGHIJ");
        d.Type(sample::kName, u"xy");  // over the whole text
        // Append keeps the existing text, and the forced upper case applies to the appended part
        // too.
        d.Append(sample::kName, u"z");
        EXPECT_EQ(d.Text(sample::kName), u"XYZ");
        d.Click(IDCANCEL);
    });
    dlg.DoModal();
}

TEST_F(DialogTest, RadioGroupsAreIndependentAndCheckBoxesToggle) {
    headless::HeadlessUi ui;
    struct Dlg : RecordingDlg {
        void OnInitDialog() override {
            // SetRadio takes the index within the group, so 1 selects the group's second button.
            SetRadio(sample::kMiles, 1);
            SetRadio(sample::kGallons, 0);
        }
    } dlg;
    ui.OnDialog(sample::kDialogId, [&](DialogDriver& d) {
        EXPECT_EQ(d.Radio(sample::kMiles), 1);
        // Clicking the first button of the group selects it, index 0, and unchecks the rest of
        // that group.
        d.Click(sample::kMiles);
        EXPECT_EQ(d.Radio(sample::kMiles), 0);
        EXPECT_FALSE(d.Checked(sample::kKilometers));
        EXPECT_EQ(d.Radio(sample::kGallons), 0);  // the other group is untouched
        // Check on a radio button selects it like a click, moving only its own group to index 1.
        d.Check(sample::kLitres);
        EXPECT_EQ(d.Radio(sample::kGallons), 1);
        d.Click(sample::kRemindersOn);
        EXPECT_TRUE(d.Checked(sample::kRemindersOn));
        // Check clicks only when the state differs.
        d.Check(sample::kRemindersOn);  // already checked: no click
        d.Click(sample::kRemindersOn);
        EXPECT_FALSE(d.Checked(sample::kRemindersOn));
        d.Click(IDCANCEL);
    });
    dlg.DoModal();
    // Two commands for the two real clicks; the Check on the already checked box sent none.
    EXPECT_EQ(std::count(dlg.log.begin(), dlg.log.end(), "command 116"), 2);
}

TEST_F(DialogTest, CombosListsTreesAndDatesReportSelectionChanges) {
    headless::HeadlessUi ui;
    struct Dlg : RecordingDlg {
        // Tree item handles, kept so the script can compare the picked item with them.
        int root = 0, child = 0;
        void OnInitDialog() override {
            // A handle onto the control: items added through it, or through a fresh Combo call,
            // end up in the same control, as the later pick by index shows.
            ComboBox chooser = Combo(sample::kChooser);
            chooser.Add(u"2001 Ford - ABC");
            chooser.Add(u"1999 Honda - XYZ");
            Combo(sample::kType).Add(u"Oil Change");
            Combo(sample::kType).Add(u"Tune-Up");
            ListView list = List(sample::kList);
            list.InsertColumn(0, u"Type", 60);
            list.InsertColumn(1, u"Mileage", 40, HAlign::Right);
            for (int i = 0; i < 3; ++i) {
                // AddRow returns the new row's index, which is then used to fill the second
                // column.
                const int row = list.AddRow(Format(u"row %d", i), i);
                list.SetCell(row, 1, Format(u"%d", i * 100));
            }
            root = Tree(sample::kTree).Insert(kTreeRoot, u"My Device", 0, 1);
            child = Tree(sample::kTree).Insert(root, u"My Documents", 2, 3, 1);
            Date(sample::kDate).Set(1110067200);  // 2005-03-06 00:00 UTC
        }
    } dlg;
    ui.OnDialog(sample::kDialogId, [&](DialogDriver& d) {
        // A combo is picked either by item text or by index.
        d.Pick(sample::kChooser, u"1999 Honda - XYZ");
        EXPECT_EQ(d.Text(sample::kChooser), u"1999 Honda - XYZ");
        d.Pick(sample::kType, 1);
        EXPECT_EQ(d.Text(sample::kType), u"Tune-Up");
        d.Type(sample::kType, u"Brakes");  // typing clears the pick
        EXPECT_EQ(d.Selection(sample::kType), -1);
        d.Pick(sample::kList, 2);
        d.Pick(sample::kList, 2);  // no change, no notification
        EXPECT_EQ(d.Cell(sample::kList, 2, 1), u"200");
        d.Pick(sample::kTree, u"My Documents");
        EXPECT_EQ(d.Selection(sample::kTree), dlg.child);
        // Setting the date also counts as a selection change, one of the five counted below.
        d.SetDate(sample::kDate, 2006, 1, 31);
        d.Click(IDOK);
    });
    dlg.DoModal();
    // Each picked control reports exactly one selection change, and the repeated list pick adds
    // none.
    EXPECT_EQ(std::count(dlg.log.begin(), dlg.log.end(), "sel 105"), 1);
    EXPECT_EQ(std::count(dlg.log.begin(), dlg.log.end(), "sel 106"), 1);
    EXPECT_EQ(std::count(dlg.log.begin(), dlg.log.end(), "sel 109"), 1);
    EXPECT_EQ(std::count(dlg.log.begin(), dlg.log.end(), "sel 110"), 1);
    EXPECT_EQ(std::count(dlg.log.begin(), dlg.log.end(), "sel 107"), 1);
}

TEST_F(DialogTest, DatePickersChangeOnlyTheDate) {
    headless::HeadlessUi ui;
    struct Dlg : RecordingDlg {
        std::time_t picked = 0;
        void OnInitDialog() override {
            Date(sample::kDate).Set(1110112496);  // 2005-03-06 12:34:56 UTC
            Date(sample::kLongDatePicker).Set(1110112496);
        }
        // Reads the date and then ends the dialog itself, without calling the base handler.
        void OnOK() override {
            picked = Date(sample::kDate).Get();
            EndDialog(IDOK);
        }
    } dlg;
    ui.OnDialog(sample::kDialogId, [&](DialogDriver& d) {
        // The short picker shows month/day/two-digit year; the long one spells out the weekday and
        // the month.
        EXPECT_EQ(d.Text(sample::kDate), u"3/6/05");
        EXPECT_EQ(d.Text(sample::kLongDatePicker), u"Sunday, March 6, 2005");
        d.SetDate(sample::kDate, 2005, 4, 1);
        d.Click(IDOK);
    });
    dlg.DoModal();
    // The picker moved the date by 26 days, 26 × 86400 = 2246400 seconds, and kept the time of
    // day.
    EXPECT_EQ(dlg.picked, 1112358896);  // 2005-04-01 12:34:56 UTC
}

TEST_F(DialogTest, DropDownListsSelectTheirItemsByText) {
    headless::HeadlessUi ui;
    struct Dlg : RecordingDlg {
        void OnInitDialog() override {
            ComboBox c = Combo(sample::kChooser);
            c.Add(u"2001 Ford - ABC");
            c.Add(u"2001 Ford - DEF");
            c.Add(u"1999 Honda - XYZ");
            EXPECT_EQ(c.SelectString(u"2001 ford"), 0);  // first match, without regard to case
            EXPECT_EQ(c.SelectString(u"2001", 0), 1);    // searches after the start
            EXPECT_EQ(c.SelectString(u"Toyota"), -1);    // no match: selection stays
            EXPECT_EQ(c.GetCurSel(), 1);
            c.Delete(0);
            EXPECT_EQ(c.GetCurSel(), 0);  // follows its item
            c.Clear();
            EXPECT_EQ(c.GetCurSel(), -1);
            EXPECT_EQ(GetText(sample::kChooser), u"");
            EndDialog(IDOK);
        }
    } dlg;
    EXPECT_EQ(dlg.DoModal(), IDOK);  // ended in OnInitDialog: no script runs
    // The dialog still counts as opened even though it ended during init.
    EXPECT_EQ(ui.Opened(), std::vector<int>{sample::kDialogId});
}

TEST_F(DialogTest, SortedListsKeepTextOrder) {
    headless::HeadlessUi ui;
    // A template with a single list that has the kSorted style, built in place rather than taken
    // from the sample.
    static const DialogTemplate sorted{.id = 9100,
                                       .title = u"Sorted",
                                       .cx = 50,
                                       .cy = 50,
                                       .controls = {{1, ControlKind::ListView, u"", 0, 0, 50, 50, kSorted}}};
    struct Dlg : Dialog {
        Dlg() : Dialog(sorted) {}
        void OnInitDialog() override {
            ListView l = List(1);
            l.InsertColumn(0, u"ID", 100);
            for (const char16_t* key : {u"0003", u"B", u"0001", u"a", u"0002", u"A"}) l.AddRow(key);
            // Without regard to case, and equal keys in the order they came.
            std::vector<std::u16string> keys;
            for (int r = 0; r < l.RowCount(); ++r) keys.push_back(l.Cell(r, 0));
            // Digits sort before letters; a and A are equal without regard to case, so a, added
            // first, stays ahead of A.
            EXPECT_EQ(keys, (std::vector<std::u16string>{u"0001", u"0002", u"0003", u"a", u"A", u"B"}));
            EndDialog(IDOK);
        }
    } dlg;
    dlg.DoModal();
}

// A program's own table of rows: the list reads it in place, the user picks among its rows,
// and a change of one row or column copies the rows into the list first, unchanged.
TEST_F(DialogTest, AListShowsTheProgramsTableAndCopiesItBeforeARowChanges) {
    // A table the list reads through ListRowSource: three rows, cells named by row and column,
    // image row+4, data row×10, and a back colour whose first component is the row.
    struct Table : ListRowSource {
        int Count() const override { return 3; }
        std::u16string Cell(int row, int column) const override { return Format(u"r%dc%d", row, column); }
        int Image(int row) const override { return row + 4; }
        std::optional<Color> TextColor(int) const override { return kBlack; }
        std::optional<Color> BackColor(int row) const override { return Color{static_cast<uint8_t>(row), 0, 0}; }
        std::uintptr_t Data(int row) const override { return static_cast<std::uintptr_t>(row * 10); }
    };
    headless::HeadlessUi ui;
    struct Dlg : RecordingDlg {
        // Shared, so SetRows can be handed the same table again in each case below.
        std::shared_ptr<Table> table = std::make_shared<Table>();
        void OnInitDialog() override {
            ListView list = List(sample::kList);
            list.InsertColumn(0, u"Type", 60);
            list.InsertColumn(1, u"Mileage", 40);
            // A row of the dialog's own, selected, which SetRows then replaces: the script sees
            // the table's rows and no selection.
            list.AddRow(u"mine");
            list.Select(0);
            list.SetRows(table);
        }
    } dlg;
    ui.OnDialog(sample::kDialogId, [&](DialogDriver& d) {
        ListView list = d.Dialog().List(sample::kList);
        // A live view of the list's state, used to see whether rows were copied in and the source
        // dropped.
        const ControlState& state = *d.Dialog().FindControl(sample::kList);
        EXPECT_EQ(d.Selection(sample::kList), -1);
        EXPECT_EQ(d.Items(sample::kList), (std::vector<std::u16string>{u"r0c0", u"r1c0", u"r2c0"}));
        EXPECT_EQ(list.Cell(1, 1), u"r1c1");
        // Row 2 gives image 2+4 = 6 and data 2×10 = 20; row 1's back colour is {1,0,0}.
        EXPECT_EQ(list.RowImage(2), 6);
        EXPECT_EQ(list.RowData(2), 20u);
        EXPECT_EQ(state.RowBackColor(1), (Color{1, 0, 0}));
        EXPECT_EQ(list.Cell(3, 0), u"");  // beyond the table
        // Picking copies no rows into the list; its own rows stay empty while the source is set.
        d.Pick(sample::kList, 2);
        EXPECT_EQ(d.Selection(sample::kList), 2);
        EXPECT_TRUE(state.rows.empty());

        // Each change that copies: the rows it leaves, the first row's first two cells, the selection.
        struct Case {
            const char* name;
            std::function<void(ListView&)> change;
            int rows;
            std::u16string first0, first1;
            int selection;
        };
        // Each case starts with the table set and row 2 picked. Deleting row 0 moves the selection
        // to 1, inserting a row above it moves the selection to 3, and inserting a column shifts
        // the table's cells right, so the first cell is empty.
        const Case cases[] = {
            {"DeleteRow", [](ListView& l) { l.DeleteRow(0); }, 2, u"r1c0", u"r1c1", 1},
            {"SetCell", [](ListView& l) { l.SetCell(0, 1, u"new"); }, 3, u"r0c0", u"new", 2},
            {"InsertRow", [](ListView& l) { l.InsertRow(0, u"top"); }, 4, u"top", u"", 3},
            {"InsertColumn", [](ListView& l) { l.InsertColumn(0, u"New", 10); }, 3, u"", u"r0c0", 2},
        };
        for (const Case& c : cases) {
            list.SetRows(dlg.table);
            d.Pick(sample::kList, 2);
            c.change(list);
            EXPECT_EQ(list.RowCount(), c.rows) << c.name;
            EXPECT_EQ(list.Cell(0, 0), c.first0) << c.name;
            EXPECT_EQ(list.Cell(0, 1), c.first1) << c.name;
            EXPECT_EQ(list.Selected(), c.selection) << c.name;
            // The copied last row is table row 2, and it keeps its data 20, image 6 and back
            // colour {2,0,0}.
            EXPECT_EQ(list.RowData(c.rows - 1), 20u) << c.name;
            EXPECT_EQ(list.RowImage(c.rows - 1), 6) << c.name;
            EXPECT_EQ(state.RowBackColor(c.rows - 1), (Color{2, 0, 0})) << c.name;
            EXPECT_EQ(state.rowSource, nullptr) << c.name;
        }
        // Clear on a table-backed list empties it and drops the source as well.
        list.SetRows(dlg.table);
        list.Clear();
        EXPECT_EQ(list.RowCount(), 0);
        EXPECT_EQ(state.rowSource, nullptr);
        d.Click(IDOK);
    });
    dlg.DoModal();
}

TEST_F(DialogTest, AReadOnlyListIsPassedByTheFocusAndItsRowsAreNotPicked) {
    headless::HeadlessUi ui;
    enum { kTable = 10, kList = 11 };
    // kTable is read-only; the second list and the OK button are ordinary and follow it in Tab
    // order.
    static const DialogTemplate t{.id = 9101,
                                  .title = u"Table",
                                  .cx = 100,
                                  .cy = 80,
                                  .controls = {{kTable, ControlKind::ListView, u"", 0, 0, 100, 30, kReadOnly},
                                               {kList, ControlKind::ListView, u"", 0, 32, 100, 30},
                                               {IDOK, ControlKind::Button, u"OK", 0, 64, 40, 12}}};
    struct Dlg : Dialog {
        Dlg() : Dialog(t) {}
        int changes = 0;
        void OnInitDialog() override {
            for (int id : {kTable, kList}) {
                List(id).InsertColumn(0, u"Name", 100);
                List(id).AddRow(u"Distance");
            }
        }
        // Counts selection changes from every control; only the one pick on kList should arrive.
        void OnSelChange(int) override { ++changes; }
    } dlg;
    ui.OnDialog(t.id, [&](DialogDriver& d) {
        EXPECT_EQ(d.Focus(), kList);  // the table before it is passed by
        d.Leave(kList);
        EXPECT_EQ(d.Focus(), IDOK);
        d.Leave(IDOK);
        EXPECT_EQ(d.Focus(), kList);  // Tab wraps round past the table too
        // The driver reports a pick on a read-only list as a non-fatal test failure, caught here
        // by the spi macro, and changes neither the selection nor the focus.
        EXPECT_NONFATAL_FAILURE(d.Pick(kTable, 0), "list 10 is read-only");
        EXPECT_EQ(d.Selection(kTable), -1);
        EXPECT_EQ(d.Focus(), kList);
        d.Pick(kList, 0);  // an ordinary list still picks
        EXPECT_EQ(d.Selection(kList), 0);
        d.Click(IDOK);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.changes, 1);
}

TEST_F(DialogTest, DisabledAndHiddenControlsTakeNoInput) {
    headless::HeadlessUi ui;
    struct Dlg : RecordingDlg {
        void OnInitDialog() override {
            Enable(sample::kYear, false);
            Show(sample::kMore, false);
        }
    } dlg;
    ui.OnDialog(sample::kDialogId, [&](DialogDriver& d) {
        EXPECT_FALSE(d.Enabled(sample::kYear));
        EXPECT_FALSE(d.Visible(sample::kMore));
        d.Click(IDCANCEL);
    });
    dlg.DoModal();
}

TEST_F(DialogTest, EnterPressesTheDefaultButtonWithoutMovingTheFocus) {
    headless::HeadlessUi ui;
    RecordingDlg dlg;
    // The script only presses Enter; with no click there is no kill, so the log holds just init,
    // ok and destroy.
    ui.OnDialog(sample::kDialogId, [&](DialogDriver& d) { d.PressEnter(); });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.log, (std::vector<std::string>{"init", "ok", "destroy"}));
}

TEST_F(DialogTest, CloseButtonFollowsTheTemplate) {
    // A template with no controls whose close button acts as OK.
    static const DialogTemplate closesWithOk{
        .id = 9101, .title = u"Dashboard", .cx = 50, .cy = 50, .controls = {}, .close = CloseAction::Ok};
    headless::HeadlessUi ui;
    ui.OnDialog(9101, [](DialogDriver& d) {
        d.PressEscape();  // no Cancel button and the close button is OK: Escape does nothing
        EXPECT_TRUE(d.IsOpen());
        // Close follows the template and ends the dialog with IDOK.
        d.Close();
    });
    // On the sample template the close button cancels, going through OnCancel.
    ui.OnDialog(sample::kDialogId, [](DialogDriver& d) { d.Close(); });
    // Both scripts are registered by dialog id before either dialog opens.
    EXPECT_EQ(Dialog(closesWithOk).DoModal(), IDOK);
    RecordingDlg other;
    EXPECT_EQ(other.DoModal(), IDCANCEL);
    EXPECT_EQ(other.log, (std::vector<std::string>{"init", "cancel", "destroy"}));
}

TEST_F(DialogTest, DialogsNestAndEachRunsItsOwnScript) {
    headless::HeadlessUi ui;
    struct Outer : RecordingDlg {
        int inner = 0;
        void OnCommand(int id) override {
            // The nested DoModal runs its own script and returns before OnCommand does, so the
            // outer dialog is still open afterwards.
            if (id == sample::kMore) inner = Dialog(sample::NestedTemplate()).DoModal();
        }
    } dlg;
    ui.OnDialog(sample::kDialogId, [&](DialogDriver& d) {
        d.Click(sample::kMore);
        EXPECT_TRUE(d.IsOpen());
        d.Click(IDOK);
    });
    ui.OnDialog(sample::kNestedDialogId, [](DialogDriver& d) {
        d.Type(sample::kName, u"inner");
        d.Click(IDOK);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.inner, IDOK);
    // Opened lists dialog ids in the order the dialogs opened.
    EXPECT_EQ(ui.Opened(), (std::vector<int>{sample::kDialogId, sample::kNestedDialogId}));
}

TEST_F(DialogTest, PlaceholdersAreHiddenAndGiveTheirRectangleInPixels) {
    // Layout is read here without opening the dialog or creating a headless UI.
    Dialog dlg(sample::Template());
    EXPECT_FALSE(dlg.IsVisible(sample::kPlaceholder));
    // Units {40,146,20,12} become pixels: 40×7/4 = 70, 146×13/8 = 237.25 → 237, 20×7/4 = 35, and
    // 12×13/8 = 19.5 → 20.
    EXPECT_EQ(dlg.ControlRect(sample::kPlaceholder), (Rect{70, 237, 35, 20}));
    EXPECT_EQ(dlg.ClientSize(), (Size{245, 260}));
    EXPECT_EQ(dlg.ControlUnits(sample::kPlaceholder), (Rect{40, 146, 20, 12}));
    // MoveControl takes pixels, and they read back unchanged.
    dlg.MoveControl(sample::kTree, Rect{0, 23, 245, 100});
    EXPECT_EQ(dlg.ControlRect(sample::kTree), (Rect{0, 23, 245, 100}));
}

TEST_F(DialogTest, WithoutUserInterfaceDoModalFails) {
    // No HeadlessUi exists in this test, and DoModal reports -1.
    Dialog dlg(sample::NestedTemplate());
    EXPECT_EQ(dlg.DoModal(), -1);
}

}  // namespace
