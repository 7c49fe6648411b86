// Everyday input on the real widgets of the program's screens, under the offscreen platform:
// dates typed part by part, values set without keystrokes (as the accessibility interface
// and other tools set them), and radio groups that act as one control.
#include <gtest/gtest.h>
#include <QAccessible>
#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <functional>

#include "platform/qt/qt_user_interface.h"
#include "platform/time_locale.h"
#include "platform/ui/dialog.h"
#include "resources/edit_record_dialog.h"
#include "resources/fuel_dialog.h"
#include "resources/repair_dialog.h"
#include "resources/setup_dialog.h"
#include "support/program_test.h"

inline void PrintTo(const QDate& d, std::ostream* os) { *os << d.toString(Qt::ISODate).toStdString(); }

namespace {

using namespace platform;

// A screen's template with the program's side reduced to counting what reaches it.
class CountingDlg : public Dialog {
public:
    using Dialog::Dialog;
    int edits = 0, commands = 0;
    std::function<void(CountingDlg&)> init;

protected:
    void OnInitDialog() override {
        if (init) init(*this);
    }
    void OnEditChange(int) override { ++edits; }
    void OnCommand(int) override { ++commands; }
};

class DesktopInputQtTest : public testing_support::DeviceTest {
protected:
    // Runs the dialog; `check` runs once its window is shown and active.
    static void Run(Dialog& dialog, const std::function<void(QWidget&)>& check) {
        qt::QtUserInterface ui(1);
        bool ran = false;
        ui.SetShownHook([&](Dialog& shown, QWidget& window) {
            if (&shown != &dialog) return;
            QTimer::singleShot(0, &window, [&] {
                ran = true;
                window.activateWindow();
                EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
                check(window);
                if (dialog.IsOpen() && !dialog.HasEnded()) dialog.EndDialog(IDCANCEL);
            });
        });
        dialog.DoModal();
        EXPECT_TRUE(ran);
    }

    template <class W>
    static W* Widget(QWidget& window, int id) {
        auto* w = window.findChild<W*>(QStringLiteral("control-%1").arg(id));
        EXPECT_NE(w, nullptr) << id;
        return w;
    }

    static CalendarTime Stored(const Dialog& dialog, int id) { return LocalCalendar(dialog.FindControl(id)->date); }

    static QDate StoredDate(const Dialog& dialog, int id) {
        const CalendarTime t = Stored(dialog, id);
        return QDate(t.year, t.month, t.day);
    }
};

constexpr std::time_t kMarchFirst2005Noon = 1109678400;

struct DateScreen {
    const char* name;
    const DialogTemplate& (*tmpl)();
    int date;
};

const DateScreen kDateScreens[] = {
    {"edit record", edit_record::Template, edit_record::kDate},
    {"fuel", fuel::Template, fuel::kDate},
    {"repair", repair::Template, repair::kDate},
};

// A click on a part of the shown date, on its first character: the one `shift` past the
// start of `context` in the text shown.
void ClickPart(QDateEdit& date, const QString& context, int shift) {
    auto* line = date.findChild<QLineEdit*>();
    ASSERT_NE(line, nullptr);
    ASSERT_GE(line->text().indexOf(context), 0) << line->text().toStdString();
    const qsizetype at = line->text().indexOf(context) + shift;
    int x = 0;
    while (x < line->width() && line->cursorPositionAt(QPoint(x, line->height() / 2)) <= at) ++x;
    QTest::mouseClick(line, Qt::LeftButton, {}, QPoint(x, line->height() / 2));
    QApplication::processEvents();
}

// A whole short date typed part by part, reached by Tab or by Shift+Tab, is the date
// stored; the time of day stays.
TEST_F(DesktopInputQtTest, AShortDateTypedPartByPartIsTheDateStored) {
    for (const DateScreen& screen : kDateScreens) {
        if (screen.tmpl().controls.empty()) continue;
        CountingDlg dialog(screen.tmpl());
        if (dialog.FindControl(screen.date)->Has(kLongDate)) continue;  // the long date: below
        dialog.init = [&](CountingDlg& d) { d.Date(screen.date).Set(kMarchFirst2005Noon); };
        // Qt::OtherFocusReason: as the screen opens, where it opens on the date.
        for (const Qt::FocusReason reason : {Qt::OtherFocusReason, Qt::TabFocusReason, Qt::BacktabFocusReason}) {
            SCOPED_TRACE(testing::Message() << screen.name << " focus reason " << reason);
            Run(dialog, [&](QWidget& window) {
                auto* date = Widget<QDateEdit>(window, screen.date);
                if (reason == Qt::OtherFocusReason) {
                    if (dialog.Focus() != screen.date) return;
                } else {
                    date->clearFocus();
                    date->setFocus(reason);
                }
                QTest::keyClicks(date, "10/01/26");
                EXPECT_EQ(date->date(), QDate(2026, 10, 1));
                EXPECT_EQ(StoredDate(dialog, screen.date), QDate(2026, 10, 1));
                EXPECT_EQ(Stored(dialog, screen.date).hour, 12);
            });
        }
    }
}

// A click on a part and typing replace that part, in the short and the long date alike.
TEST_F(DesktopInputQtTest, AClickedPartTakesTheTyping) {
    struct Case {
        const char* context;  // as shown on 1 March 2005: the part's first character `shift` into it
        int shift;
        const char* typed;
        QDate stored;
    };
    for (const DateScreen& screen : kDateScreens) {
        CountingDlg dialog(screen.tmpl());
        dialog.init = [&](CountingDlg& d) { d.Date(screen.date).Set(kMarchFirst2005Noon); };
        const bool longDate = dialog.FindControl(screen.date)->Has(kLongDate);
        const std::vector<Case> cases =
            longDate ? std::vector<Case>{{" 1,", 1, "15", QDate(2005, 3, 15)}}
                     : std::vector<Case>{{"/1/", 1, "15", QDate(2005, 3, 15)}, {"/05", 1, "26", QDate(2026, 3, 1)}};
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << screen.name << " " << c.context);
            Run(dialog, [&](QWidget& window) {
                auto* date = Widget<QDateEdit>(window, screen.date);
                ClickPart(*date, QString::fromLatin1(c.context), c.shift);
                QTest::keyClicks(date, c.typed);
                EXPECT_EQ(date->date(), c.stored);
                EXPECT_EQ(StoredDate(dialog, screen.date), c.stored);
            });
        }
    }
}

