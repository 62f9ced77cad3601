/*
 * Drives a scripted story on three levels: a controller holds a sequencer and a theater, the
 * sequencer keeps its states by number with one current at a time, and a state runs groups of
 * actions by its own clock. The host's calls enter at the controller, which passes playback and
 * the frame's time straight to the sequencer. The theater stands apart from that path and answers
 * lookups by tag. A click comes back through the sequencer's handlers and leaves through two
 * listeners given to the controller's Init.
 */
#pragma once

#include <map>

#include "features/story/model/script/script_actions.h"
#include "features/story/model/script/script_views.h"

namespace ScriptSequencer::Model::Service {

/// One state: its action groups, each started when the state's clock reaches the group's offset.
class State : public Object {
public:
    bool Init(const Handle<View::StateView>& view, Action::ButtonCallback btnClickCallback);
    void Play();
    void Pause();
    void Resume();
    void Update(float deltaTime);
    void Skip();
    void Stop();
    void FinishWork();
    void Release();

    // Answers -1 while no data is set, so it can be asked for at any point in the state's life.
    int64_t Index() const { return data ? data->Index : -1; }
    int64_t NextStateIndex() const { return data ? data->NextIndex : -1; }
    bool IsAutoRunNext() const { return data && data->AutoRunNext; }
    // Both flags have to be set; one of them alone leaves the state unfinished.
    bool IsDone() const { return offsetLiveIsDone && offsetPlayIsDone; }

private:
    Handle<View::StateView> view;
    Ref<Data::StateData> data;
    bool isPaused = false;
    bool offsetLiveIsDone = false;
    bool offsetPlayIsDone = false;
    int32_t offsetGroupIndex = 0;
    float timer = 0;
    List<Ref<Action::BaseActionList>> offsetGroups;
    List<Ref<Action::BaseActionList>> liveOffsetGroups;
    List<Ref<Action::BaseActionList>> doneOffsetGroups;
};

/// Plays the states one after another, skips, and jumps on a choice.
class Sequencer : public Object {
public:
    enum class SelfState : int32_t { Release, Init, Play, Pause, WaitNextState, SkipState, Stop, Done };

    bool Init(const Handle<View::SequencerView>& view);
    bool Play();
    bool Pause();
    bool Resume();
    bool Stop();
    void Update(float deltaTime);
    void Release();

    Ref<State> GetState(int64_t index) const;
    void CurStateEnd();
    void PlayNextState();
    void OnClickedNextStateLauncher();
    void OnClickSkipStateButton();
    void BtnClickCallback(Ref<Action::ShowButtonHeader> btnHeader);
    void SetVisibleSkipStateButton(bool visible);

    // There is one slot per listener, so a second call replaces the first listener.
    void SetOnNextStateListener(Delegate<void()> value) { onNextStateListener = std::move(value); }
    void SetOnSkipListener(Delegate<void()> value) { onSkipListener = std::move(value); }
    SelfState CurrentSelfState() const { return selfState; }
    // Anything but Release counts as inited, and that includes Stop and Done.
    bool IsInited() const { return selfState != SelfState::Release; }
    // A paused sequencer still counts as playing, while WaitNextState and SkipState do not. Ask
    // IsPaused as well to learn whether time moves on.
    bool IsPlaying() const { return selfState == SelfState::Play || selfState == SelfState::Pause; }
    bool IsPaused() const { return selfState == SelfState::Pause; }
    bool IsDone() const { return selfState == SelfState::Done; }
    const Ref<State>& CurState() const { return curState; }

private:
    Handle<Engine::Node> LauncherNode() const;

    Handle<View::SequencerView> view;
    Ref<Data::SequencerData> data;
    Ref<State> curState;
    SelfState selfState = SelfState::Release;
    std::map<int64_t, Ref<State>> states;
    Delegate<void()> onNextStateListener;
    Delegate<void()> onSkipListener;
};

/// The script's stage: switched off between plays, and where tagged objects are found.
class Theater : public Object {
public:
    bool Init(const Handle<View::TheaterView>& view);
    void Clear();
    void Release();
    Handle<Engine::Node> GetTheaterObject(std::string_view tag) const;

private:
    Handle<View::TheaterView> view;
    Ref<Data::TheaterData> data;
};

/// The script's root, and the only part that its host talks to.
class Controller : public Object {
public:
    bool Init(const Handle<View::ControllerView>& stageView, Delegate<void()> onNextStateListener,
              Delegate<void()> onSkipListener);
    // The sequencer has to exist before Play, Pause, Resume and Update, which use it directly;
    // Stop, IsDone and Clear can be called without that.
    bool Play() { return sequencer->Play(); }
    bool Pause() { return sequencer->Pause(); }
    bool Resume() { return sequencer->Resume(); }
    // Answers false without a sequencer, so closing code may call it at any stage.
    bool Stop() { return sequencer && sequencer->Stop(); }
    void Update(float deltaTime) { sequencer->Update(deltaTime); }
    void Clear() {
        if (theater) theater->Clear();
    }
    bool Replay();
    void Release();

    // An empty handle stands for no theater, and callers treat it as a tag that was not found.
    Handle<Engine::Node> FindObjectWithTag(std::string_view tag) const {
        return theater ? theater->GetTheaterObject(tag) : Handle<Engine::Node>();
    }
    const Handle<View::ControllerView>& View() const { return view; }
    // Without a sequencer the script counts as done, which ends a host's update loop before it
    // calls Update.
    bool IsDone() const { return !sequencer || sequencer->IsDone(); }
    const Ref<Sequencer>& GetSequencer() const { return sequencer; }

private:
    Handle<View::ControllerView> view;
    Ref<Data::ControllerData> data;
    Ref<Sequencer> sequencer;
    Ref<Theater> theater;
    bool isInited = false;
};

}
