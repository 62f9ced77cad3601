#include <gtest/gtest.h>

#include "features/lobby/screens/popups/achieve_mission_pop.h"
#include "features/lobby/screens/popups/messenger_pop.h"

namespace {

using Program::Model::Domain::Type::AchieveType;
using Program::Presents::PopupController::AchieveMissionPopView;
using Program::Presents::PopupController::MessengerPopView;

TEST(MessengerStatusBarTest, BatteryTextRoundsAndReadsUnknownAsFull) {
    EXPECT_EQ(MessengerPopView::BatteryText(-1), "100%");
    EXPECT_EQ(MessengerPopView::BatteryText(0), "0%");
    EXPECT_EQ(MessengerPopView::BatteryText(0.424f), "42%");
    EXPECT_EQ(MessengerPopView::BatteryText(0.425f), "43%");
    EXPECT_EQ(MessengerPopView::BatteryText(1), "100%");
}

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
        EXPECT_EQ(AchieveMissionPopView::GetIconIndex(type), icon) << static_cast<int>(type);
    }
}

}
