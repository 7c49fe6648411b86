// The About box: its fixed content where the template places it, and the cancel result
// however it is closed.
#include <gtest/gtest.h>

#include <functional>

#include "app/about_dialog.h"
#include "platform/testing/headless_ui.h"
#include "resources/about_dialog.h"
#include "support/program_test.h"

namespace {

using headless::DialogDriver;
using platform::ControlKind;
using platform::IDCANCEL;

using AboutDialogTest = testing_support::DeviceTest;

// Each way of closing gets a fresh HeadlessUi, so the handler registered for one pass cannot
// answer the next; whichever way the box is closed, DoModal must return IDCANCEL.
TEST_F(AboutDialogTest, ReturnsCancelHoweverItIsClosed) {
    // The box's only button carries the IDCANCEL id under an OK caption, so clicking it, Enter,
    // Escape and the frame's Close all end with the same result.
    const std::function<void(DialogDriver&)> closings[] = {
        [](DialogDriver& d) { d.Click(IDCANCEL); },  // the button captioned OK
        [](DialogDriver& d) { d.PressEnter(); },
        [](DialogDriver& d) { d.PressEscape(); },
        [](DialogDriver& d) { d.Close(); },
    };
    for (const auto& close : closings) {
        headless::HeadlessUi ui;
        ui.OnDialog(about::kDialogId, [&](DialogDriver& d) {
            EXPECT_EQ(d.Title(), u"About Garvel");
            EXPECT_EQ(d.Text(IDCANCEL), u"OK");
            close(d);
            EXPECT_FALSE(d.IsOpen());
        });
        // DoModal returns only after the registered handler has closed the box; the empty message
        // list shows that no message box came up along the way.
        EXPECT_EQ(CAboutDlg().DoModal(), IDCANCEL);
        EXPECT_TRUE(ui.Messages().empty());
    }
}

TEST_F(AboutDialogTest, TemplatePlacesTheFixedContent) {
    const platform::DialogTemplate& t = about::Template();
    EXPECT_EQ(t.id, 163);
    EXPECT_EQ(t.cx, 141);
    EXPECT_EQ(t.cy, 144);
    const struct {
        ControlKind kind;
        const char16_t* text;
        platform::Rect units;
    } expected[] = {
        {ControlKind::Static, u"Garvel Pro", {41, 4, 42, 8}},
        {ControlKind::Static, u"Version 1.0.12", {40, 17, 48, 8}},
        {ControlKind::Static, u"Build 110.03062005-7", {28, 26, 71, 8}},
        {ControlKind::Static, u"Garvel Pro for the desktop", {16, 50, 104, 8}},
        {ControlKind::Static, u"Support: see the README", {30, 60, 75, 8}},
        {ControlKind::Picture, u"", {49, 92, 32, 30}},
        {ControlKind::Button, u"OK", {40, 130, 49, 12}},
    };
    ASSERT_EQ(t.controls.size(), std::size(expected));
    for (size_t i = 0; i < t.controls.size(); ++i) {
        EXPECT_EQ(t.controls[i].kind, expected[i].kind) << i;
        EXPECT_EQ(t.controls[i].text, expected[i].text) << i;
        // Units() is compared as the control's rectangle in dialog units, in the same order as
        // each row of the expected table.
        EXPECT_EQ(t.controls[i].Units(), expected[i].units) << i;
    }
    // Indices 5 and 6 are the picture and the OK button, and rely on the control order asserted in
    // the loop above.
    EXPECT_EQ(t.controls[5].bitmap, 160);
    EXPECT_EQ(t.controls[6].id, IDCANCEL);
}

}  // namespace
