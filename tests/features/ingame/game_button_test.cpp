/*
 * Builds a four-lane GameButton from an inline scene and checks what opening, pressing and skill
 * effects do to the lane cards. The fixture's constructor makes the scene; Open then hands over
 * one portrait, family and grade a lane, and its callback adds to a shared completion count. The
 * tests read the result back through Card(lane), so each has to open the button before it looks at
 * a card. The last test stands apart and measures an AreaBox alone.
 */
#include "features/ingame/screens/lanes/game_button.h"

#include <gtest/gtest.h>

#include "content/cdn/cdn_object.h"
#include "engine/assets/resources.h"
#include "engine/render/sprite.h"
#include "foundation/tasks/coroutine_task_manager.h"
#include "tests/support/engine_test.h"

namespace Program::View::Content::InGame {
namespace {

using FamilyType = Model::Domain::Type::FamilyType;
using CellGradeType = Model::Domain::Type::CellGradeType;

/// The lane cards of the play screen as the scene has them.
class GameButtonTest : public EngineTest {
protected:
    // The task manager's node is made before the button is loaded, so it is already in the scene
    // when a test opens the button. The scene holds four children under cards and four under
    // skills, to match the lanes 0 to 3 that the tests address; changing one set means changing
    // the other and the loop in Cards().
    GameButtonTest() {
        Node::Create("Tasks")->AddComponent<Extension::Lumo3D::CoroutineTaskManager>();
        button = Load<GameButton>(R"(
            <Node size="880 220">
              <GameButton objCardParent="cards/*" objSkillActiveFxs="skills/*" animSkillActiveFxs="skills/*"
                          animSkillActiveFxsAlpha="skills/*" imgSkillActiveFxs="skills/*" cardTemplates="templates/*"
                          spritesFx="spritesFx"/>
              <AreaBox name="touchArea" stretch="all"/>
              <AreaBox name="buttonArea" stretch="all"/>
              <SpritesComponent name="spritesFx" sprites="ingame/skill_glow_0, ingame/skill_glow_1,
                                                          ingame/skill_glow_2, ingame/skill_glow_3"/>
              <Node name="templates" active="false">
                <Use template="prefab/Ingame/CellCard" name="lv0"/> <Use template="prefab/Ingame/CellCard" name="lv1"/>
                <Use template="prefab/Ingame/CellCard" name="lv2"/> <Use template="prefab/Ingame/CellCard" name="lv3"/>
                <Use template="prefab/Ingame/CellCard" name="lv4"/> <Use template="prefab/Ingame/CellCard" name="lock"/>
              </Node>
              <Node name="skills" stretch="all">
                <Use template="prefab/Ingame/SkillFx" name="s0"/> <Use template="prefab/Ingame/SkillFx" name="s1"/>
                <Use template="prefab/Ingame/SkillFx" name="s2"/> <Use template="prefab/Ingame/SkillFx" name="s3"/>
              </Node>
              <Node name="cards" stretch="all">
                <Node name="c0" size="150 150"/> <Node name="c1" size="150 150"/>
                <Node name="c2" size="150 150"/> <Node name="c3" size="150 150"/>
              </Node>
            </Node>)");
    }
    // Counts lanes whose card handle is set, so portraits in lanes 0 and 2 alone give 2.
    int Cards() const {
        int count = 0;
        for (int lane = 0; lane < 4; ++lane) count += button->Card(lane) ? 1 : 0;
        return count;
    }
    // The callback writes to a field of the fixture and the count is not reset, so a test that
    // opens twice waits for more than 0 and then for more than 1.
    void Open(std::array<CdnSpriteRef, 4> portraits, std::array<FamilyType, 4> families) {
        button->Open(true, portraits, families, grades, [this] { ++completions; });
    }
    // Wraps a sprite from the engine's resources, so the tests do not depend on a download for
    // their portraits.
    static CdnSpriteRef Portrait() {
        return MakeRef<Model::Service::Content::CdnHelper::CdnSprite>(
            Engine::Resources::Require<Engine::Sprite>("ingame/card_face"));
    }