// F4 and Alt+Down open the calendar without changing the date; a day picked in it with
// the keyboard is the date stored.
TEST_F(DesktopInputQtTest, TheCalendarOpensFromTheKeyboard) {
    for (const DateScreen& screen : kDateScreens) {
        for (const auto& [key, modifiers] : {std::pair(Qt::Key_F4, Qt::KeyboardModifiers{}),
                                             std::pair(Qt::Key_Down, Qt::KeyboardModifiers{Qt::AltModifier})}) {
            SCOPED_TRACE(testing::Message() << screen.name << " key " << key);
            CountingDlg dialog(screen.tmpl());
            Run(dialog, [&](QWidget& window) {
                dialog.Date(screen.date).Set(kMarchFirst2005Noon);
                auto* date = Widget<QDateEdit>(window, screen.date);
                date->setFocus(Qt::TabFocusReason);
                QTest::keyClick(date, key, modifiers);
                QWidget* popup = QApplication::activePopupWidget();
                ASSERT_NE(popup, nullptr);
                auto* calendar = popup->findChild<QCalendarWidget*>();
                ASSERT_NE(calendar, nullptr);
                EXPECT_EQ(StoredDate(dialog, screen.date), QDate(2005, 3, 1));
                QWidget* days = QApplication::focusWidget();
                ASSERT_NE(days, nullptr);
                QTest::keyClick(days, Qt::Key_Right);
                QTest::keyClick(days, Qt::Key_Return);
                EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
                EXPECT_EQ(StoredDate(dialog, screen.date), QDate(2005, 3, 2));
            });
        }
    }
}

// Text set without keystrokes reaches the program as the user's edit; the program's own
// text does not come back to it as one.
TEST_F(DesktopInputQtTest, TextSetWithoutKeystrokesReachesTheProgram) {
    CountingDlg fuel(fuel::Template());
    Run(fuel, [&](QWidget& window) {
        fuel.SetText(fuel::kQuantity, u"0");
        EXPECT_EQ(fuel.edits, 0);
        Widget<QLineEdit>(window, fuel::kQuantity)->setText("12.5");
        EXPECT_EQ(fuel.GetText(fuel::kQuantity), u"12.5");
        Widget<QLineEdit>(window, fuel::kPrice)->setText("1.99");
        EXPECT_EQ(fuel.GetText(fuel::kPrice), u"1.99");
        Widget<QPlainTextEdit>(window, fuel::kNotes)->setPlainText("Highway\ntrip");
        EXPECT_EQ(fuel.GetText(fuel::kNotes), u"Highway\r\ntrip");
        EXPECT_EQ(fuel.edits, 3);
        // The limit holds as for typing.
        Widget<QLineEdit>(window, fuel::kInvoice)->setText("A123456789XYZ");
        EXPECT_EQ(fuel.GetText(fuel::kInvoice), u"");
    });

    // The repair type: a text set is an edit; an item picked is a pick, not an edit.
    CountingDlg repair(repair::Template());
    Run(repair, [&](QWidget& window) {
        repair.Combo(repair::kType).Add(u"Oil Change");
        repair.Combo(repair::kType).Add(u"Tune-Up");
        repair.Combo(repair::kType).SetCurSel(0);
        auto* type = Widget<QComboBox>(window, repair::kType);
        type->lineEdit()->setText("Brakes");
        EXPECT_EQ(repair.GetText(repair::kType), u"Brakes");
        EXPECT_EQ(repair.edits, 1);
        // Typed text leaves no item chosen; the arrow picks the first.
        type->setFocus();
        QTest::keyClick(type, Qt::Key_Down);
        EXPECT_EQ(repair.Combo(repair::kType).GetCurSel(), 0);
        EXPECT_EQ(repair.GetText(repair::kType), u"Oil Change");
        QTest::keyClick(type, Qt::Key_Down);
        EXPECT_EQ(repair.Combo(repair::kType).GetCurSel(), 1);
        EXPECT_EQ(repair.GetText(repair::kType), u"Tune-Up");
        EXPECT_EQ(repair.edits, 1);
    });
}

