#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Program::Server {

class Database;

/// The replies to a player's latest calls that changed the account, by the id that the client gave the call, so that
/// a resend is answered with the first reply instead of being carried out again. A reply is written in its call's own
/// transaction: a call is carried out and recorded, or neither, whenever the process dies.
namespace CallReplies {

/// How many replies of each player are kept. The game resends a call before it sends the next one, and a resend comes
/// within minutes; a bound keeps a busy player's replies from growing without end.
inline constexpr int KeptPerPlayer = 32;
/// The longest id that a call may carry; a longer one is refused, since no client of ours makes one.
inline constexpr size_t LongestId = 64;

/// Makes the table where the store lacks it.
void CreateTables(Database& database);

/// The bytes of the reply that the call of that id got, if they are kept. Refuses as BAD_REQUEST an id that named
/// another call or came with other arguments, so that a client that mixes its ids up never gets another call's reply.
std::optional<std::string> Find(Database& database, int64_t player, std::string_view callId, std::string_view call,
                                std::string_view body);

/// Keeps the reply of the call, and forgets the player's oldest beyond KeptPerPlayer.
void Keep(Database& database, int64_t player, std::string_view callId, std::string_view call, std::string_view body,
          std::string_view reply);

/// How long the account that a sign-up made answers a resend of that sign-up. Its reply holds the login's secret,
/// which the store keeps only as a hash, so a resend gets the account with a new secret: an id that leaked later must
/// not open the account.
inline constexpr int64_t SignUpResendMs = 10 * 60 * 1000;

/// The account that the sign-up of that id made within SignUpResendMs, if any.
std::optional<int64_t> SignedUp(Database& database, std::string_view callId, int64_t nowMs);
void KeepSignUp(Database& database, std::string_view callId, int64_t player, int64_t nowMs);

}

}