    Handle<GameButton> button;
    // Every Open uses these grades, one a lane. The last lane is locked, yet it still gets a card
    // when it has a portrait, as the counts of 4 below show.
    std::array<CellGradeType, 4> grades{CellGradeType::Lv00, CellGradeType::Lv02, CellGradeType::Lv04,
                                        CellGradeType::Lock};
    int completions = 0;
};

TEST_F(GameButtonTest, AnEmptyLaneHasNoCardAndCountsAsLoaded) {
    Open({Portrait(), nullptr, Portrait(), nullptr},
         {FamilyType::Health, FamilyType::Normal, FamilyType::Lucky, FamilyType::Normal});
    EXPECT_TRUE(StepUntil([&] { return completions > 0; }));
    // One completion for the whole button, not one a lane: the two null portraits neither hold it
    // back nor report on their own.
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(Cards(), 2);
    EXPECT_FALSE(button->Card(1));
    // Opening again leaves one card a lane.
    Open({Portrait(), Portrait(), Portrait(), Portrait()},
         {FamilyType::Health, FamilyType::Score, FamilyType::Convert, FamilyType::Lucky});
    EXPECT_TRUE(StepUntil([&] { return completions > 1; }));
    Step();
    EXPECT_EQ(Cards(), 4);
}

TEST_F(GameButtonTest, AFamilyOfNoColourKeepsItsCardButShowsNoBadge) {
    // Lane 0 takes the raw number 7 as its family, to show that a value without a colour is
    // tolerated. Of the four lanes, just lane 3 with Score is expected to show a badge.
    Open({Portrait(), Portrait(), Portrait(), Portrait()},
         {static_cast<FamilyType>(7), FamilyType::Rainbow, FamilyType::Normal, FamilyType::Score});
    // Stops the test here if a card is missing, because the next lines dereference the handles. No
    // frame has run since Open, so the cards have to exist as soon as it returns.
    ASSERT_EQ(Cards(), 4);
    EXPECT_FALSE(button->Card(0)->ShowsFamily());
    EXPECT_FALSE(button->Card(1)->ShowsFamily());
    EXPECT_FALSE(button->Card(2)->ShowsFamily());
    EXPECT_TRUE(button->Card(3)->ShowsFamily());
    button->ShowSkillFx(0); // no clip of its own: nothing to play, and nothing breaks
    button->ShowSkillFx(3);
    Step();
}

TEST_F(GameButtonTest, APressedLaneShrinksItsCardUntilReleased) {
    Open({Portrait(), Portrait(), Portrait(), Portrait()},
         {FamilyType::Health, FamilyType::Score, FamilyType::Convert, FamilyType::Lucky});
    // Reads the scale of the node that holds the card, not of the card's own node, since that
    // parent is what a press shrinks.
    const auto scale = [&](int lane) { return button->Card(lane)->GetNode()->Parent()->GetTransform()->LocalScale(); };
    button->PressDown(1);
    button->PressDown(2);
    EXPECT_EQ(scale(1), GameButton::pressScale);
    EXPECT_EQ(scale(2), GameButton::pressScale);
    button->PressUp(1);
    EXPECT_EQ(scale(1), Vector3::One());
    EXPECT_EQ(scale(0), Vector3::One());
}

TEST_F(GameButtonTest, AnAreaIsItsRectangleInWorldUnitsWithoutRotation) {
    const Handle<AreaBox> area = Load<AreaBox>(R"(<Node at="10 20" size="100 50" scale="2"><AreaBox/></Node>)");
    const Engine::Rect rect = area->GetWorldAreaMinMax();
    // The position is read back from the transform instead of being taken as 10 and 20, so the
    // check does not depend on where the loaded node's parent lies.
    const Vector3 at = area->GetTransform()->Position();
    // The rectangle reaches half the size times the scale to either side of the position: 50 * 2 =
    // 100 to the left, 25 * 2 = 50 upwards, and so 200 across.
    EXPECT_FLOAT_EQ(rect.XMin(), -50 * 2 + at.x);
    EXPECT_FLOAT_EQ(rect.YMax(), 25 * 2 + at.y);
    EXPECT_FLOAT_EQ(rect.Size().x, 200);
}

}
}
