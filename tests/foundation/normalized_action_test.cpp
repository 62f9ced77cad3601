/*
 * Drives a NormalizedAction with a clock that the tests move by hand, so an expected value follows
 * from the share of the state's totalTime that has gone by. Play takes a state's index and a
 * target, and later reads of CurrentValue follow the clock without a frame being stepped.
 */
#include "foundation/curves/normalized_action.h"

#include "tests/support/engine_test.h"

namespace {

using Extension::Lumo3D::NormalizedAction;

class NormalizedActionTest : public EngineTest {
protected:
    void SetUp() override {
        action = Load<NormalizedAction>(R"(
            <Node name="mover">
              <NormalizedAction value="0">
                <status totalTime="2"/>
                <status totalTime="1" interpolator="BackEaseOut"/>
                <status totalTime="0"/>
              </NormalizedAction>
            </Node>)");
        action->SetCustomTimer([this] { return now; });
    }

    Handle<NormalizedAction> action;
    float now = 100;
};

TEST_F(NormalizedActionTest, AnInterruptedMoveGoesOnFromWhereItWas) {
    action->Play(0, 10);
    now += 1;
    EXPECT_EQ(action->CurrentValue(), 5);
    // Starts from 5, the value reached half way to 10; one of two seconds towards 1 then gives 3.
    action->Play(0, 1);
    now += 1;
    EXPECT_EQ(action->CurrentValue(), 3);
    // The value is already 3, so no state is left playing.
    action->Play(0, 3);
    EXPECT_EQ(action->CurrentIndex(), -1);
}

TEST_F(NormalizedActionTest, NeverPassesItsTarget) {
    action->Play(1, 10);
    EXPECT_TRUE(action->IsPlaying());
    // At 0.6 of its second BackEaseOut is already beyond the target, which ends the move at
    // exactly 10.
    now += 0.6f;
    EXPECT_FALSE(action->IsPlaying());
    EXPECT_EQ(action->CurrentValue(), 10);
}

TEST_F(NormalizedActionTest, AnEmptyOrMissingStateArrivesAtOnce) {
    for (const int index : {2, 3}) {
        // State 2 lasts no time and state 3 is not declared.
        action->Play(index, static_cast<float>(index));
        EXPECT_EQ(action->CurrentValue(), index);
    }
}

}
