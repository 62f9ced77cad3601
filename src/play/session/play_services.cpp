/*
 * Keeps the one installed services object in a function-local static, which stays null until Set
 * fills it.
 */
#include "play/session/play_services.h"

namespace Program::InGame {

namespace {
Ref<IPlayServices>& Installed() {
    static Ref<IPlayServices> services;
    return services;
}
}

const Ref<IPlayServices>& PlayServices::Get() { return Installed(); }
void PlayServices::Set(Ref<IPlayServices> services) { Installed() = std::move(services); }

}
