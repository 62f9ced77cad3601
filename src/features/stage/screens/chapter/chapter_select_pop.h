#pragma once

#include "features/stage/screens/chapter/chapter_select_views.h"
#include "popup/base/pop_holders.h"

namespace Program::View::Content {

struct ChapterSelectPopViewData : Presents::PopupController::BasePopViewData {
    Ref<ChapterSelect::ItemViewDatas> ViewDatas;
    int32_t FocusingIndex = 1;
};

/// Every chapter as a card in a two-column grid, and a button for the rewards of the focused chapter.
class ChapterSelectPopView : public Presents::PopupController::GenericBasePopView<ChapterSelectPopViewData> {
    COMPONENT(ChapterSelectPopView, Presents::PopupController::GenericBasePopView<ChapterSelectPopViewData>);

public:
    enum class Event { Touch_Slot, Touch_RewardInfo };

    void OnCreate() override;
    void OnDestroy() override;
    void SetOnShowTask(Ref<Presents::PopupController::BasePopViewData> data) override;

private:
    Handle<ChapterSelect::ItemListView> listView;
    Handle<Engine::Button> buttonRewardInfo;
};

}

namespace Program::Presents::PopupController {

/// The chapters to choose from. Its one result is the choice on the event bus (`Chapter` / `Select` with the chapter
/// number); the stage page, which listens, decides what a locked chapter does.
class ChapterSelectPopInstance
    : public GenericBasePop<View::Content::ChapterSelectPopView, View::Content::ChapterSelectPopViewData> {
public:
    using SlotViewData = View::Content::ChapterSelect::SlotViewData;

    /// The cards, two to a row, in the chapters' order; a missing chapter is left out.
    static Ref<View::Content::ChapterSelect::ItemViewDatas> CreateRows(OrderedMap<int32_t, Ref<SlotViewData>>& byNumber);

    void Show(int32_t chapterIndex);
    using BasePop::Show;
    void SetFocusing(int32_t chapterIndex);
    void Select(int32_t chapterNumber);
    void RewardInfo();
    int32_t LastFocusingChapterIndex() const { return lastFocusingChapterIndex; }

protected:
    std::string TemplatePath() const override { return "chapter/popup/chapter_select_pop_view"; }
    bool CreatePop() override;
    void DestroyPop() override;

private:
    OrderedMap<int32_t, Ref<SlotViewData>> chapterSlotViewDatas;
    int32_t lastFocusingChapterIndex = 1;
};

class ChapterSelectPop : public DynamicPop<ChapterSelectPopInstance> {
public:
    using Instance = ChapterSelectPopInstance;

    /// Whether the show started.
    static bool Show(int32_t chapterIndex);
};

}
