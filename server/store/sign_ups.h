#pragma once

#include <cstdint>

namespace Program::Server {

class Database;

/// The pace at which accounts are made. Every client of the stand-in signs up from loopback, and an account is made
/// from nothing but a nickname, so nothing tells one client's sign-ups from another's: the pace is the server's own.
/// A client that made accounts as fast as it could would fill the store by the gigabyte, and since a signed-in player
/// is a caller of their own, its thousand accounts would take a thousand shares of the turns from the players who
/// were there before.
///
/// Each pace is a bucket, kept in the store, that a sign-up takes one from and that fills again as time goes by:
/// one for every sign-up, past which a sign-up is refused, and one for the sign-ups whose accounts take turns of their
/// own, past which an account shares one caller with the others that a flood made (`Turns::Shared`), as the crowd of
/// callers without a token shares one, for good. The game signs up once on a device, and the tests a few players
/// each; the load-test bot at its largest runs 32 players at once, each signing up anew for each of its 100 passes.
namespace SignUps {

/// Sign-ups that may come at once, and those that an hour adds back: three whole runs of the bot at its largest. An
/// account takes about 700 bytes of the store, so a client that keeps to the pace adds 7 MB an hour.
inline constexpr int64_t MostAtOnce = 10000;
inline constexpr int64_t MostAnHour = 10000;
/// Sign-ups that may come at once whose accounts take turns of their own, as many as the bot's players at once, and
/// those that a minute adds back. A call waits for about a call of each caller that waits (`TurnLine`), so a flood's
/// thousand accounts would otherwise keep a player who was there before waiting for a thousand calls; now for about
/// these. The bot's players past them share their turns, which they hardly wait for, beside nobody else's flood.
inline constexpr int64_t OwnTurnsAtOnce = 32;
inline constexpr int64_t OwnTurnsAMinute = 30;

/// Whose turns an account's calls take.
enum class Turns : int64_t { Own, Shared };

/// Makes the table where the store lacks it, and the mark of the accounts that share their turns.
void CreateTables(Database& database);

/// Counts a sign-up now, and tells whose turns its account takes. Refuses with SERVER_BUSY_RETRY_LATER past the pace,
/// on which the game asks again a little later; a refused sign-up counts nothing, as its transaction keeps nothing.
Turns Admit(Database& database, int64_t nowMs);
/// Marks the account that the sign-up made.
void Mark(Database& database, int64_t player, Turns turns);

}

}
