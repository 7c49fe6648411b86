// The dashboard's drawing: the ground, then the sixteen pictures in their fixed order, each
// at the top-left corner of its placeholder, and the areas it notes for later repaints.
#include <gtest/gtest.h>

#include "app/dashboard_painting.h"
#include "app/program_state.h"
#include "platform/testing/recording_painter.h"
#include "platform/text.h"
#include "platform/ui/dialog.h"
#include "resources/motrix_dialog.h"
#include "vehicles/settings.h"

namespace {

using headless::DrawCall;
using headless::RecordingPainter;

class DashboardPaintingTest : public ::testing::Test {
protected:
    void SetUp() override { ResetProgramState(); }
    void TearDown() override { ResetProgramState(); }

    std::vector<DrawCall> Paint() {
        RecordingPainter painter;
        PaintDashboard(m_dashboard, painter);
        return painter.Calls();
    }

    platform::Dialog m_dashboard{dashboard::Template()};
};

// The placeholders in drawing order.
constexpr int kPlaceholders[] = {1010, 1011, 1002, 1003, 1004, 1005, 1006, 1007,
                                 1008, 1009, 1012, 1021, 1022, 1023, 1024, 1058};

TEST_F(DashboardPaintingTest, AtStartEightZeroDrumsAndFiveDarkLightsAtTheirPlaceholders) {
    const std::vector<DrawCall> calls = Paint();
    ASSERT_EQ(calls.size(), 17u);
    EXPECT_EQ(calls[0].kind, DrawCall::Kind::Fill);
    EXPECT_EQ(calls[0].rect, (platform::Rect{0, 0, 238, 258}));
    EXPECT_EQ(calls[0].color, kDashboardGround);
    EXPECT_EQ(headless::BitmapsOf(calls),
              (std::vector<int>{129, 130, 140, 140, 140, 140, 140, 140, 140, 140, 166, 165, 167, 170, 154, 214}));
    for (size_t i = 0; i < std::size(kPlaceholders); ++i) {
        const platform::Rect area = m_dashboard.ControlRect(kPlaceholders[i]);
        EXPECT_EQ(calls[i + 1].x, area.x) << kPlaceholders[i];
        EXPECT_EQ(calls[i + 1].y, area.y) << kPlaceholders[i];
    }
    // The drums sit side by side, 14 pixels apart, inside the frame's window.
    EXPECT_EQ(m_dashboard.ControlRect(1008), (platform::Rect{9, 47, 18, 20}));
    EXPECT_EQ(m_dashboard.ControlRect(1002).x, 93);
}

TEST_F(DashboardPaintingTest, DrawsTheChosenPicturesAndNotesTheirAreasInRefreshOrder) {
    g_idDigit = {141, 142, 143, 144, 145, 146, 147, 182};
    g_idLight = {151, 153, 155, 169, 168};  // reminder, oil, service engine, tires, transmission
    EXPECT_EQ(g_rcDigit[0], platform::Rect{});
    const std::vector<int> bitmaps = headless::BitmapsOf(Paint());
    // The service engine light is drawn before the oil light, which sits above it.
    EXPECT_EQ(bitmaps,
              (std::vector<int>{129, 130, 141, 142, 143, 144, 145, 146, 147, 182, 151, 155, 153, 169, 168, 214}));
    for (size_t i = 0; i < 8; ++i) EXPECT_EQ(g_rcDigit[i], m_dashboard.ControlRect(dashboard::kDrums[i])) << i;
    for (size_t i = 0; i < 5; ++i) EXPECT_EQ(g_rcLight[i], m_dashboard.ControlRect(dashboard::kLights[i])) << i;
    EXPECT_EQ(g_rcLight[size_t(Light::Oil)].y, 37);
}

TEST_F(DashboardPaintingTest, TheUnitPictureFollowsTheDistanceUnit) {
    const struct {
        int unit;
        int picture;
    } cases[] = {{0, 214}, {1, 213}, {2, 214}, {-1, 214}};
    for (const auto& c : cases) {
        g_nDistanceUnit = c.unit;
        EXPECT_EQ(headless::BitmapsOf(Paint()).back(), c.picture) << "unit " << c.unit;
    }
}

// A screen reader cannot see the pictures: their placeholders say what they show.
TEST_F(DashboardPaintingTest, DescribesTheOdometerAndEachLightForAScreenReader) {
    g_idDigit = OdometerDigits(48213.7);
    g_idLight = {166, 153, 165, 169, 154};  // the oil and the tire lights lit
    const struct {
        int unit;
        const char16_t* odometer;
    } units[] = {{0, u"48213.7 Miles"}, {1, u"48213.7 Km"}};
    for (const auto& u : units) {
        g_nDistanceUnit = u.unit;
        DescribeDashboard(m_dashboard);
        EXPECT_EQ(platform::ToUtf8(m_dashboard.GetText(dashboard::kOdometerFrame)), platform::ToUtf8(u.odometer));
    }
    std::vector<std::string> said;  // reminder, oil, service engine, rotate tires, transmission
    for (int light : dashboard::kLights) said.push_back(platform::ToUtf8(m_dashboard.GetText(light)));
    EXPECT_EQ(said, (std::vector<std::string>{"not due", "due", "not due", "due", "not due"}));
}

TEST_F(DashboardPaintingTest, AResetPutsTheStartPicturesBack) {
    g_idDigit.fill(149);
    g_idLight.fill(151);
    Paint();
    ResetProgramState();
    EXPECT_EQ(g_idDigit, (OdometerDrums{140, 140, 140, 140, 140, 140, 140, 140}));
    EXPECT_EQ(g_idLight, (std::array<int, 5>{166, 167, 165, 170, 154}));
    EXPECT_EQ(g_rcLight[0], platform::Rect{});
}

}  // namespace
