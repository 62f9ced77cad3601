#pragma once

#include "engine/math/color.h"
#include "features/cells/screens/views/cell_view_data.h"
#include "view/base/base_view.h"
#include "view/text/ui_locale.h"

namespace Engine {
class Button;
class CanvasGroup;
class Image;
}

namespace Extension::Lumo3D::UI {
class CheckButtonGroup;
}

namespace Program::View::Extensions {
class AnchorStalker;
}

namespace Program::View::Content::CellInventory {

class CellCardPanelView;
class CellFocusingView;
class CellStickerView;

/// The grids' panel: how many cells are owned, the sort button, the owned grid and, below its header, the grid of
/// cells still to find.
class CellInfoView : public BaseView {
    COMPONENT(CellInfoView, BaseView);

public:
    enum class Event { Touch_Alignment };

    void OnCreate() override;
    void SetHasCountTextData(const UILocale::Data& data);
    /// Keeps the sort order and shows its name.
    void SetState(int32_t sortType, const UILocale::Data& labelData);
    int32_t CurrentState() const { return state; }

    const Handle<Engine::RectTransform>& FoundedTap() const { return foundedTap; }
    const Handle<DynamicGridUI::Scroller::DynamicGridLayout>& FoundedLayout() const { return foundedLayout; }
    const Handle<Program::View::Extensions::AnchorStalker>& FindingTapStalker() const { return findingTapStalker; }
    const Handle<DynamicGridUI::Scroller::DynamicGridLayout>& FindingLayout() const { return findingLayout; }
    const Handle<Program::View::Extensions::AnchorStalker>& FindingStalker() const { return findingStalker; }
    const Handle<Engine::CanvasGroup>& Group() const { return group; }

private:
    Handle<UILocale> hasCountText;
    Handle<UILocale> alignmentLabel;
    Handle<Engine::Button> alignmentButton;
    Handle<Engine::RectTransform> foundedTap;
    Handle<DynamicGridUI::Scroller::DynamicGridLayout> foundedLayout;
    Handle<Program::View::Extensions::AnchorStalker> findingTapStalker;
    Handle<DynamicGridUI::Scroller::DynamicGridLayout> findingLayout;
    Handle<Program::View::Extensions::AnchorStalker> findingStalker;
    Handle<Engine::CanvasGroup> group;
    int32_t state = 0;
};

/// The equipped deck: four deck tabs over the four cards. While a cell is chosen for the deck the cards it may go on
/// bounce and a cancel button shows.
class CellEquippedInfoView : public BaseView {
    COMPONENT(CellEquippedInfoView, BaseView);

public:
    enum class Event { Touch_Deck, Touch_Card, Touch_Cancel };

    void OnCreate() override;
    void OnDestroy() override;

    const Handle<Engine::CanvasGroup>& CanvasGroup() const { return canvasGroup; }
    int32_t GetState() const { return state; }
    /// Selects the deck's tab and colours the captions.
    void SetState(int32_t seq);
    void SetCardView(int slotIndex, const CellViewData& viewData);
    void SetUnfit(int slotIndex, const CellViewData& viewData);
    /// Shows the cancel button; every card outside `indexs` plays its selection bounce.
    void PlaySelecting(const List<int>& indexs);
    void StopSelecting();
    bool IsSelecting() const;
    const Handle<CellCardPanelView>& EquippedPanel() const { return equippedPanel; }

private:
    Handle<Engine::CanvasGroup> canvasGroup;
    Handle<Extension::Lumo3D::UI::CheckButtonGroup> toggleGroup;
    List<Handle<UILocale>> toggleTextList;
    Engine::Color deckSelectColor = Engine::Color::White();
    Engine::Color deckDefaultColor = Engine::Color::White();
    Handle<CellCardPanelView> equippedPanel;
    Handle<Engine::Button> touchCancel;
    int32_t state = 0;
};

/// The whole cell screen of the lobby and the deck picker: the deck above, the grids below, the focus over a cell, and
/// the sticker that carries a chosen cell up to the deck.
class CellInventoryView : public BaseView {
    COMPONENT(CellInventoryView, BaseView);

public:
    enum class Event { Touch_Cancel, Touch_Mix };

    void OnCreate() override;

    const Handle<Engine::RectTransform>& Contents() const { return contents; }
    const Handle<CellInfoView>& InfoView() const { return infoView; }
    const Handle<CellEquippedInfoView>& EquippedInfoView() const { return equippedInfoView; }
    const Handle<CellFocusingView>& FocusingView() const { return focusingView; }
    const Handle<CellStickerView>& SelectedSticker() const { return selectedSticker; }
    const Handle<Engine::Image>& SelectFadeImage() const { return selectFadeImage; }
    float SelectBottomPadding() const { return selectBottomPadding; }
    /// Heights of the ground drawn above and below the grids; their widths stay.
    void SetSize_OutBG(float topHeight, float bottomHeight);

private:
    List<Handle<Engine::Button>> cancelButtons;
    Handle<Engine::RectTransform> bottomOutBG;
    Handle<Engine::RectTransform> topOutBG;
    Handle<Engine::RectTransform> contents;
    Handle<CellInfoView> infoView;
    Handle<CellEquippedInfoView> equippedInfoView;
    Handle<CellFocusingView> focusingView;
    Handle<CellStickerView> selectedSticker;
    Handle<Engine::Image> selectFadeImage;
    Handle<Engine::Button> mixButton;
    float selectBottomPadding = 0;
};

}
