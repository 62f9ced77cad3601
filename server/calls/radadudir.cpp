/*
 * Answers the remote calls of the Radadudir class by unpacking each call's arguments and handing
 * them to Concert with the store, the rules and the server's time. The table at the end pairs each
 * wire name with its handler and asks for player access on every entry. The handlers keep no state
 * of their own, so whatever one call leaves for the next passes through call.Store().
 */
#include "server/call.h"
#include "server/concert.h"
#include "server/play_ticket.h"
#include "server/remote_class.h"
#include "server/second_chance.h"

namespace Program::Server {

namespace {

using Access = RemoteMethod::Access;

Json Start(Call& call) {
    // The briefing asks for a ticket before it starts the play; the start takes it.
    PayPlayTicket(call);
    return Concert::Start(call.Store(), call.Rules(), call.Player(), call.NowMs(), call.Arg<int64_t>(0));
}

// Concert::Revive has to run first, because PaySecondChance needs the play id it returns. If it
// throws, nothing is charged.
Json Revive(Call& call) {
    const int64_t play = Concert::Revive(call.Store(), call.Rules(), call.Player(), call.NowMs());
    // The wire names no concert spending of its own.
    PaySecondChance(call, Model::Domain::Type::ItemTransactionTagType::SPEND_CASH_FROM_STAGE_CONTINUE,
                    {"radadudir_sessions", play});
    return nullptr;
}

Json Complete(Call& call) {
    return Concert::Complete(call.Store(), call.Rules(), call.Player(), call.NowMs(), call.Arg<std::string>(0));
}

Json SeasonOff(Call& call) {
    return Concert::SeasonOff(call.Store(), call.Rules(), call.Player(), call.NowMs(), call.Arg<int64_t>(0));
}

Json GetStatistics(Call& call) {
    return Concert::Statistics(call.Store(), call.Rules(), call.Player(), call.NowMs());
}

Json GetPastStatistics(Call& call) {
    return Concert::PastStatistics(call.Store(), call.Rules(), call.Player(), call.NowMs());
}

Json GetMyRank(Call& call) { return Concert::MyRank(call.Store(), call.Rules(), call.Player(), call.NowMs()); }

// No player is handed on, unlike in GetMyRank, so the list is not built around the caller.
// Argument 0 is the page.
Json GetRanking(Call& call) {
    return Concert::Ranking(call.Store(), call.Rules(), call.NowMs(), call.Page(0));
}

// Clients reach a handler by its string, so a handler can be renamed freely while a changed string
// breaks its callers.
const RemoteClass radadudir("Radadudir", {
                                             {"start", Access::Player, &Start},
                                             {"revive", Access::Player, &Revive},
                                             {"complete", Access::Player, &Complete},
                                             {"seasonOff", Access::Player, &SeasonOff},
                                             {"getStatistics", Access::Player, &GetStatistics},
                                             {"getPastStatistics", Access::Player, &GetPastStatistics},
                                             {"getMyRank", Access::Player, &GetMyRank},
                                             {"getRanking", Access::Player, &GetRanking},
                                         });

}

}
