#include "widgets/common/anim/animation_sequence.h"

#include "engine/scene/frame_time.h"
#include "runtime/format.h"
#include "tests/widgets/widget_test.h"

namespace Program::View::Common {
namespace {

/// An animation that only says what was done to it.
class FakeAnim : public Engine::Component {
    COMPONENT(FakeAnim, Engine::Component);

public:
    float TotalDuration() const { return length; }
    // The time is counted from a static origin shared by all instances, so a test that checks it
    // must set the origin first.
    void Play() { log += "play@" + Format("{0:0.0}", Engine::FrameTime::Now() - origin) + " "; }
    void Stop() { log += "stop "; }
    void RewindStop() { log += "rewind "; }
    void SetSpeed(float value) { speed = value; }

    float length = 1;
    float speed = 1;
    std::string log;
    static inline float origin = 0;
};

class FakeSequence : public AnimationSequence<FakeAnim> {
    COMPONENT(FakeSequence, AnimationSequence<FakeAnim>);
};

// Registering the field lets the scene text set the length of each animation.
REGISTER_COMPONENT(FakeAnim, length);
REGISTER_COMPONENT(FakeSequence);

class AnimationSequenceTest : public ::Extension::Lumo3D::UI::WidgetTest {
protected:
    AnimationSequenceTest() {
        sequence = Load<FakeSequence>(R"(
            <Node name="intro">
              <FakeSequence uiAnimations="a, b, c"/>
              <FakeAnim name="a" length="1"/> <FakeAnim name="b" length="2"/> <FakeAnim name="c" length="0.5"/>
            </Node>)");
        for (const auto& anim : sequence->UIAnimations()) anims.Add(anim);
    }

    Handle<FakeSequence> sequence;
    List<Handle<FakeAnim>> anims;
};

TEST_F(AnimationSequenceTest, PlaysEachForItsLengthAndThenCallsBack) {
    FakeAnim::origin = Engine::FrameTime::Now();
    int done = 0;
    float doneAt = 0;
    // The speed is handed to the animations but does not shorten the schedule: with lengths of 1,
    // 2 and 0.5 the starts are 0, 1 and 3, and the end is 3.5. Only the last animation is stopped.
    sequence->SetAllAnimSpeed(3);
    sequence->PlayAllAnimations([&] {
        ++done;
        doneAt = Engine::FrameTime::Now() - FakeAnim::origin;
    });
    ASSERT_TRUE(StepUntil([&] { return done > 0; }));
    EXPECT_EQ(anims[0]->log, "play@0.0 ");
    EXPECT_EQ(anims[1]->log, "play@1.0 ");
    EXPECT_EQ(anims[2]->log, "play@3.0 stop ");
    EXPECT_NEAR(doneAt, 3.5f, 0.05f);
    EXPECT_EQ(anims[1]->speed, 3);
    EXPECT_FALSE(sequence->IsPlaying());
    Step(120);
    EXPECT_EQ(done, 1);
}

TEST_F(AnimationSequenceTest, AStopEndsItQuietlyAndAPlayStartsOver) {
    int done = 0;
    sequence->PlayAllAnimations([&done] { ++done; });
    // 70 frames take it past the 1 s of a, but not to the end of b at 3 s.
    Step(70);
    EXPECT_EQ(sequence->CurrentIndex(), 1);
    sequence->StopAllAnimations();
    EXPECT_EQ(anims[1]->log.substr(anims[1]->log.size() - 5), "stop ");
    Step(300);
    EXPECT_EQ(done, 0);
    sequence->PlayAllAnimations([&done] { ++done; });
    EXPECT_EQ(sequence->CurrentIndex(), 0);
    // This rewinds every animation, even c, which had not been played, but the sequence itself
    // still counts as playing.
    sequence->RewindStopAllAnimations();
    EXPECT_TRUE(anims[2]->log.ends_with("rewind "));
    EXPECT_TRUE(sequence->IsPlaying());

    const auto empty = Load<FakeSequence>(R"(<FakeSequence name="none" uiAnimations=""/>)");
    empty->PlayAllAnimations([&done] { ++done; });
    Step(10);
    EXPECT_EQ(done, 0);
    EXPECT_FALSE(empty->IsPlaying());
}

}
}
