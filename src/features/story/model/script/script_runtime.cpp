/*
 * Plays a story from its views: a controller finds the sequencer and the theater under one node,
 * the sequencer drives one current state, and the state starts its action groups by their offsets.
 * When a state is done, the sequencer goes on by itself, or shows the launcher and waits for a
 * click, or ends if there is no next state. Buttons can jump to a state by index at other moments.
 * Which calls are accepted depends on selfState, so the order in which it is set matters
 * throughout.
 */
#include "features/story/model/script/script_runtime.h"

#include "engine/ui/controls/button.h"

namespace ScriptSequencer::Model::Service {

using Action::BaseActionList;

namespace {

/// The first view of the kind on the node or its active descendants.
template <class T>
Handle<T> FindView(const Handle<Engine::Node>& node) {
    if (Handle<T> own = node->GetComponent<T>()) return own;
    return node->GetComponentInChildren<T>(false);
}

}

bool State::Init(const Handle<View::StateView>& stateView, Action::ButtonCallback btnClickCallback) {
    if (!stateView || !stateView->Data()) return false;
    view = stateView;
    data = stateView->Data();
    for (const Ref<Data::Action::ActionDataList>& list : data->ActionDataLists) {
        auto group = MakeRef<BaseActionList>();
        // A list whose group cannot be set up is left out and Init still succeeds, so a state can
        // end up with no groups.
        if (group->Init(list, btnClickCallback)) offsetGroups.Add(group);
    }
    return true;
}

void State::Play() {
    Stop();
    liveOffsetGroups.Clear();
    doneOffsetGroups.Clear();
    // A state entered again (a choice that leads back, a replay) plays its timing in full once more.
    for (const Ref<BaseActionList>& group : offsetGroups) group->Rewind();
}

void State::Stop() {
    isPaused = false;
    offsetLiveIsDone = false;
    offsetPlayIsDone = false;
    offsetGroupIndex = 0;
    timer = 0;
    // Only live groups are stopped. Those already done are just dropped from their list, without
    // FinishWork.
    for (const Ref<BaseActionList>& group : liveOffsetGroups) group->Stop();
    liveOffsetGroups.Clear();
    doneOffsetGroups.Clear();
}

// Starts at most one group a call, and a group just started is updated with the same deltaTime.
// With offsets 0, 0 and 0.5 and steps of 0.25, the groups start in the first, second and third
// call, when the timer reads 0.25, 0.5 and 0.75.
void State::Update(float deltaTime) {
    if (isPaused) return;
    // A state without groups has nothing to wait for.
    if (offsetGroups.IsEmpty()) {
        offsetPlayIsDone = offsetLiveIsDone = true;
        return;
    }
    if (!offsetPlayIsDone) {
        timer += deltaTime;
        const Ref<BaseActionList>& next = offsetGroups[offsetGroupIndex];
        if (next->Offset() <= timer) {
            next->Play();
            liveOffsetGroups.Add(next);
            if (++offsetGroupIndex >= offsetGroups.Count()) offsetPlayIsDone = true;
        }
    }
    if (!offsetLiveIsDone) {
        List<Ref<BaseActionList>> stillLive;
        for (const Ref<BaseActionList>& group : liveOffsetGroups) {
            group->Update(deltaTime);
            (group->IsDone() ? doneOffsetGroups : stillLive).Add(group);
        }
        liveOffsetGroups = std::move(stillLive);
    }
    // Both conditions are needed: in a pause between two groups nothing is live, yet the state is
    // not over.
    if (offsetPlayIsDone && liveOffsetGroups.IsEmpty()) offsetLiveIsDone = true;
}

void State::Skip() {
    List<Ref<BaseActionList>> stillLive;
    for (const Ref<BaseActionList>& group : liveOffsetGroups) {
        group->Skip();
        (group->IsDone() ? doneOffsetGroups : stillLive).Add(group);
    }
    // These groups have not started yet; once all have, the index equals the count and the loop is
    // empty. The index is not moved on here, as offsetPlayIsDone keeps Update from using it again.
    for (int index = offsetGroupIndex; index < offsetGroups.Count(); ++index) {
        const Ref<BaseActionList>& group = offsetGroups[index];
        group->Skip();
        (group->IsDone() ? doneOffsetGroups : stillLive).Add(group);
    }
    liveOffsetGroups = std::move(stillLive);
    offsetPlayIsDone = true;
    if (liveOffsetGroups.IsEmpty()) offsetLiveIsDone = true;
}

// Called when the sequencer moves on to a next state, not when this one ends, so finished groups
// keep their result on screen during the wait for the launcher.
void State::FinishWork() {
    for (const Ref<BaseActionList>& group : doneOffsetGroups) group->FinishWork();
    doneOffsetGroups.Clear();
}

void State::Pause() {
    if (isPaused) return;
    isPaused = true;
    for (const Ref<BaseActionList>& group : liveOffsetGroups) group->Pause();
}

void State::Resume() {
    if (!isPaused) return;
    isPaused = false;
    for (const Ref<BaseActionList>& group : liveOffsetGroups) group->Resume();
}

void State::Release() {
    Stop();
    for (const Ref<BaseActionList>& group : offsetGroups) group->Release();
    offsetGroups.Clear();
    data = nullptr;
    view = {};
}

bool Sequencer::Init(const Handle<View::SequencerView>& sequencerView) {
    if (IsInited()) return true;
    if (!sequencerView || !sequencerView->Data()) return false;
    view = sequencerView;
    data = sequencerView->Data();
    Action::PlaySharedAnimation::ClipLayerCounter() = 0;
    List<Handle<View::StateView>> stateViews = view->GetNode()->GetComponentsInChildren<View::StateView>(false);
    // The callbacks below keep copies, so the sequencer stays alive while a view or a state can
    // still call it. The states in turn belong to the sequencer, a ring that Release opens by
    // releasing and clearing them.
    const Ref<Sequencer> self(this);
    for (const Handle<View::StateView>& stateView : stateViews) {
        auto state = MakeRef<State>();
        if (!state->Init(stateView, [self](Ref<Action::ShowButtonHeader> header) { self->BtnClickCallback(header); })) {
            continue;
        }
        // One state an index: the first found keeps it.
        states.emplace(state->Index(), state);
    }
    if (data->NextStateLauncher) {
        view->BindEvent(View::SequencerView::Event::onClick_NextStateLauncher, [self](int32_t, const Any&) {
            // The sequencer reacts before the listener is told, so the listener already sees the
            // new state.
            self->OnClickedNextStateLauncher();
            if (self->onNextStateListener) self->onNextStateListener();
        });
    }
    if (data->SkipStateButton) {
        view->BindEvent(View::SequencerView::Event::onClick_SkipStateButton, [self](int32_t, const Any&) {
            self->OnClickSkipStateButton();
            if (self->onSkipListener) self->onSkipListener();
        });
    }
    SetVisibleSkipStateButton(false);
    selfState = SelfState::Init;
    return true;
}

Ref<State> Sequencer::GetState(int64_t index) const {
    const auto found = states.find(index);
    return found == states.end() ? nullptr : found->second;
}

Handle<Engine::Node> Sequencer::LauncherNode() const {
    return data && data->NextStateLauncher ? data->NextStateLauncher->GetNode() : Handle<Engine::Node>();
}

void Sequencer::SetVisibleSkipStateButton(bool visible) {
    if (data && data->SkipStateButton) data->SkipStateButton->GetNode()->SetActive(visible);
}

bool Sequencer::Play() {
    if (selfState == SelfState::Release || IsPlaying()) return false;
    // Looked up before anything is stopped, so a missing first state leaves the current one
    // untouched.
    const Ref<State> first = GetState(data->FirstStateIndex);
    if (!first) return false;
    // After the story is done the last state is still the current one, so playing again has to
    // stop it first.
    if (curState) curState->Stop();
    curState = first;
    curState->Play();
    selfState = SelfState::Play;
    SetVisibleSkipStateButton(true);
    return true;
}

bool Sequencer::Pause() {
    if (selfState != SelfState::Play) return false;
    SetVisibleSkipStateButton(false);
    if (curState) curState->Pause();
    selfState = SelfState::Pause;
    return true;
}

bool Sequencer::Resume() {
    if (selfState != SelfState::Pause) return false;
    SetVisibleSkipStateButton(true);
    if (curState) curState->Resume();
    selfState = SelfState::Play;
    return true;
}

void Sequencer::Update(float deltaTime) {
    if (!IsPlaying() || !curState) return;
    curState->Update(deltaTime);
    if (curState->IsDone()) CurStateEnd();
}

void Sequencer::CurStateEnd() {
    SetVisibleSkipStateButton(false);
    // Has to be set before PlayNextState, which returns at once in any other state.
    selfState = SelfState::WaitNextState;
    if (curState->IsAutoRunNext() || !LauncherNode()) {
        PlayNextState();
    } else {
        LauncherNode()->SetActive(true);
    }
}

void Sequencer::PlayNextState() {
    if (selfState != SelfState::WaitNextState) return;
    const Ref<State> next = curState ? GetState(curState->NextStateIndex()) : nullptr;
    if (!next) {
        // The last state stays as it is, so its texts and pictures remain on screen.
        selfState = SelfState::Done;
        return;
    }
    curState->FinishWork();
    curState = next;
    selfState = SelfState::Play;
    curState->Play();
    SetVisibleSkipStateButton(true);
}

// A second click is ignored, because the first has already taken the sequencer out of
// WaitNextState, to Play or to Done.
void Sequencer::OnClickedNextStateLauncher() {
    if (selfState != SelfState::WaitNextState) return;
    if (const Handle<Engine::Node> launcher = LauncherNode()) launcher->SetActive(false);
    PlayNextState();
}

void Sequencer::OnClickSkipStateButton() {
    if (selfState == SelfState::WaitNextState || selfState == SelfState::SkipState || !curState) return;
    if (selfState == SelfState::Release) return;
    // Set before the groups are skipped, so that another click on the button is ignored until this
    // skip has led on.
    selfState = SelfState::SkipState;
    curState->Skip();
    if (curState->IsDone()) CurStateEnd();
}

// Jumps without waiting for the current state to end, so that state is stopped rather than
// finished through FinishWork. The target is looked up first: with states 1 and 2, a button to
// state 3 changes nothing.
void Sequencer::BtnClickCallback(Ref<Action::ShowButtonHeader> header) {
    if (!header || header->ActionType != Type::ButtonActionType::JumpState) return;
    const Ref<State> target = GetState(header->JumpStateId);
    if (!target) return;
    if (curState) curState->Stop();
    curState = target;
    curState->Play();
    selfState = SelfState::Play;
}

bool Sequencer::Stop() {
    if (!IsPlaying()) return false;
    if (curState) curState->Stop();
    curState = nullptr;
    selfState = SelfState::Stop;
    return true;
}

void Sequencer::Release() {
    if (!IsInited()) return;
    curState = nullptr;
    onNextStateListener = nullptr;
    onSkipListener = nullptr;
    for (auto& [index, state] : states) state->Release();
    states.clear();
    data = nullptr;
    view = {};
    selfState = SelfState::Release;
}

bool Theater::Init(const Handle<View::TheaterView>& theaterView) {
    if (!theaterView || !theaterView->Data()) return false;
    view = theaterView;
    data = theaterView->Data();
    // Comes after view and data are set, since Clear returns at once without them.
    Clear();
    return true;
}

void Theater::Clear() {
    if (!view || !data) return;
    for (const Handle<Engine::Node>& child : view->GetNode()->Children()) child->SetActive(false);
    for (const Handle<Engine::Node>& kept : data->DisableIgnores) {
        if (kept) kept->SetActive(true);
    }
}

void Theater::Release() {
    view = {};
    data = nullptr;
}

Handle<Engine::Node> Theater::GetTheaterObject(std::string_view tag) const {
    if (tag.empty() || !data) return {};
    for (const Data::TheaterData::TagData& tagData : data->TagDatas) {
        if (tagData.Tag == tag) return tagData.Target;
    }
    return {};
}

// Both parts are tried even if the sequencer fails, but isInited is set only when both are ready.
// After a failure Init can be called again and builds a new sequencer and theater; after a success
// a further call changes nothing, listeners included.
bool Controller::Init(const Handle<View::ControllerView>& stageView, Delegate<void()> onNextStateListener,
                      Delegate<void()> onSkipListener) {
    if (isInited) return true;
    if (!stageView || !stageView->Data()) return false;
    view = stageView;
    data = stageView->Data();
    const Handle<Engine::Node> node = view->GetNode();
    sequencer = MakeRef<Sequencer>();
    const bool sequencerReady = sequencer->Init(FindView<View::SequencerView>(node));
    if (sequencerReady) {
        sequencer->SetOnNextStateListener(std::move(onNextStateListener));
        sequencer->SetOnSkipListener(std::move(onSkipListener));
    }
    theater = MakeRef<Theater>();
    const bool theaterReady = theater->Init(FindView<View::TheaterView>(node));
    if (!sequencerReady || !theaterReady) return false;
    Engine::RectTransform& place = node->Placement();
    place.SetLocalPosition({});
    place.SetLocalScale({1, 1, 1});
    // Anchors at opposite corners with zero offsets make the node cover its parent whatever the
    // parent's size.
    place.SetAnchors({0, 0}, {1, 1});
    place.SetOffsets({}, {});
    isInited = true;
    return true;
}

// The order matters: Sequencer::Play refuses while a story is playing, so Stop comes first, and
// the stage is cleared before the first state starts. The result says that the controller was
// ready, not that a first state was found.
bool Controller::Replay() {
    if (!isInited) return false;
    sequencer->Stop();
    theater->Clear();
    sequencer->Play();
    return true;
}

void Controller::Release() {
    if (!isInited) return;
    sequencer->Stop();
    sequencer->Release();
    theater->Release();
    view = {};
    data = nullptr;
    isInited = false;
}

}
