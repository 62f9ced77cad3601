/*
 * Drives draggable views and the widgets around them with hand-made pointer events, then checks
 * positions, event order and values. The base fixture's Drag sends press, begin, moves, release
 * and end in that order, and the slider tests inherit it. A view moves by the distance from its
 * press, snapped when blink is on, and a body lets it glide on after the release. A RangeSlider
 * turns the places of two such views into a pair of values, so its tests compare pixels with
 * values.
 */
#include "widgets/common/drag/draggable_view.h"

#include "engine/ui/text.h"
#include "runtime/format.h"
#include "tests/widgets/widget_test.h"
#include "widgets/common/drag/drag_body.h"
#include "widgets/common/drag/event_detector_only_down.h"
#include "widgets/common/drag/range_slider.h"

namespace Program::View::Common {
namespace {

using ::Extension::Lumo3D::UI::WidgetTest;
using Engine::PointerEvent;

class DraggableViewTest : public WidgetTest {
protected:
    static PointerEvent At(Vector2 position, Vector2 delta = {}) {
        PointerEvent event;
        event.position = position;
        event.delta = delta;
        return event;
    }

    /// Presses at `from`, drags through each point and lets go at the last.
    static void Drag(const Handle<DraggableView>& view, Vector2 from, std::initializer_list<Vector2> points) {
        PointerEvent event = At(from);
        view->OnPointerDown(event);
        view->OnBeginDrag(event);
        for (Vector2 point : points) {
            // The delta needs the old position, so it is worked out before the position is
            // overwritten.
            event.delta = point - event.position;
            event.position = point;
            view->OnDrag(event);
        }
        view->OnPointerUp(event);
        view->OnEndDrag(event);
    }
};

TEST_F(DraggableViewTest, FollowsTheFingerAlongItsAxesFromWhereThePressBegan) {
    const auto view = Load<DraggableView>(R"(<DraggableView name="view" at="10 20" size="80 80" horizontal="false"/>)");
    List<std::string> heard;
    view->OnDownEvent().Add([&heard] { heard.Add("down"); });
    view->OnDragBeginEvent().Add([&heard] { heard.Add("begin"); });
    view->OnDragEvent().Add([&heard] { heard.Add("drag"); });
    view->OnUpEvent().Add([&heard] { heard.Add("up"); });
    view->OnDragEndEvent().Add([&heard] { heard.Add("end"); });

    // A drag without its start moves nothing.
    PointerEvent stray = At({300, 300});
    view->OnDrag(stray);
    EXPECT_EQ(view->CachedRectTransform()->AnchoredPosition(), Vector2(10, 20));

    PointerEvent press = At({100, 100});
    view->OnPointerDown(press);
    PointerEvent again = At({500, 500});
    // A second press while the view is down is ignored, so the press point and the view's place at
    // that time stay as they were.
    view->OnPointerDown(again);
    EXPECT_EQ(view->DownPosition(), Vector2(100, 100));
    EXPECT_EQ(view->OriginalPosition(), Vector2(10, 20));
    view->OnBeginDrag(press);
    PointerEvent moved = At({160, 130});
    view->OnDrag(moved);
    // The finger went (60, 30) from the press; with horizontal off, x stays at 10 and y becomes 20
    // + 30 = 50.
    EXPECT_EQ(view->CachedRectTransform()->AnchoredPosition(), Vector2(10, 50));
    view->OnPointerUp(moved);
    view->OnEndDrag(moved);
    EXPECT_FALSE(view->IsDown());
    EXPECT_EQ(heard, (List<std::string>{"down", "begin", "drag", "up", "end"}));
}

TEST_F(DraggableViewTest, SnapsToWholeStepsPastThePivotInBothDirections) {
    const auto view = Load<DraggableView>(R"(<DraggableView name="view" blink="true" blinkInterval="10" blinkPivot="0.5"/>)");
    struct Case {
        float movement, expected;
    };
    // With interval 10 and pivot 0.5, a step is taken once the rest passes 5: 14 leaves 4 and
    // falls to 10, 16 leaves 6 and rises to 20. Negative movements mirror this, and whole
    // multiples stay put.
    for (const Case& test : {Case{14, 10}, Case{16, 20}, Case{0, 0}, Case{20, 20}, Case{-14, -10}, Case{-16, -20},
                             Case{-20, -20}}) {
        EXPECT_EQ(view->GetBlinkPos(test.movement), test.expected) << test.movement;
    }
    Drag(view, {0, 0}, {{26, -4}});
    // The axes snap separately: 26 goes to 30 and -4 to 0.
    EXPECT_EQ(view->CachedRectTransform()->AnchoredPosition(), Vector2(30, 0));

    // An interval of 0.5 is too small to keep: snapping goes off and the interval reads 0. The
    // pivot is held between 0.1 and 0.9.
    view->SetBlinkInterval(0.5f);
    EXPECT_FALSE(view->Blink());
    EXPECT_EQ(view->BlinkInterval(), 0);
    view->SetBlinkPivot(0.95f);
    EXPECT_EQ(view->BlinkPivot(), 0.9f);
    view->SetBlinkPivot(0);
    EXPECT_EQ(view->BlinkPivot(), 0.1f);
    // A file's bad values are mended when the view is made.
    const auto mended = Load<DraggableView>(R"(<DraggableView name="m" blink="true" blinkInterval="0.2"/>)");
    EXPECT_FALSE(mended->Blink());
    EXPECT_EQ(mended->BlinkPivot(), 0.9f);
}

TEST_F(DraggableViewTest, WithABodyTheReleasePushesItOnAndItSlowsDown) {
    const auto view = Load<DraggableView>(R"(
        <Node name="area" size="300 1920">
          <DraggableView name="puck" size="80 80" physics="true" rigid="."><DragBody/></DraggableView>
        </Node>)");
    const Handle<DragBody> body = view->GetComponent<DragBody>();
    // Without a canvas, screen points are the area's own.
    Drag(view, {0, 0}, {{-60, 0}, {20, 0}});
    // The last move went 80 to the right, so the body leaves the release moving that way.
    EXPECT_GT(body->Velocity().x, 0);
    const float released = view->CachedRectTransform()->AnchoredPosition().x;
    Step(10);
    const float gliding = view->CachedRectTransform()->AnchoredPosition().x;
    EXPECT_GT(gliding, released);
    // The speed comes to exactly zero, not just close to it, so the wait can end. At 110 the
    // puck's right side, 40 from its middle, touches the area's edge at 150.
    ASSERT_TRUE(StepUntil([&] { return body->Velocity() == Vector2(); }));
    // It stops at the area's edge instead of gliding out of it.
    EXPECT_FLOAT_EQ(view->CachedRectTransform()->AnchoredPosition().x, 150 - 40);
}

TEST_F(DraggableViewTest, ATapCountsOnlyWhenItsPressBeganWhileInteractable) {
    const auto detector = Load<EventDetectorOnlyDown>(R"(<EventDetectorOnlyDown name="spot" size="100 100"/>)");
    int downs = 0;
    detector->BindEvent(EventDetectorOnlyDown::Event::Down, [&downs] { ++downs; });
    PointerEvent tap;
    detector->SetInteractable(false);
    detector->OnPointerDown(tap);
    // Turning the detector on after the press doesn't make that press count, so the click that
    // follows adds nothing.
    detector->SetInteractable(true);
    detector->OnPointerClick(tap);
    EXPECT_EQ(downs, 0);
    detector->OnPointerDown(tap);
    detector->OnPointerUp(tap);
    detector->OnPointerClick(tap);
    detector->OnPointerClick(tap);
    EXPECT_EQ(downs, 1);
}

class RangeSliderTest : public DraggableViewTest {
protected:
    /// 500 wide over 0 to 10: a value step is 50 pixels; the handles are 40 wide.
    Handle<RangeSlider> Make(std::string_view attributes, int width = 500) {
        const auto slider = Load<RangeSlider>(Format(R"(
            <Node name="slider" size="{1} 80">
              <RangeSlider {0}/>
              <Node name="handleSlideArea" stretch="all">
                <Image name="rangeImage" anchor="left" pivot="left" size="0 20"/>
                <DraggableView name="handleMin" anchor="left" size="40 80"/>
                <DraggableView name="handleMax" anchor="left" size="40 80"/>
              </Node>
              <Text name="valueMinText"/> <Text name="valueMaxText"/>
            </Node>)",
                                                     attributes, width));
        Step();
        // The handles belong to the slider made last; another call to Make replaces them.
        minHandle = slider->GetNode()->Find("handleSlideArea/handleMin")->GetComponent<DraggableView>();
        maxHandle = slider->GetNode()->Find("handleSlideArea/handleMax")->GetComponent<DraggableView>();
        return slider;
    }

