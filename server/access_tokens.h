#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Program::Server {

class Database;

/// The tokens that stand for a signed-in player. A player holds one at a time: a new login makes the earlier one
/// count as a login from another device, and a renewal retires the one that it replaces.
namespace AccessTokens {

/// How long a token lasts, by the server's clock.
inline constexpr int64_t LifetimeMs = 24LL * 60 * 60 * 1000;
/// The tokens that a player's store keeps, the newest: enough for the devices that a player signs in on to be told
/// that another one took over, however often a client signs in. An older one is unknown.
inline constexpr int KeptPerPlayer = 8;

/// Adds what older stores lack; every store is opened with it.
void CreateColumns(Database& database);

/// A new token for the player, who signed in again. The tokens of the player's other logins count as signed in on
/// another device; those that earlier sends of the same login call were given stay live, since the game keeps the
/// reply of whichever send came back last, and a first send that arrived after its resend would otherwise leave it
/// with a replaced token.
std::string IssueForLogin(Database& database, int64_t player, int64_t nowMs, std::string_view callId);
/// A new token in place of `current`, which stops working; it stands for the same login, as a late send of that
/// login finds it. The retired token remembers the renewal's call id, as its hash, so that a resend of the renewal,
/// which carries it still, can be answered with the renewal's first reply.
std::string Renew(Database& database, const std::string& current, int64_t player, int64_t nowMs,
                  std::string_view callId);

/// The player whose token a renewal of that call id retired: such a token opens that renewal's first reply and
/// nothing else, however long ago it expired. None for any other token, and for a call without an id.
std::optional<int64_t> RetiredBy(Database& database, const std::string& token, std::string_view callId);

/// The caller that the accounts made in a flood of sign-ups share (`SignUps::Turns::Shared`): no player's id.
inline constexpr uint64_t FloodCaller = 0;
/// Whose turns the calls with the token take, as the server shares them out (`CallerScope`), while it is live: its
/// player's, or for an account that a flood of sign-ups made, FloodCaller's. None for any other token.
std::optional<uint64_t> CallerOf(Database& database, const std::string& token, int64_t nowMs);

/// The player whose token it is. Refuses with INVALID_ACCESS_TOKEN, ACCESS_TOKEN_EXPIRED or
/// LOGGED_IN_FROM_ANOTHER_DEVICE.
int64_t Check(Database& database, const std::string& token, int64_t nowMs);

}

}
