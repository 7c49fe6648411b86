// The headless driver holds tests to what a user could do, and records what was shown.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "platform/testing/headless_ui.h"
#include "platform/ui/dialog.h"
#include "support/device_test.h"
#include "support/sample_template.h"

namespace {

using headless::DialogDriver;
using headless::DrawCall;
using namespace platform;

// A dialog on the sample template whose painting follows `bitmap`: the More command switches the
// picture and asks for a repaint, and the reminders command asks a yes/no question and ends the
// dialog with 7 only on Yes.
class PaintingDlg : public Dialog {
public:
    PaintingDlg() : Dialog(sample::Template()) {}
    // Starts at 140 and becomes 141 after a More click, so the last recorded painting shows
    // whether that repaint happened.
    int bitmap = 140;

protected:
    void OnCommand(int id) override {
        if (id == sample::kMore) {
            bitmap = 141;
            // Without this request the paint count would stay at 1 after the click, and the first
            // test expects 2.
            Invalidate();
        }
        if (id == sample::kRemindersOn) {
            // Any answer other than IDYES leaves the dialog open, which lets the second test
            // answer No first and check the dialog is still up.
            if (MessageBox(u"DELETE THIS VEHICLE?", u"Motrix", MB_YESNO | MB_ICONEXCLAMATION) == IDYES) EndDialog(7);
        }
    }
    void OnPaint(Painter& p) override {
        // Three draw calls in a fixed order (bitmap, text, line), which LastPainting is checked
        // against index by index.
        const Rect r = ControlRect(sample::kPlaceholder);
        p.DrawBitmap(bitmap, r.x, r.y);
        p.DrawText({0, 0, 50, 11}, u"title", {.bold = true});
        p.DrawLine(0, 22, 100, 22);
    }
};

class HeadlessUiTest : public testing_support::DeviceFolderTest {
protected:
    void SetUp() override {
        // The base fixture is set up first, and the bitmap table is installed after it; the
        // bitmap's recorded size is read from that table.
        DeviceFolderTest::SetUp();
        SetBitmapTable(sample::Bitmaps());
    }
};

TEST_F(HeadlessUiTest, RecordsPaintingAndRepaintsAfterAnInvalidate) {
    headless::HeadlessUi ui;
    PaintingDlg dlg;
    ui.OnDialog(sample::kDialogId, [&](DialogDriver& d) {
        EXPECT_EQ(ui.PaintCount(sample::kDialogId), 1);  // painted when it showed
        d.Click(sample::kMore);
        EXPECT_EQ(ui.PaintCount(sample::kDialogId), 2);
        d.Type(sample::kName, u"x");  // nothing asked for a paint
        EXPECT_EQ(ui.PaintCount(sample::kDialogId), 2);
        // Closing the dialog ends DoModal; a script that leaves it open is itself a test failure,
        // as the last test shows.
        d.Click(IDOK);
    });
    dlg.DoModal();
    // Only the most recent painting is returned, the one made after the More click, hence bitmap
    // 141.
    const std::vector<DrawCall> calls = ui.LastPainting(sample::kDialogId);
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].kind, DrawCall::Kind::Bitmap);
    EXPECT_EQ(calls[0].bitmap, 141);
    // The position comes from the placeholder's control rectangle, and the 14 by 20 size comes
    // from the table, not from the draw call.
    EXPECT_EQ(calls[0].rect, (Rect{70, 237, 14, 20}));  // its size from the bitmap table
    EXPECT_EQ(calls[1].text, u"title");
    EXPECT_TRUE(calls[1].style.bold);
    EXPECT_EQ(calls[2].kind, DrawCall::Kind::Line);
}

TEST_F(HeadlessUiTest, AnswersMessageBoxesInOrderAndRecordsThem) {
    headless::HeadlessUi ui;
    PaintingDlg dlg;
    ui.OnDialog(sample::kDialogId, [&](DialogDriver& d) {
        d.Click(sample::kRemindersOn);  // answered No: stays open
        EXPECT_TRUE(d.IsOpen());
        d.Click(sample::kRemindersOn);  // answered Yes: ends with 7
    });
    // Answers are queued before DoModal and used in order: the first box gets IDNO, the second
    // IDYES.
    ui.AnswerMessages({IDNO, IDYES});
    EXPECT_EQ(dlg.DoModal(), 7);
    ASSERT_EQ(ui.MessageRecords().size(), 2u);
    EXPECT_EQ(ui.MessageRecords()[0].text, u"DELETE THIS VEHICLE?");
    EXPECT_EQ(ui.MessageRecords()[0].type, MB_YESNO | MB_ICONEXCLAMATION);
    // Each record also notes which dialog was showing when the box appeared.
    EXPECT_EQ(ui.MessageRecords()[0].dialogId, sample::kDialogId);
}

