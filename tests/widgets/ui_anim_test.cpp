/*
 * Plays curve animations on small images loaded from markup and checks their clock, the values
 * they write and the stops they report. Most tests start from LoadStar, whose default star runs x
 * from 0 to 100 in one second, so x reads as the percentage of the pass. Playback tests call Play
 * and step frames; sampling tests set a time and call Sample without running a frame. The last
 * tests send one curve through several formulas and let an outer animation drive an inner one.
 */
#include "widgets/toolkit/animation/ui_anim.h"

#include "tests/widgets/widget_test.h"
#include "widgets/toolkit/animation/sprite_animation.h"

namespace Extension::Lumo3D::UI {
namespace {

using Formula = UIAnim::Formula;

/// A star that moves 100 to the right in a second, its animation stopped.
constexpr const char* Star = R"(
    <Image name="star" size="100">
      <UIAnim totalDuration="1">
        <curve formula="AnchoredX" transform="."><point time="0" value="0"/><point time="1" value="100"/></curve>
      </UIAnim>
    </Image>)";

struct Played {
    Handle<UIAnim> anim;
    int stops = 0;
    float X() const { return anim->GetTransform()->AnchoredPosition().x; }
};

class UIAnimToolkitTest : public WidgetTest {
protected:
    /// Counts the stops of the star's animation.
    static std::unique_ptr<Played> LoadStar(std::string_view xml = Star) {
        // On the heap because the stop listener keeps a pointer to the counter, which must stay at
        // the same address when the record is returned. The caller has to hold the record for as
        // long as the animation can stop.
        auto played = std::make_unique<Played>();
        played->anim = Load(xml)->GetComponent<UIAnim>();
        played->anim->SetStopedListener([stops = &played->stops] { ++*stops; });
        return played;
    }
};

TEST_F(UIAnimToolkitTest, APassPlaysToItsEndAndStopsOnce) {
    const auto star = LoadStar();
    star->anim->Play();
    EXPECT_TRUE(star->anim->IsPlaying());
    StepSeconds(0.5f);
    EXPECT_NEAR(star->X(), 50, 2);
    // 1.1 seconds have now passed on a one-second pass, and x must be exactly 100: the end is
    // written in full and not overshot. The half second after that shows that the stop is not
    // reported again.
    StepSeconds(0.6f);
    EXPECT_EQ(star->X(), 100);
    EXPECT_FALSE(star->anim->IsPlaying());
    StepSeconds(0.5f);
    EXPECT_EQ(star->stops, 1);
}

TEST_F(UIAnimToolkitTest, ALoopWrapsByTheRemainderAndASwingEndsOnTheStart) {
    const auto looped = LoadStar();
    looped->anim->SetLoop(true);
    looped->anim->Play();
    // 1.25 seconds leave a remainder of 0.25 after the wrap, hence x near 25. A loop that
    // restarted from 0 would lose the part of a frame that ran past the end.
    StepSeconds(1.25f);
    EXPECT_TRUE(looped->anim->IsPlaying());
    EXPECT_NEAR(looped->anim->CurrentTime(), 0.25f, 0.02f);
    EXPECT_NEAR(looped->X(), 25, 2);

    const auto swung = LoadStar();
    swung->anim->SetPingPong(true);
    swung->anim->Play();
    // The way out takes one second, and 0.25 of the way back takes x from 100 to 75. The next
    // second brings the total to 2.25, past both passes, so the swing rests at 0 with a single
    // stop reported; the turn itself is no stop.
    StepSeconds(1.25f);
    EXPECT_TRUE(swung->anim->IsPlaying());
    EXPECT_NEAR(swung->X(), 75, 2);  // on the way back
    StepSeconds(1);
    EXPECT_FALSE(swung->anim->IsPlaying());
    EXPECT_EQ(swung->X(), 0);
    EXPECT_EQ(swung->stops, 1);

    // A swing that finds more than two passes gone at its first turn ends at once.
    const auto lagged = LoadStar();
    lagged->anim->SetPingPong(true);
    lagged->anim->SetSpeed(3);
    lagged->anim->Play();
    // At speed 3, 0.75 seconds cover 2.25 durations, more than the way out and back together.
    StepSeconds(0.75f);
    EXPECT_FALSE(lagged->anim->IsPlaying());
    EXPECT_EQ(lagged->X(), 0);
}

TEST_F(UIAnimToolkitTest, ASwingThatTurnsExactlyOnTheEndPlaysItsReturnMirrored) {
    const auto swung = LoadStar(R"(
        <Image name="star" size="100">
          <UIAnim totalDuration="0.25" pingpong="true">
            <curve formula="AnchoredX" transform="."><point time="0" value="0"/><point time="0.25" value="100"/></curve>
          </UIAnim>
        </Image>)");
    swung->anim->Play();
    // Fifteen frames of a sixtieth of a second make exactly 0.25, the whole duration.
    for (int frame = 0; frame < 15; ++frame) Step();
    ASSERT_TRUE(swung->anim->IsPlaying());
    EXPECT_EQ(swung->anim->CurrentTime(), 0) << "the turn falls on the end of the pass";
    // The clock reads 0 again, yet x is 100: on the return pass the curve is read from its end, so
    // time 0 alone doesn't tell which end the target is at.
    EXPECT_EQ(swung->X(), 100);
    StepSeconds(0.125f);
    // Half of the return gives 50. One frame moves x by 100 / 15, about 6.7, so the tolerance has
    // to allow for a frame.
    EXPECT_NEAR(swung->X(), 50, 8);
}

TEST_F(UIAnimToolkitTest, PausingResumesWhereItStoppedAndSpeedScalesTheWholeTime) {
    const auto star = LoadStar();
    star->anim->Play();
    StepSeconds(0.25f);
    star->anim->Pause();
    StepSeconds(1);
    EXPECT_TRUE(star->anim->IsPaused());
    const float paused = star->anim->CurrentTime();
    star->anim->Play();
    Step();
    // A single frame beyond the paused time: the second spent in the pause is not made up for.
    EXPECT_NEAR(star->anim->CurrentTime(), paused + FrameSeconds, 1e-4f);

    star->anim->SetCurrentTime(0.1f);
    star->anim->SetSpeed(2);
    Step();
    // Speed multiplies the time already gone as well as the new frame: with frames of a sixtieth
    // this is about 0.233, where scaling the frame alone would give 0.133. Changing the speed in
    // the middle of a pass therefore makes the animation jump.
    EXPECT_NEAR(star->anim->CurrentTime(), (0.1f + FrameSeconds) * 2, 1e-4f);

    // Deactivating pauses, and activating again plays on.
    star->anim->GetNode()->SetActive(false);
    EXPECT_TRUE(star->anim->IsPaused());
    star->anim->GetNode()->SetActive(true);
    EXPECT_FALSE(star->anim->IsPaused());
    EXPECT_EQ(star->stops, 0);
}

TEST_F(UIAnimToolkitTest, EveryStopIsReportedButAPause) {
    const auto star = LoadStar();
    star->anim->Play();
    StepSeconds(0.5f);
    star->anim->Pause();
    EXPECT_EQ(star->stops, 0);
    star->anim->Stop();
    EXPECT_NEAR(star->X(), 50, 2);  // the targets keep their values
    star->anim->RewindStop();
    EXPECT_EQ(star->X(), 0);
    star->anim->RewindPlay();
    EXPECT_TRUE(star->anim->IsPlaying());
    // The count goes from 0 to 3 over Stop, RewindStop and RewindPlay, all called while nothing
    // was running. A listener must therefore expect reports that don't mean a pass has just ended.
    EXPECT_EQ(star->stops, 3);
}

TEST_F(UIAnimToolkitTest, SeekingMovesTheCursorsAndSamplingWritesTheValue) {
    const auto star = LoadStar(R"(
        <Image name="star" size="100">
          <UIAnim totalDuration="2">
            <curve formula="AnchoredX" transform=".">
              <point time="0.5" value="10"/><point time="1" value="20" interpolator="Constant"/>
              <point time="2" value="40"/>
            </curve>
            <curve formula="AnchoredY" transform="."><point time="1" value="7"/></curve>
          </UIAnim>
        </Image>)");
    auto& anim = *star->anim;
    struct Case {
        float time;
        float x, y;
    };
    // Before the first key the first value shows; a one-key curve writes once its time comes; a constant easing
    // holds its segment's start.
    const Case cases[] = {{0, 10, 0}, {0.75f, 15, 0}, {1, 20, 7}, {1.5f, 20, 7}, {2, 40, 7}, {0.6f, 12, 7}};
    // The cases share one animation and their order matters. At 0.75, halfway between the keys at
    // 0.5 and 1, x is 15, and at 0.6 it is 10 + 10 * 0.1 / 0.5 = 12. In that last case y is still
    // 7, since seeking back before the lone key doesn't undo what it wrote.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.time);
        anim.SetCurrentTime(c.time);
        anim.Sample();
        EXPECT_NEAR(star->X(), c.x, 1e-4f);
        EXPECT_EQ(anim.GetTransform()->AnchoredPosition().y, c.y);
    }
    // Sought back before its key, the one-key curve waits.
    EXPECT_FALSE(anim[1]->Done());

