/*
 * Queues the Raduv calls, which fall into three kinds. Start, Revive and Complete deal with a game
 * session, Pick and Reset expect no typed result, and the others read rankings and status.
 * SeasonOff, GetRaduvStatus and GetPastRaduvStatus share the RaduvStatus entity, the last of them
 * as a list.
 */
#include "net/api/raduv_api.h"

namespace Program::Model::Service::Api::Http::Raduv {

constexpr std::string_view Class = "Raduv";

// The difficulty is converted to Json as the enum itself, so the value sent depends on that
// conversion.
Ref<Handler> Start(Type::DifficultType difficult, ObjectCallback<Entity::RaduvGameSession> callback) {
    return Send(Class, "start", {difficult}, callback, &Command::OnResponseObject<Entity::RaduvGameSession>);
}

Ref<Handler> Revive(Callback callback) { return Send(Class, "revive", {}, callback); }

Ref<Handler> Complete(const std::string& token, ObjectCallback<Entity::RaduvGameSession> callback) {
    return Send(Class, "complete", {token}, callback, &Command::OnResponseObject<Entity::RaduvGameSession>);
}

// The season id is 32 bits wide here, while the Radadudir and Rank calls of the same name take 64.
Ref<Handler> SeasonOff(int32_t seasonId, ObjectCallback<Entity::RaduvStatus> callback) {
    return Send(Class, "seasonOff", {seasonId}, callback, &Command::OnResponseObject<Entity::RaduvStatus>);
}

// Both codes have the same type, so the compiler would not notice a swap; the artist goes first.
Ref<Handler> Pick(int64_t artistCode, int64_t musicCode, Callback callback) {
    return Send(Class, "pick", {artistCode, musicCode}, callback);
}

Ref<Handler> Reset(Callback callback) { return Send(Class, "reset", {}, callback); }

Ref<Handler> GetMusicRanking(int32_t offset, int32_t display,
                             ListCallback<Ref<Entity::RaduvMusicStatistics>> callback) {
    return Send(Class, "getMusicRanking", {offset, display}, callback,
                &Command::OnResponseList<Ref<Entity::RaduvMusicStatistics>>);
}

// Ranks users for one song, so musicCode goes ahead of the offset and display that GetMusicRanking
// sends alone.
Ref<Handler> GetUserRanking(int64_t musicCode, int32_t offset, int32_t display,
                            ListCallback<Ref<Entity::RaduvUserStatistics>> callback) {
    return Send(Class, "getUserRanking", {musicCode, offset, display}, callback,
                &Command::OnResponseList<Ref<Entity::RaduvUserStatistics>>);
}

Ref<Handler> GetMyRank(ListCallback<int64_t> callback) {
    return Send(Class, "getMyRank", {}, callback, &Command::OnResponseList<int64_t>);
}

// The list mixes different quantities, so its order matters to the caller.
Ref<Handler> GetMusicRank(int64_t musicId, ListCallback<int64_t> callback) {
    return Send(Class, "getMusicRank", {musicId}, callback, &Command::OnResponseList<int64_t>);
}

Ref<Handler> GetRaduvStatus(ObjectCallback<Entity::RaduvStatus> callback) {
    return Send(Class, "getRaduvStatus", {}, callback, &Command::OnResponseObject<Entity::RaduvStatus>);
}

Ref<Handler> GetPastRaduvStatus(ListCallback<Ref<Entity::RaduvStatus>> callback) {
    return Send(Class, "getPastRaduvStatus", {}, callback, &Command::OnResponseList<Ref<Entity::RaduvStatus>>);
}

// The reply is a single number rather than a song entity.
Ref<Handler> GetVictoryMusic(int32_t xDays, ValueCallback<int64_t> callback) {
    return Send(Class, "getVictoryMusic", {xDays}, callback, &Command::OnResponseValue<int64_t>);
}

}
