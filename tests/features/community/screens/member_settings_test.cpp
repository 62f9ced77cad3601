/*
 * Covers the rules behind the member settings popup and the rows of its list. Sorting, the buttons
 * a grade allows and the expiry of applications are static functions of the popup, called here
 * with hand-made data. The row test instead loads a real row and follows the lookup from member id
 * to the row on screen, which has to move along whenever the row is given another member.
 */
#include <gtest/gtest.h>

#include "content/domain/entity/community_entities.h"
#include "features/community/screens/lists/member_setting_list_view.h"
#include "features/community/screens/popups/community_member_setting_pop.h"
#include "features/player/model/user_item.h"
#include "engine/ui/text.h"
#include "tests/support/app_test.h"

namespace Program::Presents::PopupController::Community {
namespace {

using Model::Domain::Entity::CommunityMemberEntity;
using Model::Domain::Entity::CommunityMemberStatistics;
using Model::Domain::Entity::UserManifestEntity;
using Model::Service::Content::UserItem;
using Pop = CommunityMemberSettingPopInstance;
using Grade = Model::Domain::Type::CommunityMemberGrade;
using SortType = Pop::SortType;
using View::Content::Community::MemberSettingList::ItemView;
using View::Content::Community::MemberSettingList::ListView;

// Statistics and membership go in through two separate Set calls, one carrying the points and the
// other the joining time, which are the keys the sort test relies on.
Ref<UserItem> Member(int64_t id, int32_t points, int64_t joinedMs) {
    const Ref<UserItem> user = MakeRef<UserItem>(id);
    CommunityMemberStatistics statistics;
    statistics.manifest = MakeRef<UserManifestEntity>();
    statistics.actPoint = points;
    user->Community().Set(statistics);
    CommunityMemberEntity member;
    member.joinAt = joinedMs;
    user->Community().Set(member);
    return user;
}

List<int64_t> Ids(const List<Ref<UserItem>>& users) {
    List<int64_t> ids;
    for (const Ref<UserItem>& user : users) ids.Add(user->UserID());
    return ids;
}

// The last argument of SortMember is true for ascending. By points that gives 2 (100 points), then
// 3 and 1, level on 300 and split by joining time, 1000 before 2000. Descending is the exact
// reverse, 1, 3, 2; turning only the first key would give 3, 1, 2. By joining date, members 2 and
// 3 are level at 1000 and a later key puts 2 first.
TEST(MemberSettingsSort, DescendingTurnsEveryKeyRoundNotOnlyTheFirst) {
    // Two members level on points, told apart by the later keys.
    List<Ref<UserItem>> members{Member(1, 300, 2000), Member(2, 100, 1000), Member(3, 300, 1000)};
    Pop::SortMember(members, SortType::actPoint, true);
    EXPECT_EQ(Ids(members), (List<int64_t>{2, 3, 1}));
    Pop::SortMember(members, SortType::actPoint, false);
    EXPECT_EQ(Ids(members), (List<int64_t>{1, 3, 2}));
    Pop::SortMember(members, SortType::joinDate, true);
    EXPECT_EQ(Ids(members), (List<int64_t>{2, 3, 1}));
}

class MemberSettingsRowTest : public AppTest {};

// The outcome depends on both grades and on whether the row is the player's own. A vice master
// gets nothing on another vice master but may demote herself, which is why two cases differ in
// self alone. Banning is offered for the two lower grades and for neither kind of master.
TEST_F(MemberSettingsRowTest, TheOpenRowOffersWhatThePlayersGradeAllows) {
    Start();
    const struct {
        Grade mine, member;
        bool self, promote, demote, ban;
    } cases[] = {
        {Grade::Master, Grade::Member, false, true, false, true},
        {Grade::Master, Grade::HonorableMember, false, true, true, true},
        {Grade::Master, Grade::ViceMaster, false, true, true, false},
        {Grade::Master, Grade::Master, true, false, true, false},
        {Grade::ViceMaster, Grade::Member, false, true, false, true},
        {Grade::ViceMaster, Grade::HonorableMember, false, true, true, true},
        {Grade::ViceMaster, Grade::ViceMaster, false, false, false, false},
        {Grade::ViceMaster, Grade::Master, false, false, false, false},
        {Grade::ViceMaster, Grade::ViceMaster, true, false, true, false},
    };
    for (const auto& c : cases) {
        // A new row for each case keeps flags from carrying over. The member data must exist and
        // isSelf must be set before the refresh, which takes the two grades as arguments and fills
        // in the three permissions.
        Pop::Row row;
        row.contentsMemberData = MakeRef<Pop::Row::ContentsMemberData>();
        row.contentsMemberData->isSelf = c.self;
        Pop::RefreshContentsMemberData(row, c.mine, c.member);
        const auto& member = *row.contentsMemberData;
        const std::string which = EnumName(c.mine) + " on " + EnumName(c.member) + (c.self ? " (own)" : "");
        EXPECT_EQ(member.canPromote, c.promote) << which;
        EXPECT_EQ(member.canDemote, c.demote) << which;
        EXPECT_EQ(member.canBan, c.ban) << which;
    }
}

// The application dates from the epoch and is 400 days old at the time given. A missing setting
// read as a limit of zero days would make it expired at once.
TEST(MemberSettingsExpiry, WithoutTheSettingNoApplicationCountsAsExpired) {
    const DateTime now = DateTime::UnixEpoch + TimeSpan::FromDays(400);
    EXPECT_FALSE(Pop::IsExpiredApplication(DateTime::UnixEpoch, now));
}

// Fills in the id, by which the row is looked up, and the name it draws; everything else keeps its
// default.
Ref<Pop::Row> MemberRow(int64_t id, const std::string& name) {
    const Ref<Pop::Row> row = MakeRef<Pop::Row>();
    row->type = Pop::Row::DataType::contentsMember;
    row->contentsMemberData = MakeRef<Pop::Row::ContentsMemberData>();
    row->contentsMemberData->id = id;
    row->contentsMemberData->name = name;
    return row;
}

TEST_F(MemberSettingsRowTest, ARecycledRowIsKnownByTheMemberItDrawsNow) {
    Start();
    const Handle<ItemView> row = Load<ItemView>(R"(<Use template="community/lists/member_setting_row"/>)", PageRoot());
    row->UpdateView(MemberRow(11, "첫멤버"));
    Step();
    // The lookup is static and goes by member id, so callers reach a row on screen without holding
    // the list.
    EXPECT_EQ(ListView::ActiveItemView(11), row);
    row->UpdateView(MemberRow(22, "둘째멤버"));
    Step();
    EXPECT_EQ(ListView::ActiveItemView(22), row);
    // The old id has to be forgotten along with the update, or a refresh meant for member 11 would
    // land on the row that now draws 22.
    EXPECT_FALSE(ListView::ActiveItemView(11));
    // A change to the member drawn now redraws this row.
    row->Data()->contentsMemberData->name = "새이름";
    // The new name was written straight into the row's data, which draws nothing by itself; the
    // refresh by id is what brings it to the text.
    ListView::RefreshItemViews({22});
    EXPECT_EQ(row->GetNode()->Find("member/name")->GetComponent<Engine::Text>()->GetText(), "새이름");
    // A hidden row leaves the lookup at once, with no step needed, so ids lead only to rows that
    // are showing.
    row->GetNode()->SetActive(false);
    EXPECT_FALSE(ListView::ActiveItemView(22));
}

}
}