    // The same time again seeks nothing, and a value equal to the last is not written again.
    anim.GetTransform()->SetAnchoredPosition({});
    anim.SetCurrentTime(0.6f);
    anim.Sample();
    EXPECT_EQ(star->X(), 0);
    // 10 + 10 * 0.2 / 0.5 = 14 differs from the 12 written last, so this time the value reaches
    // the node.
    anim.SetCurrentTime(0.7f);
    anim.Sample();
    EXPECT_NEAR(star->X(), 14, 1e-4f);

    anim.UpdateTotalDuration();
    EXPECT_EQ(anim.TotalDuration(), 2);
    EXPECT_EQ(anim[2], nullptr);
}

TEST_F(UIAnimToolkitTest, EachFormulaWritesItsTarget) {
    const auto node = Load(R"(
        <Image name="star" size="100" color="#000000">
          <CanvasGroup/>
        </Image>)");
    const auto anim = node->AddComponent<UIAnim>();
    // One curve is given every kind of target at once, so that the loop below only has to change
    // its formula.
    UIAnim::Curve curve;
    curve.transform = node->GetTransform();
    curve.graphic = node->GetComponent<Graphic>();
    curve.image = node->GetComponent<Image>();
    curve.canvasGroup = node->GetComponent<CanvasGroup>();
    curve.indexable = Node::Create("marks", node)->AddComponent<IndexableComponent>();
    // The only key lies at time 0, so it is due as soon as the animation is rewound.
    curve.points.Add({.value = 0.5f, .time = 0});
    anim->Curves().Add(curve);
    // Puts the id into the width and the value into the height, so one size shows both arguments;
    // the expected (0, 0.5) means id 0 for a curve that sets none.
    anim->SetOnExtraListener([node](const Handle<UIAnim>&, int32_t id, float value) {
        node->Placement().SetSizeDelta({static_cast<float>(id), value});
    });

    struct Case {
        Formula formula;
        std::function<bool()> written;
    };
    const auto& rect = node->Placement();
    const auto color = [&] { return node->GetComponent<Graphic>()->GetColor(); };
    // A formula that covers several channels writes the same value to each and leaves the rest:
    // ColorGA on black gives 0.5 in green and alpha only. RotateX sets the quaternion's x as it
    // is, with w still 1, and not an angle.
    const Case cases[] = {
        {Formula::AnchoredXY, [&] { return rect.AnchoredPosition() == Vector2(0.5f, 0.5f); }},
        {Formula::ScaleY, [&] { return rect.LocalScale() == Vector3(1, 0.5f, 1); }},
        {Formula::RotateX, [&] { return rect.LocalRotation().x == 0.5f && rect.LocalRotation().w == 1; }},
        {Formula::ColorGA, [&] { return color() == Color(0, 0.5f, 0, 0.5f); }},
        {Formula::FillAmount, [&] { return node->GetComponent<Image>()->FillAmount() == 0.5f; }},
        {Formula::CanvasA, [&] { return node->GetComponent<CanvasGroup>()->Alpha() == 0.5f; }},
        {Formula::Extra, [&] { return rect.SizeDelta() == Vector2(0, 0.5f); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.formula));
        anim->Curves()[0].SetFormula(c.formula);
        // The lone key has already been written in the round before, and an equal value is not
        // written twice; rewinding makes it due again.
        anim->Rewind();
        anim->Sample();
        EXPECT_TRUE(c.written());
    }

    anim->Curves()[0].SetFormula(Formula::Index);
    // An index drops the fraction: 1.9 selects 1 and is not rounded to 2.
    anim->Curves()[0].points[0].value = 1.9f;
    anim->Rewind();
    anim->Sample();
    EXPECT_EQ(curve.indexable->Index(), 1);
}

TEST_F(UIAnimToolkitTest, ANestedAnimationFollowsItsCurve) {
    const auto outer = Load(R"(
        <Node name="outer">
          <UIAnim totalDuration="1">
            <curve formula="Anim" subAnim="inner"><point time="0" value="0"/><point time="1" value="1"/></curve>
          </UIAnim>
          <Image name="inner" size="10">
            <UIAnim totalDuration="4">
              <curve formula="ScaleXY" transform="."><point time="0" value="0"/><point time="4" value="2"/></curve>
            </UIAnim>
          </Image>
        </Node>)")->GetComponent<UIAnim>();
    const auto inner = outer->GetNode()->GetComponentInChildren<Image>();
    // The outer value is a share of the inner duration, not seconds: 0.25 of 4 seconds is 1
    // second, where the scale is 2 * 1 / 4 = 0.5. The inner animation is never played here;
    // sampling the outer one moves it.
    outer->SetCurrentTime(0.25f);
    outer->Sample();
    EXPECT_NEAR(inner->Placement().LocalScale().x, 0.5f, 1e-5f);
    outer->FastFoward();
    outer->Sample();
    EXPECT_EQ(inner->Placement().LocalScale().x, 2);
}

}
}
