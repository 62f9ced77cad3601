/*
 * Plays the win or the loss scene, chosen by the type that SetView stores. OnCreate hides both
 * panels and the one-time effects, SetView shows the matching panel, and PlayIn and PlayOut start
 * tasks that branch on the stored type. SetView therefore has to come before either of them. The
 * running dust loops from creation, stops looping when the car halts and starts again when it
 * leaves.
 */
#include "features/stage/screens/result/panels/background_view.h"

#include "audio/builtin/built_in_audio.h"
#include "engine/animation/animator.h"
#include "engine/animation/clip_player.h"
#include "engine/ui/particle_system.h"
#include "features/stage/screens/result/panels/panel_tween.h"
#include "foundation/animation/animation_control.h"
#include "foundation/tasks/coroutine_task_manager.h"
#include "widgets/toolkit/indexed/indexed_image.h"

namespace Program::View::Content::StoryResult {

namespace Lumo = Extension::Lumo3D::LumoExtension;
using Extension::Lumo3D::CoroutineTaskManager;
using Model::Service::Content::BuiltInAudio;

REGISTER_COMPONENT(BackgroundView, background, mainHill, tree_1, panelLose, panelWin, localeReporter, localeAnswerer,
                   animBubbleReporter, animBubbleAnswerer, animCar, animCells, animAppearCells, fx_Confetti,
                   fx_StopDust, fx_Firework, fx_RunDust);

namespace {

constexpr float FireworkLead = 0.3f, CarArrives = 0.4333f, QuestionLead = 0.6667f;

}

void BackgroundView::OnCreate() {
    Base::OnCreate();
    Lumo::ForceStop(animAppearCells, true);
    for (const Handle<Engine::Node>& node : {panelLose, panelWin, fx_Confetti, fx_Firework, fx_StopDust}) {
        node->SetActive(false);
    }
    fx_RunDust->SetLoop(true);
}

void BackgroundView::OnDestroy() {
    // Both tasks use the handles without a null check, so they are removed before the handles are
    // emptied.
    CoroutineTaskManager::RemoveTask(directIn);
    CoroutineTaskManager::RemoveTask(directOut);
    animCells.Clear();
    background = {};
    mainHill = {};
    tree_1 = {};
    panelLose = {};
    panelWin = {};
    localeReporter = {};
    localeAnswerer = {};
    animBubbleReporter = {};
    animBubbleAnswerer = {};
    animCar = {};
    animAppearCells = {};
    fx_Confetti = {};
    fx_StopDust = {};
    fx_Firework = {};
    fx_RunDust = {};
    Base::OnDestroy();
}

void BackgroundView::SetView(const ViewData& data) {
    currentType = data.Type;
    const bool win = data.Type == OutcomeType::Win;
    background->SetIndex(win ? 1 : 0);
    mainHill->SetIndex(win ? 1 : 0);
    // The two texts are read for a loss alone; a win may leave them at their defaults.
    if (!win) {
        localeAnswerer->SetDatas(data.LocaleAnswerer);
        localeReporter->SetDatas(data.LocaleReporter);
    }
    panelLose->SetActive(!win);
    panelWin->SetActive(win);
    tree_1->SetActive(win);
}

void BackgroundView::PlayIn() {
    // A repeated call drops the running entrance and begins again from its first step.
    CoroutineTaskManager::RemoveTask(directIn);
    directIn = CoroutineTaskManager::AddTask(DirectIn());
}

Task BackgroundView::DirectIn() {
    if (currentType == OutcomeType::Win) {
        // Counted from the start of a win, the car and confetti come at 0.3 seconds and the dust
        // changes at 0.3 + 0.4333 = 0.7333.
        fx_Firework->SetActive(true);
        co_await Seconds(FireworkLead);
        fx_Confetti->SetActive(true);
        animCar->SetTrigger(In);
        BuiltInAudio::Play(BuiltInAudio::Car_Horns_Sfx);
        co_await Seconds(CarArrives);
        // The car comes to a halt.
        fx_RunDust->SetLoop(false);
        fx_StopDust->SetActive(true);
    } else {
        Lumo::ForcePlay(animAppearCells, false);
        // The single cells and the first bubble wait for the gathering clip; the answer follows
        // the question by 0.6667 seconds.
        co_await WaitClip(animAppearCells);
        for (const Handle<Engine::ClipPlayer>& cell : animCells) Lumo::ForcePlay(cell, true);
        animBubbleReporter->SetTrigger(In);
        BuiltInAudio::Play(BuiltInAudio::Bubble_Question);
        co_await Seconds(QuestionLead);
        animBubbleAnswerer->SetTrigger(In);
        BuiltInAudio::Play(BuiltInAudio::Bubble_Answer);
    }
    directIn = nullptr;
}

void BackgroundView::PlayOut() {
    CoroutineTaskManager::RemoveTask(directOut);
    directOut = CoroutineTaskManager::AddTask(DirectOut());
}

Task BackgroundView::DirectOut() {
    if (currentType == OutcomeType::Win) {
        fx_RunDust->SetLoop(true);
        // DirectIn switched the loop off at the halt, so the dust needs both the loop and a new
        // start.
        fx_RunDust->Play();
        // The car drives off by its animator.
        animCar->SetTrigger(Out);
        // The task lasts one frame, not the whole drive, so IsPlay turns false while the car may
        // still be moving. A loss has no exit motion and ends at once.
        co_await NextFrame();
    }
    directOut = nullptr;
}

}
