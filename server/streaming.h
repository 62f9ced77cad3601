#pragma once

#include <cstdint>
#include <string>

#include "content/domain/entity/raduv_entities.h"
#include "content/domain/type/stage_types.h"
#include "server/game_rules.h"

namespace Program::Server {

class BoardPage;
class Database;

/// The streaming mode: a season a day of the game's calendar, numbered by that day. A player picks a song and earns
/// points for it with every play; songs rank by their fans' points, fans by their own within their song. A day's
/// season is settled, with its reward in the mailbox, once the player asks for it after the day.
namespace Streaming {

namespace Entity = Model::Domain::Entity;

void CreateTables(Database& database);

/// Puts the player's pick and points of the latest day that the player has a standing in on the card.
void FillCard(Database& database, int64_t player, Entity::UserManifestEntity& card);

/// The season of the day that `nowMs` falls on.
int32_t SeasonOf(const GameRules& rules, int64_t nowMs);

/// The player's standing today; a season without a pick has no song and no points.
Ref<Entity::RaduvStatus> Status(Database& database, const GameRules& rules, int64_t player, int64_t nowMs);
/// Picks the song for today and starts its points from 0. NOT_TARGET_MUSIC for a song that cannot be picked,
/// NOT_MATCH_MUSIC for an artist who does not sing it.
void Pick(Database& database, const GameRules& rules, int64_t player, int64_t nowMs, int64_t artist, int64_t music);
/// Drops today's song and its points; the artist stays.
void Reset(Database& database, const GameRules& rules, int64_t player, int64_t nowMs);
/// NOT_TARGET_MUSIC without a pickable song picked today.
Ref<Entity::RaduvGameSession> Start(Database& database, const GameRules& rules, int64_t player, int64_t nowMs,
                                    Model::Domain::Type::DifficultType difficult);
/// The id of the play that a second chance is for, the latest open one: INVALID_GAME_SESSION without a play that is
/// open, NO_AVAILABLE_ONGOING_SEASON when its day has ended.
int64_t Revive(Database& database, const GameRules& rules, int64_t player, int64_t nowMs);
/// Counts the play that the signed result names for its season's song. INVALID_GAME_SESSION for a result that is not
/// signed as a streaming play's or names no open play of the player's.
Ref<Entity::RaduvGameSession> Complete(Database& database, const GameRules& rules, int64_t player, int64_t nowMs,
                                       const std::string& token);
/// The ended seasons that the player has a standing in and has not settled, oldest first.
List<Ref<Entity::RaduvStatus>> PastStatuses(Database& database, const GameRules& rules, int64_t player,
                                            int64_t nowMs);
/// Settles an ended season: its final place among the song's fans, and the reward of that place in the mailbox.
/// ALREADY_SEASON_OFF for a season that is not ended, not the player's or settled.
Ref<Entity::RaduvStatus> SeasonOff(Database& database, const GameRules& rules, int64_t player, int64_t nowMs,
                                   int32_t seasonId);
/// The song with the most points so many days ago; -1 for none.
int64_t VictoryMusic(Database& database, const GameRules& rules, int64_t nowMs, int32_t daysAgo);
List<Ref<Entity::RaduvMusicStatistics>> MusicRanking(Database& database, const GameRules& rules, int64_t nowMs,
                                                     const BoardPage& page);
/// The song's place (-1 when it has no points), the number of songs with points, and its points.
List<int64_t> MusicRank(Database& database, const GameRules& rules, int64_t nowMs, int64_t music);
List<Ref<Entity::RaduvUserStatistics>> UserRanking(Database& database, const GameRules& rules, int64_t nowMs,
                                                   int64_t music, const BoardPage& page);
/// The player's place among the fans of the song picked today (-1 while unranked) and the number of those fans.
List<int64_t> MyRank(Database& database, const GameRules& rules, int64_t player, int64_t nowMs);

}

}
