#pragma once

#include "core/events/global_event_manager.h"
#include "core/pages/contents_present.h"
#include "features/cells/screens/inventory/cell_equip.h"
#include "features/stage/screens/views/briefing_view.h"
#include "features/stage/screens/views/parcel_view.h"
#include "features/stage/screens/views/stage_select_view.h"
#include "features/stage/screens/views/stage_view.h"
#include "view/text/ui_locale.h"

namespace Program::Model::Service::Content {
class ChapterItem;
class MapItem;
class ParcelBoxItem;
class StageItem;
}

namespace Program::Presents {

/// The story mode's page: the choice of chapter, difficulty and stage, the briefing, the start of a play, and after a
/// play the openings of stages and chapters, the boxes won and the trophy rewards reached. It also hosts the early
/// tutorials. One page object a visit; its files are split by topic (choice, briefing, boxes, tutorials).
class Stage : public Core::ContentsPresent<View::Content::StageView> {
public:
    enum class State { None, SelectStage, Story, Briefing, Back, Next };

    struct OpenArg {
        State openState = State::SelectStage;
        int64_t stageCode = -1;
        bool fromDressroom = false;
        bool missionClothesResult = false;
        /// Without a stage, the chapter to show by its number, as the lobby's story card names it; -1 for the chapter
        /// last played.
        int32_t chapterNumber = -1;
    };

    static Ref<Stage> Current();
    State CurrentState() const { return static_cast<State>(GetState()); }

protected:
    void OnPreloading() override;
    void OnOpen(const Any& openArg) override;
    void OnClose(const Core::PresentType& nextPresent) override;
    void OnBack() override;

private:
    using ChapterItem = Model::Service::Content::ChapterItem;
    using MapItem = Model::Service::Content::MapItem;
    using StageItem = Model::Service::Content::StageItem;
    using Action = Delegate<void()>;
    using EventValues = Core::EventValues;

    // Opening, states and leaving.
    Task CoroutineOpen(std::optional<OpenArg> arg);
    State CheckOpenState(const std::optional<OpenArg>& arg) const;
    void NextState();
    void SetStateSelectStage(bool contactBroker);
    void SetStateStory(bool isReplay);
    void SetStateBriefing(bool contactBroker);
    void SetStateBack();
    void SetStateNext();
    void StartInGame();
    /// Puts the page back in the briefing with input on, after a play that could not start.
    void RestoreBriefing();
    Task TaskOpenStage();
    Task TaskCompleteStage();
    /// On the select panel or the briefing with nothing going on: no change of chapter or difficulty, no stage being
    /// left for, no popup.
    bool IsQuiet() const;
    void SetLastOpenIndex(int mapIndex, int stageIndex);
    void ShowResourceDownload(bool fromNextState, Action success);
    void SetInteractable(bool value);
    void Restart(TaskHandle& handle, Task task);
    void RegistEvents(bool opening);
    void UnregistEvents();
    Handle<View::Content::StageSelectView> SelectView() const;
    Handle<View::Content::BriefingView> BriefingPanel() const;

    // The choice of chapter, difficulty and stage.
    void InitSelectStageView(bool hasArg);
    void InitChapterData(bool hasArg);
    void InitFocusingCurrentStage();
    void SelectChapter(const EventValues& param);
    void SelectChapter(int chapterIndex);
    Task TaskSelectChapter(bool isRight);
    void CallGetScoresTogether(Action callback, Action failed);
    /// The current chapter's map at the shown difficulty, or its easy map when that one is not open.
    void PickMapOfCurrentChapter();
    View::Content::StageSelectView::ViewData CreateChapterViewData();
    List<View::Content::Select::ItemView::ViewData> CreateStageViewData();
    void SelectDifficult(int difficult);
    Task TaskSelectDifficult(int difficult);
    void FocusingStage(float playTime, float waitTime, Action callback);
    void SelectStage(int index);
    void SelectStage(const Ref<StageItem>& stage);
    void CheckAccessiblePrevNextChapter();
    bool InSelect() const { return CurrentState() == State::SelectStage; }
    /// Fading out to another page, which closes this one.
    bool Leaving() const {
        return CurrentState() == State::Story || CurrentState() == State::Back || CurrentState() == State::Next;
    }

    // The briefing.
    void InitBriefingView();
    /// The briefing's deck and its picker; only once the player has learnt to equip cells.
    void InitCellInventoryView();
    void SetBriefingView();
    void RefreshMissionNRecommend(const EventValues& param);
    void OnTouchStart();
    void OnTouchChangeCell();
    void OnTouchChangeClothes();

    // The boxes, the trophy reveal and the music.
    void InitParcelView();
    List<View::Content::StickerPack::ParcelSlotView::ViewData> CreateParcelViewDatas();
    void OnTouchParcelSlot(int index);
    void UpdateParcelBoxStateAtResume(const EventValues& param);
    void UpdateParcelBoxState(const EventValues& param);
    void UpdateParcelBoxOpenable(const EventValues& param);
    void ParcelBoxUnpack(const EventValues& param);
    void ParcelBoxOpen(const EventValues& param);
    void ParcelBoxTimeAccel(const EventValues& param);
    void FunctionRefreshBGM(const EventValues& param);
    void ShowTakeTrophyReward(int type);
    /// The clothes of the last taken reward, in the gift popup.
    void ShowTakeTrophyClothes();

    // The tutorials.
    /// The cash that the first box's guide lends the bar: the price of opening that box at once.
    static constexpr int32_t PackTutorialCash = 13;
    /// How long the guide's line about the lent cash stays once the bar has counted it up.
    static constexpr float PackTutorialCashReadSeconds = 1.5f;
    void Tutorial_Pack();
    void InitParcelView_Dummy();
    /// The tutorial's box alone, put into slot 0; the box itself comes back through `dummyItem`.
    List<View::Content::StickerPack::ParcelSlotView::ViewData> CreateParcelData_Dummy(
        Ref<Model::Service::Content::ParcelBoxItem>& dummyItem);
    Task TaskTutorial_Pack();
    Task TaskTutorial_Pack_CashEffect();
    void Tutorial_DummyPack_Finish();
    /// The success of the download step: the cells' guide, unless the page has gone or is on its way out.
    void StartCellTutorial();
    void OnCellTutorialEnd();
    Task TaskTutorial_SelectStage();
    void Tutorial_Briefing();
    Task TaskTutorial_TrophyReward();
    void Tutorial_TrophyReward(Action openPop);

    Ref<ChapterItem> currentChapterItem;
    Ref<MapItem> currentMapItem;
    Ref<StageItem> currentStageItem;
    TaskHandle taskSelectChapter, taskSelectDifficult, taskOpenStage, taskCompleteStage, taskTutorial;
    bool showFullBoxNotice = false;
    bool dummyPackFinished = false;
    Ref<Helper::CellEquip> equip;
    List<Delegate<void()>> cellMissionRefreshers;
    List<View::Content::Briefing::MissionSlotView::ViewData> missionDatas;
};

}
