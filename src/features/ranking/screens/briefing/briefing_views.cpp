/*
 * Drives the panels of the ranked briefing, from the ready screen to the face-off. Buttons raise
 * events on the small views that own them, and ReadyView relays those under its own keys, so a
 * page binds to one place. StateView walks one way through four steps, fading panels out and in as
 * it goes. MatchView prepares its effects once, plays them while it is enabled, and lets a caller
 * end the loading mark and then ask whether it has ended.
 */
#include "features/ranking/screens/briefing/briefing_views.h"

#include "engine/animation/animator.h"
#include "engine/animation/clip_player.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/text.h"
#include "features/cells/screens/views/cell_inventory_view.h"
#include "features/ranking/screens/effects/meteor_area_view.h"
#include "widgets/common/character/character_nuvo_view.h"
#include "widgets/common/content/music_info_view.h"
#include "widgets/common/content/simple_mode_change_view.h"
#include "widgets/common/drag/lerpers.h"

namespace Program::View::Content::Ranking::Briefing {

REGISTER_COMPONENT(ModeView, symbolView, buttonBack, buttonGrade, gradePointView, meteorViews);
REGISTER_COMPONENT(StateView, selectButton, matchButton, selectBubbleAnim, selectWaitPanelAnim, selectASongPanelAnim,
                   matchWaitPanelAnim, fx_Consume, matchWaitGroup);
REGISTER_COMPONENT(ReadyView, modeView, musicView, equippedView, toastTarget, stateView);
// The message text is the one optional field here, which is why SetView tests it before writing.
REGISTER_COMPONENT(SimpleProfileView, gradeView, nickText, Optional(commentText));
REGISTER_COMPONENT(MatchView, meteorViews, myProfileView, opponentProfileView, myNuvoView, opponentNuvoView,
                   lerperCombiner, vs, musicView, loadingAnim, loadingLabel);

// ModeView

void ModeView::OnCreate() {
    Base::OnCreate();
    for (const Handle<Effect::MeteorAreaView>& meteors : meteorViews) {
        if (!meteors) continue;
        meteors->Init();
        meteors->Play();
    }
    RaiseOnClick(buttonBack, Event::Touch_Back);
    RaiseOnClick(buttonGrade, Event::Touch_Grade);
}

void ModeView::SetView(int modeIndex, int grade, int point) {
    symbolView->SetView(modeIndex);
    gradePointView->SetPoint(grade, point);
}

// StateView

void StateView::OnCreate() {
    Base::OnCreate();
    RaiseOnClick(selectButton, Event::Touch_SelectASong);
    RaiseOnClick(matchButton, Event::Touch_Match);
    selectButton->SetInteractable(true);
    matchButton->SetInteractable(true);
    // Both buttons are interactable from the start, so it is this group that holds the match
    // button back until the last step.
    matchWaitGroup->SetInteractable(false);
    matchWaitGroup->SetBlocksRaycasts(false);
    fx_Consume->SetActive(false);
}

void StateView::OnDestroy() {
    selectButton = nullptr;
    matchButton = nullptr;
    Base::OnDestroy();
}

void StateView::SetNextState() {
    // Stepping past MatchWait, whose value is 3, would cast 4 to a state that does not exist.
    if (currentState == State::MatchWait) return;
    // FadeOut reads the step being left and FadeIn the one being entered, so the change of state
    // has to stand between them.
    FadeOut();
    currentState = static_cast<State>(static_cast<int>(currentState) + 1);
    FadeIn();
}

void StateView::FadeOut() {
    switch (currentState) {
        // Leaving the first step plays the bubble and the ticket effect but keeps the panel. That
        // panel fades on leaving ConsumeTicket, which has no panel of its own and so no case in
        // FadeIn.
        case State::SelectWait:
            selectBubbleAnim->Play();
            fx_Consume->SetActive(true);
            selectButton->SetInteractable(false);
            break;
        case State::ConsumeTicket: selectWaitPanelAnim->Play(SimpleFadeOut); break;
        case State::SelectASong: selectASongPanelAnim->Play(SimpleFadeOut); break;
        case State::MatchWait: break;
    }
}

void StateView::FadeIn() {
    switch (currentState) {
        case State::SelectASong: selectASongPanelAnim->Play(SimpleFadeIn); break;
        // The match panel's clip also makes its group touchable.
        case State::MatchWait: matchWaitPanelAnim->Play(SimpleFadeIn); break;
        default: break;
    }
}

// ReadyView

void ReadyView::OnCreate() {
    Base::OnCreate();
    // The children number their events from 0 in their own enums, so the keys must be translated:
    // StateView's Touch_SelectASong is 0 there and 3 here, its Touch_Match 1 there and 4 here.
    Relay(stateView, static_cast<EventKey>(StateView::Event::Touch_SelectASong), static_cast<EventKey>(Event::Touch_SelectASong));
    Relay(stateView, static_cast<EventKey>(StateView::Event::Touch_Match), static_cast<EventKey>(Event::Touch_Match));
    Relay(modeView, static_cast<EventKey>(ModeView::Event::Touch_Back), static_cast<EventKey>(Event::Touch_Back));
    Relay(modeView, static_cast<EventKey>(ModeView::Event::Touch_Grade), static_cast<EventKey>(Event::Touch_Grade));
    Relay(equippedView, static_cast<EventKey>(CellInventory::CellEquippedInfoView::Event::Touch_Card),
          static_cast<EventKey>(Event::Touch_Card));
    Relay(musicView, static_cast<EventKey>(MusicView::Event::Touch_Info), static_cast<EventKey>(Event::Touch_MusicInfo));
}

void ReadyView::OnDestroy() {
    // Clears keys 0 to 5, which relies on Touch_MusicInfo staying the last event; one added after
    // it would be missed.
    for (int key = 0; key <= static_cast<int>(Event::Touch_MusicInfo); ++key) RemoveEvent(key);
    Base::OnDestroy();
}

// SimpleProfileView

void SimpleProfileView::SetView(int grade, const std::string& nick, const std::string& comment) {
    gradeView->SetView(grade);
    nickText->SetText(nick);
    if (commentText) commentText->SetText(comment);
}

// MatchView

void MatchView::OnCreate() {
    Base::OnCreate();
    // The VS mark and the opponent's figure start hidden; the briefing page turns them on during
    // the face-off.
    vs->SetActive(false);
    for (const Handle<Effect::MeteorAreaView>& meteors : meteorViews) {
        if (meteors) meteors->Init();
    }
    opponentNuvoView->GetNode()->SetActive(false);
}

// Playing is tied to enabling rather than creation, so the meteors start again each time the panel
// is shown.
void MatchView::OnEnable() {
    Base::OnEnable();
    for (const Handle<Effect::MeteorAreaView>& meteors : meteorViews) {
        if (meteors) meteors->Play();
    }
}

void MatchView::OnDisable() {
    for (const Handle<Effect::MeteorAreaView>& meteors : meteorViews) {
        if (meteors) meteors->Stop();
    }
    Base::OnDisable();
}

// Only asks the animator to stop. The mark may still be running out afterwards, so callers poll
// IsStopLoading before they go on.
void MatchView::SetStopLoading() { loadingAnim->SetBool(Animator_Stop, true); }

// The animator's parameter and its final state share the name Stop, so one constant serves for
// both.
bool MatchView::IsStopLoading() const { return loadingAnim->StateName() == Animator_Stop; }

}
