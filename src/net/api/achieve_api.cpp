/*
 * Sends the calls for daily and limited missions and picks the parser that fits each answer: an
 * object, a list or a single bool. The two reward calls take a plain Callback and leave the parser
 * to Send's default.
 */
#include "net/api/achieve_api.h"

namespace Program::Model::Service::Api::Http::Achieve {

constexpr std::string_view Class = "Achieve";

Ref<Handler> GetDailyReward(Callback callback) { return Send(Class, "getDailyReward", {}, callback); }

Ref<Handler> GetDaily(ObjectCallback<Entity::DailyAchieveMission> callback) {
    return Send(Class, "getDaily", {}, callback, &Command::OnResponseObject<Entity::DailyAchieveMission>);
}

Ref<Handler> GetLimitedReward(int64_t missionId, Callback callback) {
    return Send(Class, "getLimitedReward", {missionId}, callback);
}

Ref<Handler> GetLimited(ListCallback<Ref<Entity::LimitedAchieveMission>> callback) {
    return Send(Class, "getLimited", {}, callback, &Command::OnResponseList<Ref<Entity::LimitedAchieveMission>>);
}

// The answer is one bare bool, so it is read as a value and not as an object.
Ref<Handler> RenewLimited(int64_t missionId, ValueCallback<bool> callback) {
    return Send(Class, "renewLimited", {missionId}, callback, &Command::OnResponseValue<bool>);
}

}
