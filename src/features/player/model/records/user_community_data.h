#pragma once

#include "content/domain/entity/community_entities.h"
#include "content/domain/entity/user_entities.h"
#include "content/domain/type/community_types.h"
#include "features/player/model/records/user_ranking_data.h"
#include "runtime/list.h"
#include "runtime/time/date_time.h"

namespace Program::Model::Service::Content {

/// A user's club: which one, with which grade and chat token, and the activity points earned in the running season.
class UserCommunityData : public UserData {
public:
    using MemberGrade = Domain::Type::CommunityMemberGrade;
    using PointType = Domain::Type::CommunityPointType;

    UserCommunityData() : points(MakeRef<List<int32_t>>(List<int32_t>{0, 0, 0, 0})) {}

    int64_t Id() const { return id; }
    int64_t Badge() const { return badge; }
    const std::string& Name() const { return name; }
    const std::string& ChatAccessToken() const { return chatAccessToken; }
    MemberGrade Grade() const { return grade; }
    /// When the user joined; spelled as the pages know it.
    DateTime JointAt() const { return joinAt; }
    DateTime RestrictJoinEndAt() const { return restrictJoinEndAt; }
    int32_t ActKingCount() const { return actkingCount; }
    int32_t HasLikeCount() const { return hasLikeCount; }
    DateTime EndAt() const { return endAt; }
    int32_t ActPoint() const { return (*points)[0]; }
    int32_t GamingPoint() const { return (*points)[1]; }
    int32_t SharingPoint() const { return (*points)[2]; }
    int32_t SocietyPoint() const { return (*points)[3]; }

    /// In a club, and past the application.
    bool IsJoined() const { return id != -1 && grade != MemberGrade::None && grade != MemberGrade::Pending; }
    bool IsOperator() const { return grade == MemberGrade::ViceMaster || grade == MemberGrade::Master; }

    void Set(MemberGrade newGrade, const std::string& accessToken);
    void Set(const Domain::Entity::CommunityMemberEntity& member);
    void Set(const Domain::Entity::CommunityMemberStatistics& statistics);
    void Set(const Domain::Entity::UserManifestEntity& manifest);
    void Set(const Domain::Entity::UserDetailEntity& detail);
    /// Copies every field; the copy shares the points list.
    void Set(const UserCommunityData& data);
    void SetGrade(MemberGrade value) { grade = value; }
    void SetActPoint(Domain::Type::CommunityTendencyType type, int32_t value);
    /// A kind's points also count towards the total.
    void AddActPoint(PointType type, int32_t value);
    /// 0 for a kind outside the list.
    int32_t GetActPoint(PointType type) const;

private:
    int64_t id = -1;
    int64_t badge = -1;
    std::string name;
    std::string chatAccessToken;
    MemberGrade grade = MemberGrade::None;
    DateTime joinAt = DateTime::MinValue;
    DateTime restrictJoinEndAt = DateTime::MinValue;
    int32_t actkingCount = 0;
    int32_t hasLikeCount = 0;
    Ref<List<int32_t>> points;
    DateTime endAt = DateTime::MinValue;
};

}
