/*
 * Drives the visible parts of a ranked match's result: the ground, the players' cards, the big
 * outcome words and the area where points are told. Each part is put into a hidden or zeroed start
 * state when created, and the caller then passes the outcome in and triggers the reveals one at a
 * time. The parts do not know each other; RankingResultView holds most of them and hands them out
 * through its getters, keeping for itself the next button's start pose and the tutorial's task.
 * The fade and the fireworks are tasks that run over several frames, so a caller that needs them
 * finished has to wait for them.
 */
#include "features/ranking/screens/result/ranking_result_view.h"

#include "engine/animation/animator.h"
#include "engine/animation/clip_player.h"
#include "engine/assets/resources.h"
#include "engine/assets/template.h"
#include "engine/scene/frame_time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/text.h"
#include "features/story/screens/tutorial/tutorial_template.h"
#include "runtime/format.h"
#include "widgets/common/character/character_nuvo_view.h"
#include "widgets/common/content/additional_starlight_view.h"
#include "widgets/common/content/music_info_view.h"
#include "widgets/toolkit/indexed/indexed_image.h"

namespace Program::View::Content::Ranking::Result {

REGISTER_COMPONENT(BackgroundDecoView, background, commonPanel, winPanel, losePanel);
REGISTER_COMPONENT(DirectionView, winDirection, loseDirection, drawDirection);
REGISTER_COMPONENT(ResultAreaView, winPanel, additionalGroup, additionalView, fireworks, losePanel);
REGISTER_COMPONENT(SimpleProfileResultView, gradeView, nickText, panelResult, resultImages, scoreBox, scoreAnim,
                   Optional(scoreColor), Optional(scoreLoseColor));

// BackgroundDecoView

void BackgroundDecoView::OnCreate() {
    Base::OnCreate();
    background->SetIndex(0);
    commonPanel->SetActive(false);
    winPanel->SetActive(false);
    losePanel->SetActive(false);
}

// A win shows picture 0 with the common and win panels, a loss shows picture 1 with the lose panel
// alone. A draw, or no result, falls through to picture 0 with just the common panel.
void BackgroundDecoView::SetView(MatchResultType resultType) {
    background->SetIndex(resultType == MatchResultType::LOSE ? 1 : 0);
    commonPanel->SetActive(resultType != MatchResultType::LOSE);
    winPanel->SetActive(resultType == MatchResultType::WIN);
    losePanel->SetActive(resultType == MatchResultType::LOSE);
}

// DirectionView

void DirectionView::OnCreate() {
    Base::OnCreate();
    Init();
}

void DirectionView::Init() {
    for (const Handle<Engine::Animator>& each : {winDirection, loseDirection, drawDirection}) {
        if (each) each->GetNode()->SetActive(false);
    }
}

std::pair<Handle<Engine::Animator>, std::string_view> DirectionView::Of(MatchResultType resultType) const {
    switch (resultType) {
        case MatchResultType::WIN: return {winDirection, WinAnim};
        case MatchResultType::LOSE: return {loseDirection, LoseAnim};
        case MatchResultType::DRAW: return {drawDirection, DrawAnim};
        default: return {nullptr, {}};
    }
}

void DirectionView::SetView(MatchResultType resultType) {
    const auto [shown, name] = Of(resultType);
    for (const auto& [each, state] : {Of(MatchResultType::WIN), Of(MatchResultType::LOSE), Of(MatchResultType::DRAW)}) {
        if (!each) continue;
        // Skip leaves its high speed on the clip state, so the speed goes back to 1 here;
        // otherwise the next showing would be over at once.
        if (const Ref<Engine::ClipState> clip = each->State(state)) clip->SetSpeed(1);
        each->GetNode()->SetActive(each == shown);
    }
}

// True only while the result's own state is running and has not reached its end at normalized time
// 1. A missing or inactive animator counts as not playing, so a loop that waits on this ends for a
// result without an animation.
bool DirectionView::IsPlay(MatchResultType resultType) const {
    const auto [animator, name] = Of(resultType);
    return animator && animator->IsActiveAndEnabled() && animator->StateName() == name &&
           animator->NormalizedTime() < 1;
}

// The state is sped up rather than stopped, so it still reaches its final pose and IsPlay turns
// false by itself. At 1000 times the speed a two-second clip takes 2 ms, less than a frame.
void DirectionView::Skip(MatchResultType resultType) {
    const auto [animator, name] = Of(resultType);
    if (!animator) return;
    if (const Ref<Engine::ClipState> clip = animator->State(name)) clip->SetSpeed(1000);
}

// ResultAreaView

void ResultAreaView::OnCreate() {
    Base::OnCreate();
    for (const Handle<Engine::Node>& firework : fireworks) {
        if (firework) firework->SetActive(false);
    }
}

void ResultAreaView::SetView(bool win) {
    winPanel->SetActive(win);
    losePanel->SetActive(!win);
    GetNode()->SetActive(true);
}

// The alpha follows the time passed, not the number of frames. Fading in with frames of 0.1 s
// gives 0.4, then 0.8, and the third step, at 0.3 s, is held to 1 by the min.
Task ResultAreaView::PlayAdditionalFade(bool fadeIn) {
    const float from = fadeIn ? 0 : 1, to = fadeIn ? 1 : 0;
    constexpr float Length = 0.25f;
    float elapsed = 0;
    co_await NextFrame();
    while (elapsed < Length) {
        elapsed += Engine::FrameTime::Delta();
        additionalGroup->SetAlpha(from + (to - from) * std::min(elapsed / Length, 1.0f));
        // No wait after the last step, so the task ends in the same frame in which the fade does.
        if (elapsed < Length) co_await NextFrame();
    }
    additionalGroup->SetAlpha(to);
}

Task ResultAreaView::PlayFirework() {
    // Finds the last firework that exists, so that no pause follows it. With five entries whose
    // last two are empty, last is 2 and the three others light at 0, 0.15 and 0.3 s. An empty list
    // gives -1 and the loop below never runs.
    int last = fireworks.Count() - 1;
    while (last >= 0 && !fireworks[last]) --last;
    for (int i = 0; i <= last; ++i) {
        if (!fireworks[i]) continue;
        fireworks[i]->SetActive(true);
        if (i < last) co_await Seconds(0.15f);
    }
}

// SimpleProfileResultView

void SimpleProfileResultView::OnCreate() {
    Base::OnCreate();
    Init();
}

void SimpleProfileResultView::Init() {
    panelResult->SetActive(false);
    for (const Handle<Engine::Node>& image : resultImages) {
        if (image) image->SetActive(false);
    }
    SelectScoreMaterial(0);
}

// Index 1 is the losing colour; any other index gives the normal one.
void SimpleProfileResultView::SelectScoreMaterial(int index) { scoreBox->SetColor(index == 1 ? scoreLoseColor : scoreColor); }

// The number is grouped without decimals, so 1234567 reads 1,234,567.
void SimpleProfileResultView::SetScore(uint32_t value) { scoreBox->SetText(Format("{0:N0}", value)); }

void SimpleProfileResultView::ClearScore() { scoreBox->GetNode()->SetActive(false); }

// Chooses the outcome's mark, but it stays unseen until SetActiveResultImage shows the panel
// around it. Only Init hides the marks again, so it has to run before the same card takes a
// different outcome.
void SimpleProfileResultView::SetView(int grade, const std::string& nick, MatchResultType resultType) {
    gradeView->SetView(grade);
    nickText->SetText(nick);
    // Kept even for None, because SetScoreColorByResult and Result read it later.
    result = resultType;
    if (resultType == MatchResultType::None) return;
    // The enum's number is the index into resultImages, so the order of that list has to match
    // MatchResultType.
    if (const Handle<Engine::Node> image = resultImages.GetOrDefault(static_cast<int>(resultType))) image->SetActive(true);
}

void SimpleProfileResultView::SetActiveResultImage() { panelResult->SetActive(true); }

// Depends on the outcome stored by SetView. A loss only changes the colour, a win also plays the
// score's animation, and a draw or None leaves the score as it is.
void SimpleProfileResultView::SetScoreColorByResult() {
    if (result == MatchResultType::LOSE) return SelectScoreMaterial(1);
    if (result != MatchResultType::WIN) return;
    scoreAnim->Play();
    SelectScoreMaterial(0);
}

}

