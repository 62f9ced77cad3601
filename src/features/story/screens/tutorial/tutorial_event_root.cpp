/*
 * Lets scene nodes report tutorial points to registered callbacks, and gives those scenes a
 * resizable rectangle and a sound. Events go through one live root held in a static handle, so
 * callers need no reference to it. Without a root, adding, removing and raising do nothing beyond
 * the log line.
 */
#include "features/story/screens/tutorial/tutorial_event_root.h"

#include <fmt/format.h>

#include "audio/players/sound_fx.h"
#include "audio/players/sound_fx_nuvo.h"
#include "runtime/enum_names.h"
#include "runtime/log.h"

namespace Program::View::Tutorial {

void TutorialEventRoot::OnCreate() {
    Base::OnCreate();
    instance = Handle<TutorialEventRoot>(this);
}

void TutorialEventRoot::OnDestroy() {
    // A newer root may already have taken the handle, and the old one must not clear it.
    if (instance.Get() == this) instance = {};
    eventMap.clear();
    Base::OnDestroy();
}

void TutorialEventRoot::DoEvent(Event type) {
    Log::Info(fmt::format("[TutorialEventRoot : DoEvent] eventType: {0}", EnumName(type)));
    if (!instance) return;
    const auto found = instance->eventMap.find(type);
    if (found == instance->eventMap.end()) return;
    // Copied because a callback may add or remove listeners, which would break a loop over the
    // stored vector. One removed during the event is therefore still called.
    const std::vector<Callback> callbacks = found->second;
    for (const Callback& callback : callbacks) {
        if (callback) callback();
    }
}

void TutorialEventRoot::AddListener(Event type, Callback callback) {
    if (!instance || !callback) return;
    instance->eventMap[type].push_back(std::move(callback));
}

void TutorialEventRoot::RemoveListener(Event type, const Callback& callback) {
    if (!instance) return;
    const auto found = instance->eventMap.find(type);
    if (found == instance->eventMap.end()) return;
    std::erase(found->second, callback);
}

void TutorialResize::SetHeight(float height) {
    Engine::RectTransform& place = GetNode()->Placement();
    place.SetSizeAlong(1, height);
}

void TutorialSFX::Play() {
    if (!Vorl::Wrapper::SoundFx::IsCreated() || sfxName.empty()) return;
    // Ends the previous sound first, since its code is about to be overwritten and could not be
    // stopped afterwards.
    Stop();
    currentCode = Vorl::Wrapper::SoundFx_NUVO::Play(pathType, sfxName);
}

void TutorialSFX::Stop() {
    if (!Vorl::Wrapper::SoundFx::IsCreated() || sfxName.empty()) return;
    if (currentCode != 0) Vorl::Wrapper::SoundFx::Stop(currentCode);
    currentCode = 0;
}

REGISTER_COMPONENT(TutorialEventRoot);
REGISTER_COMPONENT(TutorialEventView, eventType);
REGISTER_COMPONENT(TutorialResize);
REGISTER_COMPONENT(TutorialSFX, sfxName, pathType);

}
