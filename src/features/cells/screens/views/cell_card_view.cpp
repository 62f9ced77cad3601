/*
 * Shows the large cards of a deck and reports touches on them. CellCardView copies a cell's shared
 * data into its icon, frame, effects and status, and keeps the code, family and copies for its
 * getters. CellCardPanelView hands each call to the card at a slot index and turns a card's touch
 * into its own event with that index.
 */
#include "features/cells/screens/views/cell_card_view.h"

#include "audio/builtin/built_in_audio.h"
#include "engine/animation/clip_player.h"
#include "engine/ui/controls/button.h"
#include "features/cells/screens/views/status_view.h"
#include "widgets/common/cdn/cdn_sprite_component.h"
#include "widgets/toolkit/indexed/indexed_image.h"

namespace Program::View::Content::CellInventory {

using Model::Service::Content::BuiltInAudio;

REGISTER_COMPONENT(CellCardView, button, cellIcon, familyType, frame, Optional(fx_Back), Optional(fx_Front),
                   Optional(fx_Frame), Optional(unfitMask), statusView, Optional(anim));
REGISTER_COMPONENT(CellCardPanelView, cards);

void CellCardView::SetFx(const List<Handle<Engine::Node>>& list, int targetIndex) {
    // Entries may be null and are passed over. An index outside the list, such as a grade with no
    // effect of its own, turns all the effects off.
    for (int index = 0; index < list.Count(); ++index) {
        if (list[index]) list[index]->SetActive(index == targetIndex);
    }
}

void CellCardView::OnCreate() {
    Base::OnCreate();
    button->OnClick().Add({this, [this] {
                               BuiltInAudio::Play(BuiltInAudio::NormalButton);
                               DoEvent(Event::Touch_Click);
                           }});
}

void CellCardView::SetView(const CellViewData& viewData) {
    const CellViewShareData& share = viewData.Share();
    if (share.IconLarge) cellIcon->Set(share.IconLarge);
    code = share.CellCode;
    // The grade's number picks the entry in the three effect lists as well as the frame, so all
    // four must be ordered by grade.
    const int grade = static_cast<int>(share.GradeType);
    SetFx(fx_Back, grade);
    SetFx(fx_Front, grade);
    SetFx(fx_Frame, grade);
    family = share.FamilyType;
    copies = share.Count;
    familyType->SetIndex(static_cast<int>(share.FamilyType));
    frame->SetIndex(grade);
    statusView->SetView(viewData);
    SetUnfit(viewData);
}

// Kept apart from SetView so that the mask can change without the rest of the card being filled
// again.
void CellCardView::SetUnfit(const CellViewData& viewData) {
    if (unfitMask) unfitMask->SetActive(viewData.IsUnfit);
}

void CellCardView::SetInteractable(bool value) { button->SetInteractable(value); }

void CellCardPanelView::OnCreate() {
    Base::OnCreate();
    for (int index = 0; index < cards.Count(); ++index) {
        // An empty entry still takes up its index, so the cards after it keep reporting their true
        // slot.
        if (!cards[index]) continue;
        // The index is captured by value, so each card reports the slot it was bound for.
        cards[index]->BindEvent(CellCardView::Event::Touch_Click,
                                {this, [this, index] { DoEvent(Event::Touch_CellCard, static_cast<int32_t>(index)); }});
    }
}

void CellCardPanelView::SetView(int slotIndex, const CellViewData& viewData) {
    if (const Handle<CellCardView> card = cards.GetOrDefault(slotIndex)) card->SetView(viewData);
}

void CellCardPanelView::SetUnfit(int slotIndex, const CellViewData& viewData) {
    if (const Handle<CellCardView> card = cards.GetOrDefault(slotIndex)) card->SetUnfit(viewData);
}

Handle<Engine::ClipPlayer> CellCardPanelView::GetAnim(int slotIndex) const {
    const Handle<CellCardView> card = cards.GetOrDefault(slotIndex);
    // Null both for a slot without a card and for a card without an animation, so callers must
    // check.
    return card ? card->Anim() : nullptr;
}

}
