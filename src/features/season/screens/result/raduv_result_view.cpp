/*
 * Plays the animated result of a play: backdrop, title, a score that counts up with its point
 * values, and the coupons. The parts share a base that keeps one task handle, so starting,
 * skipping or clearing a part drops the sequence it was running. SetView fills the parts and sets
 * their opening triggers; RaduvResultView::Direct then starts them with short delays and waits for
 * the score and the reward before the menu comes in. Timed steps live in coroutines, which must be
 * removed before the objects they work on are destroyed.
 */
#include "features/season/screens/result/raduv_result_view.h"

#include "audio/builtin/built_in_audio.h"
#include "content/services/locale.h"
#include "engine/animation/animator.h"
#include "engine/animation/clip_player.h"
#include "engine/scene/frame_time.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "features/season/model/raduv.h"
#include "features/season/screens/raduv_view_utility.h"
#include "foundation/tasks/coroutine_task_manager.h"
#include "runtime/format.h"
#include "view/numbers/number_box_nuvo.h"
#include "widgets/common/content/additional_starlight_view.h"
#include "widgets/toolkit/indexed/indexed_image.h"

namespace Program::View::Content::Raduv::Result {

using Extension::Lumo3D::CoroutineTaskManager;
using Model::Service::Content::BuiltInAudio;

REGISTER_COMPONENT(BackgroundView, bubbleAnim, mainBg, subBG, nuvoView, winPanel, losePanel, fx_Confetti, fx_Laser,
                   Optional(anim_Door), winColor, loseColor);
REGISTER_COMPONENT(TitleView, difficultLocale, winPanel, win_TitleLocale, win_ArtistLocale, losePanel,
                   lose_TitleLocale, lose_ArtistLocale);
REGISTER_COMPONENT(SimpleValueView, box);
REGISTER_COMPONENT(ScoreView, nickNameText, scoreBox, valueViews);
REGISTER_COMPONENT(RewardView, text);

namespace {

void SetAllActive(const List<Handle<Engine::Node>>& nodes, bool active) {
    for (const Handle<Engine::Node>& each : nodes) {
        if (each) each->SetActive(active);
    }
}

}

// The parts' shared directing.

void DirectedView::OnDestroy() {
    // The task resumes on this object's members, so it is stopped before the base goes.
    Clear();
    BaseView::OnDestroy();
}

void DirectedView::Clear() { Stop(); }

void DirectedView::Start(Task task) {
    // A new sequence replaces the running one and is not queued behind it.
    Stop();
    direct = CoroutineTaskManager::AddTask(std::move(task));
}

void DirectedView::Stop() {
    CoroutineTaskManager::RemoveTask(direct);
    direct = nullptr;
}

void DirectedView::Trigger(const char* name) {
    // A part without an animator still keeps its timing and sounds.
    if (anim) anim->SetTrigger(name);
}

// The backdrop.

void BackgroundView::OnCreate() {
    DirectedView::OnCreate();
    mainBg->ChangeIndex(0);
    subBG->SetColor(winColor);
    nuvoView->SetShadow(false);
    // Neither outcome's panels show until SetView knows which one it is.
    SetAllActive(winPanel, false);
    SetAllActive(losePanel, false);
    fx_Confetti->SetActive(false);
    fx_Laser->SetActive(false);
}

void BackgroundView::SetView(bool win, const std::optional<LookData>& lookData) {
    if (lookData) nuvoView->ChangeClothes(*lookData);
    // Without look data the figure is hidden, so clothes from an earlier call are not shown.
    nuvoView->GetNode()->SetActive(lookData.has_value());
    mainBg->ChangeIndex(win ? 1 : 0);
    subBG->SetColor(win ? winColor : loseColor);
    SetAllActive(winPanel, win);
    SetAllActive(losePanel, !win);
    isWin = win;
    Trigger(win ? "WI" : "LI");
}

void BackgroundView::PlayDirect() { Start(Direct()); }

Task BackgroundView::Direct() {
    // On a win the confetti starts at once and the laser after 0.3 + 0.2 = 0.5 seconds. On a loss
    // the door moves at 0.25 seconds and the bubble at 0.35.
    if (isWin) {
        Trigger("WP");
        fx_Confetti->SetActive(true);
        co_await Seconds(0.3f);
        co_await Seconds(0.2f);
        fx_Laser->SetActive(true);
    } else {
        Trigger("LP");
        co_await Seconds(0.25f);
        if (anim_Door) anim_Door->Play();
        co_await Seconds(0.1f);
        if (bubbleAnim) bubbleAnim->SetTrigger("In");
    }
    // The task gives up its own handle at its end, so a later Stop has nothing left to remove.
    direct = nullptr;
}

void BackgroundView::Skip() {
    // Stopping comes before the trigger, otherwise a step still waiting, such as the laser or the
    // door, would start after the skip.
    Stop();
    Trigger(isWin ? "WS" : "LS");
}

// The title.

void TitleView::OnCreate() {
    DirectedView::OnCreate();
    winPanel->SetActive(false);
    losePanel->SetActive(false);
}

void TitleView::SetView(const ViewData& data) {
    difficultLocale->SetDatas(View::Extensions::RaduvViewUtility::GetDifficultLocale(data.Difficult));
    (data.IsWin ? win_TitleLocale : lose_TitleLocale)->SetDatas(data.MusicLocale);
    (data.IsWin ? win_ArtistLocale : lose_ArtistLocale)->SetDatas(data.ArtistLocale);
    // Both panels are set on each call, so a change of outcome cannot leave the two showing
    // together.
    winPanel->SetActive(data.IsWin);
    losePanel->SetActive(!data.IsWin);
    isWin = data.IsWin;
    Trigger("I");
}

void TitleView::PlayDirect() { Start(Direct()); }

Task TitleView::Direct() {
    BuiltInAudio::Play(isWin ? BuiltInAudio::ResultSuccess : BuiltInAudio::ResultFailed);
    Trigger("P");
    // Nothing is started after this wait; it keeps the part's task alive for 0.6 seconds after the
    // trigger.
    co_await Seconds(0.6f);
    direct = nullptr;
}

void TitleView::Skip() {
    Stop();
    Trigger("S");
}

// The point values.

void SimpleValueView::OnCreate() {
    DirectedView::OnCreate();
    SetView(0);
}

void SimpleValueView::SetView(uint32_t value) {
    box->SetSelectedSign(0);
    box->SetValue(value);
}

void SimpleValueView::PlayDirect(int index) { Start(Direct(index)); }

Task SimpleValueView::Direct(int index) {
    Trigger("P");
    co_await Seconds(0.35f);
    static constexpr const char* Sounds[] = {BuiltInAudio::Trophy_First, BuiltInAudio::Trophy_Second,
                                             BuiltInAudio::Trophy_Third};
    // The index is the value's position in the score: 0, 1 and 2 choose the first, second and
    // third sound, and any other index stays silent.
    if (index >= 0 && index < 3) BuiltInAudio::Play(Sounds[index]);
    direct = nullptr;
}

void SimpleValueView::Skip() {
    Stop();
    Trigger("S");
}

// The score.

void ScoreView::OnCreate() {
    DirectedView::OnCreate();
    nickNameText->SetText("");
    scoreBox->SetValue(0);
    for (const Handle<SimpleValueView>& value : valueViews) {
        if (!value) continue;
        value->SetView(0);
        // Hidden until SetView tells how many values there are.
        value->GetNode()->SetActive(false);
    }
}

void ScoreView::SetView(const ViewData& data) {
    nickNameText->SetText(data.NickName);
    // The box starts at zero although the score is known, because Direct counts it up and Skip
    // writes it in full.
    scoreBox->SetValue(0);
    scoreBox->SetMaterial(data.IsWin ? 1 : 0);
    for (int i = 0; i < valueViews.Count(); ++i) {
        const Handle<SimpleValueView>& value = valueViews[i];
        if (!value) continue;
        // A win brings three values and so shows up to three views; a loss brings an empty list,
        // which hides them all. A null view is passed over but keeps its index, so value i still
        // belongs to view i.
        const bool shown = i < data.values.Count();
        value->GetNode()->SetActive(shown);
        if (shown) value->SetView(data.values[i]);
    }
    isWin = data.IsWin;
    score = data.Score;
    Trigger("I");
}

uint32_t ScoreView::CountedScore(int32_t score, float elapsed) {
    // The clamp keeps a long last frame from counting past the score. With a score of 1000 and a
    // quarter of CountSeconds gone the box reads 250, and a negative score reads 0. The product is
    // made in double because a float has too few digits for large scores.
    const float share = std::clamp(elapsed / CountSeconds, 0.0f, 1.0f);
    return static_cast<uint32_t>(std::max(score, 0) * static_cast<double>(share));
}

void ScoreView::PlayDirect() { Start(Direct()); }

Task ScoreView::Direct() {
    Trigger("P");
    co_await Seconds(0.35f);
    BuiltInAudio::Play(BuiltInAudio::ScoreBeep);
    float elapsed = 0;
    while (elapsed < CountSeconds) {
        elapsed += Engine::FrameTime::Delta();
        scoreBox->SetValue(CountedScore(score, elapsed));
        co_await NextFrame();
    }
    scoreBox->SetValue(static_cast<uint32_t>(std::max(score, 0)));
    if (isWin) {
        BuiltInAudio::Play(BuiltInAudio::ScoreBoom);
        for (int i = 0; i < valueViews.Count(); ++i) {
            if (!valueViews[i]) continue;
            // Each value runs its own task, so they overlap: the second starts 0.135 seconds after
            // the first, whose sound comes only at 0.35. This task therefore ends before the last
            // value has finished.
            valueViews[i]->PlayDirect(i);
            co_await Seconds(0.135f);
        }
    }
    direct = nullptr;
}

void ScoreView::Skip() {
    Stop();
    Trigger("S");
    // The count may have been stopped midway, so the full score is written here.
    scoreBox->SetValue(static_cast<uint32_t>(std::max(score, 0)));
    // After a loss the value views are hidden and have nothing to skip.
    if (!isWin) return;
    for (const Handle<SimpleValueView>& value : valueViews) {
        if (value) value->Skip();
    }
}

// The coupons.

void RewardView::SetView(int32_t count) {
    // A loss passes zero coupons, which hides the part and lets RaduvResultView::Direct leave it
    // out.
    hasReward = count > 0;
    if (!hasReward) return GetNode()->SetActive(false);
    text->SetText(Format("{0}", count));
}

void RewardView::PlayDirect() { Start(Direct()); }

Task RewardView::Direct() {
    Trigger("P");
    co_await Seconds(0.2f);
    direct = nullptr;
}

void RewardView::Skip() {
    Stop();
    Trigger("S");
}

}

