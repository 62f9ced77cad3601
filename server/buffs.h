#pragma once

#include <cstdint>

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

/// The price as that kind's biggest running buff lowers it.
int32_t Lowered(Database& database, const GameRules& rules, int64_t player, Model::Domain::Type::BuffType type,
                int32_t price, int64_t nowMs);

}

}
