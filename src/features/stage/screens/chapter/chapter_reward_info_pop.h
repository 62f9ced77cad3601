/*
 * Declares the popup that shows what a chapter can give, from its slot views up to the holder that
 * opens it. The instance owns the chapter number and the tooltip keys and writes the view data;
 * the views only draw that data and report touches by index. Data flows down through SetView and
 * Render, and events flow back up through the containers. Chapter numbers start at 1, while touch
 * indexes start at 0.
 */
#pragma once

#include "features/stage/screens/chapter/cell_pack_tooltip_pop.h"
#include "features/cells/screens/views/cell_frame_view.h"
#include "view/text/ui_locale.h"

namespace Engine {
class RectTransform;
class ScrollView;
}

namespace Program::View::Extensions {
class CdnSpriteComponent;
}

namespace Program::View::Content::ChapterRewardInfo {

/// The cells obtainable in a chapter.
class CellContainerView : public BaseView {
    COMPONENT(CellContainerView, BaseView);

public:
    enum class Event { Touch_CellFrame };
    // SetView takes the short height for up to 8 cells and the tall one from 9 on.
    static constexpr float ShortHeight = 532.5f, TallHeight = 739.5f;

    void OnCreate() override;
    void OnDestroy() override;
    void SetView(const List<Common::CellFrameView::ViewData>& datas);
    // Depends on the last SetView, so read it only after the cells are set.
    float Height() const;

private:
    // A set of views bound from the template; SetView shows or hides them and creates none.
    List<Handle<Common::CellFrameButtonView>> views;
};

/// One parcel box of a chapter and how many cells it holds.
class PackSlotView : public BaseView {
    COMPONENT(PackSlotView, BaseView);

public:
    enum class Event { Touch };
    struct ViewData {
        int32_t TotalCount = 0;
        // May be null, in which case SetView does not touch the image.
        Ref<Model::Service::Content::CdnHelper::CdnSprite> Sprite;
    };

    void OnCreate() override;
    void OnDestroy() override;
    void SetView(const ViewData& data);

private:
    Handle<Engine::Button> button;
    Handle<Engine::Text> textTotalCount;
    Handle<Extensions::CdnSpriteComponent> image;
};

/// The parcel boxes of a chapter.
class PackContainerView : public BaseView {
    COMPONENT(PackContainerView, BaseView);

public:
    enum class Event { Touch_PackSlot };

    void OnCreate() override;
    void OnDestroy() override;
    void SetView(const List<PackSlotView::ViewData>& datas);
    /// None outside the list.
    Handle<PackSlotView> GetPackSlotAt(int index) const;
    // Counts the slot views, hidden ones included, and not the boxes of the chapter.
    int GetCount() const { return views.Count(); }
    float Height() const;

private:
    List<Handle<PackSlotView>> views;
    /// Says so when the chapter has no boxes.
    Handle<Engine::Node> emptyLabel;
};

}

namespace Program::View::Content {

struct ChapterRewardInfoPopViewData : Presents::PopupController::BasePopViewData {
    // Written by RefreshData from the instance's chapterIndex. The buttons and the cell details go
    // by this copy.
    int32_t CurrentChpaterIndex = 1;
    // Set once in CreatePop; stepping on stops at this number.
    int32_t ChapterTotalCount = 1;
    UILocale::Data LocaleChapter{true, 1, nullptr};
    List<Common::CellFrameView::ViewData> CellDatas;
    List<ChapterRewardInfo::PackSlotView::ViewData> PackDatas;
    // In step with PackDatas, so a pack's index finds its tooltip. Target stays unset until the
    // pack is touched.
    List<Ref<Pop::Content::CellPack::CellPackTooltipPopViewData>> TooltipDatas;
};

/// What can be won in a chapter: its cells and its parcel boxes, browsed chapter by chapter.
class ChapterRewardInfoPopView : public Presents::PopupController::GenericBasePopView<ChapterRewardInfoPopViewData> {
    COMPONENT(ChapterRewardInfoPopView, Presents::PopupController::GenericBasePopView<ChapterRewardInfoPopViewData>);

public:
    enum class Event { Touch_Prev, Touch_Next, Touch_CellFrame, Touch_PackSlot, Touch_Confirm };
    /// More cells than this scroll.
    static constexpr int ScrollingCellCount = 8;

    void OnCreate() override;
    void OnDestroy() override;
    void SetOnShowTask(Ref<Presents::PopupController::BasePopViewData> data) override;
    // Public because the instance calls it directly when the chapter changes while the popup is
    // open.
    void Render(const ChapterRewardInfoPopViewData& data);
    void SetInteractable(const ChapterRewardInfoPopViewData& data);
    // Lets the instance find the slot a tooltip should point at.
    const Handle<ChapterRewardInfo::PackContainerView>& PackContainerView() const { return packContainerView; }

private:
    Handle<UILocale> localeChapter;
    Handle<Engine::Button> buttonPrev;
    Handle<Engine::Button> buttonNext;
    Handle<Extension::Lumo3D::UI::IndexedImage> framePrev;
    Handle<Extension::Lumo3D::UI::IndexedImage> frameNext;
    Handle<Engine::RectTransform> scrollContents;
    Handle<Engine::ScrollView> scrollRect;
    Handle<Engine::Node> maskImage;
    Handle<Engine::Node> mask;
    Handle<Engine::Node> maskShadow;
    Handle<ChapterRewardInfo::CellContainerView> cellContainerView;
    Handle<ChapterRewardInfo::PackContainerView> packContainerView;
    Handle<Engine::Button> buttonConfirm;
};

}

namespace Program::Presents::PopupController {

/// The rewards of one chapter; the chapter select popup keeps it, hidden, while it exists.
class ChapterRewardInfoPopInstance
    : public GenericBasePop<View::Content::ChapterRewardInfoPopView, View::Content::ChapterRewardInfoPopViewData> {
public:
    // Declaring this hides the base's Show, so the using line below brings that one back.
    void Show(int32_t chapter);
    using BasePop::Show;
    // Works from chapterIndex, so set that first. It changes only the data; the view follows at
    // the next Render.
    void RefreshData();
    /// Back at 1 and on at the last chapter change nothing.
    void SetNextData(bool isPrev);
    void ShowCellInfo(int index);
    // Expects a pack index from the current TooltipDatas; one outside it is ignored.
    void SetTooltipActive(bool value, int index);
    void TogglePackTooltip(int index);
    int32_t ChapterIndex() const { return chapterIndex; }
    int64_t CurrentTooltipKey() const { return curTooltipPopKey; }

protected:
    std::string TemplatePath() const override { return "chapter/popup/chapter_reward_info_pop_view"; }
    bool CreatePop() override;
    void DestroyPop() override;

private:
    // The number RefreshData builds from. Change it together with a refresh, or it will differ
    // from the chapter on display.
    int32_t chapterIndex = 1;
    // The pack touched last, or -1 when none has been since Show.
    int prevTooltipIndex = -1;
    // Key of the latest tooltip, or -1 when there is none or it failed to show.
    int64_t curTooltipPopKey = -1;
    int64_t prevTooltipPopKey = -1;
};

class ChapterRewardInfoPop : public StaticPop<ChapterRewardInfoPopInstance> {
public:
    using Instance = ChapterRewardInfoPopInstance;

    /// The holder must be open.
    static void Show(int32_t chapterIndex);
};

}
