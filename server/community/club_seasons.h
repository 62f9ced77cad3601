#pragma once

#include <functional>

#include "content/domain/entity/community_entities.h"
#include "content/domain/type/community_types.h"
#include "runtime/json/json.h"
#include "runtime/list.h"
#include "runtime/ordered_map.h"

namespace Program::Server {

class Database;
struct GameRules;

/// The clubs' weekly seasons: the points that members earn for their club, the ranking of the clubs, and the rewards
/// of a finished season, which go to each member's mailbox when the member closes it.
namespace ClubSeasons {

namespace Entity = Model::Domain::Entity;
using Tendency = Model::Domain::Type::CommunityTendencyType;

void CreateTables(Database& database);
/// Adds what older stores lack; every store is opened with it.
void CreateIndexes(Database& database);

/// Seasons turn at midnight of the configured weekday, in the game's time zone; they are numbered from 1.
int32_t Current(const GameRules& rules, int64_t nowMs);
int64_t EndOf(const GameRules& rules, int32_t season);

struct Points {
    int32_t gaming = 0;
    int32_t sharing = 0;
    int32_t society = 0;

    int32_t Act() const { return gaming + sharing + society; }
    int32_t Of(Tendency kind) const;
};

/// Counts the member in for the club's current season, so that its end reaches the member.
void Enrol(Database& database, const GameRules& rules, int64_t player, int64_t community, int64_t nowMs);
/// Adds to the member's points of that kind in the current season, up to the kind's limit. Nothing for a player
/// who is in no club.
/// Points that lift the club over a support box's level post the level-up in its chat; in a season that the chat has
/// not announced yet, the level-up waits for the announcement (`PostHeldLevelUps`), so that a season's lines never come
/// before its start.
void AddPoints(Database& database, const GameRules& rules, int64_t player, Tendency kind, int32_t amount,
               int64_t nowMs);

enum class HeldFrom { EarlierSeasons, ThisSeason };
/// Posts the level-ups that wait in the club's chat: a member about to announce the season lets those of earlier
/// seasons in before the start line, and those of this season after it.
void PostHeldLevelUps(Database& database, const GameRules& rules, const std::string& url, HeldFrom from,
                      int64_t nowMs);

/// What a member plays for the club: each earns its configured gaming points.
enum class Play { StageClear, RankWin, RaduvClear, RadadudirClear };
void Credit(Database& database, const GameRules& rules, int64_t player, Play play, int64_t nowMs);

/// The made-up members earn their points once in every season, when it is first looked at, so that the clubs' ranking
/// is never empty.
void KeepMadeUpMembersPlaying(Database& database, const GameRules& rules, int64_t nowMs);
/// About what each made-up member of the club earns in a season from now on.
void SetMadeUpPace(Database& database, int64_t community, int32_t points);

Points ClubPoints(Database& database, int64_t community, int32_t season);
/// Keeps the seasons' board of the clubs beside their members' points; CreateIndexes calls it.
void KeepBoard(Database& database);
/// Hands `take` the standing clubs that have points in the season, with their points, most first and on equal points
/// the older club first, until it answers false: as far as a page needs, however many clubs there are.
void WalkBoard(Database& database, int32_t season, const std::function<bool(int64_t, int32_t)>& take);
/// Whether the club has points in the season.
bool HasPoints(Database& database, int64_t community, int32_t season);

/// Each refuses NOT_EXISTS_COMMUNITY_GROUP for a club that is not there.
Ref<Entity::CommunityStatisticsEntity> Statistics(Database& database, const GameRules& rules, int64_t community,
                                                  int64_t nowMs);
/// The points of the current season in each one's club; a player in none has none.
Ref<Entity::CommunityMemberStatistics> MemberStatistics(Database& database, const GameRules& rules, int64_t player,
                                                        int64_t nowMs);
/// The member of the player's club with the most points of each kind; a kind that nobody earned is left out.
OrderedMap<Tendency, Ref<Entity::CommunityMemberStatistics>> ActKings(Database& database, const GameRules& rules,
                                                                      int64_t player, int64_t nowMs);

/// How many times the player has led a club in a kind of points, this season and those before it counted: on equal
/// points the earlier member leads, as among the kings.
int32_t ActKingCount(Database& database, const GameRules& rules, int64_t player, int64_t nowMs);

/// The clubs with points in the current season, most first.
List<Ref<Entity::CommunityStatisticsEntity>> Ranking(Database& database, const GameRules& rules, int64_t nowMs,
                                                     int32_t offset, int32_t display);
/// The club's place (-1 without points) and how many clubs are ranked.
List<int64_t> Rank(Database& database, const GameRules& rules, int64_t community, int64_t nowMs);

/// The finished seasons that the player took part in and has not closed, oldest first.
List<int32_t> PastSeasons(Database& database, const GameRules& rules, int64_t player, int64_t nowMs);
/// Closes a finished season: its rank reward and support box go to the mailbox. The club's final place (-1 for
/// none), its support-box level (-1 for none) and its rank points. NO_AVAILABLE_ONGOING_SEASON for a season that is
/// not the player's to close.
List<Json> SeasonOff(Database& database, const GameRules& rules, int64_t player, int32_t season, int64_t nowMs);

}

}
