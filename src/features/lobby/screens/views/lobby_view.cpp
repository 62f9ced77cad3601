#include "features/lobby/screens/views/lobby_view.h"

#include <fmt/format.h>

#include "engine/scene/scene.h"
#include "engine/ui/canvas_group.h"
#include "features/cells/screens/views/cell_card_view.h"
#include "features/cells/screens/views/cell_sticker_view.h"
#include "features/story/screens/tutorial/tutorial_sequencer.h"
#include "view/grid/dynamic_grid_layout.h"
#include "widgets/common/responsive/responsive_layout.h"
#include "widgets/toolkit/input/drag_snap.h"
#include "widgets/toolkit/layout/rect_box.h"

namespace Program::View::Content::Lobby {

REGISTER_COMPONENT(PageScroller, Optional(contentsAlignBox), Optional(detector));
REGISTER_COMPONENT(MainPage, pageScroller, menuButtons);
REGISTER_COMPONENT(LobbyView, mainPage, Optional(tutorial_Equip), Optional(tutorial_Upgrade),
                   Optional(tutorial_SelectStage), Optional(tutorial_RankMode), Optional(tutorial_RankGradeReward),
                   Optional(tutorial_RankResult), Optional(tutorial_Community));

void PageScroller::OnFirstFrame() {
    Base::OnFirstFrame();
    OnResize();
    if (detector) detector->Regiest({this, &PageScroller::OnResize});
    SetOnBeginToScroll({this, [this](int index, int) { DoEvent(Event::ChangeBegin, index); }});
    SetOnEndToScroll({this, [this](int index) { DoEvent(Event::ChangeEnd, index); }});
}

void PageScroller::OnRelease() {
    if (detector) detector->Clear();
    detector = nullptr;
    contentsAlignBox = nullptr;
    Base::OnRelease();
}

void PageScroller::OnResize() {
    const Handle<DragSnap> snap = PageDragSnap();
    if (!GetNode()->IsActiveInHierarchy() || !snap || !snap->TargetRect()) return;
    if (PageCount() == 0) return;
    const int index = GetIndexByCurrentPosition();
    const Vector2 target = snap->TargetRect()->Size();
    const float length = IsHorizontal() ? target.x : target.y;
    bool changed = false;
    for (int page = 0; page < PageCount(); ++page) {
        const Handle<Common::BasePageElement> element = GetPage(page);
        if (!element) continue;
        RectTransform& placement = element->Placement();
        Vector2 size = placement.SizeDelta();
        float& side = IsHorizontal() ? size.x : size.y;
        // A side-by-side page takes the pager's whole width and follows the one before it, whatever the screen's
        // shape, so that a snap shows one page whole.
        Vector2 position = placement.AnchoredPosition();
        const bool placed = !IsHorizontal() || position.x == page * length;
        if (side == length && placed) continue;
        side = length;
        if (IsHorizontal()) position.x = page * length;
        placement.SetSizeDelta(size);
        placement.SetAnchoredPosition(position);
        changed = true;
    }
    if (!changed && snap->ItemSize() == length) return;
    snap->Resize();
    if (contentsAlignBox) contentsAlignBox->UpdateAlignment();
    ResetContentSize();
    JumpToPageIndex(std::clamp(index, 0, PageCount() - 1), false, 0.2f, 0, {});
}

void PageScroller::OnChangedPageOverride(int index, int direction) {
    Base::OnChangedPageOverride(index, direction);
    DoEvent(Event::ChangePage, index);
}

void MainPage::OnCreate() {
    Base::OnCreate();
    // A drag that settles moves the menu with its tween, and a tap on the menu moves the pager.
    pageScroller->SetOnChangePageListener(
        {this, [this](int index, int direction) { menuButtons->SelectMenu(index, direction); }});
    menuButtons->AddOnSelectMenuListener(
        {this, [this](int index, int direction) { pageScroller->ToScroll(index, direction); }});
}

void MainPage::SetPage(int index, bool useAnimation, Delegate<void()> callback) {
    pageScroller->SetUseAnimation(useAnimation);
    const int selected = pageScroller->SelectedIndex();
    pageScroller->ToScroll(index, index - selected, std::move(callback));
    menuButtons->SelectMenu(index, useAnimation);
    if (!useAnimation) pageScroller->SetUseAnimation(true);
}

void MainPage::SetUseAnimations(bool value) { pageScroller->SetUseAnimation(value); }

void LobbyView::SetInteractable(bool value) {
    if (const Handle<Engine::CanvasGroup> group = Group()) group->SetInteractable(value);
}

bool LobbyView::IsInteractable() const {
    const Handle<Engine::CanvasGroup> group = Group();
    return !group || group->IsInteractable();
}

void LobbyView::PlayTutorial(const Handle<Tutorial::TutorialSequencer>& tutorial, TutorialCallback callback) {
    if (!tutorial) return callback.CallIfSet();
    tutorial->GetNode()->SetActive(true);
    tutorial->Open();
    tutorial->Play({this, [tutorial, callback] {
                        if (tutorial) {
                            tutorial->Close();
                            tutorial->ClearStateEvent();
                            tutorial->GetNode()->SetActive(false);
                        }
                        callback.CallIfSet();
                    }});
}

void LobbyView::PointStepAt(const Handle<Tutorial::TutorialSequencer>& tutorial, int step, TutorialTarget target,
                            TutorialTarget window) {
    if (tutorial) tutorial->PointStepAt(step, std::move(target), std::move(window));
}

namespace {

/// The sticker in the first cell of the owned grid: the starting cells decide which cell that is.
Handle<Engine::RectTransform> FirstOwnedSticker() {
    const Handle<Engine::RectTransform> owned = Tutorial::FindActiveRect("info/owned");
    const Handle<DynamicGridUI::Scroller::DynamicGridLayout> grid =
        owned ? owned->GetNode()->GetComponent<DynamicGridUI::Scroller::DynamicGridLayout>() : nullptr;
    if (!grid) return nullptr;
    for (const auto& sticker : grid->ActiveList()) {
        if (sticker && sticker->GetNode()->IsActiveInHierarchy() && sticker->GridIndex() == 0) {
            return sticker->GetTransform();
        }
    }
    return nullptr;
}

using CellInventory::CellCardView;
using CellInventory::CellStickerView;
using Family = std::optional<Model::Domain::Type::FamilyType>;

Family FamilyOf(const Handle<Engine::RectTransform>& sticker) {
    const Handle<CellStickerView> view = sticker ? sticker->GetNode()->GetComponent<CellStickerView>() : nullptr;
    if (!view || !view->Data()) return std::nullopt;
    return view->Data()->Share().FamilyType;
}

/// The deck card whose cell is of the family, or the first card when none is; with `spotlight`, the window around it.
Handle<Engine::RectTransform> DeckCard(const Family& family, bool spotlight) {
    int chosen = 1;
    for (int card = 1; card <= 4 && family; ++card) {
        const Handle<Engine::RectTransform> rect = Tutorial::FindActiveRect(fmt::format("equipped/cards/card{}", card));
        const Handle<CellCardView> view = rect ? rect->GetNode()->GetComponent<CellCardView>() : nullptr;
        if (view && view->Family() == family) {
            chosen = card;
            break;
        }
    }
    return Tutorial::FindActiveRect(fmt::format("equipped/cards/card{}{}", chosen, spotlight ? "/spotlight" : ""));
}

/// The deck card whose cell the player has gathered the most copies of, the first of them on a tie: the one that the
/// upgrade guide strengthens, so that the next play shows what it did. With `spotlight`, the window around it.
Handle<Engine::RectTransform> MostGatheredDeckCard(bool spotlight) {
    int chosen = 1, most = -1;
    for (int card = 1; card <= 4; ++card) {
        const Handle<Engine::RectTransform> rect = Tutorial::FindActiveRect(fmt::format("equipped/cards/card{}", card));
        const Handle<CellCardView> view = rect ? rect->GetNode()->GetComponent<CellCardView>() : nullptr;
        if (view && view->Family() && view->Copies() > most) {
            chosen = card;
            most = view->Copies();
        }
    }
    return Tutorial::FindActiveRect(fmt::format("equipped/cards/card{}{}", chosen, spotlight ? "/spotlight" : ""));
}

}

void LobbyView::PlayTutorial_Equip(TutorialCallback callback) {
    // Inventory button, the first owned sticker, its select button, then the deck card of the sticker's family: the
    // cell takes the place of one of its kind, so the deck keeps a cell of every family, its only health cell too.
    const auto family = std::make_shared<Family>();
    PointStepAt(tutorial_Equip, 1, [family] {
        const Handle<Engine::RectTransform> sticker = FirstOwnedSticker();
        *family = FamilyOf(sticker);
        return sticker;
    });
    PointStepAt(
        tutorial_Equip, EquipCardStep, [family] { return DeckCard(*family, false); },
        [family] { return DeckCard(*family, true); });
    PlayTutorial(tutorial_Equip, std::move(callback));
}

void LobbyView::PlayTutorial_Upgrade(TutorialCallback callback) {
    if (tutorial_Upgrade) {
        tutorial_Upgrade->AddStateEvent(UpgradeGoldStep, {this, [this] { DoEvent(Event::Tutorial_GoldEffect); }});
        tutorial_Upgrade->AddStateEvent(UpgradeButtonStep, {this, [this] { DoEvent(Event::Tutorial_CellUpgrade); }});
    }
    // A card of the deck opens the cell's information at once, where the guide shows what the upgrade raises.
    PointStepAt(
        tutorial_Upgrade, 1, [] { return MostGatheredDeckCard(false); }, [] { return MostGatheredDeckCard(true); });
    PointStepAt(tutorial_Upgrade, UpgradeButtonStep,
                [] { return Tutorial::FindActiveRect("CellInfoPopView/panel/upgrade"); });
    PointStepAt(tutorial_Upgrade, UpgradeButtonStep + 1,
                [] { return Tutorial::FindActiveRect("CellInfoPopView/panel/closeButton"); });
    PlayTutorial(tutorial_Upgrade, std::move(callback));
}

void LobbyView::NextStepTutorial_Upgrade() {
    if (tutorial_Upgrade && tutorial_Upgrade->IsOpen()) tutorial_Upgrade->ManualNextStep();
}

void LobbyView::PlayTutorial_SelectStage(TutorialCallback callback) {
    // Home, its start button, then the story mode in the choice that opens.
    PointStepAt(
        tutorial_SelectStage, 2, [] { return Tutorial::FindActiveRect("panel/story"); },
        [] { return Tutorial::FindActiveRect("panel/story/spotlight"); });
    PlayTutorial(tutorial_SelectStage, std::move(callback));
}

void LobbyView::PlayTutorial_RankMode(TutorialCallback callback) {
    PlayTutorial(tutorial_RankMode, std::move(callback));
}

void LobbyView::PlayTutorial_RankGradeReward(TutorialCallback callback) {
    PlayTutorial(tutorial_RankGradeReward, std::move(callback));
}

void LobbyView::PlayTutorial_RankResult(TutorialCallback callback) {
    PlayTutorial(tutorial_RankResult, std::move(callback));
}

void LobbyView::PlayTutorial_Community(TutorialCallback callback) {
    PlayTutorial(tutorial_Community, std::move(callback));
}

void LobbyView::OnDestroy() {
    for (const auto& tutorial : {tutorial_Equip, tutorial_Upgrade, tutorial_SelectStage, tutorial_RankMode,
                                 tutorial_RankGradeReward, tutorial_RankResult, tutorial_Community}) {
        if (tutorial) tutorial->ClearStateEvent();
    }
    Base::OnDestroy();
}

}
