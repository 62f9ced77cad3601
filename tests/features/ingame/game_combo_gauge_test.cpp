/*
 * Drives the fever gauge by hand and checks its fill and its effects. A value given to
 * UpdateFeverGauge is only a target; the next OnUpdate moves Progress towards it, and the bar's
 * width follows. Effects are switched separately through UpdateFeverMode, which takes the new
 * status first and the old one second.
 */
#include "features/ingame/screens/combo/game_combo_gauge.h"

#include <gtest/gtest.h>

#include "tests/support/engine_test.h"

namespace Program::View::Content::InGame {
namespace {

using FeverStatus = ::Program::InGame::FeverStatus;

class GameComboGaugeTest : public EngineTest {
protected:
    // The base class sets itself up before the gauge is loaded, and the gauge is opened here, so
    // each test starts from an opened gauge.
    void SetUp() override {
        EngineTest::SetUp();
        gauge = Load<GameComboGauge>(R"(<Node size="1000 40"><Use template="prefab/Ingame/FeverGauge"/></Node>)");
        gauge->Open(true);
    }
    float FillWidth() const { return Find("barTracker")->GetTransform()->Width(); }
    Handle<Node> Find(const char* name) const { return gauge->GetNode()->FindDescendant(name); }
    Handle<GameComboGauge> gauge;
};

TEST_F(GameComboGaugeTest, TheFillGlidesUpToItsTargetAndTakesAFallAtOnce) {
    Step();
    gauge->UpdateFeverGauge(0.5f, FeverStatus::Normal);
    gauge->OnUpdate(0);
    // A single update after the target is set lands strictly between the old fill and the target:
    // above 0, below 0.5.
    EXPECT_GT(gauge->Progress(), 0);
    EXPECT_LT(gauge->Progress(), 0.5f);
    // Each frame closes a share of what is left: it comes close, and the next fall is taken exactly.
    for (int frame = 0; frame < 40; ++frame) {
        gauge->UpdateFeverGauge(0.5f, FeverStatus::Normal);
        Step();
        gauge->OnUpdate(0);
    }
    EXPECT_NEAR(gauge->Progress(), 0.5f, 0.002f);
    Step();
    // The bar's width is its progress as a share of its parent's width, so about half the parent
    // here, within one unit.
    EXPECT_NEAR(FillWidth(), gauge->Progress() * Find("barTracker")->Parent()->GetTransform()->Width(), 1);
    gauge->UpdateFeverGauge(0.2f, FeverStatus::Normal);
    gauge->OnUpdate(0);
    EXPECT_FLOAT_EQ(gauge->Progress(), 0.2f);
    gauge->UpdateFeverGauge(0, FeverStatus::Normal);
    gauge->OnUpdate(0);
    EXPECT_FLOAT_EQ(gauge->Progress(), 0);
}

TEST_F(GameComboGaugeTest, TheGaugeIsHiddenUntilItsPulseAndTheFeverStartPlaysOnlyOnARise) {
    EXPECT_EQ(gauge->GetNode()->GetComponent<CanvasGroup>()->Alpha(), 0);
    gauge->PlayFeverChargeFx(FeverStatus::Normal);
    Step();
    EXPECT_EQ(gauge->GetNode()->GetComponent<CanvasGroup>()->Alpha(), 1);

    gauge->UpdateFeverMode(FeverStatus::Fever, FeverStatus::Normal);
    EXPECT_TRUE(Find("objFeverFullFx")->IsActiveSelf());
    EXPECT_TRUE(Find("objFeverGlowFx")->IsActiveSelf());
    gauge->UpdateFeverMode(FeverStatus::SuperFever, FeverStatus::Fever);
    EXPECT_FALSE(Find("objFeverFullFx")->IsActiveSelf());
    EXPECT_TRUE(Find("objSuperFeverFullFx")->IsActiveSelf());
    // Clears what the rise to super fever lit, so that anything shown after the next call would
    // come from that call.
    gauge->HideFxAll();
    gauge->UpdateFeverMode(FeverStatus::Fever, FeverStatus::SuperFever);
    EXPECT_FALSE(Find("objFeverFullFx")->IsActiveSelf()); // a fall from super fever is no fever start
    EXPECT_FALSE(Find("objSuperFeverGlowFx")->IsActiveSelf());
    gauge->UpdateFeverMode(FeverStatus::Normal, FeverStatus::Fever);
    EXPECT_FALSE(Find("objFeverGlowFx")->IsActiveSelf());
}

}
}
