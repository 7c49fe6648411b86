// Every screen's template in a real window under the offscreen platform: each control is a
// widget at its scaled place, and the window is saved as a picture for review.
#include <gtest/gtest.h>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <set>
#include <tuple>

#include "platform/qt/qt_user_interface.h"
#include "platform/ui/dialog.h"
#include "platform/ui/dialog_units.h"
#include "resources/motrix_dialog.h"
#include "resources/screens.h"
#include "resources/vehicle_dialog.h"
#include "support/program_test.h"
#include "support/screen_params.h"
#include "vehicles/current_vehicle.h"
#include "vehicles/odometer_item.h"
#include "vehicles/vehicle_dialog.h"

namespace {

using namespace platform;

class ScreensQtTest : public testing_support::DeviceTest, public ::testing::WithParamInterface<Screen> {};

TEST_P(ScreensQtTest, EveryControlOfTheTemplateIsAWidgetInItsPlace) {
    const int scale = 2;
    Dialog dialog(GetParam().tmpl());
    qt::QtUserInterface ui(scale);
    bool shown = false;
    ui.SetShownHook([&](Dialog& opened, QWidget& window) {
        if (&opened != &dialog) return;
        QTimer::singleShot(0, &window, [&] {
            shown = true;
            size_t widgets = 0;
            for (const ControlState& c : dialog.Controls()) {
                if (c.Kind() == ControlKind::Placeholder) continue;
                ++widgets;
                if (c.Id() == kNoId) continue;
                const auto found = window.findChildren<QWidget*>(QStringLiteral("control-%1").arg(c.Id()));
                ASSERT_EQ(found.size(), 1) << GetParam().name << " control " << c.Id();
                const Rect r = DialogUnitsToPixels(c.tmpl->Units());
                EXPECT_EQ(found[0]->pos(), QPoint(r.x * scale, r.y * scale)) << GetParam().name << " " << c.Id();
                EXPECT_EQ(found[0]->width(), r.width * scale) << GetParam().name << " " << c.Id();
                EXPECT_EQ(found[0]->isVisible(), !(c.tmpl->style & kHidden)) << GetParam().name << " " << c.Id();
            }
            EXPECT_EQ(window.findChildren<QWidget*>(QRegularExpression("^control-")).size(),
                      static_cast<qsizetype>(widgets))
                << GetParam().name;
            QDir().mkpath(MOTRIX_SCREENSHOTS);
            window.grab().save(QStringLiteral(MOTRIX_SCREENSHOTS "/template-%1.png").arg(GetParam().name));
            dialog.EndDialog(IDCANCEL);
        });
    });
    dialog.DoModal();
    EXPECT_TRUE(shown);
}

INSTANTIATE_TEST_SUITE_P(AllScreens, ScreensQtTest,
                         ::testing::ValuesIn(ProgramScreens().begin(), ProgramScreens().end()),
                         testing_support::ScreenParamName);

// Every template: each control inside the dialog, ids unique, and no two controls on top
// of each other, except where one is meant to hold or carry the other: a group box frames
// the controls inside it, a placeholder only marks where the dialog paints, a hidden
// control is never seen, and a figure may be written on a picture. A drop-down list counts at its closed height.
TEST(Templates, ControlsLieInsideWithUniqueIdsAndWithoutUnintendedOverlap) {
    const auto closed = [](const ControlTemplate& c) {
        Rect r = c.Units();
        if (c.kind == ControlKind::DropDownList || c.kind == ControlKind::DropDownCombo)
            r.height = std::min(r.height, 12);
        return r;
    };
    const auto overlap = [](const Rect& a, const Rect& b) {
        return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
    };
    // The dashboard's panels touch each other and its reminders box covers the bottom
    // margin of the reminders panel, as the handheld's layout places them (a picture is
    // named by its bitmap).
    const auto key = [](const ControlTemplate& c) { return c.id != kNoId ? c.id : c.bitmap; };
    const std::tuple<std::string, int, int> kHandheldLayout[] = {
        {"dashboard", dashboard::kEconomyPanel, dashboard::kRemindersPanel},
        {"dashboard", dashboard::kRemindersPanel, dashboard::kReminders},
    };
    std::string current;
    const auto intended = [&](const ControlTemplate& a, const ControlTemplate& b) {
        if ((a.style & kHidden) || (b.style & kHidden)) return true;
        for (const auto& [x, y] : {std::pair(a.kind, b.kind), std::pair(b.kind, a.kind)}) {
            if (x == ControlKind::GroupBox || x == ControlKind::Placeholder) return true;
            if (x == ControlKind::Picture && y == ControlKind::Static) return true;
        }
        for (const auto& [name, first, second] : kHandheldLayout)
            if (name == current && key(a) == first && key(b) == second) return true;
        return false;
    };
    for (const Screen& screen : ProgramScreens()) {
        current = screen.name;
        const DialogTemplate& t = screen.tmpl();
        std::set<int> ids;
        for (size_t i = 0; i < t.controls.size(); ++i) {
            const ControlTemplate& c = t.controls[i];
            const Rect r = closed(c);
            EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.width <= t.cx && r.y + r.height <= t.cy)
                << screen.name << " control " << c.id << " at " << r.x << "," << r.y;
            if (c.id != kNoId) {
                EXPECT_TRUE(ids.insert(c.id).second) << screen.name << " id " << c.id << " twice";
            }
            for (size_t j = i + 1; j < t.controls.size(); ++j) {
                const ControlTemplate& d = t.controls[j];
                if (!intended(c, d)) {
                    EXPECT_FALSE(overlap(r, closed(d)))
                        << screen.name << ": control " << i << " (" << c.id << ") and " << j << " (" << d.id << ")";
                }
            }
        }
    }
}