// Two scripts are queued for one dialog: the first opening uses the first, and the second and
// every later opening use the last.
TEST_F(HeadlessUiTest, EachOpeningTakesTheNextScriptAndTheLastStays) {
    headless::HeadlessUi ui;
    ui.OnDialog(sample::kNestedDialogId, [](DialogDriver& d) { d.Click(IDOK); });
    ui.OnDialog(sample::kNestedDialogId, [](DialogDriver& d) { d.Click(IDCANCEL); });
    Dialog dlg(sample::NestedTemplate());
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
}

// Each block has its own HeadlessUi, so one block's failure cannot leak into the next; each
// EXPECT_NONFATAL_FAILURE needs exactly one nonfatal failure containing its text.
TEST_F(HeadlessUiTest, MistakesOfTheTestFailIt) {
    Dialog dlg(sample::Template());
    {
        headless::HeadlessUi ui;
        // With no script, the opening fails and DoModal still returns IDCANCEL.
        EXPECT_NONFATAL_FAILURE(EXPECT_EQ(dlg.DoModal(), IDCANCEL), "has no script for it");
    }
    {
        headless::HeadlessUi ui;
        ui.OnDialog(sample::kDialogId, [](DialogDriver&) {});
        // An empty script leaves the dialog open, and DoModal returns IDCANCEL after reporting it.
        EXPECT_NONFATAL_FAILURE(EXPECT_EQ(dlg.DoModal(), IDCANCEL), "still open after its script");
    }
    {
        headless::HeadlessUi ui;
        ui.OnDialog(sample::kDialogId, [](DialogDriver& d) { d.Click(IDOK); });
        EXPECT_NONFATAL_FAILURE(MessageBox(u"ERROR 102 ! Unable to open database"),
                                "unexpected message box: ERROR 102 ! Unable to open database");
    }
    {
        headless::HeadlessUi ui;
        ui.AnswerMessages({IDYES});
        // The box is shown without a type, and a queued IDYES is rejected because it is not one of
        // that box's buttons.
        EXPECT_NONFATAL_FAILURE(MessageBox(u"Need Plate Number"), "is not a button of the message box");
    }
    // The construction and destruction are both inside the macro because an unused answer is
    // reported only when the HeadlessUi goes away.
    EXPECT_NONFATAL_FAILURE(
        {
            headless::HeadlessUi ui;
            ui.AnswerMessages({IDOK});
        },
        "never came");
    {
        struct Dlg : Dialog {
            Dlg() : Dialog(sample::Template()) {}
            // Disabling at init means the script's first click is refused, and the failure names
            // the control by its number.
            void OnInitDialog() override { Enable(sample::kMore, false); }
        } disabled;
        headless::HeadlessUi ui;
        ui.OnDialog(sample::kDialogId, [](DialogDriver& d) {
            d.Click(sample::kMore);
            d.Click(IDOK);
        });
        EXPECT_NONFATAL_FAILURE(disabled.DoModal(), "control 118 is disabled");
    }
    {
        headless::HeadlessUi ui;
        ui.OnDialog(sample::kDialogId, [](DialogDriver& d) {
            d.Click(IDOK);
            d.Click(IDCANCEL);
        });
        // The script's second click comes after OK has already ended the dialog.
        EXPECT_NONFATAL_FAILURE(dlg.DoModal(), "has already closed");
    }
    {
        headless::HeadlessUi ui;
        // An unknown id and a list operation on an edit control each fail, even though no dialog
        // is showing.
        EXPECT_NONFATAL_FAILURE(dlg.SetText(4242, u"x"), "no control 4242");
        EXPECT_NONFATAL_FAILURE(dlg.List(sample::kName).AddRow(u"x"), "control 101 is an edit");
    }
}

}  // namespace
