/*
 * Runs the score reveal as a timed sequence. SetView resets the panel and stores the result and
 * score, so it has to come before Play. Direct then waits, fades in either the knock-out group or
 * the score group, and for a score starts ScoreEffect as a second task that counts the digits up.
 * `direct` marks the whole sequence as running, while `scoreEffect` holds only the count.
 */
#include "features/stage/screens/result/panels/objective_view.h"

#include <cmath>

#include "audio/builtin/built_in_audio.h"
#include "engine/scene/frame_time.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "features/stage/screens/result/panels/panel_tween.h"
#include "foundation/tasks/coroutine_task_manager.h"
#include "view/numbers/number_box_nuvo.h"

namespace Program::View::Content::StoryResult {

using Extension::Lumo3D::CoroutineTaskManager;
using Model::Service::Content::BuiltInAudio;

REGISTER_COMPONENT(ObjectiveView, clearValueBox, targetValueBox, images, panelResult, groupValue, groupDeath);

namespace {

// With a score above 0, a win takes about 0.55 + 0.15 + 0.75 + 0.15 = 1.6 seconds and a loss by
// score 0.23 + 0.15 + 0.75 = 1.13. A knock-out ends after 0.23 + 0.15 = 0.38.
constexpr float WinPause = 0.55f, LosePause = 0.23f, FadeSeconds = 0.15f, CountSeconds = 0.75f, BoomSeconds = 0.15f;

/// The reached score's digits: paper before the reveal, gold for a clear, pink for a loss by score or a quit.
Engine::Color LookColor(int32_t look) {
    switch (look) {
        case ObjectiveView::WinLook: return {1.0f, 0.761f, 0.235f};
        case ObjectiveView::LoseLook: return {1.0f, 0.361f, 0.541f};
        default: return {1.0f, 0.973f, 0.941f};
    }
}

void Activate(const Handle<Engine::CanvasGroup>& group, bool active) {
    if (group) group->GetNode()->SetActive(active);
}

}

void ObjectiveView::OnDestroy() {
    CoroutineTaskManager::RemoveTask(direct);
    // The count runs as a task of its own, so removing `direct` does not stop it; both have to go
    // before the boxes are released.
    CoroutineTaskManager::RemoveTask(scoreEffect);
    clearValueBox = {};
    targetValueBox = {};
    images.Clear();
    panelResult = {};
    groupValue = {};
    groupDeath = {};
    Base::OnDestroy();
}

void ObjectiveView::SetClearLook(int32_t look) {
    clearLook = look;
    clearValueBox->SetSelectedMetarial(look);
    // The digits are separate images below the box, so each one is tinted.
    for (const Handle<Engine::Image>& digit : clearValueBox->GetNode()->GetComponentsInChildren<Engine::Image>(true)) {
        digit->SetColor(LookColor(look));
    }
}

void ObjectiveView::SetView(const ViewData& data) {
    SetClearLook(PlainLook);
    clearValueBox->SetValue(0);
    // Both groups start inactive at alpha 0, so switching one on in Direct shows nothing until its
    // fade begins.
    for (const Handle<Engine::CanvasGroup>& group : {groupValue, groupDeath}) {
        group->SetAlpha(0);
        Activate(group, false);
    }
    panelResult->SetActive(false);
    clearValue = data.ClearValue;
    clearResult = data.Type;
    targetValueBox->SetSelectedSign(0);
    targetValueBox->SetValue(data.TargetValue);
    SetResultImage(data.Type == OutcomeType::Win ? 1 : 0);
}

void ObjectiveView::SetResultImage(int index) {
    for (int i = 0; i < images.Count(); ++i) {
        if (images[i]) images[i]->SetActive(i == index);
    }
}

void ObjectiveView::Play() {
    if (!GetNode()->IsActiveSelf()) GetNode()->SetActive(true);
    CoroutineTaskManager::RemoveTask(direct);
    direct = CoroutineTaskManager::AddTask(Direct());
}

Task ObjectiveView::Direct() {
    panelResult->SetActive(true);
    co_await Seconds(clearResult == OutcomeType::Win ? WinPause : LosePause);
    if (clearResult == OutcomeType::Lose_Hp) {
        Activate(groupDeath, true);
        BuiltInAudio::Play(BuiltInAudio::Upset);
        co_await TweenAlpha(groupDeath, 0, 1, FadeSeconds);
        direct = nullptr;
        co_return;
    }
    // Lose_Score and Quit both arrive here and take the loss colour before the digits fade in; a
    // win stays plain until the count is over.
    if (clearResult != OutcomeType::Win) SetClearLook(LoseLook);
    Activate(groupValue, true);
    co_await TweenAlpha(groupValue, 0, 1, FadeSeconds);
    // A score of 0 is already on show from SetView, so the count and its beep are skipped.
    if (clearValue > 0) {
        PlayScoreEffect(CountSeconds, static_cast<float>(clearValue));
        // Waits out the same time the count was given, since the count is not awaited itself.
        co_await Seconds(CountSeconds);
    }
    if (clearResult == OutcomeType::Win) {
        BuiltInAudio::Play(BuiltInAudio::ScoreBoom);
        SetClearLook(WinLook);
        co_await Seconds(BoomSeconds);
    }
    direct = nullptr;
}

void ObjectiveView::PlayScoreEffect(float playTime, float score) {
    CoroutineTaskManager::RemoveTask(scoreEffect);
    scoreEffect = CoroutineTaskManager::AddTask(ScoreEffect(playTime, score));
}

Task ObjectiveView::ScoreEffect(float playTime, float score) {
    BuiltInAudio::Play(BuiltInAudio::ScoreBeep);
    float elapsed = 0;
    while (elapsed < playTime) {
        // Halfway through, at 0.375 of 0.75 seconds, a score of 1001 gives 500.5 and shows 500.
        clearValueBox->SetValue(static_cast<uint32_t>(std::floor(Rate(elapsed, playTime) * score)));
        co_await NextFrame();
        elapsed += Engine::FrameTime::Delta();
    }
    clearValueBox->SetValue(static_cast<uint32_t>(score));
    scoreEffect = nullptr;
}

}
