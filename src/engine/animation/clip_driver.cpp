/*
 * Keeps the drivers that have work in one list and advances them in each frame. Wake puts a driver
 * on the list; AdvanceAwake drops it once it is inactive or its Advance gives false, unless it was
 * woken meanwhile. The pass before layout serves only drivers woken since their last Advance.
 */
#include "engine/animation/clip_driver.h"

#include "engine/scene/guarded.h"
#include "engine/scene/world.h"

namespace Engine {
namespace {

std::vector<Handle<ClipDriver>> awake;

const PhaseHook advance(Phase::Clips, &ClipDriver::AdvanceAll);
// A clip that a late hook starts must not be drawn for one frame without its first pose.
const PhaseHook poseLateStarters(Phase::Layout, &ClipDriver::PoseLateStarters, -100);
const PhaseHook forget(Phase::Close, [] { awake.clear(); });

}

REGISTER_COMPONENT(ClipDriver, clips);

Ref<ClipState> ClipDriver::State(std::string_view name) const {
    return States().Find([&](const Ref<ClipState>& state) { return state->Name() == name; });
}

const List<Ref<ClipState>>& ClipDriver::States() const { return EditableStates(); }

List<Ref<ClipState>>& ClipDriver::EditableStates() const {
    if (!std::exchange(hasStates, true)) {
        for (const Ref<Clip>& clip : clips) {
            if (clip) states.Add(MakeRef<ClipState>(clip->Name(), clip));
        }
    }
    return states;
}

void ClipDriver::BindClips() {
    for (const Ref<ClipState>& state : States()) {
        if (std::exchange(state->isBound, true) || !state->clip) continue;
        for (const Clip::Track& track : state->clip->Tracks()) {
            // Guarded one by one, so a track that does not fit costs only itself. As isBound is
            // already set, it is not tried again.
            Guarded([&] {
                if (auto bound = BoundTrack::Bind(track, *GetNode(), restPositions))
                    state->tracks.push_back(std::move(*bound));
            });
        }
    }
}

void ClipDriver::Wake() {
    isWoken = true;
    if (!std::exchange(isAwake, true)) awake.push_back(this);
}

void ClipDriver::AdvanceAll() { AdvanceAwake(false); }

void ClipDriver::PoseLateStarters() { AdvanceAwake(true); }

void ClipDriver::AdvanceAwake(bool onlyWoken) {
    // By index: a pose may activate nodes whose own clips then start. Those that keep waking each other must wait.
    constexpr size_t MaxWokenMeanwhile = 10'000;
    for (size_t i = 0, most = awake.size() + MaxWokenMeanwhile; i < std::min(awake.size(), most); ++i) {
        const Ref<ClipDriver> driver = awake[i];
        if (!driver || (onlyWoken && !driver->isWoken)) continue;
        // Cleared before Advance, so that a Wake during it shows afterwards and keeps the driver
        // on the list.
        driver->isWoken = false;
        const bool goesOn = driver->IsActiveAndEnabled() && driver->Advance();
        if (!driver || goesOn || driver->isWoken) continue;
        driver->isAwake = false;
        // Emptied rather than erased, as erasing would shift the entries that the loop has yet to
        // reach.
        awake[i] = nullptr;
    }
    std::erase(awake, nullptr);
}

}
