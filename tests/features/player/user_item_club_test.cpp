#include <gtest/gtest.h>

#include "features/season/model/radadudir_statistics.h"
#include "features/season/model/raduv_user_rank_item.h"
#include "tests/features/community/community_fixture.h"

namespace Program::Model::Service::Content {
namespace {

using State = UserItem::State;

/// Profiles of other players against the stand-in: a member of a seeded club and a player in none.
class UserItemClubTest : public CommunityStandInTest {
protected:
    // Waits until GetData calls back and gives the user it was handed; the tests treat a null one
    // as a failure.
    Ref<UserItem> Fetch(int64_t userId, State needState) {
        const auto [user] = Answer<Ref<UserItem>>([&](auto done) { UserItem::GetData(userId, needState, done); });
        return user;
    }

    // Finds the club by name, so no test depends on its id. ADD_FAILURE with -1 is used because
    // the ASSERT macros return without a value and cannot stand in a function that gives one.
    int64_t SeededClub(const Peer& peer) {
        const Json found = PeerCall(peer, "search", Json::Array({0, 20, "별빛합창단"}));
        if (found["result"].Count() != 1) {
            ADD_FAILURE() << "one seeded club, not " << found.ToString();
            return -1;
        }
        return found["result"][0]["objectId"].As<int64_t>();
    }
};

TEST_F(UserItemClubTest, OnlyAMemberEarnsClubActivityPoints) {
    NewClubPlayer("점수누보");
    UserItem::AddMyCommunityActPoint(Domain::Type::CommunityPointType::Gaming, 5);
    EXPECT_EQ(UserItem::GetMyData()->Community().ActPoint(), 0);

    Peer master = SignUpPeer("점수클럽장");
    const Json founded = PeerCall(master, "create", Json::Array({"점수클럽", 3, "소개", 0, 1}));
    ASSERT_EQ(founded["status"].As<int>(), ApiCode::SUCCESS) << founded.ToString();
    // The club must have been seen before it can be joined.
    ASSERT_TRUE(CommunityItem::Search("점수클럽"));
    const auto [found, list] =
        Answer<Result, Ref<List<Ref<CommunityItem>>>>([](auto done) { ASSERT_TRUE(CommunityItem::GetNextList(done)); });
    ASSERT_EQ(found, Result::OK);
    const auto [joined, club] = Answer<Result, Ref<CommunityItem>>(
        [id = founded["result"]["objectId"].As<int64_t>()](auto done) { ASSERT_TRUE(CommunityItem::Join(id, done)); });
    ASSERT_EQ(joined, Result::OK);
    // Read after the join, so points that joining might bring do not upset the difference of five.
    const int32_t before = UserItem::GetMyData()->Community().GamingPoint();
    UserItem::AddMyCommunityActPoint(Domain::Type::CommunityPointType::Gaming, 5);
    EXPECT_EQ(UserItem::GetMyData()->Community().GamingPoint(), before + 5);
}

TEST_F(UserItemClubTest, AClubMembersStatisticsAreFetchedAndAnyoneElsesAreNotMissing) {
    NewClubPlayer("프로필누보");
    Peer member = SignUpPeer("합창단원"), loner = SignUpPeer("혼자누보");
    ASSERT_EQ(PeerCall(member, "join", Json::Array({SeededClub(member)}))["status"].As<int>(), ApiCode::SUCCESS);

    // The club id comes with the profile's card, so the statistics wait for the detail.
    for (const Peer* peer : {&member, &loner}) ASSERT_TRUE(Fetch(peer->id, State::ReceiveUserDetail));
    // Counted after both details have arrived, so the checks below measure the statistics calls
    // alone.
    const int fetches = server.CarriedOut("Community/getMembersStatistics");
    const Ref<UserItem> theirs = Fetch(member.id, State::ReceiveCommunityStatistics);
    ASSERT_TRUE(theirs);
    EXPECT_EQ(server.CarriedOut("Community/getMembersStatistics"), fetches + 1);
    EXPECT_TRUE(theirs->HasState(State::ReceiveCommunityStatistics));
    EXPECT_FALSE(theirs->Community().IsDirty());
    EXPECT_EQ(theirs->Community().Name(), "별빛합창단");
    // Asked again, nothing is missing.
    ASSERT_TRUE(Fetch(member.id, State::ReceiveCommunityStatistics));
    EXPECT_EQ(server.CarriedOut("Community/getMembersStatistics"), fetches + 1);

    // A player in no club answers at once, with nothing sent.
    std::optional<Ref<UserItem>> alone;
    // Called directly and not through Fetch, whose waiting would hide whether the callback ran
    // before GetData returned. The optional tells "not called" from "called with null".
    UserItem::GetData(loner.id, State::ReceiveCommunityStatistics, [&alone](Ref<UserItem> user) { alone = user; });
    ASSERT_TRUE(alone.has_value());
    EXPECT_TRUE(*alone);
    // The callback brings the user without the requested state, so a caller has to test HasState
    // before it reads the statistics.
    EXPECT_FALSE((*alone)->HasState(State::ReceiveCommunityStatistics));
    EXPECT_EQ(server.CarriedOut("Community/getMembersStatistics"), fetches + 1);

    // The season boards name the club of a member only.
    EXPECT_EQ(RaduvUserRankItem(theirs).CommunityName(), "별빛합창단");
    EXPECT_EQ(RadadudirStatistics(theirs).CommunityName(), "별빛합창단");
    EXPECT_EQ(RadadudirStatistics(*alone).CommunityName(), "");
}

}
}
