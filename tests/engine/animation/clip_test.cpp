/*
 * Tests how the tracks and events of clips drive a component and the nodes below it, through
 * ClipPlayer and Animator, and how curves and eases run by themselves. Make builds a Lamp from
 * markup with the driver on the same node; the tests then step frames and read what the clips
 * wrote into the lamp. The expected numbers rest on 60 frames a second, so 15 steps are 0.25 s.
 */
#include <sanitizer/allocator_interface.h>

#include "engine/animation/animator.h"
#include "engine/animation/clip_player.h"
#include "engine/animation/curve.h"
#include "engine/assets/bundle.h"
#include "tests/support/engine_test.h"

namespace ClipCases {

using namespace Engine;

// The target of the clips: its registered fields take the tracks' values, while applied and events
// record the calls that the driver makes. glow starts at -1, so that a written 0 can be told from
// no write at all.
class Lamp : public Component, public ClipEventReceiver {
    COMPONENT(Lamp, Component);

public:
    void OnClipApplied() override { ++applied; }
    void OnClipEvent(const ClipEvent& event) override { events += event.name; }
    // The delegate is taken out before it is called, so it runs in one late frame only.
    void OnLateFrame() override { std::exchange(whenLate, nullptr).CallIfSet(); }

    float glow = -1;
    Color tint = Color::White();
    std::string word;
    List<float> levels{0, 0};
    Ref<TextResource> note;
    int applied = 0;
    std::string events;
    Delegate<void()> whenLate;
};
// Tracks find fields by these names; applied, events and whenLate stay out, being the tests' own
// records.
REGISTER_COMPONENT(Lamp, glow, tint, word, levels, note);

class ClipTest : public EngineTest {
protected:
    template <class Driver = ClipPlayer>
    Handle<Driver> Make(const std::string& driver) {
        lamp = Load<Lamp>("<Lamp name='lamp'><Node name='bulb' at='100 7'/>" + driver + "</Lamp>");
        return lamp->GetComponent<Driver>();
    }

