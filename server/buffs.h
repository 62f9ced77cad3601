#pragma once

#include <cstdint>
#include <vector>

#include "content/domain/type/buff_type.h"
#include "server/game_rules.h"

namespace Program::Server {

class Database;

/// The buffs that a player holds: each piece of clothing grants its buffs for their minutes from when it was obtained,
/// as on the client. Kinds come from the buff sheet; a code that it lacks grants nothing.
namespace Buffs {

/// The biggest value of the kind among the player's buffs that run at that moment; 0 when none does.
double Biggest(Database& database, const GameRules& rules, int64_t player, Model::Domain::Type::BuffType type,
               int64_t nowMs);

/// The biggest value of the kind summed over the time from `fromMs` to `toMs`, in milliseconds: how far a timer that the
/// kind speeds up has run ahead, as the client's box timer counts it frame by frame.
double Integral(Database& database, const GameRules& rules, int64_t player, Model::Domain::Type::BuffType type,
                int64_t fromMs, int64_t toMs);

/// When a timer of `lengthMs` started at `startMs` ends, when the kind's biggest running buff speeds it up by its value
/// (1 makes it run twice as fast) at every moment, as the client's box timer runs ahead frame by frame. Rounded down, so
/// that the stand-in never holds a box shut that the client shows open.
int64_t SpedUpEnd(Database& database, const GameRules& rules, int64_t player, Model::Domain::Type::BuffType type,
                  int64_t startMs, int64_t lengthMs);

/// The moments after `fromMs` at which one of the player's buffs of the kind starts or ends, in order: between two of
/// them the biggest value stays the same.
std::vector<int64_t> Changes(Database& database, const GameRules& rules, int64_t player,
                             Model::Domain::Type::BuffType type, int64_t fromMs);

/// The price as that kind's biggest running buff lowers it.
int32_t Lowered(Database& database, const GameRules& rules, int64_t player, Model::Domain::Type::BuffType type,
                int32_t price, int64_t nowMs);

}

}
