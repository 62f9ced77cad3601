#pragma once

#include "content/domain/entity/mission_entities.h"
#include "content/domain/type/mission_types.h"
#include "server/game_rules.h"

namespace Program::Server {

class Database;

/// The players' missions as the stand-in counts them. Each day of the game's calendar deals five daily missions from
/// the sheet in turn; the limited missions form one chain in sheet order. Only the current mission of each chain counts,
/// the first whose reward is not taken, and never beyond its goal. A taken reward goes to the mailbox.
namespace Missions {

using Model::Domain::Type::AchieveType;

/// Counts `amount` towards the current missions of that type; `param` must match a mission that names one.
void Count(Database& database, const GameRules& rules, int64_t player, AchieveType type, int32_t amount, int64_t nowMs,
           std::optional<int32_t> param = {});
/// Today's five, dealt on the first reading of the day.
Ref<Model::Domain::Entity::DailyAchieveMission> Daily(Database& database, const GameRules& rules, int64_t player,
                                                     int64_t nowMs);
/// The limited missions that have been counted, in sheet order.
List<Ref<Model::Domain::Entity::LimitedAchieveMission>> Limited(Database& database, const GameRules& rules,
                                                                int64_t player);
/// Takes the current daily mission's reward. Refuses NOT_EXISTS_AVAILABLE_MISSION_CLEAR_REWARD unless it has reached
/// its goal and is not taken.
void TakeDaily(Database& database, const GameRules& rules, int64_t player, int64_t nowMs);
/// Likewise for that limited mission.
void TakeLimited(Database& database, const GameRules& rules, int64_t player, int64_t mission);
/// Whether the player's current limited mission is another than `mission`, so that the client's copy is out of date.
/// The current one starts counting.
bool RenewLimited(Database& database, const GameRules& rules, int64_t player, int64_t mission);

}

}
