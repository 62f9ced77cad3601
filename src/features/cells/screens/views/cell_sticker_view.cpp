/*
 * Fills one sticker from a cell's record and reports touches on it. The grid binds an item through
 * the Ref overload of SetView, which keeps the item and hands its contents to the CellViewData
 * overload; other screens may call that second one directly. Since stickers are reused, the marks
 * and tints are written for both outcomes.
 */
#include "features/cells/screens/views/cell_sticker_view.h"

#include "engine/ui/controls/button.h"
#include "engine/ui/image.h"
#include "features/cells/screens/views/status_view.h"
#include "widgets/common/cdn/cdn_sprite_component.h"
#include "widgets/toolkit/indexed/indexed_image.h"

namespace Program::View::Content::CellInventory {

using Model::Domain::Type::FamilyType;

REGISTER_COMPONENT(CellStickerView, button, icon, iconImage, skillType, Optional(newMark), Optional(unfit),
                   Optional(infoFrame), Optional(statusView), interactable);

void CellStickerView::OnCreate() {
    Base::OnCreate();
    button->SetInteractable(interactable);
    // The flag is tested again at the click, so the event depends on this view's own
    // `interactable` as well as on the button's setting.
    button->OnClick().Add({this, [this] {
                               if (interactable) DoEvent(Event::Touch);
                           }});
}

void CellStickerView::SetView(const Ref<DynamicGridUI::Scroller::DynamicGridBaseViewData>& viewData) {
    Base::SetView(viewData);
    if (const Ref<CellViewData> placement = viewData.As<CellViewData>()) {
        data = placement;
        SetView(*placement);
        // A pooled sticker takes the name of the cell it shows, so that a test can find that cell in the grid.
        GetNode()->SetName("cell" + std::to_string(placement->Share().CellCode));
    }
}

// Does not touch `data`, so a direct call changes Code() but not Data(). IsOnlyInfo overrides both
// marks: a cell that is not owned and unfit, but shown for information, appears in full colour
// without the unfit mark.
void CellStickerView::SetView(const CellViewData& placement) {
    const CellViewShareData& share = placement.Share();
    code = share.CellCode;
    if (statusView) statusView->SetView(placement);
    SetFamilyType(share.FamilyType);
    SetUnfit(placement.IsUnfit && !share.IsOnlyInfo);
    SetOwned(!share.IsOwned && !share.IsOnlyInfo);
    if (share.IconSmall) icon->Set(share.IconSmall);
    if (newMark) newMark->SetActive(share.IsNew);
    if (infoFrame) infoFrame->SetActive(false);
}

void CellStickerView::SetIconColor(Engine::Color32 color) { iconImage->SetColor(color); }

// The index is the family's own enum value, except for Bonus, whose picture sits at index 4.
void CellStickerView::SetFamilyType(FamilyType family) {
    skillType->SetIndex(family == FamilyType::Bonus ? 4 : static_cast<int>(family));
}

void CellStickerView::SetUnfit(bool isUnfit) {
    if (unfit) unfit->GetNode()->SetActive(isUnfit);
}

void CellStickerView::SetOwned(bool greyed) {
    // White is written for an owned cell, which clears the grey a reused sticker may carry from
    // the cell before.
    const Engine::Color32 tint = greyed ? GreyTint : Engine::Color32(255, 255, 255, 255);
    SetIconColor(tint);
    if (const Handle<Engine::Image> skill = skillType->GetImage()) skill->SetColor(tint);
    if (unfit) unfit->SetColor(tint);
}

void CellStickerView::SetInteractable(bool value) {
    interactable = value;
    button->SetInteractable(value);
}

bool CellStickerView::IsUpgradable() const { return statusView && statusView->IsUpgradable(); }

}
