/*
 * Checks when a lane of the judge line is lit and which hit effect it plays. Open loads a line
 * with a single channel, lane 0; the tests then send presses and hits and read back IsLit, the
 * clips that play and the glow's alpha. Song time enters through OnUpdate alone, so a test moves
 * the clock by calling it with a later second.
 */
#include "features/ingame/screens/effects/game_judge_line.h"

#include <gtest/gtest.h>

#include "tests/support/engine_test.h"

namespace Program::View::Content::InGame {
namespace {

using FeverStatus = ::Program::InGame::FeverStatus;
using FamilyType = Model::Domain::Type::FamilyType;

/// The judge line of one lane, with its effects from the play screen's template.
class GameJudgeLineTest : public EngineTest {
protected:
    // Only one trackChannel is declared, so lane 0 is the one valid lane and any other index has
    // to be ignored. The flag turns the hit effects on or off.
    void Open(bool vfx) {
        line = Load<GameJudgeLine>(R"(<Node size="880 1700"><GameJudgeLine>
              <trackChannel canvasGroup="c0/press" press="c0/press" objJudgeFxs="c0/fx/*" objSuperFeverFx="c0/superHit"
                            objSuperFeverFxAlpha="c0/superHit" objJudgeLongFx="c0/longGlow"
                            objSuperFeverLongFx="c0/superLong" objSuperFeverLongFxAlpha="c0/superLong"/>
            </GameJudgeLine><Use template="prefab/Ingame/JudgeChannel" name="c0"/></Node>)");
        line->Open(vfx);
    }
    Handle<Node> Find(const char* path) const { return line->GetNode()->Find(path); }
    bool Playing(const char* path) const { return Find(path)->GetComponent<ClipPlayer>()->IsPlaying(); }
    Handle<GameJudgeLine> line;
};

TEST_F(GameJudgeLineTest, EvenTheShortestTapLightsItsLaneForATenthOfASongSecond) {
    Open(true);
    // Sets the song time at which the tap begins. With 0.1 s of light from 1.0, the lane is still
    // lit at 1.05 and dark at 1.11, although it was released at once.
    line->OnUpdate(1.0f);
    line->PressDown(0);
    line->PressUp(0);
    EXPECT_TRUE(line->IsLit(0));
    line->OnUpdate(1.05f);
    EXPECT_TRUE(line->IsLit(0));
    line->OnUpdate(1.11f);
    EXPECT_FALSE(line->IsLit(0));
    // A hold stays lit until it is let go.
    line->PressDown(0);
    line->OnUpdate(2);
    EXPECT_TRUE(line->IsLit(0));
    line->PressUp(0);
    // This hold has lasted from 1.11 to 2, well over the tenth of a second, so the release darkens
    // the lane at once, without another OnUpdate.
    EXPECT_FALSE(line->IsLit(0));
    line->PressDown(7); // no such lane
}

TEST_F(GameJudgeLineTest, HitsShowOnlyInFeverInTheFamilysColourOrTheSuperFeverOne) {
    Open(true);
    line->PlayBreakEffect(0, FamilyType::Convert, FeverStatus::Normal);
    EXPECT_FALSE(Playing("c0/fx/convert"));
    line->PlayBreakEffect(0, FamilyType::Convert, FeverStatus::Fever);
    EXPECT_TRUE(Playing("c0/fx/convert"));
    EXPECT_FALSE(Playing("c0/fx/health"));
    line->PlayBreakEffect(0, FamilyType::Health, FeverStatus::SuperFever);
    // A new hit replaces the one before it in the lane: the convert clip stops as the shared super
    // fever clip starts.
    EXPECT_FALSE(Playing("c0/fx/convert"));
    EXPECT_TRUE(Playing("c0/superHit"));
    // A lane whose cell has no family of colour shows no hit of its own in fever, and nothing breaks.
    line->PlayBreakEffect(0, FamilyType::Normal, FeverStatus::Fever);
    line->PlayBreakEffect(0, FamilyType::Rainbow, FeverStatus::Fever);
    // The super fever clip was left playing above, so a hit without a colour must still stop the
    // old one.
    EXPECT_FALSE(Playing("c0/superHit"));
    for (const char* family : {"c0/fx/health", "c0/fx/score", "c0/fx/convert", "c0/fx/lucky"}) {
        EXPECT_FALSE(Playing(family)) << family;
    }
}

TEST_F(GameJudgeLineTest, WithEffectsOffTheLaneStillLightsButShowsNoHit) {
    Open(false);
    line->PlayBreakEffect(0, FamilyType::Score, FeverStatus::Fever);
    line->PlayLongPressEffect(0, FeverStatus::Fever);
    EXPECT_FALSE(Playing("c0/fx/score"));
    // The long press glow is judged by its alpha, which stays at 0 while effects are off.
    EXPECT_EQ(Find("c0/longGlow")->GetComponent<CanvasGroup>()->Alpha(), 0);
    line->PressDown(0);
    EXPECT_TRUE(line->IsLit(0));
}

}
}
