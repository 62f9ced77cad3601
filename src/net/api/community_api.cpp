/*
 * Sends the club calls, each with a parser wrapped in Checked, which looks at the reply before the
 * callback gets it. A success with a wrong status, or without a result that the call needs, is
 * turned into an unreadable reply; anything else goes on to the wrapped parser. The template
 * argument Needs::Result marks the calls that cannot do without a result, and leaving it out means
 * that the status is enough. A new call here should be wrapped in the same way, or its replies
 * skip these checks.
 */
#include "net/api/community_api.h"

namespace Program::Model::Service::Api::Http::Community {

constexpr std::string_view Class = "Community";

namespace {

/// What a club call's success must carry besides its status. The lists and maps of a search, a page of members or
/// the kings read nothing as none; a club, a membership, a ticket that the call names or posts, and a rank are the
/// answer itself. (A rank list too short to read is the club service's to report.)
enum class Needs { Status, Result };

/// The club service takes every status but SUCCESS for a refusal of its own, and a success without what its call
/// needs for a failure of its own, so such a reply (one without its status, or a status alone) would end its caller's
/// steps with no word of why: it fails as a result that cannot be read does, and the error policy offers to send it
/// again.
template <auto Parse, Needs needs = Needs::Status, class Typed>
void Checked(const Ref<Handler>& handle, const Typed& callback) {
    // A failed call skips both checks and goes straight to Parse, which gets the handler and
    // callback unchanged.
    if (handle->IsSucceed()) {
        // The status is tested before the result, so a reply that lacks both is reported by its
        // status.
        if (handle->Status() != ApiCode::SUCCESS) {
            // Returning here keeps Parse from running as well, so one reply is not handled twice.
            return Command::Detail::FailUnreadable(handle, Format("a success of status {0}", handle->Status()));
        }
        // Only a null result is caught: an empty list or an object without fields passes and is
        // left to Parse.
        if (needs == Needs::Result && handle->Response()->Result().IsNull()) {
            return Command::Detail::FailUnreadable(handle, "a success without its result");
        }
    }
    // Reached by failures and by successes that passed the checks. `Parse` is a template argument,
    // so each wrapped parser gives a separate function and no state has to be carried along with
    // the pointer.
    Parse(handle, callback);
}

}

// All three overloads call the same remote method, "search", and differ in the number of
// arguments: two here, then three with the keyword, then nine with the filters. `Typed` is not
// spelled out, because it is deduced from the function type that Send expects.
Ref<Handler> Search(int32_t offset, int32_t display, ListCallback<Ref<Entity::CommunityEntity>> callback) {
    return Send(Class, "search", {offset, display}, callback,
                &Checked<&Command::OnResponseList<Ref<Entity::CommunityEntity>>>);
}

Ref<Handler> Search(int32_t offset, int32_t display, const std::string& keyword,
                    ListCallback<Ref<Entity::CommunityEntity>> callback) {
    return Send(Class, "search", {offset, display, keyword}, callback,
                &Checked<&Command::OnResponseList<Ref<Entity::CommunityEntity>>>);
}

Ref<Handler> Search(int32_t offset, int32_t display, const std::string& keyword, int32_t minMember, int32_t maxMember,
                    int32_t minPoint, int32_t maxPoint, const std::optional<List<Type::CommunityOpenType>>& openTypes,
                    const std::optional<List<Type::CommunityTendencyType>>& tendencies,
                    ListCallback<Ref<Entity::CommunityEntity>> callback) {
    // The two optionals are passed even when empty, so the call has nine arguments whichever
    // filters are set.
    return Send(Class, "search",
                {offset, display, keyword, minMember, maxMember, minPoint, maxPoint, openTypes, tendencies}, callback,
                &Checked<&Command::OnResponseList<Ref<Entity::CommunityEntity>>>);
}

Ref<Handler> Create(const std::string& name, const std::string& desc, int32_t badgeId,
                    Type::CommunityTendencyType tendency, Type::CommunityOpenType openType,
                    ObjectCallback<Entity::CommunityEntity> callback) {
    // The order sent differs from the order of the parameters: the badge goes second, ahead of the
    // description. Lining the two up would change the call.
    return Send(Class, "create", {name, badgeId, desc, tendency, openType}, callback,
                &Checked<&Command::OnResponseObject<Entity::CommunityEntity>, Needs::Result>);
}

Ref<Handler> Join(int64_t communityId, ValueCallback<std::string> callback) {
    // The answer is read with the string parser, and only the status is required, so a null result
    // is left for that parser to handle.
    return Send(Class, "join", {communityId}, callback, &Checked<&Command::OnResponseString>);
}

Ref<Handler> Approve(int64_t userId, Callback callback) {
    return Send(Class, "approve", {userId}, callback, &Checked<&Command::OnResponse>);
}

Ref<Handler> Reject(int64_t userId, Callback callback) {
    // Sends the same method and argument as Ban, so the two cannot be told apart in the request.
    return Send(Class, "ban", {userId}, callback, &Checked<&Command::OnResponse>);
}

Ref<Handler> Leave(Callback callback) { return Send(Class, "leave", {}, callback, &Checked<&Command::OnResponse>); }

Ref<Handler> Edit(int32_t badgeId, const std::string& desc, Type::CommunityTendencyType tendency,
                  Type::CommunityOpenType openType, Callback callback) {
    // Here the badge leads and no name is sent, so the arguments are not those of Create with one
    // left out.
    return Send(Class, "edit", {badgeId, desc, tendency, openType}, callback, &Checked<&Command::OnResponse>);
}

Ref<Handler> Promote(int64_t userId, Callback callback) {
    return Send(Class, "promote", {userId}, callback, &Checked<&Command::OnResponse>);
}

Ref<Handler> Demote(int64_t userId, ValueCallback<std::optional<int64_t>> callback) {
    // An absent id is a valid answer, so a null result must not be refused here; Needs::Result
    // would turn such a success into a failure.
    return Send(Class, "demote", {userId}, callback, &Checked<&Command::OnResponseValue<std::optional<int64_t>>>);
}

Ref<Handler> Ban(int64_t userId, Callback callback) {
    return Send(Class, "ban", {userId}, callback, &Checked<&Command::OnResponse>);
}

Ref<Handler> SeasonOff(int32_t seasonId, ListCallback<Json> callback) {
    // The elements stay raw Json, so their shape is up to the callback.
    return Send(Class, "seasonOff", {seasonId}, callback, &Checked<&Command::OnResponseList<Json>>);
}

Ref<Handler> GetPastSeasons(ListCallback<int32_t> callback) {
    return Send(Class, "getPastSeasons", {}, callback, &Checked<&Command::OnResponseList<int32_t>>);
}

Ref<Handler> GetGroupRanking(int32_t offset, int32_t display,
                             ListCallback<Ref<Entity::CommunityStatisticsEntity>> callback) {
    return Send(Class, "getGroupRanking", {offset, display}, callback,
                &Checked<&Command::OnResponseList<Ref<Entity::CommunityStatisticsEntity>>>);
}

Ref<Handler> GetGroupRank(int64_t communityId, ListCallback<int64_t> callback) {
    // A null result fails, but an empty or one-element list passes, so the callback still has to
    // check the length before it reads the rank and the count.
    return Send(Class, "getGroupRank", {communityId}, callback,
                &Checked<&Command::OnResponseList<int64_t>, Needs::Result>);
}

Ref<Handler> GetMyUser(ObjectCallback<Entity::CommunityMemberEntity> callback) {
    // No id is sent, unlike in GetGroup. A success without a membership counts as unreadable, so
    // the callback is not left to take a null for one.
    return Send(Class, "getMyUser", {}, callback,
                &Checked<&Command::OnResponseObject<Entity::CommunityMemberEntity>, Needs::Result>);
}

Ref<Handler> GetMyStatistics(ObjectCallback<Entity::CommunityMemberStatistics> callback) {
    return Send(Class, "getMyStatistics", {}, callback,
                &Checked<&Command::OnResponseObject<Entity::CommunityMemberStatistics>, Needs::Result>);
}

Ref<Handler> GetGroup(int64_t communityId, ObjectCallback<Entity::CommunityEntity> callback) {
    return Send(Class, "getGroup", {communityId}, callback,
                &Checked<&Command::OnResponseObject<Entity::CommunityEntity>, Needs::Result>);
}

Ref<Handler> GetGroupStatistics(int64_t communityId, ObjectCallback<Entity::CommunityStatisticsEntity> callback) {
    return Send(Class, "getGroupStatistics", {communityId}, callback,
                &Checked<&Command::OnResponseObject<Entity::CommunityStatisticsEntity>, Needs::Result>);
}

Ref<Handler> GetMembersUser(int32_t offset, int32_t display, int64_t communityId,
                            ListCallback<Ref<Entity::CommunityMemberEntity>> callback) {
    // The club id goes last, after the two paging values, although it says whose members are
    // wanted.
    return Send(Class, "getMembersUser", {offset, display, communityId}, callback,
                &Checked<&Command::OnResponseList<Ref<Entity::CommunityMemberEntity>>>);
}

Ref<Handler> GetMembersStatistics(const List<int64_t>& memberIds,
                                  ListCallback<Ref<Entity::CommunityMemberStatistics>> callback) {
    // The ids travel together as one list argument, not as one argument each.
    return Send(Class, "getMembersStatistics", {memberIds}, callback,
                &Checked<&Command::OnResponseList<Ref<Entity::CommunityMemberStatistics>>>);
}

Ref<Handler> GetActKings(MapCallback<Type::CommunityTendencyType, Ref<Entity::CommunityMemberStatistics>> callback) {
    // The result is read as a map keyed by tendency. Only the status is required, so a reply
    // without kings is no failure.
    return Send(
        Class, "getActKings", {}, callback,
        &Checked<&Command::OnResponseDictionary<Type::CommunityTendencyType, Ref<Entity::CommunityMemberStatistics>>>);
}

Ref<Handler> Like(int64_t messageId, Callback callback) {
    return Send(Class, "like", {messageId}, callback, &Checked<&Command::OnResponse>);
}

Ref<Handler> ShareCoordi(int64_t messageId, Callback callback) {
    return Send(Class, "shareCoordi", {messageId}, callback, &Checked<&Command::OnResponse>);
}

// The same remote method serves both modes, but they differ in what a null result means. With
// `readOnly` it passes the check, while without it the reply fails as unreadable. The two wrappers
// are separate template instances, so each is cast to the common pointer type; without that type
// the compiler could neither deduce `Typed` nor join the two branches.
Ref<Handler> GetMyRequestTicket(bool readOnly, ObjectCallback<Entity::RequestTicket> callback) {
    using Parse = void (*)(const Ref<Handler>&, const ObjectCallback<Entity::RequestTicket>&);
    // Reading finds none while the player has no request open; posting always gives the request.
    const Parse parse = readOnly ? Parse(&Checked<&Command::OnResponseObject<Entity::RequestTicket>>)
                                 : Parse(&Checked<&Command::OnResponseObject<Entity::RequestTicket>, Needs::Result>);
    return Send(Class, "getMyRequestTicket", {readOnly}, callback, parse);
}

Ref<Handler> HelpTicket(int64_t requestTicketObjId, ValueCallback<bool> callback) {
    // Requires the status alone, so a success with a null result still reaches the bool parser.
    return Send(Class, "helpTicket", {requestTicketObjId}, callback, &Checked<&Command::OnResponseValue<bool>>);
}

Ref<Handler> TakeTicket(int64_t requestTicketObjId, ListCallback<Ref<Entity::HelpTicket>> callback) {
    return Send(Class, "takeTicket", {requestTicketObjId}, callback,
                &Checked<&Command::OnResponseList<Ref<Entity::HelpTicket>>>);
}

Ref<Handler> GetRequestTicketStatus(int64_t requestTicketObjId, ObjectCallback<Entity::RequestTicket> callback) {
    // Requires a result in every case, unlike GetMyRequestTicket, which accepts none when only
    // reading.
    return Send(Class, "getReqeustTicketStatus", {requestTicketObjId}, callback,
                &Checked<&Command::OnResponseObject<Entity::RequestTicket>, Needs::Result>);
}

Ref<Handler> UpdateSendMessagePoint(Callback callback) {
    return Send(Class, "updateSendMessagePoint", {}, callback, &Checked<&Command::OnResponse>);
}
}
