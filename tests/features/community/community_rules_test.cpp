/*
 * Checks the club rules that need no server: tables of cases run against static functions of
 * CommunityItem, and records filled from entities built by hand. The points live in two records,
 * the club's CommunityItem and the member's UserCommunityData; both add an activity to a total and
 * to its kind, so both are held to the same 32-bit end. The plain tests share no state. One
 * fixture lets a test count logged warnings, and the other opens the configuration that the caps
 * come from and closes it afterwards, because it is static and would outlive the test.
 */
#include <gtest/gtest.h>

#include "content/domain/asset/config_data.h"
#include "content/services/config.h"
#include "core/data/model.h"
#include "features/community/model/community_act_history.h"
#include "features/community/model/community_item.h"
#include "features/player/model/user_item.h"
#include "features/ranking/model/rank_rules.h"
#include "net/api_code.h"
#include "tests/support/engine_test.h"

namespace Program::Model::Service::Content {
namespace {

using Grade = CommunityItem::Grade;
using Permission = CommunityItem::Permission;
using Result = CommunityItem::Result;
using Domain::Type::CommunityActDetailType;
using Domain::Type::CommunityPointType;

// The first table asks what a grade may do by itself; the checks after it ask what an operator may
// do to a target, with the operator's grade as the first argument and the target's as the second.
TEST(CommunityGradesTest, ThePermissionMatrixAndTheTargetRows) {
    struct Case {
        Permission permission;
        Grade grade;
        bool allowed;
    };
    for (const Case& c :
         {Case{Permission::approve, Grade::ViceMaster, true}, Case{Permission::approve, Grade::HonorableMember, false},
          Case{Permission::approve, Grade::Pending, false}, Case{Permission::ChangeTendencyType, Grade::None, false},
          Case{Permission::ChangeTendencyType, Grade::ViceMaster, false},
          Case{Permission::ChangeTendencyType, Grade::Master, true}, Case{Permission::ChangeName, Grade::Master, false},
          Case{Permission::ChangeOpenType, Grade::ViceMaster, true},
          // A grade beyond the master's, as damaged data may carry, holds nothing.
          Case{Permission::approve, static_cast<Grade>(9), false}}) {
        // The grade is printed as a number, so the damaged value 9 still shows up readably in a
        // failure.
        EXPECT_EQ(CommunityItem::HasPermission(c.permission, c.grade), c.allowed)
            << EnumName(c.permission) << " for " << static_cast<int>(c.grade);
    }
    // A vice master cannot lift another vice master, since the next step would be master; only the
    // master's row allows that. Accepting an applicant counts as a promotion, so a vice master may
    // do it.
    EXPECT_FALSE(CommunityItem::HasPromotePermission(Grade::ViceMaster, Grade::ViceMaster));
    EXPECT_TRUE(CommunityItem::HasPromotePermission(Grade::Master, Grade::ViceMaster));
    EXPECT_TRUE(CommunityItem::HasPromotePermission(Grade::ViceMaster, Grade::Pending));
    // Master on master is allowed because that is how a master steps down: the operator and the
    // target are the same player.
    EXPECT_TRUE(CommunityItem::HasDemotePermission(Grade::Master, Grade::Master));
    for (Grade op : {Grade::ViceMaster, Grade::Master}) {
        // Below Member there is no lower grade inside the club, so a demotion is refused there
        // whoever asks. Operators are protected from expulsion even by the master, who has to
        // demote a vice master first.
        EXPECT_FALSE(CommunityItem::HasDemotePermission(op, Grade::Member));
        EXPECT_FALSE(CommunityItem::HasBanPermission(op, Grade::ViceMaster));
        EXPECT_FALSE(CommunityItem::HasBanPermission(op, Grade::Master));
    }
    EXPECT_TRUE(CommunityItem::HasBanPermission(Grade::ViceMaster, Grade::HonorableMember));
}

TEST(CommunityGradesTest, GradeSteps) {
    struct Case {
        Grade current, up, down;
    };
    // The ends stay put: None and Master promote to themselves. Pending does too, so an applicant
    // does not become a member by a grade step, while demoting either Pending or Member gives
    // None, which means out of the club.
    for (const Case& c :
         {Case{Grade::None, Grade::None, Grade::None}, Case{Grade::Pending, Grade::Pending, Grade::None},
          Case{Grade::Member, Grade::HonorableMember, Grade::None},
          Case{Grade::HonorableMember, Grade::ViceMaster, Grade::Member},
          Case{Grade::ViceMaster, Grade::Master, Grade::HonorableMember},
          Case{Grade::Master, Grade::Master, Grade::ViceMaster}}) {
        EXPECT_EQ(CommunityItem::GetPromoteGrade(c.current), c.up);
        EXPECT_EQ(CommunityItem::GetDemoteGrade(c.current), c.down);
    }
}

TEST(CommunityResultTest, ServerStatusesMapToResults) {
    struct Case {
        int32_t status;
        Result result;
    };
    // The values -699 and -723 lie just outside the known codes -700 to -722 and fall to
    // Exception, which pins both edges. Status 0 is no success either; only ApiCode::SUCCESS gives
    // OK.
    for (const Case& c : {Case{ApiCode::SUCCESS, Result::OK}, Case{-700, Result::IllegalCommunityNameLengthPolicy},
                          Case{-711, Result::PermissionDenied}, Case{-721, Result::ExceedMaxCommunityMember},
                          Case{-722, Result::Request_Ticket_Already_Taken}, Case{-699, Result::Exception},
                          Case{-723, Result::Exception}, Case{0, Result::Exception}, Case{-10001, Result::Exception}}) {
        EXPECT_EQ(CommunityItem::GetResult(c.status), c.result) << c.status;
    }
}

TEST(CommunityResetTest, TheWeeklyResetIsOneToSevenDaysAheadAtMidnight) {
    // 2027-01-06 is a Wednesday.
    const DateTime wednesday = DateTime(2027, 1, 6, 15, 30, 0);
    // Exactly midnight of the reset day, the edge where the next reset must be a full week away
    // and not now.
    const DateTime thursday = DateTime(2027, 1, 7, 0, 0, 0);
    struct Case {
        DateTime now;
        std::string day;
        DateTime reset;
    };
    // From Wednesday the 6th, Thursday is one day ahead, the 7th. At midnight on Thursday the 7th
    // the answer is the 14th, never the same moment. Day names are read without regard to case,
    // and a name that is no weekday falls to Sunday: the 10th from Wednesday, and the 17th when
    // asked on Sunday the 10th itself.
    for (const Case& c :
         {Case{wednesday, "Thursday", DateTime(2027, 1, 7)}, Case{wednesday, "", DateTime(2027, 1, 7)},
          Case{thursday, "thursday", DateTime(2027, 1, 14)}, Case{wednesday, "someday", DateTime(2027, 1, 10)},
          Case{DateTime(2027, 1, 10, 8, 0, 0), "someday", DateTime(2027, 1, 17)}}) {
        EXPECT_EQ(CommunityItem::NextResetAfter(c.now, c.day), c.reset) << c.now.ToString() << " " << c.day;
    }
}

// Builds a new entity at each call, so tests cannot disturb each other through it. The three kinds
// add up to the total, 10 + 20 + 10 = 40, as they would for a real club.
Ref<Domain::Entity::CommunityStatisticsEntity> Statistics(int64_t id) {
    const auto entity = MakeRef<Domain::Entity::CommunityStatisticsEntity>();
    entity->manifest = MakeRef<Domain::Entity::CommunityManifest>();
    entity->manifest->communityId = id;
    entity->manifest->name = "별빛";
    entity->manifest->badge = 3;
    entity->actPoint = 40;
    entity->gamingPoint = 10;
    entity->sharingPoint = 20;
    entity->societyPoint = 10;
    return entity;
}

TEST(CommunityRecordTest, ANewRecordAndItsMerges) {
    CommunityItem item(7);
    EXPECT_TRUE(item.IsDirty());
    // Rank, page and badge use -1 for not known yet, because 0 is a valid page.
    EXPECT_EQ(item.Rank(), -1);
    EXPECT_EQ(item.Page(), -1);
    EXPECT_EQ(item.BadgeId(), -1);
    EXPECT_FALSE(item.Badge());

    item.Set(Statistics(7));
    EXPECT_TRUE(item.IsReceivedDetail());
    EXPECT_EQ(item.Name(), "별빛");
    EXPECT_EQ(item.ActPoint(), 40);
    EXPECT_EQ(item.HelpCount(), 20);
    // Without the previous season's values they read 0.
    EXPECT_EQ(item.LastHelpCount(), 0);
    EXPECT_EQ(item.LastBoxLevel(), 0);
    EXPECT_EQ(item.BoxLevel(), 0);

    // An entity without a manifest cannot be tied to a club, so the whole of it is ignored: its
    // 999 points do not replace the 40.
    const auto noManifest = MakeRef<Domain::Entity::CommunityStatisticsEntity>();
    noManifest->actPoint = 999;
    item.Set(noManifest);
    EXPECT_EQ(item.ActPoint(), 40);

    // A kind raises itself and the total: 40 + 5 = 45 and 20 + 5 = 25. Act is the total itself, so
    // adding to it moves no kind, and None adds nothing anywhere.
    item.AddActPoint(CommunityPointType::Sharing, 5);
    EXPECT_EQ(item.ActPoint(), 45);
    EXPECT_EQ(item.SharingPoint(), 25);
    item.AddActPoint(CommunityPointType::Act, 5);
    EXPECT_EQ(item.ActPoint(), 50);
    EXPECT_EQ(item.SharingPoint(), 25);
    item.AddActPoint(CommunityPointType::None, 5);
    EXPECT_EQ(item.ActPoint(), 50);
}

/// Points that the server gave, which the device adds to.
class HeldPointsTest : public EngineTest {};

// Activity points hold 32 bits, on the member's record as on the club's: what an activity adds stops at the end, with a
// warning, instead of wrapping, in the total and in the kind.
TEST_F(HeldPointsTest, ActivityPointsStopAtTheEndOfWhatACountHolds) {
    constexpr int32_t Most = std::numeric_limits<int32_t>::max();
    UserCommunityData member;
    // Fills the total and the kind to one below the end, so the next point lands exactly on it.
    // Reaching the end loses nothing and therefore logs no warning.
    member.AddActPoint(CommunityPointType::Society, Most - 1);
    member.AddActPoint(CommunityPointType::Society, 1);
    EXPECT_EQ(TakeLog("OBTAINITEM:BEYOND_32_BITS:"), 0);
    // This point overflows both the total and Society, two warnings. The 7 Gaming points overflow
    // only the total, one more, and Gaming itself still takes all 7.
    member.AddActPoint(CommunityPointType::Society, 1);
    member.AddActPoint(CommunityPointType::Gaming, 7);
    EXPECT_EQ(member.GetActPoint(CommunityPointType::Act), Most);
    EXPECT_EQ(member.GetActPoint(CommunityPointType::Society), Most);
    EXPECT_EQ(member.GetActPoint(CommunityPointType::Gaming), 7);
    EXPECT_EQ(TakeLog("OBTAINITEM:BEYOND_32_BITS:"), 3);

    CommunityItem club(7);
    club.Set(Statistics(7));
    // The club starts from 40 and 20, so both sums pass the end, which gives two warnings. The
    // earlier three were already taken from the log and are not counted again.
    club.AddActPoint(CommunityPointType::Sharing, Most);
    EXPECT_EQ(club.ActPoint(), Most);
    EXPECT_EQ(club.SharingPoint(), Most);
    EXPECT_EQ(club.GamingPoint(), 10);
    EXPECT_EQ(TakeLog("OBTAINITEM:BEYOND_32_BITS:"), 2);
}

TEST(CommunityRecordTest, RanksAndTheirMovement) {
    CommunityItem item(7);
    // Page and index count from 0 with 50 rows a page, and ranks from 1: 2 * 50 + 4 + 1 = 105. The
    // first rank has nothing to be compared with, so the movement is 0.
    item.SetRank(2, 4);
    EXPECT_EQ(item.Rank(), 105);
    EXPECT_EQ(item.Page(), 2);
    EXPECT_EQ(item.RankState(), 0);
    // From 105 to 1 * 50 + 0 + 1 = 51 the club climbed, which is state 1.
    item.SetRank(1, 0);
    EXPECT_EQ(item.Rank(), 51);
    EXPECT_EQ(item.RankState(), 1);
    // A value below 1 is a share of the field and not a place, so the known rank stays.
    item.SetRank(0.5);
    EXPECT_EQ(item.Rank(), 51);
    // From 51 down to 60 is state 2, and the page follows from the rank: (60 - 1) / 50 = 1.
    item.SetRank(60.0);
    EXPECT_EQ(item.RankState(), 2);
    EXPECT_EQ(item.Page(), 1);
}

TEST(CommunityRecordTest, ApplicantsNeverCountAsMembers) {
    CommunityItem item(7);
    const auto member = MakeRef<UserItem>(1);
    member->Community().SetGrade(Grade::Member);
    const auto applicant = MakeRef<UserItem>(2);
    applicant->Community().SetGrade(Grade::Pending);
    item.AddMember(member);
    item.AddMember(applicant);
    // The same member is added twice and must still be removable with a single call.
    item.AddMember(member);
    EXPECT_EQ(item.TotalMemberCount(), 2);
    EXPECT_TRUE(item.HasPendingMember());
    // Removing the applicant leaves the total alone, just as adding did. Removing the member
    // lowers it by one, and an id that is not listed changes nothing.
    item.RemoveMember(2);
    EXPECT_EQ(item.TotalMemberCount(), 2);
    item.RemoveMember(1);
    EXPECT_EQ(item.TotalMemberCount(), 1);
    item.RemoveMember(99);
    EXPECT_EQ(item.TotalMemberCount(), 1);
    EXPECT_FALSE(item.HasPendingMember());
}

TEST(CommunityRankShareTest, BeyondTheTopListAShareBelowOneAndNoneWithoutEntrants) {
    namespace Grade = Rules::RankGrade;
    // Rank 1500 is outside the top 1000, so it becomes 1500 / 20000 = 0.075, while rank 12 is
    // inside and stays as it is. The last of 20000 would come to exactly 1, which reads as first
    // place, so it is kept below 1. With 0 entrants there is nothing to divide by, and the answer
    // is -1.
    EXPECT_DOUBLE_EQ(Grade::FinalRank(1500, 20000, 1000), 0.075);
    EXPECT_LT(Grade::FinalRank(20000, 20000, 1000), 1.0);
    EXPECT_EQ(Grade::FinalRank(1500, 0, 1000), -1);
    EXPECT_EQ(Grade::FinalRank(12, 20000, 1000), 12);
}

TEST(UserCommunityDataTest, MembershipFromTheServersShapes) {
    UserCommunityData data;
    EXPECT_FALSE(data.IsJoined());
    Domain::Entity::UserManifestEntity card;
    // The id is set for an applicant as well, so callers must ask IsJoined and not test the id.
    card.communityId = 12;
    card.communityGrade = Grade::Pending;
    data.Set(card);
    EXPECT_EQ(data.Id(), 12);
    EXPECT_FALSE(data.IsJoined()) << "an applicant is not in the club yet";
    card.communityGrade = Grade::ViceMaster;
    data.Set(card);
    EXPECT_TRUE(data.IsJoined());
    EXPECT_TRUE(data.IsOperator());

    Domain::Entity::CommunityMemberEntity member;
    member.chatAccessToken = "token";
    member.joinAt = 0;
    data.Set(member);
    EXPECT_EQ(data.ChatAccessToken(), "token");
    // A member list's row carries no token, and leaves the player's own alone.
    member.chatAccessToken.clear();
    data.Set(member);
    EXPECT_EQ(data.ChatAccessToken(), "token");
    // Leaving the club is the explicit way to clear the token; here the empty string is taken,
    // unlike in a member row.
    data.Set(Grade::None, "");
    EXPECT_EQ(data.ChatAccessToken(), "");

    data.AddActPoint(CommunityPointType::Society, 4);
    EXPECT_EQ(data.GetActPoint(CommunityPointType::Act), 4);
    EXPECT_EQ(data.GetActPoint(CommunityPointType::Society), 4);
    EXPECT_EQ(data.GetActPoint(CommunityPointType::None), 0);
    // Set hands over the same points object, so the 1 added through the copy shows in the
    // original: 4 + 1 = 5.
    UserCommunityData copy;
    copy.Set(data);
    copy.AddActPoint(CommunityPointType::Act, 1);
    EXPECT_EQ(data.GetActPoint(CommunityPointType::Act), 5) << "a copy shares the points";
}

/// The common configuration with the caps and points of these cases.
class CommunityPointsTest : public testing::Test {
protected:
    CommunityPointsTest() {
        namespace ConfigCode = Domain::Code::ConfigCode;
        List<Ref<Domain::Asset::GameConfigData>> rows;
        for (const auto& [code, value] :
             std::initializer_list<std::pair<int64_t, int32_t>>{{ConfigCode::COMMUNITY_GAMING_POINT_LIMIT, 100},
                                                                {ConfigCode::COMMUNITY_ACT_POINT_STAGE_CLEAR, 10},
                                                                {ConfigCode::COMMUNITY_SOCIETY_POINT_LIMIT, 50},
                                                                {ConfigCode::COMMUNITY_ACT_POINT_SEND_MESSAGE, 1}}) {
            const auto row = MakeRef<Domain::Asset::GameConfigData>();
            row->code = code;
            row->integerValue = value;
            rows.Add(row);
        }
        // The rows must be in the model before Config::Open, which takes its values from them.
        MVC::Model<int64_t, Domain::Asset::GameConfigData>::Open([](const auto& row) { return row->code; }, rows);
        Config::Open();
    }
    // Closes in the reverse order of opening, so that no later test finds these caps.
    ~CommunityPointsTest() override {
        Config::Close();
        MVC::ModelDisposer::CloseAll();
    }
};

TEST_F(CommunityPointsTest, AnActivityEarnsUpToTheCapOfItsKind) {
    using Controller = Community::CommunityActHistoryController;
    UserCommunityData data;
    // With 95 of 100 held, a stage clear worth 10 earns only the 5 that still fit; at 100 it earns
    // 0.
    data.AddActPoint(CommunityPointType::Gaming, 95);
    EXPECT_EQ(Controller::CalculateActPoint(CommunityActDetailType::GamingStoryClear, CommunityPointType::Gaming, data),
              5);
    data.AddActPoint(CommunityPointType::Gaming, 5);
    EXPECT_EQ(Controller::CalculateActPoint(CommunityActDetailType::GamingStoryClear, CommunityPointType::Gaming, data),
              0);
    // Each kind has its own cap, so a full Gaming count does not stop Society from earning its 1.
    EXPECT_EQ(Controller::CalculateActPoint(CommunityActDetailType::SocietyMessage, CommunityPointType::Society, data),
              1);
    EXPECT_EQ(Controller::ActDetailToPointType(CommunityActDetailType::MusicTicketHelp), CommunityPointType::Sharing);
    // A detail value that has no kind gives None, which AddActPoint then ignores.
    EXPECT_EQ(Controller::ActDetailToPointType(static_cast<CommunityActDetailType>(5)), CommunityPointType::None);
}

}
}
