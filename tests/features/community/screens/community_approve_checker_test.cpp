/*
 * Checks how a pending application to a club is watched until the master answers. A second
 * account, the peer, founds the club and later approves or refuses through direct server calls,
 * while the player under test applies through the client's own model. The checker has to be opened
 * after the application, because it does not start for a player who has none pending. Each test
 * then runs the app until the watch closes by itself and counts how often the callback ran.
 */
#include <gtest/gtest.h>

#include "features/community/screens/community_approve_checker.h"
#include "popup/system/system_pop.h"
#include "tests/features/community/community_fixture.h"

namespace Program::Model::Service::Content {
namespace {

using Presents::LobbyPage::CommunityApproveChecker;

// The fixture object is built anew for each test, so the checker starts closed and the counter
// belongs to one test alone.
class CommunityApproveCheckerTest : public CommunityStandInTest {
protected:
    /// The player applies to a club that asks its master, and the checker waits for the answer.
    int64_t Apply(Peer& master, const std::string& club) {
        // The last value is the openness: 0 makes a club that asks its master, and 1, sent later
        // by the edit call, makes it public.
        const Json founded = PeerCall(master, "create", Json::Array({club, 3, "소개", 0, 0}));
        EXPECT_EQ(founded["status"].As<int>(), ApiCode::SUCCESS) << founded.ToString();
        const int64_t clubId = founded["result"]["objectId"].As<int64_t>();
        EXPECT_TRUE(CommunityItem::Search(club));
        Answer<Result, Ref<List<Ref<CommunityItem>>>>([](auto done) { ASSERT_TRUE(CommunityItem::GetNextList(done)); });
        const auto [applied, item] = Answer<Result, Ref<CommunityItem>>([clubId](auto done) { CommunityItem::Join(clubId, done); });
        EXPECT_EQ(applied, Result::OK);
        // Join answers OK once the application is accepted for the master to decide; the grade
        // tells that the player is not a member yet.
        EXPECT_EQ(UserItem::GetMyData()->Community().Grade(), Grade::Pending);
        return clubId;
    }

    const Ref<CommunityApproveChecker> checker = MakeRef<CommunityApproveChecker>();
    // Callbacks copy this reference, which keeps the counter alive for as long as the checker
    // holds them.
    const Ref<Box<int>> answered = MakeRef<Box<int>>();
};

TEST_F(CommunityApproveCheckerTest, AnApprovalIsAnnouncedAlsoWhenTheClubOpenedToEveryoneMeanwhile) {
    NewClubPlayer("신청선수");
    Peer master = SignUpPeer("클럽장님");
    Apply(master, "비밀클럽");
    checker->Open([answered = answered] { ++answered->value; });
    ASSERT_TRUE(checker->IsOpened());
    // A second watch keeps the first.
    checker->Open(nullptr);

    // The approval and the change to public both reach the server before the app runs on, so the
    // checker meets them together.
    ASSERT_EQ(PeerCall(master, "approve", Json::Array({UserItem::MyUserId()}))["status"].As<int>(), ApiCode::SUCCESS);
    ASSERT_EQ(PeerCall(master, "edit", Json::Array({3, "소개", 0, 1}))["status"].As<int>(), ApiCode::SUCCESS);
    // The joining that the checker raises itself, for a club that is public now, does not end the watch before the
    // announcement.
    ASSERT_TRUE(Until([&] { return !checker->IsOpened(); }, 70));
    // Had the second Open replaced the callback with its null one, this would be 0.
    EXPECT_EQ(answered->value, 1);
    EXPECT_TRUE(CommunityItem::IsJoined());
    EXPECT_EQ(CommunityItem::MyData()->OpenType(), CommunityOpenType::Public);
}

TEST_F(CommunityApproveCheckerTest, ARefusalEndsTheWatchOnceAndAPlayerWhoWaitsForNothingIsNotWatched) {
    NewClubPlayer("거절선수");
    checker->Open([answered = answered] { ++answered->value; });
    EXPECT_FALSE(checker->IsOpened());

    Peer master = SignUpPeer("깐깐한장");
    Apply(master, "깐깐클럽");
    checker->Open([answered = answered] { ++answered->value; });
    ASSERT_TRUE(checker->IsOpened());
    ASSERT_EQ(PeerCall(master, "ban", Json::Array({UserItem::MyUserId()}))["status"].As<int>(), ApiCode::SUCCESS);
    ASSERT_TRUE(Until([&] { return !checker->IsOpened(); }, 70));
    // The condition never holds, so this just lets more time pass, in which a second announcement
    // would raise the count.
    Until([] { return false; }, 65);
    EXPECT_EQ(answered->value, 1);
    EXPECT_FALSE(CommunityItem::IsJoined());
}

}
}
