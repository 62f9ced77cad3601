/*
 * Checks how components fit their rectangles to a given screen and design area. The viewport area,
 * resolution and safe area are static state, so a test sets them before it loads the component
 * that reads them.
 */
#include "engine/render/screen.h"
#include "foundation/screen/screen_area.h"
#include "runtime/format.h"
#include "tests/widgets/widget_test.h"
#include "widgets/toolkit/images/optimized_rect_image.h"
#include "widgets/toolkit/responsive/responsive_area_resizer.h"

namespace Extension::Lumo3D::UI {
namespace {

class ResponsiveTest : public WidgetTest {
protected:
    static Handle<ResponsiveAreaResizer> LoadResizer(std::string_view attributes) {
        // The node has the design's size and a centred rectangle, so its own edges are at -640 and
        // 640.
        return Load<ResponsiveAreaResizer>(
            Format(R"(<Node name="area" size="1280 720"><ResponsiveAreaResizer {0}/></Node>)", attributes));
    }
};

/// A screen of 1560 by 720 pixels for a design of 1280 by 720, its safe area 1480 wide and `shift` right of the centre.
void WideScreen(float shift) {
    Responsive::SetViewportAreaSize({1280, 720});
    Screen::SetResolution(1560, 720);
    // Given as fractions of the screen. With a shift of 20 the area runs from pixel 60 to 1540;
    // content 1280 wide centred in it leaves 160 at the left and 120 at the right.
    Screen::SetSafeArea({(40 + shift) / 1560, 0, 1480 / 1560.0f, 1});
}

TEST_F(ResponsiveTest, AResizerFillsTheMarginsBesideTheContent) {
    struct Case {
        float shift;
        const char* attributes;
        float left, right, x;
    };
    // In order: margins of (1560 - 1280) / 2 = 140; margins made uneven by the shift; overfitting,
    // which gives both sides the larger 160; a limit of 1380 that leaves 100 to share as 50 and
    // 50; and no growth, only a move of -20 back to the screen's centre.
    const Case cases[] = {
        {0, R"(normalizedOffset="1 1 0 0")", 140, 140, 0},
        {20, R"(normalizedOffset="1 1 0 0")", 160, 120, 0},
        {20, R"(normalizedOffset="1 1 0 0" calibrateCenter="Horizontal" calibrateOverfit="true")", 160, 160, 0},
        {20, R"(normalizedOffset="1 1 0 0" useSizeLimit="true" originSize="1280 720" maxSize="1380 720")", 50, 50, 0},
        {20, R"(normalizedOffset="0 0 0 0" calibrateCenter="Both")", 0, 0, -20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attributes);
        WideScreen(c.shift);
        const auto resizer = LoadResizer(c.attributes);
        const auto blank = resizer->BlankValue();
        EXPECT_EQ(blank.left, 140 + c.shift);
        EXPECT_EQ(blank.right, 140 - c.shift);
        EXPECT_EQ(blank.top, 0);
        const RectTransform& rect = resizer->Placement();
        EXPECT_FLOAT_EQ(rect.OffsetMin().x, -640 - c.left + c.x);
        EXPECT_FLOAT_EQ(rect.OffsetMax().x, 640 + c.right + c.x);
        // Destroyed at once, so that the next case's change of screen meets no resizer from this
        // one.
        resizer->GetNode()->DestroyNow();
    }
}

TEST_F(ResponsiveTest, AScreenThatFitsTheDesignLeavesTheRectangleAsDesigned) {
    Responsive::SetViewportAreaSize({1280, 720});
    Screen::SetResolution(1280, 720);
    int resized = 0;
    const auto resizer = LoadResizer(R"(normalizedOffset="1 1 1 1" originPosition="5 0")");
    // Attached after loading, so only the explicit update below is counted.
    resizer->SetOnResizePostProcessListener([&resized] { ++resized; });
    resizer->UpdateResize();
    EXPECT_EQ(resized, 1);
    // There is no margin to fill, so only originPosition counts: -640 + 5 and 640 + 5.
    EXPECT_EQ(resizer->Placement().OffsetMin(), Vector2(-635, -360));
    EXPECT_EQ(resizer->Placement().OffsetMax(), Vector2(645, 360));
    EXPECT_FLOAT_EQ(ResponsiveAreaResizer::GetContentScale(), 1);
}

TEST_F(ResponsiveTest, ASizeFollowsTheAspectRatio) {
    Responsive::SetViewportAreaSize({1750, 1000});
    Screen::SetResolution(1750, 1000);
    const auto node = Load(R"(
        <Node name="card" size="10 10">
          <ResponsiveSize minAspectRatio="1.33 1.33" maxAspectRatio="2.17 1.33" minSize="100 200" maxSize="300 400"
                          vertical="true"/>
        </Node>)");
    // 1750 / 1000 = 1.75 is halfway from 1.33 to 2.17, which gives 200 between 100 and 300.
    EXPECT_FLOAT_EQ(node->Placement().Size().x, 200);
    // An empty range counts as its start.
    EXPECT_FLOAT_EQ(node->Placement().Size().y, 200);
}

TEST_F(ResponsiveTest, ASafeAreaScalesOrSizesItsRectangle) {
    Responsive::SetViewportAreaSize({1080, 1920});
    Screen::SetResolution(1080, 2400);
    Screen::SetSafeArea({0, 84 / 2400.0f, 1, 2316 / 2400.0f});
    const auto scaled = Load(R"(<Node name="safe" size="1 1"><ResponsiveSafeArea/></Node>)");
    const auto sized = Load(R"(<Node name="sized" size="1 1"><ResponsiveSafeArea setActualSize="true"/></Node>)");
    // Expected values come from the same helper functions, so this pins how the component applies
    // them: one form keeps the safe size and scales, the other keeps a scale of 1 and divides the
    // size.
    const Rect safe = ResponsiveSafeArea::CalcWithScreen(LumoExtension::ScreenSafeAreaRect());
    EXPECT_EQ(scaled->Placement().Size(), safe.Size());
    EXPECT_EQ(scaled->Placement().AnchoredPosition(), safe.Min());
    const float scale = LumoExtension::GetScaleOfAreaSize(safe.Size(), {1080, 1920});
    EXPECT_FLOAT_EQ(scaled->Placement().LocalScale().x, scale);
    EXPECT_EQ(sized->Placement().LocalScale().x, 1);
    EXPECT_FLOAT_EQ(sized->Placement().Size().y, safe.height / scale);
}

TEST_F(ResponsiveTest, AnImageIsCroppedToFillTheArea) {
    Responsive::SetViewportAreaSize({1000, 500});
    Screen::SetResolution(1000, 500);
    const auto image = Load<OptimizedRectImage>(R"(
        <OptimizedRectImage name="picture" sprite="kit/circle" uvOffset="0.1 0"><ResponsiveUvImage/></OptimizedRectImage>)");
    // A square picture on a view twice as wide as high shows half of its height.
    EXPECT_EQ(image->UvScale(), Vector2(1, 0.5f));
    // The authored offset survives the crop.
    EXPECT_EQ(image->UvOffset(), Vector2(0.1f, 0));

    // Without a sprite there is no picture shape to crop by, so the scale stays at 1.
    const auto empty =
        Load<OptimizedRectImage>(R"(<OptimizedRectImage name="none"><ResponsiveUvImage/></OptimizedRectImage>)");
    EXPECT_EQ(empty->UvScale(), Vector2(1, 1));
}

}
}