    float X(const Handle<DraggableView>& handle) const { return handle->CachedRectTransform()->AnchoredPosition().x; }
    std::string TextOf(const Handle<RangeSlider>& slider, const char* name) const {
        return std::string(slider->GetNode()->Find(name)->GetComponent<Engine::Text>()->GetText());
    }

    Handle<DraggableView> minHandle, maxHandle;
};

TEST_F(RangeSliderTest, PutsItsLimitsAndStartValuesInOrderAndKeepsTheHandlesApart) {
    const auto slider = Make(R"(limitMin="10" limitMax="0" initValueMin="5" initValueMax="3")");
    EXPECT_EQ(slider->LimitMin(), 0);
    EXPECT_EQ(slider->LimitMax(), 10);
    // The swapped limits and start values are put in order, giving 3 and 5 on a scale of 0 to 10:
    // 3 * 50 = 150 and 5 * 50 = 250. The bar fills the 100 between.
    EXPECT_FLOAT_EQ(X(minHandle), 150);
    EXPECT_FLOAT_EQ(X(maxHandle), 250);
    EXPECT_FLOAT_EQ(slider->ValueMin(), 3);
    EXPECT_EQ(TextOf(slider, "valueMaxText"), "5");
    const auto bar = slider->GetNode()->Find("handleSlideArea/rangeImage")->GetTransform();
    EXPECT_FLOAT_EQ(bar->SizeDelta().x, 100);

    // Whole steps, and no further than the other handle allows.
    Drag(minHandle, {150, 40}, {{180, 40}});
    // 30 pixels further puts the handle at 180, or 3.6 steps, which rounds to 4 steps at 200.
    EXPECT_FLOAT_EQ(X(minHandle), 200);
    EXPECT_FLOAT_EQ(slider->ValueMin(), 4);
    Drag(minHandle, {200, 40}, {{900, 40}});
    // The other handle stands at 250 and a handle is 40 wide, so this one stops at 210. That is
    // 4.2 steps: the gap outranks whole steps, and the text shows the rounded 4.
    EXPECT_FLOAT_EQ(X(minHandle), 210);
    EXPECT_EQ(TextOf(slider, "valueMinText"), "4");
    Drag(maxHandle, {250, 40}, {{0, 40}});
    EXPECT_FLOAT_EQ(X(maxHandle), 250);
    Drag(maxHandle, {250, 40}, {{2000, 40}});
    EXPECT_FLOAT_EQ(X(maxHandle), 500);
    EXPECT_FLOAT_EQ(slider->ValueMax(), 10);
    Drag(minHandle, {210, 40}, {{-2000, 40}});
    EXPECT_FLOAT_EQ(X(minHandle), 0);
    EXPECT_FLOAT_EQ(bar->AnchoredPosition().x, 0);
    EXPECT_FLOAT_EQ(bar->SizeDelta().x, 500);
}

TEST_F(RangeSliderTest, ReportsTheOutputValuesAtTheEnds) {
    const auto slider =
        Make(R"(limitMax="100" initValueMax="100" useOutputValue="true" outputValueMin="0" outputValueMax="999" valueInterval="10")");
    // At the end of the scale the slider reports the output value, 999, in place of its own limit
    // of 100.
    EXPECT_EQ(slider->ValueMax(), 999);
    EXPECT_EQ(TextOf(slider, "valueMaxText"), "999");
    EXPECT_EQ(slider->ValueMin(), 0);
    Drag(maxHandle, {500, 40}, {{400, 40}});
    // Away from the end it is the plain value, 400 / 500 * 100 = 80, with no scaling towards 999.
    EXPECT_FLOAT_EQ(slider->ValueMax(), 80);
    EXPECT_EQ(TextOf(slider, "valueMaxText"), "80");

    // Writing a value moves only the handle.
    slider->SetValueMin(50);
    // 50 of 100 lies at 250 pixels. ValueMin still reads 0, so a caller can't read the new value
    // back at once.
    EXPECT_FLOAT_EQ(X(minHandle), 250);
    EXPECT_EQ(slider->ValueMin(), 0);
    // The tolerance grows with the values: 0.5 passes at a million, while 0.01 is too much at 100.
    EXPECT_TRUE(RangeSlider::Approximately(1000000, 1000000.5f));
    EXPECT_FALSE(RangeSlider::Approximately(100, 100.01f));

    // 1 to 50 over 720 pixels: 30 comes back from its pixel a little short, and still reads 30.
    const auto uneven = Make(R"(limitMin="1" limitMax="50" initValueMin="5" initValueMax="30")", 720);
    // 30 sits 29 / 49 of the way, near pixel 426.12, which a float can't hold exactly.
    EXPECT_EQ(TextOf(uneven, "valueMaxText"), "30");
}

}
}
