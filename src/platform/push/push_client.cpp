/*
 * Gives the desktop push client, whose state is empty until Init. Post tells `done` false within
 * the call when Init or a required consent is missing.
 */
#include "platform/push/push_client.h"

namespace Platform {

PushClient& PushClient::Shared() {
    static PushClientDesktop client;
    return client;
}

std::optional<PushClient::State> PushClientDesktop::GetState() const {
    if (!options) return std::nullopt;
    return State{.playerId = "desktop", .isSubscribed = isSubscribed};
}

void PushClientDesktop::Post(const Json& request, const Delegate<void(bool)>& done) {
    const bool isAllowed = options && (hasConsent || !options->requiresConsent);
    if (isAllowed) lastPost = request;
    done.CallIfSet(isAllowed);
}

}
