// Reading and checking controls: what counts as a number, the messages, and the stop at
// the first failed rule.
#include <gtest/gtest.h>

#include "platform/testing/headless_ui.h"
#include "platform/ui/dialog.h"
#include "platform/ui/exchange.h"
#include "resources/platform_messages.h"
#include "support/device_test.h"
#include "support/sample_template.h"

namespace {

using headless::DialogDriver;
using namespace platform;

// Text to parse, whether it counts as a number, and the value expected when it does.
struct NumberCase {
    std::u16string text;
    bool isNumber;
    double value;
};

TEST(ParseDialogNumber, AcceptsDecimalNumbersWithBlanksAroundOnly) {
    // Blanks are allowed only around the number. Signs, a leading or trailing point and exponents
    // pass; hex, inf, nan, an exponent past double range, commas and a full-width digit fail.
    const NumberCase cases[] = {
        {u"0", true, 0},     {u"  12.5 ", true, 12.5}, {u"-3", true, -3},    {u".5", true, 0.5},
        {u"5.", true, 5},    {u"1e3", true, 1000},     {u"+7", true, 7},     {u"9999999.9", true, 9999999.9},
        {u"", false, 0},     {u"   ", false, 0},       {u"12abc", false, 0}, {u"1 2", false, 0},
        {u"0x10", false, 0}, {u"inf", false, 0},       {u"nan", false, 0},   {u"1e999", false, 0},
        {u".", false, 0},    {u"1e", false, 0},        {u"1,5", false, 0},   {u"\uff11", false, 0},
    };
    for (const NumberCase& c : cases) {
        // v starts at -1, so a parse that leaves it untouched is caught wherever a value is
        // expected.
        double v = -1;
        EXPECT_EQ(ParseDialogNumber(c.text, v), c.isNumber) << ToUtf8(c.text);
        if (c.isNumber) {
            EXPECT_EQ(v, c.value) << ToUtf8(c.text);
        }
    }
}

// 2147483647 is the largest int, and one more fails rather than wrapping; decimals and a lone sign
// fail too.
TEST(ParseDialogInteger, AcceptsWholeNumbersThatFitOnly) {
    const struct {
        std::u16string text;
        bool ok;
        int value;
    } cases[] = {
        {u"999", true, 999}, {u" -5 ", true, -5}, {u"2147483647", true, 2147483647},
        {u"", false, 0},     {u"1.0", false, 0},  {u"2147483648", false, 0},
        {u"12a", false, 0},  {u"-", false, 0},
    };
    for (const auto& c : cases) {
        int v = -1;
        EXPECT_EQ(ParseDialogInteger(c.text, v), c.ok) << ToUtf8(c.text);
        if (c.ok) {
            EXPECT_EQ(v, c.value) << ToUtf8(c.text);
        }
    }
}

// The rules' messages in the program's words, as start-up hands them in.
class ExchangeMessages : public ::testing::Test {
protected:
    // Installs the program's rule messages before each test; TearDown clears them so later tests
    // start without any.
    void SetUp() override { SetInputRuleMessage(InputRuleMessage); }
    void TearDown() override { SetInputRuleMessage(nullptr); }
};

TEST_F(ExchangeMessages, NameTheRule) {
    EXPECT_EQ(Exchange::NumberMessage(), u"Please enter a number.");
    EXPECT_EQ(Exchange::NumberRangeMessage(0, 9999999.9), u"Please enter a number between 0 and 9999999.9.");
    EXPECT_EQ(Exchange::IntegerMessage(), u"Please enter a whole number.");
    EXPECT_EQ(Exchange::IntegerRangeMessage(0, 999), u"Please enter a whole number between 0 and 999.");
    EXPECT_EQ(Exchange::LengthMessage(14), u"Please enter no more than 14 characters.");
    // The float nearest 999999.99 is 1000000, which the message writes as 1e+06.
    EXPECT_EQ(Exchange::FloatRangeMessage(0, 999999.99f), u"Please enter a number between 0 and 1e+06.");
}

// Reads name (text, 10 by its own rule here: 5), year (1800-3000) and notes, in that order.
class ReadingDlg : public Dialog {
public:
    ReadingDlg() : Dialog(sample::Template()) {}
    // saved counts successful OKs; year and lead receive the values read and start at -1, so
    // untouched ones show.
    int saved = 0;
    double year = -1;
    int lead = -1;

protected:
    void OnOK() override {
        // Reads run in order through one Exchange; after the first failure the later reads do
        // nothing, and Ok reports whether every rule passed.
        Exchange x(*this);
        std::u16string name = x.Text(sample::kName, 5);
        x.Number(sample::kYear, year, 1800, 3000);
        x.Integer(sample::kFixed, lead, 0, 90);
        // On failure it returns without EndDialog, which leaves the dialog open for another try.
        if (!x.Ok()) return;
        ++saved;
        EndDialog(IDOK);
    }
};

class ExchangeTest : public testing_support::DeviceFolderTest {
protected:
    // The base set-up runs first and then the messages are installed; tear-down undoes them in
    // reverse order.
    void SetUp() override {
        DeviceFolderTest::SetUp();
        SetInputRuleMessage(InputRuleMessage);
    }
    void TearDown() override {
        SetInputRuleMessage(nullptr);
        DeviceFolderTest::TearDown();
    }
};

TEST_F(ExchangeTest, StopsAtTheFirstFailedRuleWithItsMessageAndFocus) {
    headless::HeadlessUi ui;
    ReadingDlg dlg;
    ui.OnDialog(sample::kDialogId, [&](DialogDriver& d) {
        d.Type(sample::kName, u"ABCDEF");  // six: too long for the rule of 5
        d.Type(sample::kYear, u"1799");
        d.Click(IDOK);
        EXPECT_EQ(d.Focus(), sample::kName);
        d.Type(sample::kName, u"ABC");
        d.Click(IDOK);  // the year is below the range; the number read is kept
        EXPECT_EQ(d.Focus(), sample::kYear);
        EXPECT_EQ(dlg.year, 1799);
        // Empty text is no number at all, so it gets the plain number message rather than the
        // range one.
        d.Type(sample::kYear, u"");
        d.Click(IDOK);
        d.Type(sample::kYear, u"3000");
        d.Click(IDOK);  // "fixed" in the read-only edit is no whole number
        EXPECT_EQ(d.Focus(), sample::kFixed);
        EXPECT_EQ(dlg.lead, -1);
        d.Click(IDCANCEL);
    });
    // One answer per message box: the four failed OKs show four messages.
    ui.AnswerMessages({IDOK, IDOK, IDOK, IDOK});
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(dlg.saved, 0);
    EXPECT_EQ(ui.Messages(), (std::vector<std::u16string>{
                                 u"Please enter no more than 5 characters.",
                                 u"Please enter a number between 1800 and 3000.",
                                 u"Please enter a number.",
                                 u"Please enter a whole number.",
                             }));
    // Rule messages appear in an OK box with the exclamation icon.
    EXPECT_EQ(ui.MessageRecords()[0].type, MB_OK | MB_ICONEXCLAMATION);
}

TEST_F(ExchangeTest, LaterReadsAfterAFailureAreNoOps) {
    headless::HeadlessUi ui;
    struct Dlg : Dialog {
        Dlg() : Dialog(sample::Template()) {}
        double kept = 42;
        int year = 0;
        void OnInitDialog() override {
            SetText(sample::kName, u"x");
            SetText(sample::kYear, u"1999");
            Exchange x(*this);
            EXPECT_EQ(x.Number(sample::kName), 0);  // fails: one message
            // After the failure, reads return false and leave their outputs alone, so kept stays
            // 42 and year stays 0 even though the text is valid.
            EXPECT_FALSE(x.Number(sample::kYear, kept));
            year = x.Integer(sample::kYear);
            // FailedControl names the control of the first failure, not those of the later reads.
            EXPECT_EQ(x.FailedControl(), sample::kName);
            EndDialog(IDOK);
        }
    } dlg;
    ui.AnswerMessages({IDOK});
    dlg.DoModal();
    EXPECT_EQ(dlg.kept, 42);
    EXPECT_EQ(dlg.year, 0);
    EXPECT_EQ(ui.Messages().size(), 1u);
}

}  // namespace
