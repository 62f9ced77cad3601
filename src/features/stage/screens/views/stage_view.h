#pragma once

#include "view/base/present_view.h"

namespace Program::View::Tutorial {
class TutorialSequencer;
}

namespace Program::View::Content {

class BriefingView;
class StageSelectView;

/// The stage page's root: the select panel and the briefing, at most one of them shown, and the page's in-screen
/// tutorials, three of which tell the page when they reach a given step.
class StageView : public PresentView {
    COMPONENT(StageView, PresentView);

public:
    using Callback = Delegate<void()>;
    enum class ViewType { SelectStage, Briefing, CellInventory, Story };
    enum class Event { Tutorial_CashEffect, Tutorial_OpenTrophyReward, Tutorial_CellEquip };

    const Handle<RectTransform>& CanvasRect() const { return canvasRect; }
    const Handle<StageSelectView>& GetStageSelectView() const { return stageSelectView; }
    const Handle<BriefingView>& GetBriefingView() const { return briefingView; }

    void InitView();
    void Show(ViewType type);

    void PlayTutorial_Pack(Callback callback);
    void PlayTutorial_Cell(Callback callback);
    void PlayTutorial_SelectStage(Callback callback);
    void PlayTutorial_Briefing_Introduce(Callback callback);
    void PlayTutorial_Briefing_Equip(Callback callback);
    void PlayTutorial_TrophyReward(Callback callback);
    void PlayTutorial_Briefing_Dressroom(Callback callback);
    void PlayTutorial_Briefing_Start(Callback callback);
    void NextStepTutorial_Pack();

    void OnCreate() override;
    void OnDestroy() override;

private:
    /// With a step event, the view raises `event` when the sequencer enters that step.
    void PlayTutorial(const Handle<Tutorial::TutorialSequencer>& sequencer, int step, int event, bool deactivate,
                      Callback callback);

    Handle<BaseView> visibleView;
    Handle<RectTransform> canvasRect;
    Handle<StageSelectView> stageSelectView;
    Handle<BriefingView> briefingView;
    Handle<Tutorial::TutorialSequencer> tutorial_Pack;
    Handle<Tutorial::TutorialSequencer> tutorial_Cell;
    Handle<Tutorial::TutorialSequencer> tutorial_SelectStage;
    Handle<Tutorial::TutorialSequencer> tutorial_Briefing_Introduce;
    Handle<Tutorial::TutorialSequencer> tutorial_Briefing_Equip;
    Handle<Tutorial::TutorialSequencer> tutorial_TrophyReward;
    Handle<Tutorial::TutorialSequencer> tutorial_Briefing_Dressroom;
    Handle<Tutorial::TutorialSequencer> tutorial_Briefing_Start;
};

}
