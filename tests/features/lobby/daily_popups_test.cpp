/*
 * Checks the pure display rules behind three lobby popups: battery text, mission completion and
 * icons, and the invite gauge. Each is a static function called with plain values, so no scene is
 * built and the tests share no state. Most of the cases sit on edges: unknown or zero input, and
 * counts at, between and beyond the steps.
 */
#include <gtest/gtest.h>

#include "features/lobby/screens/popups/achieve_mission_pop.h"
#include "features/lobby/screens/popups/invite_pop.h"
#include "features/lobby/screens/popups/messenger_pop.h"

namespace {

using Program::Model::Domain::Type::AchieveType;
using Program::Presents::PopupController::AchieveMissionPopView;
using Program::Presents::PopupController::InvitePopInstance;
using Program::Presents::PopupController::MessengerPopView;

// A negative level stands for unknown and reads as full. 0.424 rounds down to 42 and 0.425 rounds
// up to 43.
TEST(MessengerStatusBarTest, BatteryTextRoundsAndReadsUnknownAsFull) {
    EXPECT_EQ(MessengerPopView::BatteryText(-1), "100%");
    EXPECT_EQ(MessengerPopView::BatteryText(0), "0%");
    EXPECT_EQ(MessengerPopView::BatteryText(0.424f), "42%");
    EXPECT_EQ(MessengerPopView::BatteryText(0.425f), "43%");
    EXPECT_EQ(MessengerPopView::BatteryText(1), "100%");
}

// Reaching the target is not enough: 0 of 0 are equal, yet a mission without a target must not
// read as done.
TEST(MissionPopTest, AMissionIsCompleteOnlyAtANonZeroTarget) {
    EXPECT_TRUE(AchieveMissionPopView::IsComplete(5, 5));
    EXPECT_FALSE(AchieveMissionPopView::IsComplete(4, 5));
    EXPECT_FALSE(AchieveMissionPopView::IsComplete(0, 0));
}

TEST(MissionPopTest, EveryKindHasItsIcon) {
    using Icon = AchieveMissionPopView::IconType;
    const std::pair<AchieveType, Icon> table[] = {
        {AchieveType::StageModeTry, Icon::Story},          {AchieveType::CollectTrophy, Icon::Story},
        {AchieveType::StageClearParcelBoxOpen, Icon::Cell}, {AchieveType::CollectCell, Icon::Cell},
        {AchieveType::CommunityJoin, Icon::Community},     {AchieveType::RankModeXGrade, Icon::Rank},
        {AchieveType::EquipXClothesStyle, Icon::Clothes},  {AchieveType::XChapterHardClear, Icon::Difficulty},
        {AchieveType::RadadudirModeTry, Icon::Difficulty},
    };
    for (const auto& [type, icon] : table) {
        // A scoped enum has no stream output of its own, so the cast is what lets a failure name
        // its row.
        EXPECT_EQ(AchieveMissionPopView::GetIconIndex(type), icon) << static_cast<int>(type);
    }
}

TEST(InvitePopTest, TheGaugeFillsByStepsAndBetweenThem) {
    const List<int32_t> steps = {1, 3, 5, 10};
    // One of three steps gives 0.045 below, so the first mark is at 0.135. A count of 2 is halfway
    // from step 1 to step 3, and 0.2575 is halfway from 0.135 to the second mark, 0.38. The last
    // step, 10, fills the gauge, and 12 adds nothing.
    const std::pair<int32_t, float> table[] = {
        {0, 0.0f}, {2, 0.2575f}, {5, 0.63f}, {10, 1.0f}, {12, 1.0f},
    };
    for (const auto& [count, fill] : table) EXPECT_NEAR(InvitePopInstance::GaugeFill(count, steps), fill, 1e-5) << count;
    // Below the first step the first mark is shared out.
    EXPECT_NEAR(InvitePopInstance::GaugeFill(1, {3, 6}), 0.045f, 1e-5);
    EXPECT_EQ(InvitePopInstance::GaugeFill(0, {}), 0.0f);
}

TEST(InvitePopTest, AFifthRowBeyondTheMarksIndexesNothing) {
    // The fourth step is reached with a fifth beyond it: the gauge stands at the last mark.
    EXPECT_NEAR(InvitePopInstance::GaugeFill(12, {1, 3, 5, 10, 20}), 0.88f, 1e-5);
    // Past a fifth step that is not the last there is no mark at all.
    EXPECT_EQ(InvitePopInstance::GaugeFill(25, {1, 3, 5, 10, 20, 30}), 0.0f);
}

}
