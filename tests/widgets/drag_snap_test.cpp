/*
 * Feeds drags to a DragSnap and checks the page step it answers with: -1 for a drag to the right,
 * 1 for one to the left, 0 to stay. A page turns on a quick flick or on a drag past half an item,
 * so the tests vary item size and frames between moves to try the two apart.
 */
#include "widgets/toolkit/input/drag_snap.h"

#include "foundation/screen/screen_area.h"
#include "tests/widgets/widget_test.h"

namespace Extension::Lumo3D::UI {
namespace {

class DragSnapTest : public WidgetTest {
protected:
    DragSnapTest() {
        snap = Load<DragSnap>(R"(<Node name="pager" size="1080 1920"><DragSnap direction="Horizontal"/></Node>)");
        snap->RegistEndDragListener([this](int result) { results.Add(result); });
    }

    /// Drags along x through the positions, one frame apart, and gives the answer.
    int Drag(std::initializer_list<float> xs, int framesApart = 1) {
        PointerEvent event;
        bool first = true;
        for (float x : xs) {
            if (!first) Step(framesApart);
            event.position = {x, 500};
            first ? snap->OnBeginDrag(event) : snap->OnDrag(event);
            first = false;
        }
        snap->OnEndDrag(event);
        // 99 can't be mistaken for a page step and means that the listener has not been called.
        return results.IsEmpty() ? 99 : results.Last();
    }

    Handle<DragSnap> snap;
    List<int> results;
};

TEST_F(DragSnapTest, AQuickFlickPagesWhateverThePageSize) {
    // Half of this item is 50000 units, far beyond these drags, so a page can turn by speed alone.
    snap->SetItemSize(100000);
    EXPECT_EQ(Drag({500, 575, 650}), -1);
    EXPECT_EQ(Drag({500, 425, 350}), 1);
    EXPECT_EQ(Drag({500, 520, 540}), 0);
}

TEST_F(DragSnapTest, ASlowDragPagesPastHalfAnItem) {
    // Without a target the item stays 100 units long at one unit a pixel.
    EXPECT_EQ(snap->ItemSize(), 100);
    EXPECT_EQ(Drag({500, 520, 540, 560}, 30), -1);
    EXPECT_EQ(Drag({500, 490, 480, 470}, 30), 0);
    // Exactly half of 100 stays; a page needs more.
    EXPECT_EQ(Drag({500, 480, 460, 450}, 30), 0);
    // A threshold time of 0 turns flicks off, so the fast drags below are judged by distance: 150
    // and 51 both pass 50.
    snap->SetFastSwipeThresholdTime(0);
    EXPECT_FALSE(snap->IsAvailableFastSwipe());
    EXPECT_EQ(Drag({500, 650}), -1);
    EXPECT_EQ(Drag({500, 449}), 1);
}

TEST_F(DragSnapTest, DragEventsWhileIdleAreIgnored) {
    int starts = 0, moves = 0;
    snap->RegistStartDragListener([&starts] { ++starts; });
    snap->RegistDraggingListener([&moves] { ++moves; });
    PointerEvent event;
    snap->OnDrag(event);
    snap->OnEndDrag(event);
    EXPECT_TRUE(results.IsEmpty());
    snap->OnBeginDrag(event);
    EXPECT_TRUE(snap->IsPressed());
    snap->OnDrag(event);
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(moves, 1);
}

TEST_F(DragSnapTest, AnUnknownAxisReadsNothing) {
    // 5 is outside the enum. Both coordinates then read as 0, so a 900-unit drag has no length and
    // stays.
    snap->SetDirection(static_cast<DragSnap::DirectionEnum>(5));
    EXPECT_EQ(snap->ToPosition({3, 4}), 0);
    EXPECT_EQ(Drag({0, 900}), 0);
}

TEST_F(DragSnapTest, AResizeMeasuresTheTargetPage) {
    const auto pager = Load<DragSnap>(R"(
        <Node name="pager" size="1080 1920">
          <DragSnap targetRect="page" direction="Horizontal"/>
          <Node name="page" size="540 1920"/>
        </Node>)");
    int resized = 0;
    pager->RegistResizeListener([&resized] { ++resized; });
    pager->Resize();
    EXPECT_EQ(resized, 1);
    EXPECT_EQ(pager->ItemSize(), 540);
    EXPECT_FLOAT_EQ(pager->ScreenRatio(), 540 / LumoExtension::ScreenSize().x);
    // Two lambdas have different types even with the same text, so this one matches no registered
    // listener.
    EXPECT_FALSE(pager->UnregistResizeListener([&resized] { ++resized; }));
}

}
}
