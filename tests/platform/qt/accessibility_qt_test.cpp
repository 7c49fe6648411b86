// What a screen reader gets of the real widgets, under the offscreen platform: every
// control of every screen is named and announced as what it is, the command bar's buttons
// act as buttons, its menu buttons open their menus, and hidden controls stay out.
#include <gtest/gtest.h>
#include <QAccessible>
#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>
#include <functional>

#include "platform/qt/qt_user_interface.h"
#include "platform/ui/bitmaps.h"
#include "platform/ui/dialog.h"
#include "resources/history_dialog.h"
#include "resources/screens.h"
#include "support/program_test.h"
#include "support/sample_template.h"
#include "support/screen_params.h"

namespace {

using namespace platform;

// Gives Qt's accessible interface for the object; callers assert it is not null where one is
// required.
QAccessibleInterface* Accessible(QObject* object) { return QAccessible::queryAccessibleInterface(object); }

// Lets the events run until the condition holds; false when it does not within seconds.
bool Eventually(const std::function<bool()>& condition) { return QTest::qWaitFor(condition, 5000); }

// The role a screen reader should announce for each control kind. Both drop-down kinds are combo
// boxes, the date picker is a spin box, and list and tree views are trees. Any other kind maps to
// NoRole.
QAccessible::Role RoleOf(const ControlState& c) {
    switch (c.Kind()) {
    case ControlKind::Edit: return QAccessible::EditableText;
    case ControlKind::Button: return QAccessible::PushButton;
    case ControlKind::RadioButton: return QAccessible::RadioButton;
    case ControlKind::CheckBox: return QAccessible::CheckBox;
    case ControlKind::DropDownList:
    case ControlKind::DropDownCombo: return QAccessible::ComboBox;
    case ControlKind::DatePicker: return QAccessible::SpinBox;
    case ControlKind::ListView:
    case ControlKind::TreeView: return QAccessible::Tree;
    default: return QAccessible::NoRole;
    }
}

// Opens the dialog; `check` runs once its window shows, then the dialog ends.
void OpenAndCheck(Dialog& dialog, std::function<void(QWidget&)> check) {
    qt::QtUserInterface ui(1);
    // The hook fires for each dialog shown; the others are ignored so that a nested dialog does
    // not run the check.
    ui.SetShownHook([&](Dialog& shown, QWidget& window) {
        if (&shown != &dialog) return;
        // The zero-delay timer queues the check until the event loop inside DoModal runs, after
        // the window has shown.
        QTimer::singleShot(0, &window, [&] {
            check(window);
            // The dialog is ended only if it is still open after the check, so that DoModal
            // returns and the test goes on.
            if (dialog.IsOpen() && !dialog.HasEnded()) dialog.EndDialog(IDCANCEL);
        });
    });
    dialog.DoModal();
}

class ScreenAccessibilityTest : public testing_support::DeviceTest, public ::testing::WithParamInterface<Screen> {};

TEST_P(ScreenAccessibilityTest, EveryControlIsNamedAndAnnouncedAsWhatItIs) {
    Dialog dialog(GetParam().tmpl());
    bool checked = false;
    OpenAndCheck(dialog, [&](QWidget& window) {
        checked = true;
        for (const ControlState& c : dialog.Controls()) {
            // Only visible controls that take focus and have an id are looked up, by the object
            // name "control-<id>".
            if (!c.TakesFocus() || !c.visible || c.Id() == kNoId) continue;
            auto* widget = window.findChild<QWidget*>(QStringLiteral("control-%1").arg(c.Id()));
            ASSERT_NE(widget, nullptr) << c.Id();
            QAccessibleInterface* a = Accessible(widget);
            ASSERT_NE(a, nullptr);
            EXPECT_FALSE(a->text(QAccessible::Name).trimmed().isEmpty()) << GetParam().name << " " << c.Id();
            EXPECT_EQ(a->role(), RoleOf(c)) << GetParam().name << " " << c.Id();
        }
        // Every tool button must be a command button ("command-") or a menu button ("menu-"). Menu
        // buttons announce ButtonMenu and the rest PushButton. All of them offer press and none
        // offer toggle.
        for (auto* button : window.findChildren<QToolButton*>()) {
            QAccessibleInterface* a = Accessible(button);
            const bool menu = button->objectName().startsWith("menu-");
            EXPECT_TRUE(menu || button->objectName().startsWith("command-")) << button->objectName().toStdString();
            EXPECT_EQ(a->role(), menu ? QAccessible::ButtonMenu : QAccessible::PushButton);
            EXPECT_FALSE(a->text(QAccessible::Name).isEmpty()) << button->objectName().toStdString();
            EXPECT_EQ(a->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()), true);
            EXPECT_FALSE(a->actionInterface()->actionNames().contains(QAccessibleActionInterface::toggleAction()));
        }
    });
    // If the shown hook never fired, the checks above would never have run; this catches that.
    EXPECT_TRUE(checked);
}

