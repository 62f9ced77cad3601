#pragma once

#include "content/domain/entity/mission_entities.h"
#include "server/game_rules.h"

namespace Program::Server {

class Database;

/// The players' attendance: on the board whose period holds the day, one step a game day, seven in all, each step's
/// reward to the mailbox.
namespace Attendance {

/// The running board with the player's progress on it; none while no board runs.
Ref<Model::Domain::Entity::AttendanceEntity> Board(Database& database, const GameRules& rules, int64_t player,
                                                   int64_t nowMs);
/// Attends today. Refuses NO_AVAILABLE_ATTEND_BOARD while no board runs, and NO_AVAILABLE_ATTEND_REWARD once today's
/// step is taken or the board is done.
void Attend(Database& database, const GameRules& rules, int64_t player, int64_t nowMs);

}

}
