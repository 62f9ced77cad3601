/*
 * Fills one user's club standing from several server records, each of which brings only part of
 * it, so the Set calls build on one another. The points sit in a list of four that is written in
 * place: the total at index 0, then gaming, sharing and society. The dirty mark goes up when a
 * record comes without its manifest or user, and the next complete one takes it down.
 */
#include "features/player/model/records/user_community_data.h"

#include "core/analytics/client_error_log_handler.h"
#include "features/player/model/obtaining_item.h"
#include "foundation/time/time_extension.h"
#include "runtime/log.h"

namespace Program::Model::Service::Content {

using Domain::Type::AnalystClientErrorCode;
using Extension::TimeExtension::MsToDateTime;

namespace {
constexpr const char* NoManifest = "[UserCommunityData : Set] Manifest is null";
}

// An empty token replaces the held one here, unlike in the Set for a member.
void UserCommunityData::Set(MemberGrade newGrade, const std::string& accessToken) {
    grade = newGrade;
    chatAccessToken = accessToken;
}

void UserCommunityData::Set(const Domain::Entity::CommunityMemberEntity& member) {
    if (member.joinAt) joinAt = MsToDateTime(*member.joinAt);
    if (member.restrictJoinEndAt) restrictJoinEndAt = MsToDateTime(*member.restrictJoinEndAt);
    // Member lists carry nobody's token, the player's own included: an empty one keeps what the player has.
    if (!member.chatAccessToken.empty()) chatAccessToken = member.chatAccessToken;
    isDirty = false;
}

void UserCommunityData::Set(const Domain::Entity::CommunityMemberStatistics& statistics) {
    if (!statistics.manifest) {
        Log::Warning(NoManifest);
        isDirty = true;
        return;
    }
    *points = {statistics.actPoint, statistics.gamingPoint, statistics.sharingPoint, statistics.societyPoint};
    endAt = MsToDateTime(statistics.endAt);
    isDirty = false;
}

// A missing club id becomes -1 and a missing grade None, either of which makes IsJoined false.
// Name and badge change only when the club's own record comes along.
void UserCommunityData::Set(const Domain::Entity::UserManifestEntity& manifest) {
    id = manifest.communityId.value_or(-1);
    grade = manifest.communityGrade.value_or(MemberGrade::None);
    if (manifest.community) {
        name = manifest.community->name;
        badge = manifest.community->badge;
    }
}

// Writes the three kinds only: the total at index 0 and endAt keep what the statistics last
// brought.
void UserCommunityData::Set(const Domain::Entity::UserDetailEntity& detail) {
    if (!detail.user) {
        Log::Warning(NoManifest);
        isDirty = true;
        return;
    }
    actkingCount = detail.actKing;
    hasLikeCount = detail.likeCount;
    (*points)[1] = detail.gamingPoint;
    (*points)[2] = detail.sharingPoint;
    (*points)[3] = detail.societyPoint;
    isDirty = false;
}

// isDirty stays the target's own. With the list shared, points added through one record show in
// the other.
void UserCommunityData::Set(const UserCommunityData& data) {
    id = data.id;
    badge = data.badge;
    name = data.name;
    chatAccessToken = data.chatAccessToken;
    grade = data.grade;
    joinAt = data.joinAt;
    restrictJoinEndAt = data.restrictJoinEndAt;
    actkingCount = data.actkingCount;
    hasLikeCount = data.hasLikeCount;
    points = data.points;
    endAt = data.endAt;
}

void UserCommunityData::SetActPoint(Domain::Type::CommunityTendencyType type, int32_t value) {
    const int index = static_cast<int>(type);
    // The type's number is used directly as the list index, so one outside the list is logged and
    // dropped before the write.
    if (index < 0 || index >= points->Count()) {
        return Implement::ClientErrorLogHandler::OnErrorLog(AnalystClientErrorCode::UserCommunityData_SetActPoint_Index,
                                                            index);
    }
    (*points)[index] = value;
}

void UserCommunityData::AddActPoint(PointType type, int32_t value) {
    // AddCount holds each sum within 32 bits. Adding 5 to a kind at 4 under a total of 10 leaves 9
    // and 15.
    const auto add = [this, value](int index) { (*points)[index] = ObtainingItem::AddCount((*points)[index], value); };
    switch (type) {
        case PointType::Act: add(0); break;
        case PointType::Gaming:
        case PointType::Sharing:
        case PointType::Society:
            add(0);
            add(static_cast<int>(type));
            break;
        default: break;
    }
}

int32_t UserCommunityData::GetActPoint(PointType type) const {
    const int index = static_cast<int>(type);
    return index >= 0 && index < points->Count() ? (*points)[index] : 0;
}

}