INSTANTIATE_TEST_SUITE_P(AllScreens, ScreenAccessibilityTest,
                         ::testing::ValuesIn(ProgramScreens().begin(), ProgramScreens().end()),
                         testing_support::ScreenParamName);

// Records each command id the dialog receives, in order, so tests can count presses.
class CommandDlg : public Dialog {
public:
    CommandDlg() : Dialog(sample::Template(), &sample::Bar()) {}
    std::vector<int> commands;

protected:
    void OnCommand(int id) override { commands.push_back(id); }
};

class CommandBarAccessibilityTest : public testing_support::DeviceTest {
protected:
    void SetUp() override {
        DeviceTest::SetUp();
        // The bitmap table is set before any dialog opens, so the command bar's picture buttons
        // can be built.
        SetBitmapTable(sample::Bitmaps());
    }
};

TEST_F(CommandBarAccessibilityTest, PressOnAPictureButtonRunsItsCommandOnceAndOnlyWhenEnabled) {
    CommandDlg dialog;
    OpenAndCheck(dialog, [&](QWidget& window) {
        auto* about = window.findChild<QToolButton*>(QStringLiteral("command-%1").arg(sample::kCommandAbout));
        ASSERT_NE(about, nullptr);
        QAccessibleInterface* a = Accessible(about);
        EXPECT_EQ(a->text(QAccessible::Name), "About");  // the words of its tooltip
        a->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        // The command runs after the caller is answered: it may open a modal dialog.
        EXPECT_TRUE(dialog.commands.empty());
        EXPECT_TRUE(Eventually([&] { return dialog.commands.size() == 1; }));
        EXPECT_EQ(dialog.commands[0], sample::kCommandAbout);
        EXPECT_FALSE(about->isChecked());  // the dialog decides the check, not the press

        // After the command is disabled, a press must add nothing. The 20 ms wait gives a queued
        // command time to arrive.
        dialog.EnableCommand(sample::kCommandAbout, false);
        a->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QTest::qWait(20);
        EXPECT_EQ(dialog.commands.size(), 1u);
    });
}

// Runs `inside` each time the menu has opened; the menu runs its own loop while it is
// open, so the check runs inside that loop.
QMetaObject::Connection WhenOpened(QMenu* menu, std::function<void()> inside) {
    // The connection is made with the menu as context, so it goes with the menu. The queued timer
    // runs `inside` once the menu's loop is running, and it skips a menu that has already closed.
    return QObject::connect(menu, &QMenu::aboutToShow, menu, [menu, inside] {
        QTimer::singleShot(0, menu, [menu, inside] {
            if (menu->isVisible()) inside();
        });
    });
}

