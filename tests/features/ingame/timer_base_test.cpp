/*
 * Checks when a countdown ends and how often it calls back, for the plain timer and for one that
 * also controls a target object. The tests step engine time and count the calls in done. Start,
 * pause and resume return whether they took effect, so a repeated call gives false and changes
 * nothing.
 */
#include "features/ingame/screens/units/timer_base.h"

#include <gtest/gtest.h>

#include "tests/support/engine_test.h"

namespace Program::View::Content::InGame::Unit {
namespace {

class TimerBaseTest : public EngineTest {
protected:
    template <class T>
    Handle<T> Make(const char* xml) {
        const Handle<T> timer = Load<T>(xml);
        timer->SetOnCallbackDone([count = &done] { ++*count; });
        return timer;
    }
    int done = 0;
};

TEST_F(TimerBaseTest, APauseAddsItsLengthAndAPausedTimerNeverEnds) {
    const auto timer = Make<TimerBase>(R"(<Node><TimerBase limitSec="1"/></Node>)");
    // The limit counts running time only: 0.5 s before the pause and 0.4 s after it make 0.9 s,
    // still short of 1. The last 0.2 s brings it to 1.1 s, and the callback runs once.
    ASSERT_TRUE(timer->DoStart());
    StepSeconds(0.5f);
    EXPECT_TRUE(timer->DoPause());
    EXPECT_FALSE(timer->DoPause());
    StepSeconds(2);
    EXPECT_EQ(done, 0);
    EXPECT_TRUE(timer->DoResume());
    EXPECT_FALSE(timer->DoResume());
    StepSeconds(0.4f);
    EXPECT_EQ(done, 0);
    StepSeconds(0.2f); // 2.5 s after the pause began, and a little
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(timer->IsRunning());
    EXPECT_FALSE(timer->DoPause()); // nothing to pause
}

TEST_F(TimerBaseTest, ATimerThatCannotRunEndsAtOnceWithItsCallback) {
    const auto timer = Make<TimerBase>(R"(<Node active="false"><TimerBase/></Node>)");
    // A failed start still runs the callback, so whoever waits for the timer's end is not left
    // waiting.
    EXPECT_FALSE(timer->DoStart());
    EXPECT_EQ(done, 1);

    const auto inactive = Make<TimerInactive>(R"(<Node><TimerInactive targetObject="target"/>
                                                   <Node name="target" active="false"/></Node>)");
    EXPECT_FALSE(inactive->DoStart());
    EXPECT_EQ(done, 2);
    EXPECT_FALSE(inactive->TargetObject()->IsActiveSelf());
    // The target must be active before the start; with it switched on, the same timer now runs.
    inactive->SetActiveTarget(true);
    EXPECT_TRUE(inactive->DoStart());
    inactive->DoStop(); // stopped: the target goes off without the callback
    EXPECT_FALSE(inactive->TargetObject()->IsActiveSelf());
    EXPECT_EQ(done, 2);
}

}
}