    Handle<Lamp> lamp;
};

TEST_F(ClipTest, DrivesNodesAndDescribedFieldsAndEndsExactly) {
    auto player = Make(R"(<ClipPlayer><clip name="On">
          <track glow="0: 0; 0.5: 10" Lamp.tint.a="0: 1; 0.5: 0 in" word="0: a; 0.2: b" levels.1="0: 0; 0.5: 2"/>
          <track node="bulb" move.x="0: -20; 0.5: 0" active="0: true; 0.5: false"/>
        </clip></ClipPlayer>)");
    auto bulb = lamp->GetNode()->Find("bulb");
    player->Play();
    Step(15);
    EXPECT_NEAR(lamp->glow, 5, 1e-3);
    // The "in" of the second key shapes the way to it: halfway in time is 0.5 squared, a quarter
    // of the way from 1 to 0. The word cannot blend and switches at its key, at 0.2.
    EXPECT_NEAR(lamp->tint.a, 0.75, 1e-3);
    EXPECT_EQ(lamp->tint.r, 1);
    EXPECT_EQ(lamp->word, "b");
    EXPECT_NEAR(lamp->levels[1], 1, 1e-3);
    // move is an offset from the place in the markup: halfway from -20 to 0 is -10, so x is 100 -
    // 10 and y stays 7.
    EXPECT_NEAR(Vector2::Distance(bulb->Placement().AnchoredPosition(), {90, 7}), 0, 1e-3);
    // Frame 29 still plays and frame 30 ends the clip at 0.5 s. The end pose is compared exactly,
    // since stopping a little short of the last key would leave a visible error for good.
    Step(14);
    EXPECT_TRUE(player->IsPlaying());
    Step();
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_EQ(lamp->glow, 10);
    EXPECT_FALSE(bulb->IsActiveSelf());
    Step(5);
    // One application for each of the 30 frames played, none for the five after the end.
    EXPECT_EQ(lamp->applied, 30);
}

TEST_F(ClipTest, AClipStartedLateInAFrameIsPosedInThatFrame) {
    auto player = Make(R"(<ClipPlayer><clip name="On"><track glow="0: 3; 1: 9"/></clip></ClipPlayer>)");
    // Without a pose in this same frame, the lamp would be drawn once with its old glow. The key
    // at 0 is expected, as no time has passed for the clip.
    lamp->whenLate = [player] { player->Play(); };
    Step();
    EXPECT_EQ(lamp->glow, 3);
}

TEST_F(ClipTest, CanBeScrubbedReversedAndPosedWhileInactive) {
    auto player =
        Make(R"(<ClipPlayer autoPlay="true"><clip name="On"><track glow="0: 0; 1: 10"/></clip></ClipPlayer>)");
    auto state = player->State("On");
    state->SetSpeed(0);
    state->SetNormalizedTime(1);
    Step(3);
    // At speed 0 a clip stays in play even at its last key. At -2 the one second runs back in 30
    // frames and ends at the first key.
    EXPECT_TRUE(player->IsPlaying());
    EXPECT_EQ(lamp->glow, 10);
    state->SetSpeed(-2);
    Step(30);
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_EQ(lamp->glow, 0);

    player->Play();
    lamp->GetNode()->SetActive(false);
    EXPECT_FALSE(state->IsPlaying());
    player->Play();
    // Play starts nothing on an inactive node, yet Sample still poses it at the time set: 0.5 s of
    // 0 to 10 is 5.
    state->SetTime(0.5f);
    player->Sample();
    EXPECT_EQ(lamp->glow, 5);
    EXPECT_FALSE(player->IsPlaying()) << "a flow that waits for it would never go on";
}

TEST_F(ClipTest, LayersPlayTogetherAndClipsComeAndGo) {
    AddResource("clips/Bright.xml", R"(<Clip wrap="hold"><track glow="9"/></Clip>)");
    auto player = Make(
        R"(<ClipPlayer><clip name="A" length="1"><track glow="1"/></clip><clip name="B" length="1"/></ClipPlayer>)");
    player->AddClip(Resources::Require<Clip>("clips/bright"), "Under")->SetLayer(-1);
    // A takes the place of B, which shares its layer. Under is started last and still loses to A,
    // so the layer decides and not the order of the calls; it shows once A is removed.
    for (const char* name : {"B", "A", "Under"}) player->Play(name);
    Step();
    EXPECT_FALSE(player->IsPlaying("B"));
    EXPECT_EQ(lamp->glow, 1);
    player->RemoveClip("A");
    Step();
    EXPECT_EQ(lamp->glow, 9);
    EXPECT_FALSE(player->Play("A"));
    EXPECT_EQ(TakeLog("no clip \"A\""), 1);
}

TEST_F(ClipTest, EachEventIsSentOncePerPass) {
    // The last event makes the clip 0.5 s long, and 1.1 s are played. A loop gets two whole passes
    // and the start of a third; pingPong turns at 0.5 and is back at 1.0, with c sent once at the
    // turn.
    const std::pair<std::string, const char*> cases[] = {
        {"once", "abc"}, {"hold", "abc"}, {"loop", "abcabca"}, {"pingPong", "abcba"}};
    for (const auto& [wrap, expected] : cases) {
        Make("<ClipPlayer autoPlay='true'><clip name='On' wrap='" + wrap +
             "'><event time='0' name='a'/><event time='0.25' name='b'/><event time='0.5' "
             "name='c'/></clip></ClipPlayer>");
        StepSeconds(1.1f);
        EXPECT_EQ(lamp->events, expected) << wrap;
    }
}

TEST_F(ClipTest, ATrackThatDoesNotFitIsReportedAndTheRestPlays) {
    Make(R"(<ClipPlayer autoPlay="true"><clip name="On"><track glow="4" shine="1" tint="0: mud"/>
          <track node="gone" scale="1"/><track node="gone" scale="1" optional="true"/></clip></ClipPlayer>)");
    Step(2);
    EXPECT_EQ(lamp->glow, 4);
    EXPECT_EQ(TakeLog("test.xml:1:"), 2);
    EXPECT_EQ(TakeLog("test.xml:2:"), 1);
}

TEST_F(ClipTest, KeysFindResourcesInTheBundleOfTheirClip) {
    const char* xml =
        R"(<Lamp name="a"><ClipPlayer autoPlay="true"><clip><track note="n"/></clip></ClipPlayer></Lamp>)";
    auto bundle = Bundle::FromMemory(Bundle::Pack({{"a.xml", xml}, {"n.txt", "bundled"}}), "story");
    lamp = bundle->Load<Template>("a")->Instantiate<Lamp>();
    Step();
    EXPECT_EQ(lamp->note->Text(), "bundled");
}

TEST_F(ClipTest, FramesThatAnimateAndToggleNodesAllocateNothing) {
    Make(R"(<ClipPlayer autoPlay="true"><clip name="On" wrap="loop">
          <track glow="0: 0; 0.2: 1" size="0: 1; 0.2: 9" rotation="0: 0; 0.2: 90"/>
          <track node="spark" active="0: true; 0.1: false"/>
        </clip></ClipPlayer>
        <Lamp name="spark" stretch="all"><Animator start="A"><clip name="A"><track tint="0: red; 1: blue"/></clip></Animator></Lamp>)");
    // The first second lets the clips bind and the buffers grow; only the second one is counted.
    StepSeconds(1);

    // The hooks are plain functions and cannot capture, so the count is not a local variable;
    // being per thread, it leaves out what other threads allocate.
    thread_local int allocations;
    __sanitizer_install_malloc_and_free_hooks([](const volatile void*, size_t) { ++allocations; },
                                              [](const volatile void*) {});
    allocations = 0;
    StepSeconds(1);
    EXPECT_EQ(allocations, 0);
}

TEST_F(ClipTest, TriggersWithoutRulesTakeEffectInTheirOrder) {
    auto animator = Make<Animator>(R"(<Animator><clip name="In"><track glow="0: 0; 1: 1"/></clip>
          <clip name="Init"><track word="ready"/></clip></Animator>)");
    for (const char* trigger : {"Init", "In", "Unknown"}) animator->SetTrigger(trigger);
    StepSeconds(2);
    EXPECT_EQ(animator->StateName(), "In");
    EXPECT_EQ(lamp->word, "ready");
    EXPECT_EQ(lamp->glow, 1);
    // A trigger for the state that is already current starts its clip again, so glow falls back
    // from 1 to near 0.
    animator->SetTrigger("In");
    Step();
    EXPECT_LT(lamp->glow, 0.1f);
}

TEST_F(ClipTest, TheAnimatorFollowsItsTable) {
    auto animator = Make<Animator>(R"(<Animator start="Hidden"><clip name="Appear" length="0.5"/>
          <rule from="Hidden" to="Appear" when="Show"/><rule from="Appear" to="Idle"/><rule to="Hidden" when="!Show"/>
          <rule from="Idle" to="Gold" when="Go Rank=2"/></Animator>)");
    animator->SetBool("Show", true);
    // Set long before it can be used: the trigger is kept through Appear and Idle until Rank is 2
    // as well. The rule without a condition waits for the 0.5 s of Appear to end, and the one
    // without "from" holds in any state.
    animator->SetTrigger("Go");
    StepSeconds(0.4f);
    EXPECT_EQ(animator->StateName(), "Appear");
    StepSeconds(0.2f);
    EXPECT_EQ(animator->StateName(), "Idle");
    animator->SetInteger("Rank", 2);
    Step();
    EXPECT_EQ(animator->StateName(), "Gold");
    animator->SetBool("Show", false);
    Step();
    EXPECT_EQ(animator->StateName(), "Hidden");
}

TEST(CurveTest, PassesItsKeysAndHoldsItsEnds) {
    Curve curve;
    ASSERT_TRUE(ParseField("0: 0; 2: 4", curve));
    EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 1);
    EXPECT_EQ(curve.Evaluate(-1), 0);
    EXPECT_EQ(curve.Evaluate(9), 4);
    // The second number of a key is its slope. Slopes of 0 and 2 make the curve t squared, hence
    // 0.25 at 0.5; keys without slopes are joined by straight lines and do not swing past a peak.
    ASSERT_TRUE(ParseField("0: 0 0; 1: 1 2", curve));
    EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 0.25f);
    ASSERT_TRUE(ParseField("0: 0; 0.2: 1; 1: 0", curve));
    EXPECT_LT(curve.Evaluate(0.25f), 1);
    ASSERT_TRUE(ParseField("backOut", curve));
    EXPECT_GT(curve.Evaluate(0.6f), 1);
    EXPECT_FALSE(ParseField("1: 0; 0: 1", curve));
}

TEST(EaseTest, NoneButTheStepJumps) {
    for (Ease ease : EnumValues<Ease>()) {
        // Neighbouring samples lie 0.005 apart, so 0.1 allows a slope of 20, steep for an ease but
        // far below a jump.
        for (int i = 0; i < 200 && ease != Ease::Step; ++i) {
            ASSERT_NEAR(Eased(ease, i / 200.0f), Eased(ease, (i + 1) / 200.0f), 0.1f) << EnumName(ease) << " at " << i;
        }
    }
}

}
