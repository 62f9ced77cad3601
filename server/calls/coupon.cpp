/*
 * Redeems a coupon code for the calling player: the text goes to Coupons::Use, and the reply is
 * empty once that returns.
 */
#include "server/call.h"
#include "server/remote_class.h"
#include "server/store/coupons.h"

namespace Program::Server {

namespace {

using Access = RemoteMethod::Access;

Json Use(Call& call) {
    Coupons::Use(call.Store(), call.Rules(), call.Player(), call.Arg<std::string>(0), call.NowMs());
    return {};
}

const RemoteClass coupon("Coupon", {
                                       {"use", Access::Player, &Use},
                                   });

}

}
