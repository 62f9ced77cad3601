/*
 * Checks components that derive a scale or position from the shape of the screen, from the sizes
 * of children or from a target's rectangle. The layouts are loaded from markup and read straight
 * after, so they must be done on loading; the stalker with useReactive off is the exception and
 * waits for a call.
 */
#include "widgets/common/responsive/responsive_layout.h"

#include "runtime/format.h"
#include "tests/widgets/widget_test.h"

namespace Program::View::Extensions {
namespace {

using ::Extension::Lumo3D::UI::WidgetTest;

class ResponsiveLayoutTest : public WidgetTest {};

TEST_F(ResponsiveLayoutTest, AScalerFollowsTheAspectRatioWithinItsRange) {
    struct Case {
        const char* ratios;
        float expected;
    };
    // The area is 1080 by 1920: a ratio of 0.5625.
    for (const Case& test : {Case{R"(minAspectRatio="0.5 0.5" maxAspectRatio="0.75 0.75")", 0.85f},
                             Case{R"(minAspectRatio="0.6 0.6" maxAspectRatio="0.6 0.6")", 0.8f},
                             Case{R"(minAspectRatio="0.3 0.3" maxAspectRatio="0.4 0.4")", 1.0f}}) {
        // 0.5625 lies a quarter of the way from 0.5 to 0.75, so the scale is 0.8 + 0.25 * 0.2 =
        // 0.85. The range collapsed at 0.6 gives the minimum, and the one ending at 0.4 is already
        // passed and gives the maximum.
        const auto scaler = Load<ResponsiveScaler>(
            Format(R"(<ResponsiveScaler name="s" {0} minScale="0.8 0.8" maxScale="1 1"/>)", test.ratios));
        const Vector3 scale = scaler->Placement().LocalScale();
        EXPECT_FLOAT_EQ(scale.x, test.expected) << test.ratios;
        EXPECT_FLOAT_EQ(scale.y, test.expected) << test.ratios;
        EXPECT_EQ(scale.z, 1);
    }
    const auto moved = Load<ResponsiveAnchorPosition>(
        R"(<ResponsiveAnchorPosition name="p" at="7 9" vertical="false" minAspectRatio="0.5 0.5" maxAspectRatio="0.75 0.75" minAnchorPosition="0 0" maxAnchorPosition="100 100"/>)");
    // The same quarter of 0 to 100 gives 25; with vertical off, y keeps its designed 9.
    EXPECT_NEAR(moved->Placement().AnchoredPosition().x, 25, 1e-3f);
    EXPECT_EQ(moved->Placement().AnchoredPosition().y, 9);
}

TEST_F(ResponsiveLayoutTest, ASimpleLayoutStacksItsChildrenFromEitherEnd) {
    const auto layout = Load<ResponsiveSimpleLayout>(R"(
        <Node name="column" size="200 400">
          <ResponsiveSimpleLayout layoutType="Vertical" baseType="Last" padding="10" minSpacing="5" maxSpacing="5" childList="a, b"/>
          <Node name="a" anchor="0 0" pivot="0 0" size="80 100"/>
          <Node name="b" anchor="0 0" pivot="0 0" size="80 50"/>
        </Node>)");
    const auto y = [&](const char* name) { return layout->GetNode()->Find(name)->GetTransform()->AnchoredPosition().y; };
    // Based on the last child, b sits on the padding of 10 and a follows at 10 + 50 + 5 = 65.
    // Equal minimum and maximum spacing leaves the gap no room to vary.
    EXPECT_FLOAT_EQ(y("b"), 10);
    EXPECT_FLOAT_EQ(y("a"), 65);

    const auto row = Load<ResponsiveSimpleLayout>(R"(
        <Node name="row" size="400 100">
          <ResponsiveSimpleLayout padding="10" minSpacing="4" maxSpacing="4" childList="a, b"/>
          <Node name="a" anchor="0 0.5" pivot="0 0.5" size="100 50"/>
          <Node name="b" anchor="0 0.5" pivot="0 0.5" size="60 50"/>
        </Node>)");
    const auto x = [&](const char* name) { return row->GetNode()->Find(name)->GetTransform()->AnchoredPosition().x; };
    // From the left edge with the anchor there: the table's x less the whole width.
    EXPECT_FLOAT_EQ(x("a"), 10 + 100 - 400);
    // 114 is the padding 10, a's 100 and the gap of 4; adding b's own 60 and taking off 400 gives
    // -226.
    EXPECT_FLOAT_EQ(x("b"), 114 + 60 - 400);
}

TEST_F(ResponsiveLayoutTest, AStalkerSitsBesideItsTargetWhenAsked) {
    const auto stalker = Load<AnchorStalker>(R"(
        <Node name="area" size="1000 1000">
          <Node name="target" size="100 100"/>
          <AnchorStalker name="badge" size="40 40" stalkerType="Up" spacing="10" target="target" useReactive="false"/>
        </Node>)");
    EXPECT_EQ(stalker->Placement().AnchoredPosition(), Vector2());
    int told = 0;
    stalker->AddOnStalkListener([&told] { ++told; });
    // Moves the badge by half the target, the spacing and half its own size: 50 + 10 + 20 = 80.
    stalker->FunctionStalking();
    // Its bottom edge 10 above the target's top edge.
    EXPECT_FLOAT_EQ(stalker->Placement().AnchoredPosition().y, 80);
    EXPECT_EQ(told, 1);
    struct Case {
        const char* type;
        Vector2 expected;
    };
    // Without useReactive set to false, the badge is in place as soon as it is loaded.
    for (const Case& test : {Case{"Down", {0, -80}}, Case{"Right", {80, 0}}}) {
        const auto other = Load<AnchorStalker>(Format(R"(
            <Node name="area" size="1000 1000">
              <Node name="target" size="100 100"/>
              <AnchorStalker name="badge" size="40 40" stalkerType="{0}" spacing="10" target="target"/>
            </Node>)",
                                                      test.type));
        EXPECT_EQ(other->Placement().AnchoredPosition(), test.expected) << test.type;
    }
}

TEST_F(ResponsiveLayoutTest, TheScreenScaleIsInterpolatedBetweenReferenceScreens) {
    const auto scaler = Load<InterpolateScaleByScreenSize>(R"(
        <InterpolateScaleByScreenSize name="s"><screen screenSize="1080 1920" scale="1"/><screen screenSize="1536 2048" scale="0.9"/></InterpolateScaleByScreenSize>)");
    EXPECT_FLOAT_EQ(scaler->Placement().LocalScale().x, 1);
    struct Case {
        float ratio, expected;
    };
    // Ratios are height over width: 1.333 maps to 0.9 and 1.778 to 1. Their midpoint gives 0.95,
    // and ratios beyond either reference, 1 and 19.5 to 9, keep the nearer one's scale.
    for (const Case& test : {Case{2048.0f / 1536, 0.9f}, Case{16.0f / 9, 1}, Case{19.5f / 9, 1}, Case{1, 0.9f},
                             Case{(2048.0f / 1536 + 16.0f / 9) / 2, 0.95f}}) {
        EXPECT_NEAR(scaler->ScaleFor(test.ratio), test.expected, 1e-5f) << test.ratio;
    }
}

TEST_F(ResponsiveLayoutTest, TheResizeDetectorCallsBackOnAChangeOfSize) {
    const auto detector = Load<RectTransformResizeDetector>(R"(<RectTransformResizeDetector name="d" size="10 10"/>)");
    int calls = 0;
    // Held in a variable because the same delegate must be handed over again to unregister it.
    const Delegate<void()> count = [&calls] { ++calls; };
    detector->Regiest(count);
    detector->Placement().SetSizeDelta({20, 10});
    // A move without a change of size must not be reported, so the count stays at 1.
    detector->Placement().SetAnchoredPosition({5, 5});
    EXPECT_EQ(calls, 1);
    detector->Unregiest(count);
    detector->Placement().SetSizeDelta({30, 10});
    EXPECT_EQ(calls, 1);
}

}
}
