/*
 * Answers the remote calls of the Raduv class, with Streaming doing the work behind each of them.
 * Starting a play also takes a ticket and counts towards a mission, and reviving one also takes a
 * payment; the other handlers only pass arguments on and return the result. Start, Revive and
 * Complete deal with a single play, Pick and Reset change something for the player and reply with
 * null, and the rest ask for season results, rankings and status. The table at the end binds the
 * wire names to the handlers.
 */
#include "net/api_code.h"
#include "server/call.h"
#include "server/remote_class.h"
#include "server/second_chance.h"
#include "server/play_ticket.h"
#include "server/store/missions.h"
#include "server/streaming.h"

namespace Program::Server {

namespace {

using Access = RemoteMethod::Access;
using Model::Domain::Type::DifficultType;

// The order matters: the ticket is paid before the play starts, and the mission is counted after
// it. An exception from Streaming::Start therefore skips the count, and the result waits in a
// local until the count is done.
Json Start(Call& call) {
    const auto difficult = static_cast<DifficultType>(call.Arg<int32_t>(0));
    // The briefing's start shows the ticket that it costs and asks for one.
    PayPlayTicket(call);
    Json started = Streaming::Start(call.Store(), call.Rules(), call.Player(), call.NowMs(), difficult);
    // Each streaming play that starts counts for the day's streaming mission.
    Missions::Count(call.Store(), call.Rules(), call.Player(), Missions::AchieveType::RaduvModeTry, 1, call.NowMs());
    return started;
}

// The id from Streaming::Revive is paired with the table name raduv_sessions, so the payment is
// tied to that very play. The lookup must stay ahead of the payment.
Json Revive(Call& call) {
    const int64_t play = Streaming::Revive(call.Store(), call.Rules(), call.Player(), call.NowMs());
    PaySecondChance(call, Model::Domain::Type::ItemTransactionTagType::SPEND_CASH_FROM_RADUV_CONTINUE,
                    {"raduv_sessions", play});
    return nullptr;
}

Json Complete(Call& call) {
    return Streaming::Complete(call.Store(), call.Rules(), call.Player(), call.NowMs(), call.Arg<std::string>(0));
}

// The argument is read as 32 bits here, whereas the Radadudir and Rank calls of the same name read
// 64.
Json SeasonOff(Call& call) {
    return Streaming::SeasonOff(call.Store(), call.Rules(), call.Player(), call.NowMs(), call.Arg<int32_t>(0));
}

// Both arguments are 64-bit integers, so swapping them would still compile; argument 0 must stay
// first.
Json Pick(Call& call) {
    Streaming::Pick(call.Store(), call.Rules(), call.Player(), call.NowMs(), call.Arg<int64_t>(0),
                    call.Arg<int64_t>(1));
    return nullptr;
}

Json Reset(Call& call) {
    Streaming::Reset(call.Store(), call.Rules(), call.Player(), call.NowMs());
    return nullptr;
}

Json GetMusicRanking(Call& call) {
    return Streaming::MusicRanking(call.Store(), call.Rules(), call.NowMs(),
                                   call.Page(0));
}

// The music takes argument 0, which moves the page to argument 1. GetMusicRanking has no music to
// name and reads its page from argument 0.
Json GetUserRanking(Call& call) {
    const auto music = call.Arg<int64_t>(0);
    return Streaming::UserRanking(call.Store(), call.Rules(), call.NowMs(), music,
                                  call.Page(1));
}

Json GetMyRank(Call& call) { return Streaming::MyRank(call.Store(), call.Rules(), call.Player(), call.NowMs()); }

// Looks up the rank of the music in argument 0, and passes no player. GetMyRank is the counterpart
// that depends on who calls.
Json GetMusicRank(Call& call) {
    return Streaming::MusicRank(call.Store(), call.Rules(), call.NowMs(), call.Arg<int64_t>(0));
}

Json GetRaduvStatus(Call& call) {
    return Streaming::Status(call.Store(), call.Rules(), call.Player(), call.NowMs());
}

Json GetPastRaduvStatus(Call& call) {
    return Streaming::PastStatuses(call.Store(), call.Rules(), call.Player(), call.NowMs());
}

Json GetVictoryMusic(Call& call) {
    return Streaming::VictoryMusic(call.Store(), call.Rules(), call.NowMs(), call.Arg<int32_t>(0));
}

// The names here are what clients send. The neighbours getMusicRank and getMusicRanking take
// different arguments, a music and a page, so their handlers must not be mixed up.
const RemoteClass raduv("Raduv", {
                                     {"start", Access::Player, &Start},
                                     {"revive", Access::Player, &Revive},
                                     {"complete", Access::Player, &Complete},
                                     {"seasonOff", Access::Player, &SeasonOff},
                                     {"pick", Access::Player, &Pick},
                                     {"reset", Access::Player, &Reset},
                                     {"getMusicRanking", Access::Player, &GetMusicRanking},
                                     {"getUserRanking", Access::Player, &GetUserRanking},
                                     {"getMyRank", Access::Player, &GetMyRank},
                                     {"getMusicRank", Access::Player, &GetMusicRank},
                                     {"getRaduvStatus", Access::Player, &GetRaduvStatus},
                                     {"getPastRaduvStatus", Access::Player, &GetPastRaduvStatus},
                                     {"getVictoryMusic", Access::Player, &GetVictoryMusic},
                                 });

}

}
