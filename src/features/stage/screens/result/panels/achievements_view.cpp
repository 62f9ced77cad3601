/*
 * Shows the trophies earned before the play, then plays the newly cleared missions and their
 * trophies in sequence. SetView resets the panel and stores the old count and the new mission
 * indexes; PlayIn starts a task that reads both, so SetView has to come first. Each trophy's
 * effect runs as a separate task, and the third one swaps the plain emblem for the full one. The
 * handles of the entrance and exit tasks double as the playing flag, so a task clears its own
 * handle when it ends.
 */
#include "features/stage/screens/result/panels/achievements_view.h"

#include "audio/builtin/built_in_audio.h"
#include "engine/animation/clip_player.h"
#include "engine/ui/canvas_group.h"
#include "features/stage/screens/result/panels/panel_tween.h"
#include "foundation/animation/animation_control.h"
#include "foundation/tasks/coroutine_task_manager.h"

namespace Program::View::Content::StoryResult {

namespace Lumo = Extension::Lumo3D::LumoExtension;
using Extension::Lumo3D::CoroutineTaskManager;
using Model::Service::Content::BuiltInAudio;

REGISTER_COMPONENT(AchievementsView, trophy, trophy_Full, anim, groupTrophy, trophyAnims, missions, fxList);

namespace {

constexpr float SlotGap = 0.15f, BeforeTrophies = 0.4167f, TrophyGap = 0.15f, EffectDelay = 0.7f, FullDelay = 0.3f;

}

void AchievementsView::OnDestroy() {
    // The tasks go first because they use groupTrophy and the emblems without a null check, and
    // these are emptied below.
    CoroutineTaskManager::RemoveTask(directIn);
    CoroutineTaskManager::RemoveTask(directOut);
    trophyAnims.Clear();
    missions.Clear();
    fxList.Clear();
    trophy = {};
    trophy_Full = {};
    anim = {};
    groupTrophy = {};
    Base::OnDestroy();
}

void AchievementsView::Init() {
    trophy->SetActive(true);
    trophy_Full->SetActive(false);
    // The trophy group stays invisible until DirectIn has waited for the appear clip.
    groupTrophy->SetAlpha(0);
    SetAchievements(0);
    Lumo::ForceStop(anim, true);
    for (const Handle<Engine::Node>& fx : fxList) {
        if (fx) fx->SetActive(false);
    }
}

void AchievementsView::SetAchievements(int count) {
    for (int i = 0; i < trophyAnims.Count(); ++i) {
        if (trophyAnims[i]) trophyAnims[i]->GetNode()->SetActive(i < count);
    }
}

void AchievementsView::SetView(const ViewData& data) {
    // Init turns every trophy off, so it has to run before the earlier count is shown.
    Init();
    SetAchievements(data.CurrentAchievementsCount);
    // A slot list that does not match the missions keeps what it shows.
    if (missions.Count() != data.MissionDatas.Count()) return;
    for (int i = 0; i < missions.Count(); ++i) {
        if (missions[i]) missions[i]->SetView(data.MissionDatas[i]);
    }
    currentCount = data.CurrentAchievementsCount;
    completeIndexs = data.CompleteAchievementsIndexs;
}

bool AchievementsView::IsFull() const { return trophy_Full && trophy_Full->IsActiveSelf(); }

void AchievementsView::PlayClip(const char* name) {
    if (!anim) return;
    // ForcePlay is given no clip name, so the clip is chosen by making it the default. When the
    // name is not found, the former default plays.
    if (const Ref<Engine::Clip> clip = anim->GetClip(name)) anim->SetDefaultClip(clip);
    Lumo::ForcePlay(anim, false);
}

void AchievementsView::PlayIn() {
    if (!GetNode()->IsActiveSelf()) GetNode()->SetActive(true);
    // Removing the running entrance first keeps two of them from driving the same slots and
    // trophies.
    CoroutineTaskManager::RemoveTask(directIn);
    directIn = CoroutineTaskManager::AddTask(DirectIn());
}

Task AchievementsView::DirectIn() {
    PlayClip(AppearClip);
    co_await WaitClip(anim);
    groupTrophy->SetAlpha(1);
    // All three were cleared before this play, so the full emblem appears at once instead of
    // waiting for a trophy effect.
    if (currentCount == 3) {
        trophy->SetActive(false);
        trophy_Full->SetActive(true);
    }
    if (completeIndexs.IsEmpty() || missions.Count() < currentCount) {
        // Every early exit clears the handle too; otherwise IsPlaying would stay true.
        directIn = nullptr;
        co_return;
    }
    for (int i = 0; i < completeIndexs.Count(); ++i) {
        const int index = completeIndexs[i];
        if (index < 0 || index >= missions.Count()) {
            directIn = nullptr;
            co_return;
        }
        if (missions[index]) missions[index]->Play();
        if (i + 1 < completeIndexs.Count()) co_await Seconds(SlotGap);
    }
    co_await Seconds(BeforeTrophies);
    // Trophies fill up by count, not by mission index. With 1 cleared before and missions 0 and 2
    // cleared now, last is 1 + 2 - 1 = 2, so trophies 1 and 2 fly in.
    const int last = currentCount + completeIndexs.Count() - 1;
    for (int k = currentCount; k <= last && k < trophyAnims.Count(); ++k) {
        if (trophyAnims[k]) {
            trophyAnims[k]->GetNode()->SetActive(true);
            Lumo::ForcePlay(trophyAnims[k], true);
        }
        // Not the panel's own: a new entrance or the panel's end leaves the effect to finish.
        CoroutineTaskManager::AddTask(TrophyEffect(k));
        co_await Seconds(TrophyGap);
    }
    // IsPlaying covers the last trophy's clip but not the effects, which run as tasks of their
    // own.
    if (last >= 0 && last < trophyAnims.Count()) co_await WaitClip(trophyAnims[last]);
    directIn = nullptr;
}

Task AchievementsView::TrophyEffect(int index) {
    co_await Seconds(EffectDelay);
    // OnDestroy empties the list and the emblems, so they are checked again after each wait.
    if (index >= fxList.Count() || !fxList[index]) co_return;
    fxList[index]->SetActive(true);
    static constexpr const char* sounds[] = {BuiltInAudio::Trophy_First, BuiltInAudio::Trophy_Second,
                                             BuiltInAudio::Trophy_Third};
    if (index < 3) BuiltInAudio::Play(sounds[index]);
    // Index 2 is the third trophy; its emblem swap comes 0.7 + 0.3 = 1 second after its effect
    // task starts.
    if (index != 2) co_return;
    co_await Seconds(FullDelay);
    if (trophy) trophy->SetActive(false);
    if (trophy_Full) trophy_Full->SetActive(true);
}

void AchievementsView::PlayOut() {
    if (!GetNode()->IsActiveSelf()) GetNode()->SetActive(true);
    CoroutineTaskManager::RemoveTask(directOut);
    directOut = CoroutineTaskManager::AddTask(DirectOut());
}

Task AchievementsView::DirectOut() {
    // From here IsFull is false, even while the disappear clip still runs.
    trophy_Full->SetActive(false);
    PlayClip(DisappearClip);
    co_await WaitClip(anim);
    directOut = nullptr;
}

}
