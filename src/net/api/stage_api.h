/*
 * Covers playing a stage and reading progress. Start names the stage by id and Complete sends a
 * token. Scores and stage status can be asked for several chapters in one call, through a list of
 * chapter ids, and trophy rewards are taken by their own id.
 */
#pragma once

#include "content/domain/entity/stage_entities.h"
#include "net/api/remote_call.h"

/// Story stages and chapters.
namespace Program::Model::Service::Api::Http::Stage {

Ref<Handler> Start(int64_t stageId, ObjectCallback<Entity::StageGameSessionEntity> callback);
Ref<Handler> Revive(Callback callback);
Ref<Handler> Complete(const std::string& token, ObjectCallback<Entity::StageGameSessionEntity> callback);
Ref<Handler> GetScores(const List<int64_t>& chapterIdList, ListCallback<Ref<Entity::StageGameScoreEntity>> callback);
Ref<Handler> GetStageStatus(const List<int64_t>& chapterIdList, ListCallback<Ref<Entity::StageStatusEntity>> callback);
Ref<Handler> GetLastChapterIndex(ValueCallback<int32_t> callback);
/// By chapter id.
Ref<Handler> GetTrophyCount(MapCallback<int64_t, int32_t> callback);
Ref<Handler> TakeTrophyReward(int64_t trophyRewardId, Callback callback);

}