namespace Program::View::Content::Result {

using Extension::Lumo3D::CoroutineTaskManager;

REGISTER_COMPONENT(RaduvResultView, group, pointGo, safeArea, starlightView, backgroundView, titleView, scoreView,
                   rewardView, menuAnim, nextButton);

void RaduvResultView::OnCreate() {
    BaseView::OnCreate();
    starlightView->GetNode()->SetActive(false);
    RaiseOnClick(nextButton, Event::Touch_Next);
}

void RaduvResultView::OnDestroy() {
    Clear();
    BaseView::OnDestroy();
}

void RaduvResultView::SetView(const ViewData& data) {
    backgroundView->SetView(data.IsWin, data.LookData);
    titleView->SetView({.IsWin = data.IsWin,
                        .Difficult = data.SelectedDifficult,
                        .MusicLocale = data.MusicLocale,
                        .ArtistLocale = data.ArtistLocale});
    scoreView->SetView({.IsWin = data.IsWin, .NickName = data.NickName, .Score = data.Score, .values = data.Values});
    rewardView->SetView(data.ObtainFashionCoupon);
    menuAnim->SetTrigger("I");
}

void RaduvResultView::PlayDirect() {
    // An earlier run is removed first, otherwise both would start the parts and the later triggers
    // twice.
    CoroutineTaskManager::RemoveTask(direct);
    direct = CoroutineTaskManager::AddTask(Direct());
}

Task RaduvResultView::Direct() {
    // The title starts at 0 seconds, the backdrop at 0.15 and the score at 0.45. After the long
    // waits the handles are tested again, as the parts may have gone in the meantime.
    titleView->PlayDirect();
    co_await Seconds(0.15f);
    backgroundView->PlayDirect();
    co_await Seconds(0.3f);
    scoreView->PlayDirect();
    while (scoreView && scoreView->IsPlaying()) co_await NextFrame();
    if (rewardView && rewardView->HasReward()) {
        rewardView->PlayDirect();
        while (rewardView && rewardView->IsPlaying()) co_await NextFrame();
    }
    // Next shows only now, so that it never comes before the directing.
    if (menuAnim) menuAnim->SetTrigger("P");
    co_await Seconds(0.35f);
    direct = nullptr;
}

void RaduvResultView::Skip() {
    CoroutineTaskManager::RemoveTask(direct);
    direct = nullptr;
    titleView->Skip();
    backgroundView->Skip();
    scoreView->Skip();
    // The removed task can no longer bring in the menu, so its trigger is given here.
    if (menuAnim) menuAnim->SetTrigger("P");
}

void RaduvResultView::PlayStarlight() {
    // The presenter shows the rank change popup right after this call, so the starlight is
    // switched on and the safe area off.
    starlightView->GetNode()->SetActive(true);
    starlightView->PlayStarlight();
    safeArea->SetActive(false);
}

// Runs from the presenter's OnClose and again from OnDestroy, so it has to bear a second call: the
// handle is reset and each part tested. It also drops the Touch_Next binding, which OnOpen has to
// make anew before the view is used again.
void RaduvResultView::Clear() {
    RemoveEvent(Event::Touch_Next);
    CoroutineTaskManager::RemoveTask(direct);
    direct = nullptr;
    for (const Handle<Raduv::Result::DirectedView>& part :
         {Handle<Raduv::Result::DirectedView>(backgroundView), Handle<Raduv::Result::DirectedView>(titleView),
          Handle<Raduv::Result::DirectedView>(scoreView), Handle<Raduv::Result::DirectedView>(rewardView)}) {
        if (part) part->Clear();
    }
}

}
