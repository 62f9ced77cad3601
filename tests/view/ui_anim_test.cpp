/*
 * Checks a keyframe animation component on small scenes, mostly built from short point strings.
 * The tests either sample at a chosen time or play the animation by stepping frames, and then read
 * the value from the target node. Seeking moves the clock and the curve's cursor, sampling writes
 * the value, and playing does both until a loop rule, the end of the run or a stop ends it.
 */
#include "engine/scene/frame_time.h"
#include "runtime/format.h"
#include "tests/support/engine_test.h"
#include "view/anim/ui_anim_nuvo.h"

namespace {

using namespace Engine;
using Extension::Lumo3D::UI::UIAnim_NUVO;
using Formula = UIAnim_NUVO::Formula;
using Loop = UIAnim_NUVO::AnimLoopType;

class UIAnimTest : public EngineTest {
protected:
    /// An animation of one curve that moves "target" up, over points given as "time value [easing]; ...".
    Handle<UIAnim_NUVO> Animation(std::string_view points, std::string_view settings = "",
                                  std::string_view formula = "AnchoredY") {
        // Each piece becomes one point element. For "0 0" no second space is found, so the length
        // passed to substr is huge and is cut at the end of the piece, which leaves the value "0"
        // and the easing "Linear".
        std::string written;
        for (std::string_view point : Split(points, ';')) {
            point = Trim(point);
            const size_t value = point.find(' ');
            const size_t easing = point.find(' ', value + 1);
            written += Format("<point time='{0}' value='{1}' interpolator='{2}'/>", point.substr(0, value),
                              point.substr(value + 1, easing - value - 1),
                              easing == std::string_view::npos ? "Linear" : point.substr(easing + 1));
        }
        // One Image node serves as transform, graphic and indexable at once, so a formula of any
        // of these kinds finds its target without a scene of its own.
        return Load<UIAnim_NUVO>(Format(
            "<Node><UIAnim_NUVO {0}><curve formula='{1}' transform='target' graphic='target' indexable='target'>{2}"
            "</curve></UIAnim_NUVO><Image name='target' size='10'><IndexableComponent/></Image></Node>",
            settings, formula, written));
    }
    static float Y(const Handle<UIAnim_NUVO>& animation) {
        return animation->Curves()[0].transform->AnchoredPosition().y;
    }
    static UIAnim_NUVO::Curve& CurveOf(const Handle<UIAnim_NUVO>& animation) { return animation->Curves()[0]; }

