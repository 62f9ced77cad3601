/*
 * Queues the Rank calls. Start and Complete give a game session, and SeasonOff, GetRankStatus and
 * GetPastRankStatus give the status entity, the last as a list. Ranking and cell trend each have
 * an entity of their own, and single numbers and flags go through OnResponseValue.
 */
#include "net/api/rank_api.h"

namespace Program::Model::Service::Api::Http::Rank {

constexpr std::string_view Class = "Rank";

// No argument goes out: a ranked game names no stage or song, unlike Start in Stage and Radadudir.
Ref<Handler> Start(ObjectCallback<Entity::RankGameSessionEntity> callback) {
    return Send(Class, "start", {}, callback, &Command::OnResponseObject<Entity::RankGameSessionEntity>);
}

Ref<Handler> Complete(const std::string& token, ObjectCallback<Entity::RankGameSessionEntity> callback) {
    return Send(Class, "complete", {token}, callback, &Command::OnResponseObject<Entity::RankGameSessionEntity>);
}

Ref<Handler> SeasonOff(int64_t seasonId, ObjectCallback<Entity::RankStatusEntity> callback) {
    return Send(Class, "seasonOff", {seasonId}, callback, &Command::OnResponseObject<Entity::RankStatusEntity>);
}

// Asks about one piece of clothing; the answer is parsed as a bare boolean, not as a reward.
Ref<Handler> IsTakeStickerReward(int64_t clothesId, ValueCallback<bool> callback) {
    return Send(Class, "isTakeStickerReward", {clothesId}, callback, &Command::OnResponseValue<bool>);
}

// Offset goes before display on the wire, and the same order holds for GetCellTrend.
Ref<Handler> GetRanking(int32_t offset, int32_t display, ListCallback<Ref<Entity::RankStatisticsEntity>> callback) {
    return Send(Class, "getRanking", {offset, display}, callback,
                &Command::OnResponseList<Ref<Entity::RankStatisticsEntity>>);
}

Ref<Handler> GetMyRank(ListCallback<int64_t> callback) {
    return Send(Class, "getMyRank", {}, callback, &Command::OnResponseList<int64_t>);
}

Ref<Handler> GetCellTrend(int32_t offset, int32_t display, ListCallback<Ref<Entity::RankCellTrendEntity>> callback) {
    return Send(Class, "getCellTrend", {offset, display}, callback,
                &Command::OnResponseList<Ref<Entity::RankCellTrendEntity>>);
}

Ref<Handler> GetRankStatus(ObjectCallback<Entity::RankStatusEntity> callback) {
    return Send(Class, "getRankStatus", {}, callback, &Command::OnResponseObject<Entity::RankStatusEntity>);
}

Ref<Handler> GetPastRankStatus(ListCallback<Ref<Entity::RankStatusEntity>> callback) {
    return Send(Class, "getPastRankStatus", {}, callback, &Command::OnResponseList<Ref<Entity::RankStatusEntity>>);
}

// Takes its season explicitly, whereas GetRankStatus sends none.
Ref<Handler> GetTotalSticker(int64_t seasonId, ValueCallback<int32_t> callback) {
    return Send(Class, "getTotalSticker", {seasonId}, callback, &Command::OnResponseValue<int32_t>);
}

}
