#include "net/api/community_api.h"

namespace Program::Model::Service::Api::Http::Community {

constexpr std::string_view Class = "Community";

Ref<Handler> Search(int32_t offset, int32_t display, ListCallback<Ref<Entity::CommunityEntity>> callback) {
    return Send(Class, "search", {offset, display}, callback, &Command::OnResponseList<Ref<Entity::CommunityEntity>>);
}

Ref<Handler> Search(int32_t offset, int32_t display, const std::string& keyword,
                    ListCallback<Ref<Entity::CommunityEntity>> callback) {
    return Send(Class, "search", {offset, display, keyword}, callback,
                &Command::OnResponseList<Ref<Entity::CommunityEntity>>);
}

Ref<Handler> Search(int32_t offset, int32_t display, const std::string& keyword, int32_t minMember, int32_t maxMember,
                    int32_t minPoint, int32_t maxPoint, const std::optional<List<Type::CommunityOpenType>>& openTypes,
                    const std::optional<List<Type::CommunityTendencyType>>& tendencies,
                    ListCallback<Ref<Entity::CommunityEntity>> callback) {
    return Send(Class, "search",
                {offset, display, keyword, minMember, maxMember, minPoint, maxPoint, openTypes, tendencies}, callback,
                &Command::OnResponseList<Ref<Entity::CommunityEntity>>);
}

Ref<Handler> Create(const std::string& name, const std::string& desc, int32_t badgeId,
                    Type::CommunityTendencyType tendency, Type::CommunityOpenType openType,
                    ObjectCallback<Entity::CommunityEntity> callback) {
    return Send(Class, "create", {name, badgeId, desc, tendency, openType}, callback,
                &Command::OnResponseObject<Entity::CommunityEntity>);
}

Ref<Handler> Join(int64_t communityId, ValueCallback<std::string> callback) {
    return Send(Class, "join", {communityId}, callback, &Command::OnResponseString);
}

Ref<Handler> Approve(int64_t userId, Callback callback) { return Send(Class, "approve", {userId}, callback); }

Ref<Handler> Reject(int64_t userId, Callback callback) { return Send(Class, "ban", {userId}, callback); }

Ref<Handler> Leave(Callback callback) { return Send(Class, "leave", {}, callback); }

Ref<Handler> Edit(int32_t badgeId, const std::string& desc, Type::CommunityTendencyType tendency,
                  Type::CommunityOpenType openType, Callback callback) {
    return Send(Class, "edit", {badgeId, desc, tendency, openType}, callback);
}

Ref<Handler> Promote(int64_t userId, Callback callback) { return Send(Class, "promote", {userId}, callback); }

Ref<Handler> Demote(int64_t userId, ValueCallback<std::optional<int64_t>> callback) {
    return Send(Class, "demote", {userId}, callback, &Command::OnResponseValue<std::optional<int64_t>>);
}

Ref<Handler> Ban(int64_t userId, Callback callback) { return Send(Class, "ban", {userId}, callback); }

Ref<Handler> SeasonOff(int32_t seasonId, ListCallback<Json> callback) {
    return Send(Class, "seasonOff", {seasonId}, callback, &Command::OnResponseList<Json>);
}

Ref<Handler> GetPastSeasons(ListCallback<int32_t> callback) {
    return Send(Class, "getPastSeasons", {}, callback, &Command::OnResponseList<int32_t>);
}

Ref<Handler> GetGroupRanking(int32_t offset, int32_t display,
                             ListCallback<Ref<Entity::CommunityStatisticsEntity>> callback) {
    return Send(Class, "getGroupRanking", {offset, display}, callback,
                &Command::OnResponseList<Ref<Entity::CommunityStatisticsEntity>>);
}

Ref<Handler> GetGroupRank(int64_t communityId, ListCallback<int64_t> callback) {
    return Send(Class, "getGroupRank", {communityId}, callback, &Command::OnResponseList<int64_t>);
}

Ref<Handler> GetMyUser(ObjectCallback<Entity::CommunityMemberEntity> callback) {
    return Send(Class, "getMyUser", {}, callback, &Command::OnResponseObject<Entity::CommunityMemberEntity>);
}

Ref<Handler> GetMyStatistics(ObjectCallback<Entity::CommunityMemberStatistics> callback) {
    return Send(Class, "getMyStatistics", {}, callback, &Command::OnResponseObject<Entity::CommunityMemberStatistics>);
}

Ref<Handler> GetGroup(int64_t communityId, ObjectCallback<Entity::CommunityEntity> callback) {
    return Send(Class, "getGroup", {communityId}, callback, &Command::OnResponseObject<Entity::CommunityEntity>);
}

Ref<Handler> GetGroupStatistics(int64_t communityId, ObjectCallback<Entity::CommunityStatisticsEntity> callback) {
    return Send(Class, "getGroupStatistics", {communityId}, callback,
                &Command::OnResponseObject<Entity::CommunityStatisticsEntity>);
}

Ref<Handler> GetMembersUser(int32_t offset, int32_t display, int64_t communityId,
                            ListCallback<Ref<Entity::CommunityMemberEntity>> callback) {
    return Send(Class, "getMembersUser", {offset, display, communityId}, callback,
                &Command::OnResponseList<Ref<Entity::CommunityMemberEntity>>);
}

Ref<Handler> GetMembersStatistics(const List<int64_t>& memberIds,
                                  ListCallback<Ref<Entity::CommunityMemberStatistics>> callback) {
    return Send(Class, "getMembersStatistics", {memberIds}, callback,
                &Command::OnResponseList<Ref<Entity::CommunityMemberStatistics>>);
}

Ref<Handler> GetActKings(MapCallback<Type::CommunityTendencyType, Ref<Entity::CommunityMemberStatistics>> callback) {
    return Send(Class, "getActKings", {}, callback,
                &Command::OnResponseDictionary<Type::CommunityTendencyType, Ref<Entity::CommunityMemberStatistics>>);
}

Ref<Handler> Like(int64_t messageId, Callback callback) { return Send(Class, "like", {messageId}, callback); }

Ref<Handler> ShareCoordi(int64_t messageId, Callback callback) {
    return Send(Class, "shareCoordi", {messageId}, callback);
}

Ref<Handler> GetMyRequestTicket(bool readOnly, ObjectCallback<Entity::RequestTicket> callback) {
    return Send(Class, "getMyRequestTicket", {readOnly}, callback, &Command::OnResponseObject<Entity::RequestTicket>);
}

Ref<Handler> HelpTicket(int64_t requestTicketObjId, ValueCallback<bool> callback) {
    return Send(Class, "helpTicket", {requestTicketObjId}, callback, &Command::OnResponseValue<bool>);
}

Ref<Handler> TakeTicket(int64_t requestTicketObjId, ListCallback<Ref<Entity::HelpTicket>> callback) {
    return Send(Class, "takeTicket", {requestTicketObjId}, callback, &Command::OnResponseList<Ref<Entity::HelpTicket>>);
}

Ref<Handler> GetRequestTicketStatus(int64_t requestTicketObjId, ObjectCallback<Entity::RequestTicket> callback) {
    return Send(Class, "getReqeustTicketStatus", {requestTicketObjId}, callback,
                &Command::OnResponseObject<Entity::RequestTicket>);
}

Ref<Handler> UpdateSendMessagePoint(Callback callback) { return Send(Class, "updateSendMessagePoint", {}, callback); }

}
