#pragma once

#include <array>
#include <cstdint>
#include <filesystem>

#include "content/domain/asset/config_data.h"
#include "content/domain/asset/rank_data.h"
#include "content/domain/entity/rank_entities.h"
#include "content/domain/entity/reward_entities.h"
#include "play/rules/note_score.h"
#include "runtime/ordered_map.h"
#include "server/game_rules.h"

namespace Program::Server {

class BoardPage;
class Database;

/// The ranked sheets of the content tree.
struct RankRules {
    /// In sheet order, which runs ascending in time.
    List<Ref<Model::Domain::Asset::RankModeData>> seasons;
    OrderedMap<int64_t, Ref<Model::Domain::Asset::RankModeBalanceData>> balances;
    List<Ref<Model::Domain::Asset::RankModeRewardData>> placeRewards;
    List<Ref<Model::Domain::Asset::RankModeGradeRewardData>> gradeRewards;

    /// The season that runs at `nowMs`, or none.
    Ref<Model::Domain::Asset::RankModeData> CurrentSeason(int64_t nowMs) const;
    Ref<Model::Domain::Asset::RankModeData> Season(int64_t code) const;
    /// The largest place that the rewards name; -1 without place rewards.
    int32_t TopRankCondition() const;
    /// The scored judgements of each song's charts on each lane (a long note's start and end are two), easy to the
    /// hardest, where the content tree has them.
    OrderedMap<int64_t, List<std::array<int32_t, 4>>> judgements;
    /// None for a song or difficulty without a chart.
    std::array<int32_t, 4> Judgements(int64_t musicCode, int32_t difficulty) const;
    /// Reads the charts of every song that the content tree ships.
    void ReadCharts(const std::filesystem::path& contentFolder);
    /// How the notes of a match score, by the balance's match mode.
    std::array<InGame::NoteScoreRules, 4> scoreRules;
    void ReadScoreRules(const List<Ref<Model::Domain::Asset::GameConfigData>>& config);
};

/// What a made-up or recorded opponent scores on a chart where the starting deck makes `plainPerfect` with every
/// judgement Perfect and no bonus: what a player of the opponent's grade makes there, with some chance. At the lowest
/// grade that is a play that hits about 94 notes in 100 with the starting deck, so that such a play wins about half
/// its matches, 90 in 100 wins some and 60 in 100 none. `draw` is uniform in 0 to 1.
int64_t OpponentScore(double plainPerfect, int32_t grade, double draw);
/// What the starting deck, every cell at its first level, makes of the chart of the song at the balance's difficulty
/// with every judgement Perfect and no bonus; 0 without that chart.
double StartingDeckPlainPerfect(const GameRules& rules, int64_t music,
                                const Model::Domain::Asset::RankModeBalanceData& balance);

/// The players' ranked seasons: their standings, matches and leaderboards, and the rewards of a closed season. The
/// points of a match follow the client's own rules, so both sides come to the same standing.
namespace Ranked {

namespace Entity = Model::Domain::Entity;

void CreateTables(Database& database);

/// Puts the player's standing of the latest season that the player has a record of on the card.
void FillCard(Database& database, int64_t player, Entity::UserManifestEntity& card);
/// The best final place of the player's closed seasons, a place before any share; -1 for none.
double BestRank(Database& database, const GameRules& rules, int64_t player, int64_t nowMs);

/// Each refuses NO_AVAILABLE_ONGOING_SEASON while no season runs.
/// Spends a rank ticket and matches the player against a player of a near grade, or a ghost when there is none.
Ref<Entity::RankGameSessionEntity> Start(Database& database, const GameRules& rules, int64_t player, int64_t nowMs,
                                         List<Ref<Entity::ItemTransactionEntity>>& changes);
/// Settles the match that the result token names. NOT_EXISTS_GAME_SESSION for a token that names no open match of the
/// player's.
Ref<Entity::RankGameSessionEntity> Complete(Database& database, const GameRules& rules, int64_t player, int64_t nowMs,
                                            const std::string& token);
/// None before the player's first call in the season.
Ref<Entity::RankStatusEntity> Status(Database& database, const GameRules& rules, int64_t player, int64_t nowMs);
/// The player's place (-1 while unranked) and the number of entrants.
List<int64_t> MyRank(Database& database, const GameRules& rules, int64_t player, int64_t nowMs);
/// The ended seasons that the player has a record of and has not closed yet, oldest first.
List<Ref<Entity::RankStatusEntity>> PastStatuses(Database& database, const GameRules& rules, int64_t player,
                                                 int64_t nowMs);
/// Closes an ended season and sends its grade and place rewards to the mailbox.
Ref<Entity::RankStatusEntity> SeasonOff(Database& database, const GameRules& rules, int64_t player, int64_t nowMs,
                                        int64_t seasonId);
/// Whether the player holds the season sticker reward, a piece of clothing. NOT_EXISTS_CLOTHES for an unknown one.
bool HasStickerReward(Database& database, const GameRules& rules, int64_t player, int64_t clothesId);
/// The season stickers that the player's grade in that season earns: 0 before the first match there or for a grade
/// without any. NO_AVAILABLE_ONGOING_SEASON for a season that the sheets lack.
int32_t TotalStickers(Database& database, const GameRules& rules, int64_t player, int64_t seasonId);
List<Ref<Entity::RankStatisticsEntity>> Ranking(Database& database, const GameRules& rules, int64_t nowMs,
                                                const BoardPage& page);
List<Ref<Entity::RankCellTrendEntity>> CellTrend(Database& database, const GameRules& rules, int64_t nowMs,
                                                 const BoardPage& page);

}

}