struct RadioGroup {
    const char* name;
    const DialogTemplate& (*tmpl)();
    std::vector<int> buttons;
};

const RadioGroup kRadioGroups[] = {
    {"fuel", fuel::Template, {fuel::kGallons, fuel::kImpGallons, fuel::kLitres}},
    {"edit record", edit_record::Template, {edit_record::kGallon, edit_record::kImpGal, edit_record::kLitre}},
    {"setup distance", setup::Template, {setup::kMiles, setup::kKilometers}},
    {"setup economy", setup::Template, {setup::kMpg, setup::kMpImpG, setup::kLitresPer100Km, setup::kKmPerLitre}},
    {"setup fuel", setup::Template, {setup::kGallons, setup::kImpGallons, setup::kLitres}},
};

std::vector<int> CheckedIn(QWidget& window, const std::vector<int>& ids) {
    std::vector<int> checked;
    for (int id : ids)
        if (window.findChild<QRadioButton*>(QStringLiteral("control-%1").arg(id))->isChecked()) checked.push_back(id);
    return checked;
}

// Each group: radio buttons to a screen reader, one checked at most whoever checks one,
// one stop of Tab (the checked button), and arrows that choose.
TEST_F(DesktopInputQtTest, ARadioGroupIsOneExclusiveControl) {
    for (const RadioGroup& g : kRadioGroups) {
        SCOPED_TRACE(g.name);
        CountingDlg dialog(g.tmpl());
        Run(dialog, [&](QWidget& window) {
            const int first = g.buttons.front();
            dialog.SetRadio(first, 0);
            for (int id : g.buttons) {
                QAccessibleInterface* a = QAccessible::queryAccessibleInterface(Widget<QRadioButton>(window, id));
                ASSERT_NE(a, nullptr);
                EXPECT_EQ(a->role(), QAccessible::RadioButton) << id;
            }
            // Checked without a click: the program hears it, and only one stays checked.
            Widget<QRadioButton>(window, g.buttons.back())->setChecked(true);
            EXPECT_EQ(dialog.GetRadio(first), static_cast<int>(g.buttons.size()) - 1);
            EXPECT_EQ(CheckedIn(window, g.buttons), std::vector<int>{g.buttons.back()});
            EXPECT_EQ(dialog.commands, 1);
            // The program's choice, and none at all.
            dialog.SetRadio(first, 0);
            EXPECT_EQ(CheckedIn(window, g.buttons), std::vector<int>{first});
            dialog.SetRadio(first, -1);
            EXPECT_EQ(CheckedIn(window, g.buttons), std::vector<int>{});
            dialog.SetRadio(first, 0);
            // One stop of Tab: going round the screen meets the group once, on its checked button.
            std::vector<int> stops;
            Widget<QRadioButton>(window, first)->setFocus(Qt::TabFocusReason);
            for (int i = 0; i < 40; ++i) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                if (dialog.Focus() == first) break;
                stops.push_back(dialog.Focus());
            }
            EXPECT_EQ(dialog.Focus(), first);
            for (int id : g.buttons) EXPECT_EQ(std::count(stops.begin(), stops.end(), id), 0) << id;
            // The arrows choose, in the group's order: the next button is checked, heard and
            // takes the focus; back from the first is the last.
            const int before = dialog.commands;
            QTest::keyClick(Widget<QRadioButton>(window, first), Qt::Key_Up);
            EXPECT_EQ(dialog.GetRadio(first), static_cast<int>(g.buttons.size()) - 1);
            EXPECT_EQ(dialog.Focus(), g.buttons.back());
            QTest::keyClick(Widget<QRadioButton>(window, g.buttons.back()), Qt::Key_Right);
            EXPECT_EQ(dialog.GetRadio(first), 0);
            QTest::keyClick(Widget<QRadioButton>(window, first), Qt::Key_Down);
            EXPECT_EQ(dialog.GetRadio(first), 1);
            EXPECT_EQ(dialog.Focus(), g.buttons[1]);
            EXPECT_EQ(CheckedIn(window, g.buttons), std::vector<int>{g.buttons[1]});
            EXPECT_EQ(dialog.commands, before + 3);
            // Now the group's stop is the button checked.
            EXPECT_TRUE(Widget<QRadioButton>(window, g.buttons[1])->focusPolicy() & Qt::TabFocus);
            EXPECT_FALSE(Widget<QRadioButton>(window, first)->focusPolicy() & Qt::TabFocus);
            // A click is heard once.
            QTest::mouseClick(Widget<QRadioButton>(window, first), Qt::LeftButton);
            EXPECT_EQ(dialog.GetRadio(first), 0);
            EXPECT_EQ(dialog.commands, before + 4);
        });
    }
}

}  // namespace
