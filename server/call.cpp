#include "server/call.h"

#include "net/api_code.h"

namespace Program::Server {

Refusal::Refusal(int32_t status, std::string reason)
    : Exception(reason.empty() ? "refused with " + std::to_string(status) : std::move(reason)), status(status) {}

Call::Call(Database& database, const GameRules& rules, int64_t nowMs, Json arguments, std::optional<int64_t> player,
           std::string accessToken, std::string callId)
    : database(database), rules(rules), nowMs(nowMs), arguments(std::move(arguments)), player(player),
      accessToken(std::move(accessToken)), callId(std::move(callId)) {}

int64_t Call::Player() const {
    if (!player) throw Refusal(ApiCode::INVALID_ACCESS_TOKEN);
    return *player;
}

void Call::Push(SpmAction::ActionType action, Json params) {
    spms.Add(Json::Object({{"action", action}, {"params", std::move(params)}}));
}

int32_t Call::BadRequest() { return ApiCode::BAD_REQUEST; }

}
