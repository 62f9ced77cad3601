#include "content/domain/code/locale_code.h"
#include "content/services/locale.h"
#include "features/community/model/community_item.h"
#include "features/player/model/user_item.h"

// What each grade may do to the club and to the members of each grade. Plain and senior members may do nothing; a
// vice master handles applicants, promotes members and senior members, demotes senior members, expels members and
// senior members and changes the description, badge and open type; the master may also hand the mastership over,
// demote a vice master, step down and change the tendency. Nobody renames a club or expels an operator.
namespace Program::Model::Service::Content {

namespace LocaleCode = Domain::Code::LocaleCode;

namespace {

constexpr int PermissionCount = 20;

/// By permission, then by grade from Member to Master.
constexpr bool Matrix[PermissionCount][4] = {
    {false, false, true, true},   // approve
    {false, false, true, true},   // reject
    {false, false, true, true},   // memberPromote
    {false, false, false, false}, // memberDemote
    {false, false, true, true},   // memberBan
    {false, false, true, true},   // HonorableMemberPromote
    {false, false, true, true},   // HonorableMemberDemote
    {false, false, true, true},   // HonorableMemberBan
    {false, false, false, true},  // ViceMasterPromote
    {false, false, false, true},  // ViceMasterDemote
    {false, false, false, false}, // ViceMasterBan
    {false, false, false, false}, // MasterPromote
    {false, false, false, true},  // MasterDemote
    {false, false, false, false}, // MasterBan
    {false, false, true, true},   // SendNotification
    {false, false, false, false}, // ChangeName
    {false, false, true, true},   // ChangeDescriptions
    {false, false, true, true},   // ChangeBadgeIcon
    {false, false, true, true},   // ChangeOpenType
    {false, false, false, true},  // ChangeTendencyType
};

using Grade = CommunityItem::Grade;
using Permission = CommunityItem::Permission;

/// The promote, demote or expel row of a target grade; every grade below a senior member's reads as a member's.
std::optional<Permission> TargetRow(Grade member, int offset) {
    int grade = static_cast<int>(member);
    if (grade < static_cast<int>(Grade::HonorableMember) || grade > static_cast<int>(Grade::Master)) {
        grade = static_cast<int>(Grade::Member);
    }
    return static_cast<Permission>(3 * grade - 1 + offset);
}

}

bool CommunityItem::IsOperator(const UserCommunityData* data) { return data && IsOperator(data->Grade()); }
bool CommunityItem::IsOperator(const Ref<UserItem>& user) { return user && IsOperator(user->Community().Grade()); }

bool CommunityItem::HasPermission(Permission permission, Grade grade) {
    const int row = static_cast<int>(permission);
    const int column = static_cast<int>(grade) - 1;
    // Grades beyond the master's, as a damaged record might carry, hold nothing.
    if (row < 0 || row >= PermissionCount || column < 0 || column > 3) return false;
    return Matrix[row][column];
}

bool CommunityItem::HasPermission(Permission permission, const Ref<UserItem>& user) {
    return user && HasPermission(permission, user->Community().Grade());
}

bool CommunityItem::HasPromotePermission(Grade operatorGrade, Grade memberGrade) {
    const auto row = TargetRow(memberGrade, 0);
    return row && HasPermission(*row, operatorGrade);
}

bool CommunityItem::HasDemotePermission(Grade operatorGrade, Grade memberGrade) {
    const auto row = TargetRow(memberGrade, 1);
    return row && HasPermission(*row, operatorGrade);
}

bool CommunityItem::HasBanPermission(Grade operatorGrade, Grade memberGrade) {
    const auto row = TargetRow(memberGrade, 2);
    return row && HasPermission(*row, operatorGrade);
}

bool CommunityItem::HasPendingMemberAsOperator() {
    const Ref<CommunityItem> mine = MyData();
    return mine && UserItem::IsOpened() && IsOperator(UserItem::GetMyData()) && mine->HasPendingMember();
}

CommunityItem::Grade CommunityItem::GetPromoteGrade(Grade current) {
    switch (current) {
        case Grade::None: return Grade::None;
        case Grade::Pending: return Grade::Pending;
        case Grade::Member: return Grade::HonorableMember;
        case Grade::HonorableMember: return Grade::ViceMaster;
        case Grade::ViceMaster:
        case Grade::Master: return Grade::Master;
    }
    return Grade::None;
}

CommunityItem::Grade CommunityItem::GetDemoteGrade(Grade current) {
    switch (current) {
        case Grade::HonorableMember: return Grade::Member;
        case Grade::ViceMaster: return Grade::HonorableMember;
        case Grade::Master: return Grade::ViceMaster;
        default: return Grade::None;
    }
}

std::string CommunityItem::MemberGradeToString(Grade grade) {
    switch (grade) {
        case Grade::Master: return Locale::Get(LocaleCode::FAMILY_MEMBER_GRADE_1, "");
        case Grade::ViceMaster: return Locale::Get(LocaleCode::FAMILY_MEMBER_GRADE_2, "");
        case Grade::HonorableMember: return Locale::Get(LocaleCode::FAMILY_MEMBER_GRADE_3, "");
        case Grade::Member: return Locale::Get(LocaleCode::FAMILY_MEMBER_GRADE_4, "");
        default: return "";
    }
}

CommunityItem::Grade CommunityItem::MyGrade() {
    const Ref<UserItem> mine = UserItem::MyDataIfOpen();
    return mine ? mine->Community().Grade() : Grade::None;
}

}
