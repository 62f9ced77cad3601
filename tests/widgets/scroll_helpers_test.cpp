/*
 * Drives scroll widgets and checks where their content ends up and which callbacks ran. A test
 * shows its markup, takes the components by node name, then makes gestures such as Down, MoveBy
 * and Up or acts on the components directly. Callbacks write through pointers to locals of the
 * test, so those locals must outlive the gestures.
 */
#include "engine/ui/controls/dropdown.h"
#include "engine/ui/controls/scrollbar.h"
#include "engine/ui/hit_test.h"
#include "tests/support/touch_test.h"
#include "widgets/toolkit/scroll/routed_scroll_rect.h"
#include "widgets/toolkit/scroll/scroll_rect_ext.h"
#include "widgets/toolkit/scroll/scroll_stalker.h"
#include "widgets/toolkit/scroll/event_sensitive_scroll_rect.h"
#include "widgets/toolkit/scroll/scrollbar_snap.h"

namespace Extension::Lumo3D::UI {
namespace {

using ScrollHelpersTest = TouchTest;

// The direction with the larger movement decides who scrolls. Inertia is off for both views, so
// the content rests where the finger left it and an untouched position can be compared exactly.
TEST_F(ScrollHelpersTest, ASidewaysDragInAListGoesToThePagerAround) {
    Show(R"(
        <ScrollView name="pager" size="800 1000" horizontal="true" vertical="false" inertia="false">
          <Node name="content" size="2400 1000">
            <RoutedScrollRect name="list" size="800 1000" content="rows" inertia="false">
              <Node name="rows" dock="top" size="800 3000"/>
            </RoutedScrollRect>
          </Node>
        </ScrollView>)");
    const auto pager = On<ScrollView>("pager");
    const auto list = On<RoutedScrollRect>("list");
    const auto pagerX = [&] { return pager->Content()->AnchoredPosition().x; };
    const auto listY = [&] { return list->Content()->AnchoredPosition().y; };

    Down({0, 0});
    // 300 sideways against 90 vertically: the list passes the drag to the pager and stays at 0
    // itself.
    MoveBy({-300, -90});
    Up();
    EXPECT_LT(pagerX(), -100);
    EXPECT_EQ(listY(), 0);
    EXPECT_EQ(list->ParentsHandlerList().Count(), 1);

    // The first drag leaves the pager displaced, so the second is compared with this position, not
    // with 0.
    const float x = pagerX();
    Down({0, 0});
    MoveBy({60, 270});
    Up();
    EXPECT_EQ(pagerX(), x);
    EXPECT_GT(listY(), 100);
}

TEST_F(ScrollHelpersTest, AClampedViewStaysInsideAndReportsWhereAFlingStopped) {
    Show(R"(
        <ScrollRectExt name="view" size="600 1000" content="rows" useMinClamped="true" useMaxClamped="true"
                       maxClampedPosition="0 600">
          <Node name="rows" dock="top" size="600 3000"/>
        </ScrollRectExt>)");
    const auto view = On<ScrollRectExt>("view");
    std::vector<float> stops;
    view->SetOnEndVelocityHandler([list = &stops](float n) { list->push_back(n); });
    int begun = 0;
    view->SetOnBeginDragHandler([count = &begun] { ++*count; });

    Down({0, 0});
    MoveBy({0, -400});  // past the top, elastically
    // Read while the finger is still down: the clamp holds during the drag, not only after
    // release.
    EXPECT_EQ(view->Content()->AnchoredPosition().y, 0);
    Up();
    Down({0, 0});
    MoveBy({0, 300});
    Up();
    // Long enough for the fling to die out and report. Both releases count, even the first, whose
    // content was held at 0.
    StepSeconds(4);
    EXPECT_EQ(begun, 2);
    // 3000 of content in a view of 1000 could scroll to 2000, so it is maxClampedPosition that
    // sets 600.
    EXPECT_LE(view->Content()->AnchoredPosition().y, 600);
    EXPECT_EQ(stops.size(), 2u);
    EXPECT_FALSE(view->IsEndDrag());
}

TEST_F(ScrollHelpersTest, AStalkerFollowsTheViewAndHidesWhileAllFits) {
    Show(R"(
        <Node name="panel">
          <ScrollView name="view" size="600 1000" content="rows"><Node name="rows" dock="top" size="600 800"/></ScrollView>
          <Node name="track" size="20 600"><Node name="thumb" size="20 60"/></Node>
          <ScrollStalker scrollRect="view" bar="track" thumb="thumb" from="0 270" to="0 -270" autoHide="true"/>
        </Node>)");
    const auto stalker = On<ScrollStalker>("panel");
    EXPECT_FALSE(stalker->Bar()->GetNode()->IsActiveSelf());
    EXPECT_FALSE(stalker->Thumb()->GetNode()->IsActiveSelf());

    // 800 of content in a view of 1000 leaves nothing to scroll, so it must grow before a
    // normalized position can mean anything; the step then lets the stalker react.
    stalker->GetScrollRect()->Content()->SetSizeDelta({600, 3000});
    stalker->SetNormalizedPosition(0.25f);
    Step();
    EXPECT_TRUE(stalker->Thumb()->GetNode()->IsActiveSelf());
    // A quarter of the way from 270 to -270: 270 - 0.25 * 540 = 135.
    EXPECT_NEAR(stalker->Thumb()->AnchoredPosition().y, 135, 1e-3f);
}

TEST_F(ScrollHelpersTest, ABarReportsItsPressAndItsValueOnRelease) {
    Show(R"(<Scrollbar name="bar" size="40 600" direction="BottomToTop"><Node name="handle" stretch="all"/>
            <ScrollbarSnap/></Scrollbar>)");
    const auto snap = On<ScrollbarSnap>("bar");
    int starts = 0;
    std::vector<float> ends;
    snap->SetOnStartScroll([count = &starts] { ++*count; });
    snap->SetOnEndScroll([list = &ends](float value) { list->push_back(value); });
    snap->GetScrollbar()->SetValue(0.75f);
    PointerEvent event;
    // The handlers are called directly with a default event, so the value reported is the 0.75 set
    // above. Two rounds show that the reports repeat even though it is unchanged.
    for (int i = 0; i < 2; ++i) {
        snap->OnPointerDown(event);
        snap->OnPointerUp(event);
    }
    EXPECT_EQ(starts, 2);
    EXPECT_EQ(ends, (std::vector<float>{0.75f, 0.75f}));
    EXPECT_TRUE(snap->IsPressed());
}

}
}

