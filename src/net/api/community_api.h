/*
 * Declares the club calls: finding and founding clubs, managing members, rankings and statistics,
 * and help tickets. The type of the callback tells what comes back: an object, a list, a map, a
 * single value or, with a plain Callback, no typed result. Some calls count a success without a
 * result as unreadable, while others, such as the searches, read it as nothing found.
 */
#pragma once

#include "content/domain/entity/community_entities.h"
#include "content/domain/type/community_types.h"
#include "net/api/remote_call.h"

/// Clubs.
namespace Program::Model::Service::Api::Http::Community {

// The shortest of three overloads, for paging without a keyword or filters.
Ref<Handler> Search(int32_t offset, int32_t display, ListCallback<Ref<Entity::CommunityEntity>> callback);
Ref<Handler> Search(int32_t offset, int32_t display, const std::string& keyword,
                    ListCallback<Ref<Entity::CommunityEntity>> callback);
// The four bounds are plain integers in a row, members first and points second, each as minimum
// and then maximum. The compiler cannot notice a swap. An empty optional differs from an empty
// list, so pass the one that is meant.
Ref<Handler> Search(int32_t offset, int32_t display, const std::string& keyword, int32_t minMember, int32_t maxMember,
                    int32_t minPoint, int32_t maxPoint, const std::optional<List<Type::CommunityOpenType>>& openTypes,
                    const std::optional<List<Type::CommunityTendencyType>>& tendencies,
                    ListCallback<Ref<Entity::CommunityEntity>> callback);
// Mind the order when moving between this and Edit, which takes the badge before the description.
Ref<Handler> Create(const std::string& name, const std::string& desc, int32_t badgeId,
                    Type::CommunityTendencyType tendency, Type::CommunityOpenType openType,
                    ObjectCallback<Entity::CommunityEntity> callback);
/// The access token for the club's chat room.
Ref<Handler> Join(int64_t communityId, ValueCallback<std::string> callback);
// Only the user is named; no club id is sent. The same holds for Reject, Promote, Demote and Ban.
Ref<Handler> Approve(int64_t userId, Callback callback);
/// The server knows no difference between this and Ban.
Ref<Handler> Reject(int64_t userId, Callback callback);
Ref<Handler> Leave(Callback callback);
Ref<Handler> Edit(int32_t badgeId, const std::string& desc, Type::CommunityTendencyType tendency,
                  Type::CommunityOpenType openType, Callback callback);
Ref<Handler> Promote(int64_t userId, Callback callback);
/// The user id of the new master, when the master stepped down.
Ref<Handler> Demote(int64_t userId, ValueCallback<std::optional<int64_t>> callback);
Ref<Handler> Ban(int64_t userId, Callback callback);
// Gives raw Json elements, which the callback has to read itself.
Ref<Handler> SeasonOff(int32_t seasonId, ListCallback<Json> callback);
Ref<Handler> GetPastSeasons(ListCallback<int32_t> callback);
Ref<Handler> GetGroupRanking(int32_t offset, int32_t display,
                             ListCallback<Ref<Entity::CommunityStatisticsEntity>> callback);
/// The rank (-1 for none) and the number of entries.
Ref<Handler> GetGroupRank(int64_t communityId, ListCallback<int64_t> callback);
// The player's own membership, without an id to pass. A success that carries none is handled as an
// unreadable reply.
Ref<Handler> GetMyUser(ObjectCallback<Entity::CommunityMemberEntity> callback);
Ref<Handler> GetMyStatistics(ObjectCallback<Entity::CommunityMemberStatistics> callback);
// A success without a club is an unreadable reply, not an answer that the club does not exist.
Ref<Handler> GetGroup(int64_t communityId, ObjectCallback<Entity::CommunityEntity> callback);
Ref<Handler> GetGroupStatistics(int64_t communityId, ObjectCallback<Entity::CommunityStatisticsEntity> callback);
Ref<Handler> GetMembersUser(int32_t offset, int32_t display, int64_t communityId,
                            ListCallback<Ref<Entity::CommunityMemberEntity>> callback);
// Takes the member ids as a list, where GetMembersUser takes a page and a club id.
Ref<Handler> GetMembersStatistics(const List<int64_t>& memberIds,
                                  ListCallback<Ref<Entity::CommunityMemberStatistics>> callback);
// The map can lack a tendency or be empty, so look a key up before using it.
Ref<Handler> GetActKings(MapCallback<Type::CommunityTendencyType, Ref<Entity::CommunityMemberStatistics>> callback);
Ref<Handler> Like(int64_t messageId, Callback callback);
Ref<Handler> ShareCoordi(int64_t messageId, Callback callback);
/// Unless `readOnly`, this also posts the request.
Ref<Handler> GetMyRequestTicket(bool readOnly, ObjectCallback<Entity::RequestTicket> callback);
// Takes the id of the request ticket, as TakeTicket and GetRequestTicketStatus do, and not a user
// id.
Ref<Handler> HelpTicket(int64_t requestTicketObjId, ValueCallback<bool> callback);
Ref<Handler> TakeTicket(int64_t requestTicketObjId, ListCallback<Ref<Entity::HelpTicket>> callback);
// A reply without a ticket fails here, even though a read-only GetMyRequestTicket accepts one.
Ref<Handler> GetRequestTicketStatus(int64_t requestTicketObjId, ObjectCallback<Entity::RequestTicket> callback);
Ref<Handler> UpdateSendMessagePoint(Callback callback);

}
