/*
 * Checks how layout groups and size fitters place and size children built from markup. Most tests
 * change a size, a text or an active state, take one Step so that the layout catches up, and
 * compare the places read back. The grid test needs no frame, because it rebuilds a parsed
 * template directly.
 */
#include "engine/ui/layout/layout.h"

#include "engine/ui/text.h"
#include "tests/support/touch_test.h"

using namespace Engine;

namespace {

class LayoutTest : public TouchTest {
protected:
    /// From the upper left corner of its parent, y down.
    Rect PlaceOf(std::string_view name) const {
        const RectTransform& place = Named(name)->Placement();
        return {{place.OffsetMin().x, -place.OffsetMax().y}, place.Size()};
    }
};

}

TEST_F(LayoutTest, RoomGoesToLeastThenPreferredThenFlexibleSizes) {
    Show(R"(<HorizontalLayoutGroup name='row' size='100' padding='10' spacing='20' controlWidth='true'>
              <LayoutElement name='a' least='40 -1' preferred='100 -1' flexible='1 -1'/>
              <LayoutElement name='b' least='20 -1' preferred='60 -1' flexible='3 -1'/>
              <LayoutElement name='ignored' preferred='500' ignoreLayout='true'/>
            </HorizontalLayoutGroup>)");
    // Padding and spacing take 40 of the row. At 150, 110 is left: the least sizes take 60, and
    // the other 50 is half of the 100 still wanted, so a gets 40 + 30 and b 20 + 20. At 600, the
    // 400 beyond the preferred sizes splits 1 to 3. At 50 the least sizes stand and overflow.
    const struct {
        float row, a, b;
    } cases[] = {{50, 40, 20}, {150, 70, 40}, {200, 100, 60}, {600, 200, 360}};
    for (const auto& each : cases) {
        Named("row")->Placement().SetSizeAlong(0, each.row);
        Step();
        EXPECT_EQ(PlaceOf("a"), Rect(10, 10, each.a, 0)) << each.row;
        EXPECT_EQ(PlaceOf("b"), Rect(30 + each.a, 10, each.b, 0)) << each.row;
    }
}

TEST_F(LayoutTest, AGroupNoticesPlainChildrenThatHideOrGrow) {
    Show(R"(<VerticalLayoutGroup name='column' size='300' align='LowerCenter'>
              <Node name='a' size='100 50'/><Node name='b' size='100 50'/>
            </VerticalLayoutGroup>)");
    // The children stack up from the bottom edge: 300 - 50 - 50 = 200, and 300 - 80 - 50 = 170
    // once b grows.
    EXPECT_EQ(PlaceOf("a"), Rect(100, 200, 100, 50));
    Named("b")->Placement().SetSize({100, 80});
    Step();
    EXPECT_EQ(PlaceOf("a").y, 170);
    Named("b")->SetActive(false);
    Step();
    EXPECT_EQ(PlaceOf("a").y, 250);
}

TEST_F(LayoutTest, NestedFittersFollowAWrappedTextWithinOneFrame) {
    Show(R"(<VerticalLayoutGroup name='outer' size='300' padding='10'><SizeFitter vertical='Preferred'/>
              <VerticalLayoutGroup name='bubble' size='280' padding='5' controlWidth='true' controlHeight='true'>
                <SizeFitter vertical='Preferred'/><Text name='text' text='안녕'/>
              </VerticalLayoutGroup>
            </VerticalLayoutGroup>)");
    const float oneLine = PlaceOf("outer").height;
    On<Text>("text")->SetText("한 줄에는 도저히 들어가지 않는 아주 긴 인사말입니다");
    Step();
    EXPECT_GT(PlaceOf("outer").height, oneLine);
    // The two paddings add 2 * 5 and 2 * 10.
    EXPECT_FLOAT_EQ(PlaceOf("outer").height, On<Text>("text")->PreferredHeight() + 30);
}

TEST_F(LayoutTest, AGridWrapsAndCanBeLaidOutInATemplate) {
    const auto grid = Template::Parse(R"(
        <GridLayoutGroup name='grid' size='210 0' spacing='10'><SizeFitter vertical='Preferred'/>
          <Node name='a'/><Node name='b'/><Node name='c'/>
        </GridLayoutGroup>)",
                                      "grid.xml");
    Layout::RebuildNow(*grid->Root());
    EXPECT_EQ(grid->Root()->Placement().Height(), 210);
    // Two columns fill the width, 100 + 10 + 100, so c wraps to the left of a second row, 110
    // down.
    EXPECT_EQ(grid->Root()->Find("c")->Placement().OffsetMax(), Vector2(100, -110));
}
