/*
 * Fills the briefing screen of a streaming play and passes its touches upward. The info view's
 * buttons raise events of that view, and the page relays them as its own, so a presenter can bind
 * them in one place. Data goes the other way: the page's SetView splits it between the difficulty
 * buttons and the info view. While the page is enabled, a coroutine task pulses the beat view.
 */
#include "features/season/screens/briefing/briefing_views.h"

#include "engine/ui/canvas_group.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/particle_system.h"
#include "engine/ui/text.h"
#include "features/cells/screens/views/cell_inventory_view.h"
#include "features/story/screens/tutorial/tutorial_sequencer.h"
#include "foundation/scene/path_lookup.h"
#include "foundation/tasks/coroutine_task_manager.h"
#include "runtime/format.h"
#include "view/numbers/number_box_nuvo.h"
#include "widgets/common/content/difficult_button_view.h"

namespace Program::View::Content::Raduv {

using Extension::Lumo3D::CoroutineTaskManager;

REGISTER_COMPONENT(PointView, valueText);
// The beat view may be missing from a layout, so its uses check it first.
REGISTER_COMPONENT(BriefingPage, group, tutorial_Briefing, difficultGroupView, infoView, startButton, equippedView,
                   Optional(beatView));

void PointView::SetPoint(const Ref<Ranking::ContentPointBaseData>& data) {
    // Null data leaves the number that was shown before.
    if (data) valueText->SetText(Format("{0}", data->Point));
}

namespace Briefing {

REGISTER_COMPONENT(InfoView, backButton, rewardButton, musicText, artistText, rankButton, rankText, scoreButton, scoreBox);
REGISTER_COMPONENT(SymbolBeatView, pool);

void InfoView::OnCreate() {
    BaseView::OnCreate();
    RaiseOnClick(backButton, Event::Touch_Back);
    RaiseOnClick(rewardButton, Event::Touch_Reward);
    RaiseOnClick(rankButton, Event::Touch_Rank);
    RaiseOnClick(scoreButton, Event::Touch_Score);
}

void InfoView::SetView(const ViewData& data) {
    musicText->SetDatas(data.MusicLocale);
    artistText->SetDatas(data.ArtistLocale);
    rankText->SetDatas(data.RankLocale);
    scoreBox->SetValue(data.ContributionScore);
}

// Plays one effect per call and moves on. With three effects the index runs 0, 1, 2 and then
// stands at 3 until the next call sets it back to 0. An empty slot still uses up its turn, so that
// beat stays dark.
void SymbolBeatView::PlayBeat() {
    if (index < 0 || index >= pool.Count()) index = 0;
    if (pool.IsEmpty()) return;
    const Handle<Engine::ParticleSystem> effect = pool[index++];
    if (!effect) return;
    // Stopping first lets an effect that is still running start over.
    effect->Stop(true);
    effect->Play();
}

}

void BriefingPage::OnCreate() {
    BaseView::OnCreate();
    Relay(infoView, Briefing::InfoView::Event::Touch_Back, Event::Touch_Back);
    Relay(infoView, Briefing::InfoView::Event::Touch_Reward, Event::Touch_Reward);
    Relay(infoView, Briefing::InfoView::Event::Touch_Rank, Event::Touch_Rank);
    Relay(infoView, Briefing::InfoView::Event::Touch_Score, Event::Touch_Score);
    Relay(difficultGroupView, Common::DifficultButtonGroupView::Event::Touch, Event::Touch_Difficult);
    RaiseOnClick(startButton, Event::Touch_Start);
    if (tutorial_Briefing) tutorial_Briefing->SetCanvasTo(Extension::Lumo3D::LumoExtension::GetParentCanvas(GetNode()), false);
}

void BriefingPage::OnEnable() {
    BaseView::OnEnable();
    // The beat symbol keeps a steady pulse while the briefing is on screen.
    if (beatView && !beating) beating = CoroutineTaskManager::AddTask(Beat());
}

void BriefingPage::OnDisable() {
    CoroutineTaskManager::RemoveTask(beating);
    // The cleared handle lets the next OnEnable start the pulse again; while it is set, OnEnable
    // adds no second task.
    beating = nullptr;
    BaseView::OnDisable();
}

// The first pulse comes at once and the wait follows it. The loop ends by itself when the beat
// view is gone.
Task BriefingPage::Beat() {
    while (beatView) {
        beatView->PlayBeat();
        co_await Seconds(BeatSeconds);
    }
}

bool BriefingPage::Interactable() const { return group->IsInteractable(); }

void BriefingPage::SetInteractable(bool value) {
    group->SetInteractable(value);
    group->SetBlocksRaycasts(value);
}

void BriefingPage::SetView(const ViewData& data) {
    difficultGroupView->SelectButton(data.SelectedDifficult);
    // No difficulty of the mode is locked.
    for (int index = 0; index < difficultGroupView->Buttons().Count(); ++index) difficultGroupView->SetLock(index, index > 10);
    infoView->SetView({.MusicLocale = data.MusicLocale,
                       .ArtistLocale = data.ArtistLocale,
                       .RankLocale = data.RankLocale,
                       .ContributionScore = data.ContributionScore});
}

// The callback runs once the lesson has ended and closed, or at once on a page without a lesson.
// It may be unset.
void BriefingPage::SetTutorial(Delegate<void()> callback) {
    if (!tutorial_Briefing) return callback.CallIfSet();
    tutorial_Briefing->GetNode()->SetActive(true);
    tutorial_Briefing->Open();
    tutorial_Briefing->Play({this, [this, callback] {
                                 if (tutorial_Briefing) tutorial_Briefing->Close();
                                 callback.CallIfSet();
                             }});
}

}
