/*
 * Serves the remote class "Achieve" by handing calls to the Missions store with the calling
 * player, the rules and, for the daily side, the current time. The handlers hold no state of their
 * own, so what a call changes is changed in the store. The table at the end binds wire names to
 * handlers and asks for player access throughout.
 */
#include "server/call.h"
#include "server/remote_class.h"
#include "server/store/missions.h"

namespace Program::Server {

namespace {

using Access = RemoteMethod::Access;

Json GetDaily(Call& call) { return Missions::Daily(call.Store(), call.Rules(), call.Player(), call.NowMs()); }

Json GetLimited(Call& call) { return Missions::Limited(call.Store(), call.Rules(), call.Player()); }

Json GetDailyReward(Call& call) {
    Missions::TakeDaily(call.Store(), call.Rules(), call.Player(), call.NowMs());
    return {};
}

Json GetLimitedReward(Call& call) {
    Missions::TakeLimited(call.Store(), call.Rules(), call.Player(), call.Arg<int64_t>(0));
    return {};
}

// Unlike the two reward calls, this one answers with what the store returns.
Json RenewLimited(Call& call) {
    return Missions::RenewLimited(call.Store(), call.Rules(), call.Player(), call.Arg<int64_t>(0));
}

const RemoteClass achieve("Achieve", {
                                         {"getDaily", Access::Player, &GetDaily},
                                         {"getLimited", Access::Player, &GetLimited},
                                         {"getDailyReward", Access::Player, &GetDailyReward},
                                         {"getLimitedReward", Access::Player, &GetLimitedReward},
                                         {"renewLimited", Access::Player, &RenewLimited},
                                     });

}

}
