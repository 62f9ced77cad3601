#pragma once

#include <cstdint>
#include <string>

#include "content/domain/entity/radadudir_entities.h"
#include "server/game_rules.h"

namespace Program::Server {

class BoardPage;
class Database;

/// The concert mode: seasons of four songs from the season sheet. An entry keeps the player's best score on each
/// song; the leaderboard orders the entries by their total. An ended season is settled, with the reward of its final
/// place in the mailbox, once the player asks for it.
namespace Concert {

namespace Entity = Model::Domain::Entity;

void CreateTables(Database& database);

/// The player's entry in the running season; none before the first score, or while no season runs.
Ref<Entity::RadadudirStatisticsEntity> Statistics(Database& database, const GameRules& rules, int64_t player,
                                                  int64_t nowMs);
/// NOT_CURRENT_SEASON_MUSIC for a song that is not one of the running season's.
Ref<Entity::RadadudirGameSessionEntity> Start(Database& database, const GameRules& rules, int64_t player,
                                              int64_t nowMs, int64_t music);
/// The id of the play that a second chance is for, the latest open one: INVALID_GAME_SESSION without a play that is
/// open, NO_AVAILABLE_ONGOING_SEASON when its season has ended.
int64_t Revive(Database& database, const GameRules& rules, int64_t player, int64_t nowMs);
/// Keeps the score of the play that the signed result names, when it beats the entry's score on that song.
/// INVALID_GAME_SESSION for a result that is not signed as a concert play's or names no open play of the player's.
Ref<Entity::RadadudirGameSessionEntity> Complete(Database& database, const GameRules& rules, int64_t player,
                                                 int64_t nowMs, const std::string& token);
/// The ended seasons that the player has an entry in and has not settled, oldest first, with their final places.
List<Ref<Entity::RadadudirStatisticsEntity>> PastStatistics(Database& database, const GameRules& rules,
                                                            int64_t player, int64_t nowMs);
/// Settles an ended season and sends the reward of its final place to the mailbox. NOT_EXISTS_SEASON_STATISTICS
/// without an entry of the player's in an ended season, ALREADY_SEASON_OFF for one that is settled.
Ref<Entity::RadadudirStatisticsEntity> SeasonOff(Database& database, const GameRules& rules, int64_t player,
                                                 int64_t nowMs, int64_t seasonId);
/// The player's place in the running season (-1 while unranked) and the number of entrants.
List<int64_t> MyRank(Database& database, const GameRules& rules, int64_t player, int64_t nowMs);
List<Ref<Entity::RadadudirStatisticsEntity>> Ranking(Database& database, const GameRules& rules, int64_t nowMs,
                                                     const BoardPage& page);

}

}
