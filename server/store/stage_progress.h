#pragma once

#include <optional>

#include "content/domain/entity/stage_entities.h"
#include "runtime/list.h"

namespace Program::Server {

class Database;

/// The players' plays of story stages: the play that each has started and not completed, and their best on each stage.
namespace StageProgress {

namespace Entity = Model::Domain::Entity;

/// Adds the tables when the store lacks them.
void EnsureTables(Database& database);

/// The new play's session. A play that the player left open before, such as one that was lost, is replaced.
Ref<Entity::StageGameSessionEntity> Start(Database& database, int64_t player, int64_t stageId, int64_t nowMs);
/// The player's open play, when it is the session of that id.
std::optional<int64_t> OpenSessionStage(Database& database, int64_t player, int64_t sessionId);
/// The player's open play, if any.
std::optional<int64_t> OpenSession(Database& database, int64_t player);
/// Closes the session, so that its result counts once.
void Close(Database& database, int64_t sessionId);

/// Keeps the better score and every mission bit ever cleared; gives the stage's record as it now stands.
Ref<Entity::StageGameScoreEntity> Record(Database& database, int64_t player, int64_t stageId, int64_t chapterId,
                                         int32_t missionClear, int32_t score);
/// The player's records on the stages of those chapters.
List<Ref<Entity::StageGameScoreEntity>> Scores(Database& database, int64_t player, const List<int64_t>& chapterIds);
/// None for a stage that the player has never cleared.
Ref<Entity::StageGameScoreEntity> Score(Database& database, int64_t player, int64_t stageId);
/// How many stages of each chapter have all three missions cleared, by chapter code.
List<std::pair<int64_t, int32_t>> TrophyCounts(Database& database, int64_t player);

}

}
