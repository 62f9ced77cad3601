#include "features/stage/screens/views/stage_view.h"

#include "features/stage/screens/views/briefing_view.h"
#include "features/stage/screens/views/stage_select_view.h"
#include "features/story/screens/tutorial/tutorial_sequencer.h"

namespace Program::View::Content {

using Tutorial::TutorialSequencer;

REGISTER_COMPONENT(StageView, canvasRect, stageSelectView, briefingView, tutorial_Pack, tutorial_Cell,
                   tutorial_SelectStage, tutorial_Briefing_Introduce, tutorial_Briefing_Equip, tutorial_TrophyReward,
                   tutorial_Briefing_Dressroom, tutorial_Briefing_Start);

namespace {
constexpr int NoStep = -1;
constexpr int PackCashStep = 4, TrophyOpenStep = 1, EquipStep = 6;
/// The pack guide's steps on the box popup's button: starting the box, then opening it at once.
constexpr int PackStartStep = 2, PackOpenStep = 5;
constexpr std::string_view PackPopupButton = "CellPackInfoPopView/panel/confirm";
/// The top bar's cash counter, which counts up the cash that the pack guide puts in.
constexpr std::string_view CashCounter = "accountLabel/cash";
/// The briefing guide's step on the change button that comes beside a mission which the deck or the clothes miss.
constexpr int ChangeStep = 4;

/// The first change button that a mission of the briefing shows or, on a stage whose missions need none, the missions'
/// rows: an empty place where a button might come would light nothing that the player can read.
Handle<Engine::RectTransform> MissionChange() {
    for (const char* slot : {"missions/slot1/change", "missions/slot2/change", "missions/slot3/change"}) {
        if (const Handle<Engine::RectTransform> change = Tutorial::FindActiveRect(slot)) return change;
    }
    return Tutorial::FindActiveRect("missions/rows");
}
}

void StageView::OnCreate() {
    Base::OnCreate();
    // Both panels make themselves while the page opens; the page then picks the one to show.
    stageSelectView->SetActive(true);
    briefingView->SetActive(true);
}

void StageView::OnDestroy() {
    for (int key = 0; key <= static_cast<int>(Event::Tutorial_CellEquip); ++key) RemoveEvent(key);
    visibleView = nullptr;
    stageSelectView = nullptr;
    briefingView = nullptr;
    Base::OnDestroy();
}

void StageView::InitView() {
    stageSelectView->SetActive(false);
    briefingView->SetActive(false);
    visibleView = stageSelectView;
}

void StageView::Show(ViewType type) {
    const Handle<BaseView> previous = visibleView;
    switch (type) {
    case ViewType::SelectStage: visibleView = stageSelectView; break;
    case ViewType::Briefing: visibleView = briefingView; break;
    case ViewType::CellInventory: visibleView = nullptr; break;
    case ViewType::Story: break;
    }
    if (previous) previous->SetActive(false);
    if (visibleView) visibleView->SetActive(true);
}

void StageView::PlayTutorial(const Handle<TutorialSequencer>& sequencer, int step, int event, bool deactivate,
                             Callback callback) {
    if (!sequencer) {
        if (callback) callback();
        return;
    }
    if (step != NoStep) sequencer->AddStateEvent(step, {this, [this, event] { DoEvent(event); }});
    sequencer->Open();
    sequencer->SetActive(true);
    sequencer->Play({this, [sequencer, deactivate, callback] {
                         sequencer->Close();
                         if (deactivate) sequencer->SetActive(false);
                         if (callback) callback();
                     }});
}

void StageView::PlayTutorial_Pack(Callback callback) {
    if (tutorial_Pack) {
        for (int step : {PackStartStep, PackOpenStep}) {
            tutorial_Pack->PointStepAt(step, [] { return Tutorial::FindActiveRect(PackPopupButton); });
        }
        tutorial_Pack->PointStepAt(PackCashStep, [] { return Tutorial::FindActiveRect(CashCounter); });
    }
    PlayTutorial(tutorial_Pack, PackCashStep, static_cast<int>(Event::Tutorial_CashEffect), false, std::move(callback));
}

void StageView::PlayTutorial_Cell(Callback callback) {
    PlayTutorial(tutorial_Cell, NoStep, 0, false, std::move(callback));
}

void StageView::PlayTutorial_SelectStage(Callback callback) {
    PlayTutorial(tutorial_SelectStage, NoStep, 0, false, std::move(callback));
}

void StageView::PlayTutorial_Briefing_Introduce(Callback callback) {
    PlayTutorial(tutorial_Briefing_Introduce, NoStep, 0, true, std::move(callback));
}

void StageView::PlayTutorial_Briefing_Equip(Callback callback) {
    if (tutorial_Briefing_Equip) tutorial_Briefing_Equip->PointStepAt(ChangeStep, [] { return MissionChange(); });
    PlayTutorial(tutorial_Briefing_Equip, EquipStep, static_cast<int>(Event::Tutorial_CellEquip), false,
                 std::move(callback));
}

void StageView::PlayTutorial_TrophyReward(Callback callback) {
    PlayTutorial(tutorial_TrophyReward, TrophyOpenStep, static_cast<int>(Event::Tutorial_OpenTrophyReward), false,
                 std::move(callback));
}

void StageView::PlayTutorial_Briefing_Dressroom(Callback callback) {
    PlayTutorial(tutorial_Briefing_Dressroom, NoStep, 0, false, std::move(callback));
}

void StageView::PlayTutorial_Briefing_Start(Callback callback) {
    PlayTutorial(tutorial_Briefing_Start, NoStep, 0, false, std::move(callback));
}

void StageView::NextStepTutorial_Pack() {
    if (tutorial_Pack && tutorial_Pack->IsOpen()) tutorial_Pack->ManualNextStep();
}

}
