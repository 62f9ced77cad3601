#pragma once

#include <cstdint>
#include <string>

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

/// A new token for the player, who signed in again.
std::string IssueForLogin(Database& database, int64_t player, int64_t nowMs);
/// A new token in place of `current`, which stops working.
std::string Renew(Database& database, const std::string& current, int64_t player, int64_t nowMs);

/// The player whose token it is. Refuses with INVALID_ACCESS_TOKEN, ACCESS_TOKEN_EXPIRED or
/// LOGGED_IN_FROM_ANOTHER_DEVICE.
int64_t Check(Database& database, const std::string& token, int64_t nowMs);

}

}
