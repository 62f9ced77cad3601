/*
 * Queues the Radadudir calls. Start and Complete both parse their reply as a game session, while
 * the season and statistics calls share one statistics entity, as a single object or as a list. A
 * change to that entity's parsing therefore affects SeasonOff, GetRanking, GetStatistics and
 * GetPastStatistics together.
 */
#include "net/api/radadudir_api.h"

namespace Program::Model::Service::Api::Http::Radadudir {

constexpr std::string_view Class = "Radadudir";

Ref<Handler> Start(int64_t musicId, ObjectCallback<Entity::RadadudirGameSessionEntity> callback) {
    return Send(Class, "start", {musicId}, callback, &Command::OnResponseObject<Entity::RadadudirGameSessionEntity>);
}

// No music id or token goes with this call, unlike Start and Complete.
Ref<Handler> Revive(Callback callback) { return Send(Class, "revive", {}, callback); }

Ref<Handler> Complete(const std::string& token, ObjectCallback<Entity::RadadudirGameSessionEntity> callback) {
    return Send(Class, "complete", {token}, callback, &Command::OnResponseObject<Entity::RadadudirGameSessionEntity>);
}

Ref<Handler> SeasonOff(int64_t seasonId, ObjectCallback<Entity::RadadudirStatisticsEntity> callback) {
    return Send(Class, "seasonOff", {seasonId}, callback,
                &Command::OnResponseObject<Entity::RadadudirStatisticsEntity>);
}

// Both numbers are int32_t, so swapping them would still compile; offset goes first on the wire.
Ref<Handler> GetRanking(int32_t offset, int32_t display,
                        ListCallback<Ref<Entity::RadadudirStatisticsEntity>> callback) {
    return Send(Class, "getRanking", {offset, display}, callback,
                &Command::OnResponseList<Ref<Entity::RadadudirStatisticsEntity>>);
}

// The reply is a bare list of numbers, which the caller reads by position.
Ref<Handler> GetMyRank(ListCallback<int64_t> callback) {
    return Send(Class, "getMyRank", {}, callback, &Command::OnResponseList<int64_t>);
}

Ref<Handler> GetStatistics(ObjectCallback<Entity::RadadudirStatisticsEntity> callback) {
    return Send(Class, "getStatistics", {}, callback, &Command::OnResponseObject<Entity::RadadudirStatisticsEntity>);
}

Ref<Handler> GetPastStatistics(ListCallback<Ref<Entity::RadadudirStatisticsEntity>> callback) {
    return Send(Class, "getPastStatistics", {}, callback,
                &Command::OnResponseList<Ref<Entity::RadadudirStatisticsEntity>>);
}

}
