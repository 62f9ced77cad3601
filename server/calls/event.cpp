#include "net/api_code.h"
#include "server/call.h"
#include "server/remote_class.h"

namespace Program::Server {

namespace {

using Access = RemoteMethod::Access;

// No sheet of the content describes events, so none runs: nobody stands anywhere in one, and there is no reward to
// take. The calls still need a signed-in player.

Json GetStatus(Call&) { return Json::Array(); }

Json TakeReward(Call&) { throw Refusal(ApiCode::BAD_REQUEST, "no event runs"); }

const RemoteClass event("Event", {
                                     {"getStatus", Access::Player, &GetStatus},
                                     {"takeReward", Access::Player, &TakeReward},
                                 });

}

}
