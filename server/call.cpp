/*
 * Holds the checks that end a call early and the list of actions its reply carries. Bad input
 * throws a Refusal, so a method that gets a value back from Page or Player can use it without a
 * further check.
 */
#include "server/call.h"

#include "net/api_code.h"

namespace Program::Server {

Refusal::Refusal(int32_t status, std::string reason)
    : Exception(reason.empty() ? "refused with " + std::to_string(status) : std::move(reason)), status(status) {}

BoardPage::BoardPage(int32_t offset, int32_t count) : offset(offset), count(count) {
    if (offset < 0 || count < 0) throw Refusal(ApiCode::BAD_REQUEST, "a negative page");
}

std::pair<int, int> BoardPage::Within(int size) const {
    // The sum is taken in 64 bits, as offset plus count can pass the 32-bit range. In 30 rows,
    // offset 25 with count 10 gives 25 to 30, and offset 40 gives the empty 30 to 30.
    return {static_cast<int>(std::min<int64_t>(offset, size)),
            static_cast<int>(std::min<int64_t>(int64_t{offset} + count, size))};
}

Call::Call(Database& database, const GameRules& rules, int64_t nowMs, Json arguments, std::optional<int64_t> player,
           std::string accessToken, std::string callId)
    : database(database), rules(rules), nowMs(nowMs), arguments(std::move(arguments)), player(player),
      accessToken(std::move(accessToken)), callId(std::move(callId)) {}

BoardPage Call::Page(int offsetAt) const {
    const auto offset = Arg<int32_t>(offsetAt);
    const auto count = Arg<int32_t>(offsetAt + 1);
    // A negative count stays negative through the cut, so BoardPage still refuses it.
    return BoardPage(offset, std::min(count, rules.boardPageRows));
}

int64_t Call::Player() const {
    if (!player) throw Refusal(ApiCode::INVALID_ACCESS_TOKEN);
    return *player;
}

void Call::Push(SpmAction::ActionType action, Json params) {
    spms.Add(Json::Object({{"action", action}, {"params", std::move(params)}}));
}

int32_t Call::BadRequest() { return ApiCode::BAD_REQUEST; }

}
