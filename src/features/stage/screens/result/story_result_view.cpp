/*
 * Runs the reveals as three coroutine tasks over shared panel handles. Each Play method removes
 * its own running task and hands the callback to a new coroutine, which starts a panel, polls it
 * once a frame until it stops, and goes on to the next. The outcome in currentType decides which
 * steps run and in what order. At its end a coroutine clears its task handle and only then calls
 * back.
 */
#include "features/stage/screens/result/story_result_view.h"

#include "audio/builtin/built_in_audio.h"
#include "engine/animation/clip_player.h"
#include "engine/ui/canvas_group.h"
#include "features/stage/screens/result/panels/panel_tween.h"
#include "foundation/animation/animation_control.h"
#include "foundation/tasks/coroutine_task_manager.h"

namespace Program::View::Content {

namespace Lumo = Extension::Lumo3D::LumoExtension;
using Extension::Lumo3D::CoroutineTaskManager;
using Model::Service::Content::BuiltInAudio;
using namespace StoryResult;

REGISTER_COMPONENT(StoryResultView, group, animScore, titleView, objectiveView, achievementsView, detailView,
                   rewardView, backgroundView, menuView, musicView);

namespace {

// Seconds by which the background leads the objective panel on a win.
constexpr float BackgroundLead = 0.3f;

}

void StoryResultView::OnCreate() {
    Base::OnCreate();
    Relay(menuView, MenuView::Event::Touch_Next, Event::Touch_Next);
    Relay(menuView, MenuView::Event::Touch_Detail, Event::Touch_Detail);
    // SecondDirect plays this clip without activating its node, so the node has to be on from
    // here.
    animScore->GetNode()->SetActive(true);
    Lumo::ForceStop(animScore, true);
    // The panels switch themselves on as they are played.
    for (const Handle<BaseView>& panel : List<Handle<BaseView>>{titleView, objectiveView, achievementsView, detailView,
                                                               rewardView}) {
        panel->GetNode()->SetActive(false);
    }
}

void StoryResultView::OnDestroy() {
    // The tasks go first: a suspended coroutine would otherwise resume and poll panels through the
    // handles emptied below.
    CoroutineTaskManager::RemoveTask(firstDirect);
    CoroutineTaskManager::RemoveTask(detailDirect);
    CoroutineTaskManager::RemoveTask(secondDirect);
    group = {};
    animScore = {};
    titleView = {};
    objectiveView = {};
    achievementsView = {};
    detailView = {};
    rewardView = {};
    backgroundView = {};
    menuView = {};
    musicView = {};
    Base::OnDestroy();
}

void StoryResultView::PlayFirst(Delegate<void()> callback) {
    CoroutineTaskManager::RemoveTask(firstDirect);
    firstDirect = CoroutineTaskManager::AddTask(FirstDirect(std::move(callback)));
}

Task StoryResultView::FirstDirect(Delegate<void()> callback) {
    // Read once, so a SetType call in the middle of the reveal cannot mix the steps of a win with
    // those of a loss.
    const bool win = IsWin();
    BuiltInAudio::Play(win ? BuiltInAudio::ResultSuccess : BuiltInAudio::ResultFailed);
    titleView->Play();
    while (titleView->IsPlay()) co_await NextFrame();
    if (win) {
        // On a win the background is not waited for: the objective panel follows 0.3 seconds after
        // it starts. On a loss it starts once that panel is done, and the menu waits for it.
        backgroundView->PlayIn();
        co_await Seconds(BackgroundLead);
    }
    objectiveView->Play();
    while (objectiveView->IsPlay()) co_await NextFrame();
    if (win) {
        achievementsView->PlayIn();
        while (achievementsView->IsPlaying()) co_await NextFrame();
    } else {
        backgroundView->PlayIn();
        while (backgroundView->IsPlay()) co_await NextFrame();
    }
    menuView->Play();
    while (menuView->IsPlay()) co_await NextFrame();
    // Cleared before the callback, so that IsPlaying no longer counts this reveal and a callback
    // that starts it again keeps its new handle.
    firstDirect = nullptr;
    callback.CallIfSet();
}

void StoryResultView::PlayDetail(Delegate<void()> callback) {
    CoroutineTaskManager::RemoveTask(detailDirect);
    detailDirect = CoroutineTaskManager::AddTask(DetailDirect(std::move(callback)));
}

Task StoryResultView::DetailDirect(Delegate<void()> callback) {
    menuView->PlayFadeDetail();
    // FirstDirect brings the achievements in only on a win, so only then must they leave before
    // the detail appears.
    if (IsWin()) {
        achievementsView->PlayOut();
        while (achievementsView->IsPlaying()) co_await NextFrame();
    }
    detailView->Play();
    BuiltInAudio::Play(BuiltInAudio::Attendance_Appear);
    while (detailView->IsPlaying()) co_await NextFrame();
    detailDirect = nullptr;
    callback.CallIfSet();
}

void StoryResultView::PlaySecond(Delegate<void()> callback) {
    CoroutineTaskManager::RemoveTask(secondDirect);
    secondDirect = CoroutineTaskManager::AddTask(SecondDirect(std::move(callback)));
}

Task StoryResultView::SecondDirect(Delegate<void()> callback) {
    // DetailDirect may have asked for this fade already; a player who skipped the detail still
    // needs it.
    if (menuView->DetailInteractable()) menuView->PlayFadeDetail();
    backgroundView->PlayOut();
    Lumo::ForcePlay(animScore, true);
    // The rewards wait for the score clip alone; the background leaves alongside it.
    co_await WaitClip(animScore);
    rewardView->Play();
    BuiltInAudio::Play(BuiltInAudio::Appear_Reward);
    while (rewardView->IsPlaying()) co_await NextFrame();
    secondDirect = nullptr;
    callback.CallIfSet();
}

}
