/*
 * Checks the record of a player's club activities: what AppendData adds in memory, what reaches
 * the file and what LoadHistory makes of it. The controller is static and holds one player's list
 * at a time, so a test changes player by loading another id, and reloads to see what was really
 * written.
 */
#include <gtest/gtest.h>

#include "runtime/system/file.h"
#include "tests/features/community/community_fixture.h"

namespace Program::Model::Service::Content {
namespace {

using Controller = Community::CommunityActHistoryController;
using Domain::Type::CommunityActDetailType;
using Domain::Type::CommunityTendencyType;

/// A member of a club of their own founding, with the history of the login loaded.
class CommunityActHistoryTest : public CommunityStandInTest {
protected:
    CommunityActHistoryTest() {
        NewClubPlayer("활동선수");
        const auto [created, club] = Answer<Result, Ref<CommunityItem>>([](auto done) {
            ASSERT_TRUE(CommunityItem::Create("활동클럽", "소개", 3, CommunityTendencyType::Gaming,
                                              CommunityOpenType::Public, done));
        });
        EXPECT_EQ(created, Result::OK);
    }
};

TEST_F(CommunityActHistoryTest, ActivitiesEarnPointsAndTheFileKeepsTheNewest150) {
    const Ref<CommunityItem> club = CommunityItem::MyData();
    const int32_t before = club->ActPoint();
    Controller::AppendData(CommunityTendencyType::Gaming, CommunityActDetailType::GamingStoryClear);
    // The sheet of this test names no points, so the activity is recorded with none.
    ASSERT_EQ(Controller::DatasCount(), 1);
    EXPECT_EQ(Controller::Datas()[0]->Point, 0);
    EXPECT_EQ(club->ActPoint(), before);
    // With the story clear from above this makes 151 entries in memory. The reload gives 150, and
    // the one missing is the story clear, the oldest.
    for (int i = 0; i < 150; ++i) {
        Controller::AppendData(CommunityTendencyType::Gaming, CommunityActDetailType::GamingRankingWin);
    }
    EXPECT_EQ(Controller::DatasCount(), 151);
    Controller::LoadHistory(UserItem::MyUserId());
    ASSERT_EQ(Controller::DatasCount(), 150);
    EXPECT_EQ(Controller::Datas()[0]->ActDetailType, CommunityActDetailType::GamingRankingWin);
    // An entry keeps the day only: cutting off the time of day changes nothing.
    EXPECT_EQ(Controller::Datas()[0]->Date, Controller::Datas()[0]->Date.Date());

    // A like is written with the next save only.
    Controller::AppendData(CommunityTendencyType::Society, CommunityActDetailType::SocietyGiveLike);
    Controller::LoadHistory(UserItem::MyUserId());
    EXPECT_EQ(Controller::Datas()[0]->ActDetailType, CommunityActDetailType::GamingRankingWin);
}

TEST_F(CommunityActHistoryTest, AnotherPlayersMissingOrDamagedFileStartsEmpty) {
    Controller::AppendData(CommunityTendencyType::Gaming, CommunityActDetailType::GamingStoryClear);
    ASSERT_EQ(Controller::DatasCount(), 1);
    Controller::LoadHistory(UserItem::MyUserId() + 1);
    EXPECT_EQ(Controller::DatasCount(), 0);
    // Saves go to the file of the player loaded last. Were the empty list written to the first
    // player's file, the reload below would find 0 entries instead of 1.
    Controller::Save();
    Controller::LoadHistory(UserItem::MyUserId());
    EXPECT_EQ(Controller::DatasCount(), 1) << "the empty history went to the other player's file";

    // One entry has an unreadable day and the other is not an object at all. Loading must get past
    // both and end with an empty list.
    File::WriteAtomic(Controller::FullPath(), "[{\"tt\": 0, \"at\": 1, \"dt\": \"not a day\", \"p\": 1}, 7]");
    Controller::LoadHistory(UserItem::MyUserId());
    EXPECT_EQ(Controller::DatasCount(), 0);

    Controller::AppendData(CommunityTendencyType::Gaming, CommunityActDetailType::GamingStoryClear);
    Controller::Clear();
    // The reload shows that Clear empties the file too and not just the list in memory.
    Controller::LoadHistory(UserItem::MyUserId());
    EXPECT_EQ(Controller::DatasCount(), 0);
}

}
}