namespace Program::View::Content::Ranking {

REGISTER_COMPONENT(RankingResultView, group, safeArea, pointGo, backgroundView, mainPanel, fx_Confetti, myNuvoView,
                   opponentNuvoView, myProfileView, opponentProfileView, buttonAnim, nextButton, musicView, areaView);

void RankingResultView::OnCreate() {
    Base::OnCreate();
    RaiseOnClick(nextButton, Event::Touch_Next);
    Init();
}

void RankingResultView::OnDestroy() {
    RemoveEvent(Event::Touch_Next);
    // The tutorial's task is stopped before the base teardown, so it does not outlive the view
    // whose safe area it was given.
    StopTask(tutorial);
    Base::OnDestroy();
}

void RankingResultView::Init() {
    myProfileView->SetScore(0);
    opponentProfileView->SetScore(0);
    buttonAnim->Stop();
    buttonAnim->Rewind();
    // Sampling comes after the rewind so that the button takes the clip's first pose now, without
    // the clip playing.
    buttonAnim->Sample();
    areaView->GetNode()->SetActive(false);
    fx_Confetti->SetActive(false);
}

void RankingResultView::PlayTutorial() {
    // Stops an earlier run first, since the single handle can follow only one tutorial.
    StopTask(tutorial);
    tutorial = StartTask(View::Tutorial::PlayTutorialTemplate(TutorialPath, safeArea->GetNode(), {}));
}

void RankingResultView::StopTutorial() { StopTask(tutorial); }


}
