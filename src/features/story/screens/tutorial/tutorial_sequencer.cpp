/*
 * Runs a list of tutorial steps one at a time over the shared overlay. Open subscribes TouchNext
 * to the overlay; Play then turns the back key off and starts the first step. A touch, a timer or
 * ManualNextStep moves on through OnNextStep, which starts UpdateNextStep for the new index. The
 * coroutines compare their own index with stateIndex after waiting, so an outdated one ends
 * quietly. Going past the last step calls Stop, which hides the overlay, gives the back key back
 * and reports completion.
 */
#include "features/story/screens/tutorial/tutorial_sequencer.h"

#include "audio/builtin/built_in_audio.h"
#include "audio/players/sound_fx_nuvo.h"
#include <cmath>

#include "engine/scene/frame_time.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/hit_test.h"
#include "features/story/screens/tutorial/tutorial_blind_root.h"
#include "foundation/tasks/coroutine_task_manager.h"
#include "widgets/common/utility/view_utility.h"

namespace Program::View::Tutorial {

using Extensions::ViewUtility;

namespace {

/// How long a step waits at most for its element to come to rest.
constexpr float RestWaitSeconds = 1.0f;

// Position and size must both hold still, so an element growing in place counts as moving. An x
// going from 100 to 100.04 is the same place, to 100.06 is not.
bool SamePlace(const Engine::Rect& a, const Engine::Rect& b) {
    constexpr float Still = 0.05f;
    return std::abs(a.x - b.x) < Still && std::abs(a.y - b.y) < Still && std::abs(a.width - b.width) < Still &&
           std::abs(a.height - b.height) < Still;
}

}

REGISTER_COMPONENT(TutorialSequenceState, Optional(canvas), Optional(owner), messageBoxAlign, progressY, cellFace,
                   messageLocaleCode, visibleBlind, useNotBlindRect, restrictTouchRect, blindMaskType, visibleFinger,
                   visibleSkipButton, visibleNextButton, useThrowRaycast, waitReadyTime, nextStepType, waitNextTime,
                   Optional(notBlindRect), Optional(touchRect), notBlindPath);
REGISTER_COMPONENT(TutorialSequencer, Optional(states));

Handle<Engine::RectTransform> FindActiveRect(std::string_view path) {
    // The leading slash on both sides makes the match start at a whole name: "Popup/Ok" fits
    // "Root/Popup/Ok" but not "Root/BigPopup/Ok".
    const std::string ending = "/" + std::string(path);
    Handle<Engine::Node> found;
    std::function<void(const Handle<Engine::Node>&)> walk = [&](const Handle<Engine::Node>& node) {
        // An inactive node cuts off its whole subtree, and once a match is found the remaining
        // calls return at once.
        if (found || !node->IsActiveInHierarchy()) return;
        if (("/" + node->Path()).ends_with(ending)) found = node;
        for (const Ref<Engine::Node>& child : node->ChildSpan()) walk(child);
    };
    for (const Handle<Engine::Node>& root : Engine::Scenes::Roots()) walk(root);
    return found ? found->GetTransform() : nullptr;
}

// Registers a state event, so target and window are asked while UpdateNextStep starts the step,
// not now. An empty result clears whatever rectangle the step had.
void TutorialSequencer::PointStepAt(int stateIndex, StepTarget target, StepTarget window) {
    AddStateEvent(stateIndex, {Handle<TutorialSequencer>(this), [this, stateIndex, target, window] {
                                   const Handle<TutorialSequenceState> state = CurrentState();
                                   if (!state || StateIndex() != stateIndex) return;
                                   const Handle<Engine::RectTransform> rect = target();
                                   const Handle<Engine::RectTransform> lit = window ? window() : nullptr;
                                   state->SetNotBlindRect(lit ? lit : rect);
                                   state->SetTouchRect(rect);
                               }});
}

void TutorialSequencer::OnCreate() {
    Base::OnCreate();
    stateIndex = -1;
    for (const Handle<TutorialSequenceState>& state : states) {
        if (!state) continue;
        if (!state->Owner()) state->SetOwner(Handle<TutorialSequencer>(this));
        state->GetNode()->SetActive(false);
    }
}

void TutorialSequencer::OnDestroy() {
    // Gone in the middle of a tutorial: the overlay must not keep catching touches, nor the back key stay off.
    if (isPlaying) Stop(false);
    stateIndex = -1;
    Close();
    CoroutineTaskManager::RemoveTask(updateNextStep);
    CoroutineTaskManager::RemoveTask(waitNextStep);
    doneCallback = nullptr;
    Base::OnDestroy();
}

void TutorialSequencer::Open() {
    isOpen = true;
    TutorialBlindRoot::Open();
    if (Listeners<void()>* next = TutorialBlindRoot::OnNextStep()) {
        // Removing first keeps a single registration when Open is called twice, so one touch calls
        // TouchNext once.
        next->Remove({Handle<TutorialSequencer>(this), &TutorialSequencer::TouchNext});
        next->Add({Handle<TutorialSequencer>(this), &TutorialSequencer::TouchNext});
    }
}

void TutorialSequencer::Close() {
    isOpen = false;
    if (Listeners<void()>* next = TutorialBlindRoot::OnNextStep()) {
        next->Remove({Handle<TutorialSequencer>(this), &TutorialSequencer::TouchNext});
    }
    ClearStateEvent();
}

// Goes on from stateIndex + 1, so it relies on the -1 that OnCreate, Stop and Clear leave to begin
// at step 0.
void TutorialSequencer::Play(Callback callback) {
    if (states.IsEmpty()) {
        if (callback) callback();
        return;
    }
    ViewUtility::SetIsEnableBack(false);
    isPlaying = true;
    doneCallback = std::move(callback);
    // A finished run leaves the lock set, because OnNextStep sets it before calling Stop; without
    // this the first step would be refused.
    nextLock = false;
    OnNextStep();
}

void TutorialSequencer::Stop(bool callDoneCallback) {
    CoroutineTaskManager::RemoveTask(updateNextStep);
    CoroutineTaskManager::RemoveTask(waitNextStep);
    updateNextStep = waitNextStep = {};
    TutorialBlindRoot::Hide();
    ViewUtility::SetIsEnableBack(true);
    isPlaying = false;
    if (stateIndex > 0 && stateIndex - 1 < states.Count() && states[stateIndex - 1]) {
        states[stateIndex - 1]->GetNode()->SetActive(false);
    }
    stateIndex = -1;
    if (callDoneCallback && doneCallback) {
        // All state is reset by now and the callback is copied, so it may call Play again, which
        // replaces doneCallback while this one is still running.
        const Callback done = doneCallback;
        done();
    }
}

Handle<TutorialSequenceState> TutorialSequencer::CurrentState() const {
    return stateIndex >= 0 && stateIndex < states.Count() ? states[stateIndex] : Handle<TutorialSequenceState>();
}

void TutorialSequencer::ManualNextStep() {
    const Handle<TutorialSequenceState> current = CurrentState();
    if (!current || current->NextStepType() != TutorialSequenceState::NextType::Script) return;
    // A Script step keeps the lock on against touches, so it has to be released here before moving
    // on.
    nextLock = false;
    OnNextStep();
}

void TutorialSequencer::TouchNext() {
    const Handle<TutorialSequenceState> current = CurrentState();
    if (!current) return;
    if (current->VisibleNextButton()) {
        Vorl::Wrapper::SoundFx_NUVO::Play(1, Model::Service::Content::BuiltInAudio::StoryClick);
    }
    OnNextStep();
}

void TutorialSequencer::OnNextStep() {
    if (nextLock) return;
    // Blocks further advances until UpdateNextStep sets the lock for the new step. With two steps,
    // stateIndex goes -1, 0, 1, and the next advance makes it 2, which ends the run.
    nextLock = true;
    ++stateIndex;
    if (stateIndex >= states.Count()) {
        Stop(true);
        return;
    }
    // The previous step's coroutine may still be waiting for its element to rest.
    CoroutineTaskManager::RemoveTask(updateNextStep);
    updateNextStep = CoroutineTaskManager::AddTask(UpdateNextStep(stateIndex));
}

// Only a Touch step is left unlocked; Time is released by WaitNextStep and Script by
// ManualNextStep.
void TutorialSequencer::SetNextLock(const TutorialSequenceState& state) {
    nextLock = state.NextStepType() != TutorialSequenceState::NextType::Touch;
}

Task TutorialSequencer::UpdateNextStep(int index) {
    if (index < 0 || index >= states.Count()) co_return;
    TutorialBlindRoot::Show();
    if (index > 0 && states[index - 1]) states[index - 1]->GetNode()->SetActive(false);
    const Handle<TutorialSequenceState> state = states[index];
    if (!state) co_return;
    if (state->WaitReadyTime() > 0) co_await Seconds(state->WaitReadyTime());
    state->GetNode()->SetActive(true);
    SetNextLock(*state);
    const auto found = events.find(index);
    if (found != events.end()) {
        // Copied because a callback may change the step's events, or call Close, which clears the
        // map.
        const std::vector<Callback> callbacks = found->second;
        for (const Callback& callback : callbacks) {
            if (callback) callback();
        }
    }
    co_await NextFrame();
    // The sequence may have moved on or stopped during the wait, and this step must then not be
    // shown.
    if (stateIndex != index) co_return;
    // Runs after the state events, so a path overrides a rectangle set by PointStepAt; when
    // nothing matches, the rectangle becomes null and the canvas stays.
    if (!state->NotBlindPath().empty()) {
        // Found elsewhere, the element is measured on its own canvas, not on the one that the screen gave the steps.
        const Handle<Engine::RectTransform> element = FindActiveRect(state->NotBlindPath());
        state->SetNotBlindRect(element);
        if (element) state->SetCanvas(element->GetNode()->GetComponentInParent<Engine::Canvas>());
    }
    // The light is laid once, so it waits until its element has come to rest: a tab's page or a button that still
    // slides or grows into place would leave the light where it was passing, and the element in the dark.
    if (state->UseNotBlindRect()) {
        // Rest means two measurements in a row that agree, with a size of at least 1 each way: x
        // of 10, 40, 60, 60.02 ends at the fourth, while widths of 0 and 0 keep waiting. After
        // RestWaitSeconds the step is shown wherever the element is.
        std::optional<Engine::Rect> last;
        for (float waited = 0; waited < RestWaitSeconds; waited += Engine::FrameTime::RealDelta()) {
            const Handle<Engine::RectTransform> element = state->NotBlindRect();
            if (!element) break;
            const Engine::Rect now = Engine::HitTest::ScreenRect(*element);
            if (last && SamePlace(*last, now) && now.width >= 1 && now.height >= 1) break;
            last = now;
            co_await NextFrame();
            if (stateIndex != index) co_return;
        }
    }
    TutorialBlindRoot::Show(state);
    // The timer starts only once the step is shown: a ready time of 0.5 and a next time of 2 give
    // at least 2.5 seconds from the step's start.
    if (state->NextStepType() == TutorialSequenceState::NextType::Time) {
        CoroutineTaskManager::RemoveTask(waitNextStep);
        waitNextStep = CoroutineTaskManager::AddTask(WaitNextStep(index));
    }
}

Task TutorialSequencer::WaitNextStep(int index) {
    co_await Seconds(states[index]->WaitNextTime());
    const Handle<TutorialSequenceState> current = CurrentState();
    if (stateIndex != index || !current || current->NextStepType() != TutorialSequenceState::NextType::Time) {
        co_return;
    }
    nextLock = false;
    OnNextStep();
}

// Indexes count from 0, and callbacks run in the order added. They survive Stop, so they run again
// in a later Play unless Close or ClearStateEvent drops them.
void TutorialSequencer::AddStateEvent(int index, Callback callback) {
    if (callback) events[index].push_back(std::move(callback));
}

// Takes out every equal entry, so one call undoes a double registration.
void TutorialSequencer::RemoveStateEvent(int index, const Callback& callback) {
    const auto found = events.find(index);
    if (found != events.end()) std::erase(found->second, callback);
}

void TutorialSequencer::SetParentCanvas(const Handle<Engine::Canvas>& canvas) {
    for (const Handle<TutorialSequenceState>& state : states) {
        if (state) state->SetCanvas(canvas);
    }
}

// Without force it only fills in steps that have no canvas yet. A step that finds its element by
// path still replaces the canvas when it is shown.
void TutorialSequencer::SetCanvasTo(const Handle<Engine::Canvas>& canvas, bool force) {
    for (const Handle<TutorialSequenceState>& state : states) {
        if (state && (force || !state->Canvas())) state->SetCanvas(canvas);
    }
}

}