    // Returns views into the given text, which must outlive them. Empty pieces are dropped. A
    // missing separator is clamped to the text size, so the next start lies past the end and the
    // loop finishes.
    static List<std::string_view> Split(std::string_view text, char separator) {
        List<std::string_view> parts;
        for (size_t start = 0; start <= text.size();) {
            const size_t end = std::min(text.find(separator, start), text.size());
            if (end > start) parts.Add(text.substr(start, end - start));
            start = end + 1;
        }
        return parts;
    }
    // Removes leading spaces only. "0 0; 1 10" splits into "0 0" and " 1 10", and with its space
    // kept the second piece would yield nothing as its time.
    static std::string_view Trim(std::string_view text) {
        while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
        return text;
    }
};

TEST_F(UIAnimTest, EachFormulaWritesItsOwnPartOfItsTarget) {
    struct Case {
        std::string_view formula;
        float value;
        std::string expected;
    };
    // Only the parts named by the formula change: ColorGA leaves red and blue at 1. A rotation
    // value goes into the quaternion component as it is, so 0.5 on x keeps w at 1 with no
    // normalizing. Index drops the fraction towards zero, so -0.5 gives 0 and not -1. Sprite has
    // no flip book here and leaves the target where it was.
    const Case cases[] = {
        {"AnchoredXY", 3, "at 3 3"},
        {"AnchoredX", 3, "at 3 0"},
        {"ScaleY", 2, "scale 1 2 1"},
        {"RotateX", 0.5f, "rotation 0.5 0 0 1"},
        {"RotateYZ", 0.5f, "rotation 0 0.5 0.5 1"},
        {"ColorGA", 0.25f, "color 1 0.25 1 0.25"},
        {"ColorRGB", 0, "color 0 0 0 1"},
        {"Index", 2.9f, "index 2"},
        {"Index", -0.5f, "index 0"},
        {"Sprite", 4, "at 0 0"},
    };
    for (const Case& test : cases) {
        // A single point at time 0 is enough, because a sample right after Rewind takes the value
        // of that point.
        const auto animation = Animation(Format("0 {0}", test.value), "", test.formula);
        animation->Rewind();
        animation->Sample();
        const auto target = animation->GetNode()->FindDescendant("target");
        const auto place = target->GetTransform();
        const Color color = target->GetComponent<Image>()->GetColor();
        const Quaternion rotation = place->LocalRotation();
        std::string shown;
        // The first word of the expected text chooses which property of the target is read back.
        if (test.expected.starts_with("at")) {
            shown = Format("at {0} {1}", place->AnchoredPosition().x, place->AnchoredPosition().y);
        } else if (test.expected.starts_with("scale")) {
            shown = Format("scale {0} {1} {2}", place->LocalScale().x, place->LocalScale().y, place->LocalScale().z);
        } else if (test.expected.starts_with("rotation")) {
            shown = Format("rotation {0} {1} {2} {3}", rotation.x, rotation.y, rotation.z, rotation.w);
        } else if (test.expected.starts_with("color")) {
            shown = Format("color {0} {1} {2} {3}", color.r, color.g, color.b, color.a);
        } else {
            shown = Format("index {0}", target->GetComponent<Extension::Lumo3D::IndexableComponent>()->Index());
        }
        EXPECT_EQ(shown, test.expected) << test.formula;
        animation->GetNode()->DestroyNow();
    }
}

TEST_F(UIAnimTest, ASegmentIsEasedByItsEarlierPointAndMirroredOnTheWayBack) {
    struct Case {
        std::string_view points;
        float time;
        bool forward;
        float expected;
    };
    // On the way back the time counts from the far end: 0.25 reads the curve at 0.75, which gives
    // 7.5. Acceleration 2 squares the progress, so 0.5 gives 25 of 100, and 0.25 backward gives
    // 0.75 squared, or 56.25. Constant holds its value until the next point. Of two points at the
    // same time the later one wins, and before the first point its value already holds.
    const Case cases[] = {
        {"0 0; 1 10", 0.25f, false, 7.5f},
        {"0 0 Acceleration 2; 1 100", 0.5f, true, 25},
        {"0 0 Acceleration 2; 1 100", 0.25f, false, 56.25f},
        {"0 0 Constant; 1 10", 0.99f, true, 0},
        {"0 0 BackEaseOut; 1 10", 0.6f, true, 10},
        {"0 5; 0 7; 1 9", 0, true, 7},
        {"0.5 5; 1 9", 0.2f, true, 5},
    };
    for (const Case& test : cases) {
        const auto animation = Animation(test.points, "totalDuration='1'");
        // The curve has a cursor, so it is first put at the end from which the chosen direction
        // starts.
        test.forward ? animation->Rewind() : animation->FastFoward();
        // Sampling the curve directly leaves the animation's clock out of the result.
        CurveOf(animation).Sample(*animation, test.time, test.forward);
        EXPECT_NEAR(Y(animation), test.expected, 1e-4f) << test.points << " at " << test.time;
        animation->GetNode()->DestroyNow();
    }
}

TEST_F(UIAnimTest, SeekingMovesTheCursorAndOnlySamplingWrites) {
    const auto animation = Animation("0 0; 1 10; 2 20; 3 30", "totalDuration='3'");
    // 2.5 lies between the points at 2 and 3, so the cursor rests on index 2. The target still
    // reads 0 until Sample writes 20 plus half of the step of 10.
    animation->SetCurrentTime(2.5f);
    EXPECT_EQ(CurveOf(animation).position, 2);
    EXPECT_EQ(Y(animation), 0);
    animation->Sample();
    EXPECT_EQ(Y(animation), 25);
    animation->SetCurrentTime(1.5f);
    EXPECT_EQ(CurveOf(animation).position, 1);
    animation->SetCurrentTime(1);
    // Only an exact point time is found; a time between two points gives -1 and not the nearest
    // index.
    EXPECT_EQ(CurveOf(animation).BinarySearch(1), 1);
    EXPECT_EQ(CurveOf(animation).BinarySearch(1.5f), -1);
    // A time past the last point samples as the last value and marks the curve as done.
    animation->SetCurrentTime(9);
    animation->Sample();
    EXPECT_EQ(Y(animation), 30);
    EXPECT_TRUE(CurveOf(animation).Done());

    // Normalized time is clamped to the range 0 to 1 before it is scaled by the duration, so 1.5
    // gives 3 and -1 gives 0.
    animation->SetNormalizedTime(1.5f);
    EXPECT_EQ(animation->CurrentTime(), 3);
    animation->SetNormalizedTime(-1);
    EXPECT_EQ(animation->CurrentTime(), 0);
}

TEST_F(UIAnimTest, ALoopCountsItsCyclesAndACountedOneStopsAfterThem) {
    int stops = 0;
    const auto looped = Animation("0 0; 1 10", "totalDuration='1' loopType='Loop'");
    looped->Play();
    StepSeconds(3.5f);
    EXPECT_EQ(looped->CurrentRepeat(), 3u);
    EXPECT_TRUE(looped->IsPlaying());

    const auto counted = Animation("0 0; 1 10", "totalDuration='1' loopType='Repeat_Count' repeatCount='2'");
    counted->SetOnStop([&stops] { ++stops; });
    counted->Play();
    StepSeconds(1.9f);
    // Steps up to the very frame in which the second cycle is counted, since the wait of 1.9 s
    // stops just short of it. The limit of 20 frames keeps a broken count from hanging the test.
    for (int frames = 0; counted->CurrentRepeat() < 2 && frames < 20; ++frames) Step();
    EXPECT_TRUE(counted->IsPlaying());
    EXPECT_LT(Y(counted), 1) << "the start of a third cycle";
    // The count is reached one frame before the stop. That last frame only ends the playing and
    // calls back once; it writes no new value, so the target keeps what it showed.
    const float shown = Y(counted);
    Step();
    EXPECT_FALSE(counted->IsPlaying());
    EXPECT_EQ(stops, 1);
    EXPECT_EQ(Y(counted), shown);

    // A count of 0 ends at the first step with the clock at the full duration. An animation
    // without duration ends as well, and its point value 4 never reaches the target.
    const auto never = Animation("0 0; 1 10", "totalDuration='1' loopType='Repeat_Count' repeatCount='0'");
    const auto empty = Animation("0 4", "totalDuration='0'");
    never->Play();
    empty->Play();
    Step();
    EXPECT_FALSE(never->IsPlaying());
    EXPECT_EQ(never->CurrentTime(), 1);
    EXPECT_FALSE(empty->IsPlaying());
    EXPECT_EQ(Y(empty), 0) << "nothing is written";
}

TEST_F(UIAnimTest, APingPongGoesThereAndBackOnceAndEndsOnItsStart) {
    int stops = 0;
    const auto animation = Animation("0 0; 1 10", "totalDuration='1' pingpong='true' autoDisable='true'");
    animation->SetOnStop([&stops] { ++stops; });
    animation->Play();
    // The value moves 10 units a second, so the tolerance of 0.2 allows the clock to be 0.02 s
    // off.
    StepSeconds(1);
    EXPECT_NEAR(Y(animation), 10, 0.2f) << "the way back starts where the way there ended";
    StepSeconds(0.25f);
    EXPECT_NEAR(Y(animation), 7.5f, 0.2f);
    EXPECT_TRUE(animation->IsPlaying());
    // There and back take 2 s, and 2.25 s have now passed. The end writes the exact start value
    // and calls back once for the whole trip, not once for each way.
    StepSeconds(1);
    EXPECT_FALSE(animation->IsPlaying());
    EXPECT_EQ(stops, 1);
    EXPECT_EQ(Y(animation), 0);
    EXPECT_TRUE(animation->GetNode()->IsActiveSelf()) << "a ping-pong is not switched off";

    // Only a run that reaches its end switches the node off. A stop by hand leaves it active, so
    // the same animation can be played again.
    const auto once = Animation("0 0; 1 10", "totalDuration='1' autoDisable='true'");
    once->Play();
    once->Stop();
    EXPECT_TRUE(once->GetNode()->IsActiveSelf());
    once->Play();
    StepSeconds(1.1f);
    EXPECT_EQ(Y(once), 10);
    EXPECT_FALSE(once->GetNode()->IsActiveSelf());
}

TEST_F(UIAnimTest, TheClockFollowsSpeedPausesAndDisabling) {
    const auto animation = Animation("0 0; 100 100", "totalDuration='100'");
    animation->Play();
    StepSeconds(1);
    // The speed scales all the time since the start, not just the frames to come: after 1 s the
    // clock jumps to about 2.
    animation->SetSpeed(2);
    Step();
    EXPECT_NEAR(animation->CurrentTime(), (1 + 2 * EngineTest::FrameSeconds) * 2, 0.05f);

    animation->SetSpeed(1);
    const float before = animation->CurrentTime();
    // The five seconds spent disabled are not counted; the clock goes on from where it was, plus
    // one frame.
    animation->SetEnabled(false);
    StepSeconds(5);
    animation->SetEnabled(true);
    Step();
    EXPECT_NEAR(animation->CurrentTime(), before + EngineTest::FrameSeconds, 0.02f);

    // Disabling and enabling drops a pause.
    animation->Pause();
    animation->SetEnabled(false);
    animation->SetEnabled(true);
    EXPECT_FALSE(animation->IsPaused());

    // A Play from inside the stop callback does not last: when Stop returns, the animation is not
    // playing.
    animation->SetOnStop([animation] { animation->Play(); });
    animation->Stop();
    EXPECT_FALSE(animation->IsPlaying());
}

}

namespace {

TEST_F(UIAnimTest, ASpriteCurveTurnsAFlipBook) {
    const auto node = Load(R"(
        <Node>
          <UIAnim_NUVO totalDuration="1">
            <curve formula="Sprite" spa="flip"><point time="0" value="0"/><point time="1" value="3"/></curve>
          </UIAnim_NUVO>
          <SpritesComponent name="frames" sprites="glyph/0, glyph/1, glyph/2, glyph/3"/>
          <Image name="face" size="40"/>
          <SpriteAnimation name="flip" target="face" sprites="frames"/>
        </Node>)");
    // The curve drives the flip book, which in turn sets the sprite of the face image. At 0.7 the
    // value is 0.7 * 3 = 2.1, and dropping the fraction gives frame 2.
    const auto animation = node->GetComponent<UIAnim_NUVO>();
    animation->SetCurrentTime(0.7f);
    animation->Sample();
    const auto flip = animation->Curves()[0].spa;
    EXPECT_EQ(flip->CurrentIndex(), 2);
    EXPECT_EQ(node->FindDescendant("face")->GetComponent<Image>()->GetSprite(), (*flip->Sprites())[2]->GetSprite());
}

}