TEST_F(CommandBarAccessibilityTest, AMenuButtonOpensItsMenuAndAnItemRunsItsCommand) {
    CommandDlg dialog;
    OpenAndCheck(dialog, [&](QWidget& window) {
        auto* setup = window.findChild<QToolButton*>("menu-0");
        ASSERT_NE(setup, nullptr);
        QMenu* menu = setup->menu();
        QAccessibleInterface* a = Accessible(setup);
        EXPECT_EQ(a->text(QAccessible::Name), "SETUP");
        int opened = 0;
        QMetaObject::Connection hook = WhenOpened(menu, [&] {
            ++opened;
            menu->hide();
        });
        // Both the show-menu action and the press action must open the menu. Each opening counts
        // once and hides the menu so the next one can open.
        a->actionInterface()->doAction(QAccessibleActionInterface::showMenuAction());
        EXPECT_TRUE(Eventually([&] { return opened == 1; }));
        a->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        EXPECT_TRUE(Eventually([&] { return opened == 2; }));
        // The hook is disconnected so the counting lambda does not run on the next opening.
        QObject::disconnect(hook);

        // An item pressed through the menu's own accessible interface closes the menu
        // and runs its command.
        hook = WhenOpened(menu, [&] {
            QAccessibleInterface* item = Accessible(menu)->child(0);
            EXPECT_EQ(item->text(QAccessible::Name), "Add Vehicle");
            item->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        });
        a->actionInterface()->doAction(QAccessibleActionInterface::showMenuAction());
        EXPECT_TRUE(Eventually([&] { return dialog.commands == std::vector<int>{sample::kCommandAdd}; }));
        // The item press must have closed the menu as well as running its command.
        EXPECT_FALSE(menu->isVisible());
        QObject::disconnect(hook);
    });
}

struct Key {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
};
// Space and Return are press keys, while Alt+Down and F4 are drop keys. On a menu button, all four
// must open its menu.
constexpr Key kPressKeys[] = {{Qt::Key_Space, Qt::NoModifier}, {Qt::Key_Return, Qt::NoModifier}};
constexpr Key kDropKeys[] = {{Qt::Key_Down, Qt::AltModifier}, {Qt::Key_F4, Qt::NoModifier}};

TEST_F(CommandBarAccessibilityTest, TheKeyboardOpensAMenuButtonsMenuAndPressesAPictureButton) {
    CommandDlg dialog;
    OpenAndCheck(dialog, [&](QWidget& window) {
        auto* setup = window.findChild<QToolButton*>("menu-0");
        ASSERT_NE(setup, nullptr);
        int opened = 0;
        QMetaObject::Connection hook = WhenOpened(setup->menu(), [&] {
            ++opened;
            setup->menu()->hide();
        });
        int expected = 0;
        // `expected` counts openings across both key lists, four in all, and each key must raise
        // `opened` to match.
        for (const auto* keys : {&kPressKeys, &kDropKeys}) {
            for (const Key& k : *keys) {
                setup->setFocus();
                QTest::keyClick(setup, k.key, k.modifiers);
                ++expected;
                EXPECT_TRUE(Eventually([&] { return opened == expected; }))
                    << QKeySequence(k.key).toString().toStdString();
            }
        }
        QObject::disconnect(hook);
        EXPECT_TRUE(dialog.commands.empty());  // none of them pressed the dialog's default button

        auto* about = window.findChild<QToolButton*>(QStringLiteral("command-%1").arg(sample::kCommandAbout));
        // On a picture button, Space and Return each run its command once, so two commands are
        // expected.
        for (const Key& k : kPressKeys) {
            about->setFocus();
            QTest::keyClick(about, k.key, k.modifiers);
        }
        EXPECT_TRUE(Eventually([&] { return dialog.commands.size() == 2; }));
        EXPECT_EQ(dialog.commands, (std::vector<int>{sample::kCommandAbout, sample::kCommandAbout}));
    });
}

// History's sort list is never shown: a screen reader does not find it either.
TEST_F(CommandBarAccessibilityTest, AHiddenControlIsOutOfTheTree) {
    Dialog history(history::Template());
    OpenAndCheck(history, [&](QWidget& window) {
        QAccessibleInterface* surface = Accessible(window.findChild<QWidget*>("dialog-surface"));
        ASSERT_NE(surface, nullptr);
        QStringList children;
        // Collects the object names of the surface's accessible children.
        for (int i = 0; i < surface->childCount(); ++i) children << surface->child(i)->object()->objectName();
        EXPECT_TRUE(children.contains(QStringLiteral("control-%1").arg(history::kList)));
        EXPECT_FALSE(children.contains(QStringLiteral("control-%1").arg(history::kSortKeys)));
        // indexOfChild must give each child's own position back, so leaving the hidden control out
        // leaves the numbering consistent.
        for (int i = 0; i < surface->childCount(); ++i) EXPECT_EQ(surface->indexOfChild(surface->child(i)), i);
    });
}

}  // namespace