// Every static text of every template fits its rectangle in the font the windows use, at
// the scales a user picks: no letter is clipped at the bottom, no caption wraps away.
class StaticTextsQtTest : public testing_support::DeviceTest,
                          public ::testing::WithParamInterface<std::tuple<Screen, int>> {};

TEST_P(StaticTextsQtTest, FitTheirRectangles) {
    const auto& [screen, scale] = GetParam();
    Dialog dialog(screen.tmpl());
    qt::QtUserInterface ui(scale);
    bool shown = false;
    ui.SetShownHook([&](Dialog& opened, QWidget& window) {
        if (&opened != &dialog) return;
        QTimer::singleShot(0, &window, [&] {
            shown = true;
            for (QLabel* label : window.findChildren<QLabel*>(QRegularExpression("^control-"))) {
                if (label->text().isEmpty()) continue;
                const std::string what = std::string(screen.name) + " \"" + label->text().toStdString() + "\"";
                if (label->wordWrap()) {
                    EXPECT_LE(label->heightForWidth(label->width()), label->height()) << what;
                } else {
                    EXPECT_LE(label->fontMetrics().height(), label->height()) << what;
                    EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text().trimmed()), label->width()) << what;
                }
            }
            dialog.EndDialog(IDCANCEL);
        });
    });
    dialog.DoModal();
    EXPECT_TRUE(shown);
}

INSTANTIATE_TEST_SUITE_P(AllScreens, StaticTextsQtTest,
                         ::testing::Combine(::testing::ValuesIn(ProgramScreens().begin(), ProgramScreens().end()),
                                            ::testing::Values(1, 2)),
                         [](const auto& info) {
                             return testing_support::ScreenTestName(std::get<0>(info.param)) + "AtScale" +
                                    std::to_string(std::get<1>(info.param));
                         });

// A text stored elsewhere, longer than the edit's limit, is shown whole; Save names the
// rule and keeps the screen open on it.
class VehicleScreenQtTest : public testing_support::DeviceTest {};

TEST_F(VehicleScreenQtTest, ALongerStoredMakeIsShownWholeAndSaveNamesTheLimit) {
    COdometerItem item;
    item.Year = 2004;
    item.Make = u"Honda Motor Company";  // 19 of at most 14
    item.Plate = u"ABC123";
    g_pCurrentItem = &item;
    CVehicleDlg dialog;
    qt::QtUserInterface ui(1);
    std::vector<std::u16string> messages;
    const MessageBoxHandler previous =
        SetMessageBoxHandler([&](std::u16string_view text, std::u16string_view, unsigned) {
            messages.emplace_back(text);
            return IDOK;
        });
    ui.SetShownHook([&](Dialog& opened, QWidget& window) {
        if (&opened != &dialog) return;
        QTimer::singleShot(0, &window, [&] {
            auto* make = window.findChild<QLineEdit*>(QStringLiteral("control-%1").arg(vehicle::kMake));
            ASSERT_NE(make, nullptr);
            EXPECT_EQ(make->text(), "Honda Motor Company");
            QTest::mouseClick(window.findChild<QWidget*>(QStringLiteral("control-%1").arg(IDOK)), Qt::LeftButton);
            EXPECT_FALSE(dialog.HasEnded());
            EXPECT_EQ(dialog.Focus(), vehicle::kMake);
            dialog.EndDialog(IDCANCEL);
        });
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    SetMessageBoxHandler(previous);
    g_pCurrentItem = nullptr;
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find(u"14"), std::u16string::npos);
    EXPECT_EQ(item.Make, u"Honda Motor Company");
}

}  // namespace
