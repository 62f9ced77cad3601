#include "server/access_tokens.h"
#include "server/call.h"
#include "server/remote_class.h"

namespace Program::Server {

namespace {

using Access = RemoteMethod::Access;

Json GetTimestamp(Call& call) { return call.NowMs(); }

/// The new token comes as a pushed action, as it does with a login. Its reply is kept, sealed, for a resend, which
/// carries the token that this one retired.
Json UpdateAccessToken(Call& call) {
    call.Arg<int32_t>(0); // the client's version: every one is served
    const std::string token =
        AccessTokens::Renew(call.Store(), call.AccessToken(), call.Player(), call.NowMs(), call.CallId());
    call.Push(SpmAction::ActionType::NewAccessToken, Json::Array({token}));
    return {};
}

const RemoteClass platform("Platform", {
                                           {"getTimestamp", Access::Anyone, &GetTimestamp},
                                           {"updateAccessToken", Access::Player, &UpdateAccessToken},
                                       });

}

}
