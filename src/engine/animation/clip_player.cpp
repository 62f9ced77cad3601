/*
 * Plays several clips on one node, at most one started per layer. Start stops the layer's other
 * clips and wakes the driver, whose Advance then moves the playing states from the lowest layer
 * up, so higher layers write over lower ones. Once nothing plays, Advance gives false and the
 * driver rests until it is woken again.
 */
#include "engine/animation/clip_player.h"

#include "runtime/log.h"

namespace Engine {

REGISTER_COMPONENT(ClipPlayer, Named("default", defaultName), autoPlay);

Ref<Clip> ClipPlayer::DefaultClip() const {
    // A default set to null counts as chosen: there is then no default, and the written ones are
    // not consulted.
    if (chosenDefault) return *chosenDefault;
    return defaultName.empty() ? WrittenClips().GetOrDefault(0) : GetClip(defaultName);
}

void ClipPlayer::SetDefaultClip(Ref<Clip> clip) { chosenDefault = std::move(clip); }

Ref<ClipState> ClipPlayer::DefaultState() {
    const Ref<Clip> clip = DefaultClip();
    if (!clip) return nullptr;
    const Ref<ClipState> state =
        States().Find([&](const Ref<ClipState>& candidate) { return candidate->clip == clip; });
    // A clip that was only set as the default has no state yet. Adding it replaces a state of the
    // same name.
    return state ? state : AddClip(clip, clip->Name());
}

bool ClipPlayer::Play() {
    const Ref<ClipState> state = DefaultState();
    if (state) Start(state);
    return bool(state);
}

bool ClipPlayer::Play(std::string_view name) {
    const Ref<ClipState> state = State(name);
    if (state) {
        Start(state);
    } else {
        Log::Warning("\"" + GetNode()->Path() + "\" has no clip \"" + std::string(name) + "\".");
    }
    return bool(state);
}

void ClipPlayer::Start(const Ref<ClipState>& started) {
    for (const Ref<ClipState>& state : States()) {
        // The started state is passed over, as Stop would set its time back to 0.
        if (state != started && state->isPlaying && state->layer == started->layer) state->Stop();
    }
    started->Start();
    Wake();
}

void ClipPlayer::Stop() {
    for (const Ref<ClipState>& state : States()) state->Stop();
}

void ClipPlayer::Stop(std::string_view name) {
    if (const Ref<ClipState> state = State(name)) state->Stop();
}

void ClipPlayer::Rewind() {
    for (const Ref<ClipState>& state : States()) Rewind(state->Name());
}

void ClipPlayer::Rewind(std::string_view name) {
    const Ref<ClipState> state = State(name);
    if (!state) return;
    const bool wasPlaying = state->isPlaying;
    state->Stop();
    if (!wasPlaying) return;
    // Stop also ended the playing, so it starts again, and events at time 0 are sent once more.
    state->Start();
    Wake();
}

template <class Visit>
void ClipPlayer::ForEachPlaying(const Visit& visit) {
    BindClips();
    // Each round takes the lowest playing layer above the last one done: with layers 0, 0 and 5 it
    // visits 0, then 5, then ends. A state started on a layer already done is not visited in this
    // call.
    for (int64_t done = INT64_MIN;;) {
        int64_t layer = INT64_MAX;
        for (const Ref<ClipState>& state : States().Span()) {
            if (state->isPlaying && state->layer > done) layer = std::min<int64_t>(layer, state->layer);
        }
        if (layer == INT64_MAX) return;
        // Count and state are fetched anew each time, as a visit may add or remove states or
        // destroy the player.
        for (int i = 0; i < States().Count() && !IsDestroyed(); ++i) {
            const Ref<ClipState> state = States()[i];
            if (state->isPlaying && state->layer == layer) visit(*state);
        }
        done = layer;
    }
}

void ClipPlayer::Sample() {
    // Keeps the object in memory while the poses call code that may destroy the player.
    const Ref<ClipPlayer> pinned = this;
    if (HasPlayingState()) {
        ForEachPlaying([](const ClipState& state) { state.Pose(state.ClipTime()); });
    } else if (const Ref<ClipState> state = DefaultState()) {
        BindClips();
        state->Pose(state->ClipTime());
    }
}

bool ClipPlayer::Advance() {
    ForEachPlaying([this](ClipState& state) { state.Advance(*GetNode()); });
    return HasPlayingState();
}

bool ClipPlayer::HasPlayingState() const {
    return States().Exists([](const Ref<ClipState>& state) { return state->isPlaying; });
}

bool ClipPlayer::IsPlaying() const { return IsActiveAndEnabled() && HasPlayingState(); }

bool ClipPlayer::IsPlaying(std::string_view name) const {
    const Ref<ClipState> state = State(name);
    return IsActiveAndEnabled() && state && state->isPlaying;
}

Ref<Clip> ClipPlayer::GetClip(std::string_view name) const {
    const Ref<ClipState> state = State(name);
    return state ? state->clip : nullptr;
}

Ref<ClipState> ClipPlayer::AddClip(Ref<Clip> clip, std::string name) {
    const Ref<ClipState> state = MakeRef<ClipState>(std::move(name), std::move(clip));
    if (const Ref<ClipState> replaced = State(state->Name())) {
        // Stopped first, since a caller may still hold the old state.
        replaced->Stop();
        EditableStates().Remove(replaced);
    }
    EditableStates().Add(state);
    return state;
}

void ClipPlayer::RemoveClip(std::string_view name) {
    const Ref<ClipState> state = State(name);
    if (!state) return;
    if (state->clip == DefaultClip()) SetDefaultClip(nullptr);
    state->Stop();
    EditableStates().Remove(state);
}

void ClipPlayer::RemoveClip(const Ref<Clip>& clip) {
    // Walks a copy, as RemoveClip edits the list. One clip may be there under several names.
    for (const Ref<ClipState>& state : List(States())) {
        if (state->clip == clip) RemoveClip(state->Name());
    }
}

void ClipPlayer::OnEnable() {
    // OnDisable stops everything, so a state that plays here was started while the player was off.
    // It goes ahead of the default clip.
    if (HasPlayingState()) {
        Wake();
    } else if (autoPlay) {
        Play();
    }
}

}