namespace Extension::Lumo3D::UI {
namespace {

// Twelve rows of 100 in a viewport of 300 show three at a time. The tenth spans 900 to 1000 from
// the top, so it is visible only if opening scrolls to it.
TEST_F(ScrollHelpersTest, ADropDownListOpensOnItsChoice) {
    Show(R"(
        <Image name="level" size="480 112" raycastTarget="true">
          <Dropdown options="1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12" value="9"/>
          <Node name="listTemplate" anchor="0 0 1 0" pivot="top" at="0 -4" size="0 300" active="false">
            <ScrollView movement="Clamped" content="viewport/content" viewport="viewport"/>
            <EventSensitiveScrollRect/>
            <RectMask name="viewport" stretch="all">
              <Image name="sheet" stretch="all" raycastTarget="true"/>
              <Node name="content" stretch="top">
                <Image name="item" stretch="top" size="0 100" raycastTarget="true">
                  <Toggle/> <Text name="caption" stretch="all"/>
                </Image>
              </Node>
            </RectMask>
          </Node>
        </Image>)");
    Tap({0, 0});
    Step(2);
    const auto list = Named("level")->FindDescendant("list");
    ASSERT_TRUE(list);
    const auto viewport = list->FindDescendant("viewport");
    // The row for value 9 is child 10, one place further on in the content.
    const auto chosen = list->FindDescendant("content")->Child(10);
    const Rect view = HitTest::ScreenRect(viewport->Placement());
    const Rect item = HitTest::ScreenRect(chosen->Placement());
    // Both edges must lie within the viewport, give or take 1 for rounding.
    EXPECT_GE(item.YMin(), view.YMin() - 1);
    EXPECT_LE(item.YMax(), view.YMax() + 1);
    EXPECT_GT(list->GetComponent<ScrollView>()->VerticalNormalizedPosition(), 0);
}

}
}
