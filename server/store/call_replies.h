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
///
/// A call's id is known to the client that made it and to nobody else, so what it unlocks is kept locked by it: the
/// store holds each id as its hash, and each reply, which may hold a chat token, sealed with a key made from the id.
/// A copy of the store answers no resend and opens no account or chat.
namespace CallReplies {

/// How many replies of each player are kept. The game resends a call before it sends the next one, and a resend comes
/// within minutes; a bound keeps a busy player's replies from growing without end.
inline constexpr int KeptPerPlayer = 32;
/// The longest id that a call may carry; a longer one is refused, since no client of ours makes one.
inline constexpr size_t LongestId = 64;

/// Makes the tables where the store lacks them, and brings those of an older store, which kept ids and replies as
/// they came, to their hashes and seals.
void CreateTables(Database& database);

/// The bytes of the reply that the call of that id got, if they are kept. Refuses as BAD_REQUEST an id that named
/// another call or came with other arguments, so that a client that mixes its ids up never gets another call's reply.
std::optional<std::string> Find(Database& database, int64_t player, std::string_view callId, std::string_view call,
                                std::string_view body);

/// Keeps the reply of the call, and forgets the player's oldest beyond KeptPerPlayer.
void Keep(Database& database, int64_t player, std::string_view callId, std::string_view call, std::string_view body,
          std::string_view reply);

/// The shortest id under which a sign-up is kept for its resends: 16 random bytes in hex, as the game makes its ids.
/// The id is all that a resend shows, so one that could be guessed or counted would hand the account to whoever sends
/// it; a sign-up under a shorter id is carried out as one without an id, and its resend makes no second account.
inline constexpr size_t ShortestSignUpId = 32;

/// The account that a sign-up made, for the later sends of its id until a login has used its guest login: the first
/// send's reply may be lost, or overtaken by a resend, and either must leave the game with a login that opens the
/// account. Once a login has used it, the game holds it, and a send of the id is given nothing.
struct SignUp {
    int64_t player = 0;
    /// Whether a login of the account has used it since.
    bool spent = false;
    /// The secret of the guest login that every send of the id is given. None for a sign-up that an older store
    /// kept, whose secret was made at random and is kept only as a hash.
    std::optional<std::string> secret;
    /// Whether the first send asked for the nickname that this send asks for, whatever the player is called since.
    /// Unknown for a sign-up that an older store kept, which did not keep it.
    std::optional<bool> sameNickname;
};

/// The sign-up of that id, as a send that asks for `nickname` finds it.
std::optional<SignUp> SignedUp(Database& database, std::string_view callId, std::string_view nickname);
/// Keeps the sign-up of that id, which made the player under `nickname`, and gives the secret of its guest login:
/// made from the id and a salt of its own, so that every send of the id gets the same secret, and nothing in the
/// store makes it.
std::string KeepSignUp(Database& database, std::string_view callId, int64_t player, std::string_view nickname,
                       int64_t nowMs);
/// The player has signed in, so the game holds the login of its sign-ups: they hand it out no more, and what would
/// make its secret again is let go.
void SpendSignUps(Database& database, int64_t player);

}

}
