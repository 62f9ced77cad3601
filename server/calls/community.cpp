/*
 * Turns the calls of "Community" into calls on three modules: Clubs for membership and settings,
 * ClubSeasons for seasons, rankings and statistics, and ClubTickets for likes, shares and ticket
 * requests. A handler reads its arguments by position, adds the store and usually the player,
 * rules and time, and returns the module's result or an empty reply. Creating a club, helping and
 * taking a ticket also fill a local change list, which PushChanges sends before the reply is
 * returned. Refusals pass straight through, except in GetMembersStatistics, which leaves out the
 * members concerned.
 */
#include "net/api_code.h"
#include "server/call.h"
#include "server/community/club_seasons.h"
#include "server/community/club_tickets.h"
#include "server/community/clubs.h"
#include "server/remote_class.h"

namespace Program::Server {

namespace {

using Access = RemoteMethod::Access;
using Clubs::OpenType;
using Clubs::Tendency;

// Sends the changes as one action however many there are, in list order; an empty list sends none.
void PushChanges(Call& call, const Clubs::Changes& changes) {
    if (changes.IsEmpty()) return;
    Json params = Json::Array();
    for (const auto& change : changes) params.Add(Json(change));
    call.Push(SpmAction::ActionType::ItemTransaction, params);
}

Json Search(Call& call) {
    // Offset, page length and player are set for every form of the call; the rest keeps its
    // defaults unless the argument count below fills it in.
    Clubs::Query query{.offset = call.Arg<int32_t>(0), .display = call.Arg<int32_t>(1), .player = call.Player()};
    // The number of arguments decides the form: 2 is a plain page, 3 adds a keyword, and 9 adds
    // the keyword and the full filter. A count in between, such as 5, falls to the default case
    // and is refused, so a filter can't arrive in part.
    switch (call.ArgumentCount()) {
        case 2: break;
        case 3: query.keyword = call.Arg<std::string>(2); break;
        case 9:
            query.keyword = call.Arg<std::string>(2);
            // The two lists are optional in value only: their places must still be sent, or the
            // count would not be 9.
            query.filter = Clubs::Filter{.minMembers = call.Arg<int32_t>(3),
                                         .maxMembers = call.Arg<int32_t>(4),
                                         .minPoints = call.Arg<int32_t>(5),
                                         .maxPoints = call.Arg<int32_t>(6),
                                         .openTypes = call.Arg<std::optional<List<OpenType>>>(7),
                                         .tendencies = call.Arg<std::optional<List<Tendency>>>(8)};
            break;
        default: throw Refusal(ApiCode::BAD_REQUEST, "a search takes 2, 3 or 9 arguments");
    }
    return Clubs::Search(call.Store(), call.Rules(), call.NowMs(), query);
}

Json Create(Call& call) {
    // The wire puts the badge before the description.
    const Clubs::NewClub club{.name = call.Arg<std::string>(0),
                              .desc = call.Arg<std::string>(2),
                              .badgeId = call.Arg<int32_t>(1),
                              .tendency = call.Arg<Tendency>(3),
                              .openType = call.Arg<OpenType>(4)};
    // Clubs::Create fills this list by reference, so the push has to come after the call; if the
    // call throws, nothing is pushed.
    Clubs::Changes changes;
    Json entity = Clubs::Create(call.Store(), call.Rules(), call.Player(), call.NowMs(), club, changes);
    PushChanges(call, changes);
    return entity;
}

Json Join(Call& call) {
    return Clubs::Join(call.Store(), call.Rules(), call.Player(), call.Arg<int64_t>(0), call.NowMs());
}

// The acting player is taken from the call itself, never from the arguments; argument 0 names only
// the target. Ban, promote and demote follow the same pattern.
Json Approve(Call& call) {
    Clubs::Approve(call.Store(), call.Rules(), call.Player(), call.Arg<int64_t>(0), call.NowMs());
    return {};
}

Json Ban(Call& call) {
    Clubs::Ban(call.Store(), call.Rules(), call.Player(), call.Arg<int64_t>(0), call.NowMs());
    return {};
}

Json Leave(Call& call) {
    Clubs::Leave(call.Store(), call.Rules(), call.Player(), call.NowMs());
    return {};
}

Json Edit(Call& call) {
    // Unlike in Create, the arguments go on in the order in which they arrive.
    Clubs::Edit(call.Store(), call.Rules(), call.Player(), call.Arg<int32_t>(0), call.Arg<std::string>(1),
                call.Arg<Tendency>(2), call.Arg<OpenType>(3));
    return {};
}

Json Promote(Call& call) {
    Clubs::Promote(call.Store(), call.Player(), call.Arg<int64_t>(0), call.NowMs());
    return {};
}

// Unlike promote, which answers empty, demote answers with the value that Clubs returns.
Json Demote(Call& call) { return Clubs::Demote(call.Store(), call.Player(), call.Arg<int64_t>(0), call.NowMs()); }

Json SeasonOff(Call& call) {
    return ClubSeasons::SeasonOff(call.Store(), call.Rules(), call.Player(), call.Arg<int32_t>(0), call.NowMs());
}

Json GetPastSeasons(Call& call) {
    return ClubSeasons::PastSeasons(call.Store(), call.Rules(), call.Player(), call.NowMs());
}

Json GetGroupRanking(Call& call) {
    // With boardPageRows at 50, say, a request for 200 rows becomes 50 and one for 20 stays 20.
    const auto offset = call.Arg<int32_t>(0);
    // A longer page is cut to the longest that the game asks for, as every board's is.
    const int32_t display = std::min(call.Arg<int32_t>(1), call.Rules().boardPageRows);
    return ClubSeasons::Ranking(call.Store(), call.Rules(), call.NowMs(), offset, display);
}

// The calling player isn't passed on: this lookup, GetGroup and GetGroupStatistics go by the id
// alone, so a club other than the caller's can be asked about.
Json GetGroupRank(Call& call) {
    return ClubSeasons::Rank(call.Store(), call.Rules(), call.Arg<int64_t>(0), call.NowMs());
}

Json GetMyUser(Call& call) { return Clubs::MyUser(call.Store(), call.Rules(), call.Player(), call.NowMs()); }

// Uses the same lookup as GetMembersStatistics, but for the caller alone, and here a refusal is
// not caught.
Json GetMyStatistics(Call& call) {
    return ClubSeasons::MemberStatistics(call.Store(), call.Rules(), call.Player(), call.NowMs());
}

Json GetGroup(Call& call) { return Clubs::Group(call.Store(), call.Rules(), call.Arg<int64_t>(0), call.NowMs()); }

Json GetGroupStatistics(Call& call) {
    return ClubSeasons::Statistics(call.Store(), call.Rules(), call.Arg<int64_t>(0), call.NowMs());
}

// The 64-bit id comes third on the wire but goes to Clubs::Members ahead of the two numbers that
// precede it there.
Json GetMembersUser(Call& call) {
    return Clubs::Members(call.Store(), call.Arg<int64_t>(2), call.Arg<int32_t>(0), call.Arg<int32_t>(1));
}

// The reply keeps the order of the ids asked for but can be shorter: for 7, 8 and 9, with 8
// refused, it holds the entries of 7 and 9. Entries therefore can't be matched to ids by position.
// An id sent twice is looked up twice.
Json GetMembersStatistics(Call& call) {
    List<Ref<Clubs::Entity::CommunityMemberStatistics>> statistics;
    for (const int64_t member : call.Arg<List<int64_t>>(0)) {
        // The try sits inside the loop so that one refusal costs one entry; an exception of
        // another type still ends the whole call.
        try {
            statistics.Add(ClubSeasons::MemberStatistics(call.Store(), call.Rules(), member, call.NowMs()));
        } catch (const Refusal&) {
            // Nobody has that id: the others still get theirs.
        }
    }
    return statistics;
}

Json GetActKings(Call& call) { return ClubSeasons::ActKings(call.Store(), call.Rules(), call.Player(), call.NowMs()); }

Json Like(Call& call) {
    ClubTickets::Like(call.Store(), call.Rules(), call.Player(), call.Arg<int64_t>(0), call.NowMs());
    return {};
}

Json ShareCoordi(Call& call) {
    ClubTickets::ShareCoordi(call.Store(), call.Rules(), call.Player(), call.Arg<int64_t>(0), call.NowMs());
    return {};
}

Json GetMyRequestTicket(Call& call) {
    return ClubTickets::MyRequest(call.Store(), call.Rules(), call.Player(), call.Arg<bool>(0), call.NowMs());
}

// Whether the help went through is the reply, and what it changed goes into the push. The two are
// independent here: changes are pushed if there are any, whatever the flag says.
Json HelpTicket(Call& call) {
    Clubs::Changes changes;
    const bool helped =
        ClubTickets::Help(call.Store(), call.Rules(), call.Player(), call.Arg<int64_t>(0), call.NowMs(), changes);
    PushChanges(call, changes);
    return helped;
}

// Two results come back from ClubTickets::Take: the helps, which become the reply, and the item
// changes, which are pushed first.
Json TakeTicket(Call& call) {
    Clubs::Changes changes;
    Json helps = ClubTickets::Take(call.Store(), call.Rules(), call.Player(), call.Arg<int64_t>(0), changes);
    PushChanges(call, changes);
    return helps;
}

Json GetRequestTicketStatus(Call& call) {
    return ClubTickets::Status(call.Store(), call.Player(), call.Arg<int64_t>(0));
}

Json UpdateSendMessagePoint(Call& call) {
    ClubTickets::MessagePoint(call.Store(), call.Rules(), call.Player(), call.NowMs());
    return {};
}

// Clients reach a handler by the string given here, so changing one breaks that call, while the
// functions themselves can be renamed freely.
const RemoteClass community("Community", {
                                             {"search", Access::Player, &Search},
                                             {"create", Access::Player, &Create},
                                             {"join", Access::Player, &Join},
                                             {"approve", Access::Player, &Approve},
                                             {"ban", Access::Player, &Ban},
                                             {"leave", Access::Player, &Leave},
                                             {"edit", Access::Player, &Edit},
                                             {"promote", Access::Player, &Promote},
                                             {"demote", Access::Player, &Demote},
                                             {"seasonOff", Access::Player, &SeasonOff},
                                             {"getPastSeasons", Access::Player, &GetPastSeasons},
                                             {"getGroupRanking", Access::Player, &GetGroupRanking},
                                             {"getGroupRank", Access::Player, &GetGroupRank},
                                             {"getMyUser", Access::Player, &GetMyUser},
                                             {"getMyStatistics", Access::Player, &GetMyStatistics},
                                             {"getGroup", Access::Player, &GetGroup},
                                             {"getGroupStatistics", Access::Player, &GetGroupStatistics},
                                             {"getMembersUser", Access::Player, &GetMembersUser},
                                             {"getMembersStatistics", Access::Player, &GetMembersStatistics},
                                             {"getActKings", Access::Player, &GetActKings},
                                             {"like", Access::Player, &Like},
                                             {"shareCoordi", Access::Player, &ShareCoordi},
                                             {"getMyRequestTicket", Access::Player, &GetMyRequestTicket},
                                             {"helpTicket", Access::Player, &HelpTicket},
                                             {"takeTicket", Access::Player, &TakeTicket},
                                             // Spelled so on the wire.
                                             {"getReqeustTicketStatus", Access::Player, &GetRequestTicketStatus},
                                             {"updateSendMessagePoint", Access::Player, &UpdateSendMessagePoint},
                                         });

}

}
