/*
 * Queues the Stage calls. Start and Complete parse a game session, the chapter queries parse
 * lists, and the trophy count is parsed as a map. Revive and TakeTrophyReward use Send's default
 * parser because they expect no typed result.
 */
#include "net/api/stage_api.h"

namespace Program::Model::Service::Api::Http::Stage {

constexpr std::string_view Class = "Stage";

Ref<Handler> Start(int64_t stageId, ObjectCallback<Entity::StageGameSessionEntity> callback) {
    return Send(Class, "start", {stageId}, callback, &Command::OnResponseObject<Entity::StageGameSessionEntity>);
}

Ref<Handler> Revive(Callback callback) { return Send(Class, "revive", {}, callback); }

Ref<Handler> Complete(const std::string& token, ObjectCallback<Entity::StageGameSessionEntity> callback) {
    return Send(Class, "complete", {token}, callback, &Command::OnResponseObject<Entity::StageGameSessionEntity>);
}

// The braces make the whole list one argument: chapters 3 and 4 go out as [[3, 4]], not as [3, 4].
// GetStageStatus sends its list the same way.
Ref<Handler> GetScores(const List<int64_t>& chapterIdList, ListCallback<Ref<Entity::StageGameScoreEntity>> callback) {
    return Send(Class, "getScores", {chapterIdList}, callback,
                &Command::OnResponseList<Ref<Entity::StageGameScoreEntity>>);
}

Ref<Handler> GetStageStatus(const List<int64_t>& chapterIdList, ListCallback<Ref<Entity::StageStatusEntity>> callback) {
    return Send(Class, "getStageStatus", {chapterIdList}, callback,
                &Command::OnResponseList<Ref<Entity::StageStatusEntity>>);
}

Ref<Handler> GetLastChapterIndex(ValueCallback<int32_t> callback) {
    return Send(Class, "getLastChapterIndex", {}, callback, &Command::OnResponseValue<int32_t>);
}

// The dictionary parser's key and value types must equal those of the MapCallback, or Send does
// not compile.
Ref<Handler> GetTrophyCount(MapCallback<int64_t, int32_t> callback) {
    return Send(Class, "getTrophyCount", {}, callback, &Command::OnResponseDictionary<int64_t, int32_t>);
}

Ref<Handler> TakeTrophyReward(int64_t trophyRewardId, Callback callback) {
    return Send(Class, "takeTrophyReward", {trophyRewardId}, callback);
}

}
