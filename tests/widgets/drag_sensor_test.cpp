/*
 * Plays pointer drags into a DragSensor and checks its factor and the lerpers it drives. The
 * fixture loads a page where a vertical drag of up to 300 widens a panel and fades a group, and
 * bound events record where a swipe heads and ends. Drag feeds in begin, moves and release;
 * leaving out the release lets a test pause first, which separates a slow release from a flick.
 */
#include "widgets/common/drag/drag_sensor.h"

#include "engine/scene/frame_time.h"
#include "foundation/tasks/coroutine_task_manager.h"
#include "tests/widgets/widget_test.h"
#include "widgets/common/drag/lerpers.h"

namespace Program::View::Extensions {
namespace {

using ::Extension::Lumo3D::UI::WidgetTest;
using Engine::PointerEvent;

/// Counts the drags that reach it.
class DragRecorder : public Engine::Component,
                     public Engine::BeginDragHandler,
                     public Engine::DragHandler,
                     public Engine::EndDragHandler {
public:
    void OnBeginDrag(PointerEvent&) override { heard += "begin "; }
    void OnDrag(PointerEvent&) override { heard += "drag "; }
    void OnEndDrag(PointerEvent&) override { heard += "end"; }
    std::string heard;
};

class DragSensorTest : public WidgetTest {
protected:
    DragSensorTest() {
        Engine::Node::Create("Tasks")->AddComponent<::Extension::Lumo3D::CoroutineTaskManager>();
        root = Load(R"(
            <Node name="page" size="1080 1920">
              <Node name="area" stretch="all">
                <DragSensor name="sensor" maxDist="300" lerperList="panel, fade" stretch="all"/>
              </Node>
              <LerperRectTransform name="panel" size="0 100">
                <curve formula="Width" target="." startValue="0" endValue="300"/>
              </LerperRectTransform>
              <LerperCanvasGroup name="fade"><curve target="." startValue="1" endValue="0"/><CanvasGroup/></LerperCanvasGroup>
            </Node>)");
        sensor = root->Find("area/sensor")->GetComponent<DragSensor>();
        sensor->BindEvent(DragSensor::Event::EndSwipe, [this](bool atEnd) { endedAtEnd = atEnd; });
        sensor->BindEvent(DragSensor::Event::BeginSwipe, [this](bool toEnd) { swipingToEnd = toEnd; });
    }

    float Width() const { return root->Find("panel")->GetTransform()->SizeDelta().x; }

    /// Begins at y 500, moves by each step one frame apart, and lets go.
    void Drag(std::initializer_list<float> steps, bool release = true, Vector2 firstDelta = {0, 10}) {
        PointerEvent event;
        event.position = {540, 500};
        // The first delta gives the drag's direction and moves nothing: mostly vertical is the
        // sensor's own axis, while {40, 5} makes it pass the drag on.
        event.delta = firstDelta;
        sensor->OnBeginDrag(event);
        for (float step : steps) {
            Step();
            event.delta = {0, step};
            event.position.y += step;
            sensor->OnDrag(event);
        }
        if (release) sensor->OnEndDrag(event);
    }

    Handle<Node> root;
    Handle<DragSensor> sensor;
    // Empty until the sensor raises the event, so a test can tell "not raised" from false. Reset
    // it before waiting for another swipe.
    std::optional<bool> endedAtEnd, swipingToEnd;
};

TEST_F(DragSensorTest, TheDragDrivesTheLerpersWithinItsDistance) {
    Drag({150}, false);
    EXPECT_FLOAT_EQ(sensor->Factor(), 0.5f);
    EXPECT_FLOAT_EQ(Width(), 150);
    // This event sets no delta, so the factor follows from positions: 900 is 400 past the start at
    // 500 and is held to 300 / 300 = 1.
    PointerEvent event;
    event.position = {540, 900};
    sensor->OnDrag(event);
    EXPECT_FLOAT_EQ(sensor->Factor(), 1);
    // Back from 300, not from 400.
    event.position = {540, 800};
    sensor->OnDrag(event);
    EXPECT_NEAR(sensor->Factor(), 200.0f / 300, 1e-5f);
    EXPECT_NEAR(root->Find("fade")->GetComponent<Engine::CanvasGroup>()->Alpha(), 1 - 200.0f / 300, 1e-5f);
}

TEST_F(DragSensorTest, ASlowReleaseGoesToTheNearerEndAndAFlickToTheOther) {
    // 0.49 and 0.5 of the way, slowly; then a quick push back.
    PointerEvent release;
    Drag({147}, false);
    // 147 / 300 = 0.49 lies nearer the start. Thirty still frames take the speed out of the drag,
    // so distance alone decides.
    Step(30);
    sensor->OnEndDrag(release);
    ASSERT_TRUE(StepUntil([&] { return endedAtEnd.has_value(); }));
    EXPECT_FALSE(*endedAtEnd);
    EXPECT_FALSE(*swipingToEnd);
    EXPECT_NEAR(Width(), 0, 1);

    endedAtEnd.reset();
    Drag({150}, false);
    // 150 / 300 = 0.5 is a tie, and a tie goes to the end point.
    Step(30);
    sensor->OnEndDrag(release);
    ASSERT_TRUE(StepUntil([&] { return endedAtEnd.has_value(); }));
    EXPECT_TRUE(*endedAtEnd);
    EXPECT_TRUE(sensor->IsEndPoint());
    EXPECT_NEAR(Width(), 300, 12);

    // From the end point, a quick push back of 120 covers enough for a flick even at 0.6.
    endedAtEnd.reset();
    Drag({-60, -60});
    // The release has been sent, yet the sensor counts as dragging until it has settled.
    EXPECT_TRUE(sensor->IsDragging());
    ASSERT_TRUE(StepUntil([&] { return endedAtEnd.has_value(); }));
    EXPECT_FALSE(*endedAtEnd);
    EXPECT_FALSE(sensor->IsDragging());
}

TEST_F(DragSensorTest, ADragAcrossItsAxisGoesToTheHandlersAround) {
    const auto recorder = root->Find("area")->AddComponent<DragRecorder>();
    // The recorder was added after the page loaded, so the sensor has to gather its handlers again
    // to find it.
    sensor->CollectionHandler();
    // The choice is made at the begin: the later moves are purely vertical and still reach the
    // recorder.
    Drag({30, 30}, true, {40, 5});
    EXPECT_EQ(recorder->heard, "begin drag drag end");
    EXPECT_EQ(sensor->Factor(), 0);
    EXPECT_EQ(Width(), 0);
    EXPECT_FALSE(endedAtEnd.has_value());
}

TEST_F(DragSensorTest, ALerperListStopsAtAMissingEntry) {
    root->Find("panel")->DestroyNow();
    // The list is "panel, fade". With panel gone the walk ends there, so fade keeps alpha 1
    // instead of going to 0.5.
    sensor->Lerp(0.5f);
    EXPECT_EQ(root->Find("fade")->GetComponent<Engine::CanvasGroup>()->Alpha(), 1);

    const auto combiner = Load<LerperCombiner>(R"(
        <Node name="pair">
          <LerperCombiner lerperList="a"/>
          <LerperRectTransform name="a" size="0 0"><curve formula="Scale_XYZ" target="." startValue="1" endValue="2"/></LerperRectTransform>
        </Node>)");
    combiner->Lerp(0.25f);
    EXPECT_EQ(combiner->LastFactor(), 0.25f);
    EXPECT_FLOAT_EQ(combiner->GetNode()->Find("a")->GetTransform()->LocalScale().z, 1.25f);
}

}
}
