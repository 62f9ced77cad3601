/*
 * Connects the cell screen's buttons, tabs and cards to events, and writes to its widgets what the
 * caller hands in. Input goes out through DoEvent, and new contents come back through the setters,
 * so these views decide nothing about sorting or decks themselves. The grids' panel and the deck
 * panel each hold one integer, the current sort order or deck, for their owner to read back.
 * Choosing a cell for the deck has no flag of its own: the cancel button's active state stands for
 * it.
 */
#include "features/cells/screens/views/cell_inventory_view.h"

#include "audio/builtin/built_in_audio.h"
#include "engine/animation/clip_player.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "features/cells/screens/views/cell_card_view.h"
#include "features/cells/screens/views/cell_focusing_view.h"
#include "features/cells/screens/views/cell_sticker_view.h"
#include "widgets/common/responsive/responsive_layout.h"
#include "widgets/toolkit/controls/check_button_group.h"

namespace Program::View::Content::CellInventory {

using Model::Service::Content::BuiltInAudio;

using Extension::Lumo3D::UI::CheckButtonGroup;

REGISTER_COMPONENT(CellInfoView, hasCountText, alignmentLabel, alignmentButton, foundedTap, foundedLayout,
                   Optional(findingTapStalker), findingLayout, Optional(findingStalker), group);
REGISTER_COMPONENT(CellEquippedInfoView, Optional(canvasGroup), toggleGroup, toggleTextList, deckSelectColor,
                   deckDefaultColor, equippedPanel, Optional(touchCancel));
REGISTER_COMPONENT(CellInventoryView, Optional(cancelButtons), Optional(bottomOutBG), Optional(topOutBG), contents,
                   infoView, equippedInfoView, focusingView, selectedSticker, selectFadeImage, Optional(mixButton),
                   selectBottomPadding);

void CellInfoView::OnCreate() {
    Base::OnCreate();
    // The lambda captures the view and not the number, so each click sends the sort order SetState
    // stored last; before any SetState call that is 0. The click leaves the order unchanged, and a
    // new one comes in only through SetState.
    alignmentButton->OnClick().Add({this, [this] { DoEvent(Event::Touch_Alignment, state); }});
}

void CellInfoView::SetHasCountTextData(const UILocale::Data& data) { hasCountText->SetDatas(data); }

void CellInfoView::SetState(int32_t sortType, const UILocale::Data& labelData) {
    state = sortType;
    alignmentLabel->SetDatas(labelData);
}

void CellEquippedInfoView::OnCreate() {
    Base::OnCreate();
    // Tab index and card slot are passed on as they are, so listeners receive zero-based numbers.
    // The deck in `state` does not change here; it follows when SetState is called.
    toggleGroup->BindEvent(CheckButtonGroup::Event::OnValueChanged,
                           {this, [this](int index) { DoEvent(Event::Touch_Deck, static_cast<int32_t>(index)); }});
    equippedPanel->BindEvent(CellCardPanelView::Event::Touch_CellCard,
                             {this, [this](int32_t slot) { DoEvent(Event::Touch_Card, slot); }});
    if (touchCancel) {
        RaiseOnClick(touchCancel, Event::Touch_Cancel);
        // Hidden from the start because IsSelecting reads this button's active state: left on, the
        // view would report a selection nobody began.
        touchCancel->GetNode()->SetActive(false);
    }
}

void CellEquippedInfoView::OnDestroy() {
    toggleTextList.Clear();
    Base::OnDestroy();
}

// The new deck is stored before the tab is selected, so whatever that selection sets off already
// reads it from GetState. A tab that is already selected is not selected again. The captions are
// coloured on every call: with seq 2 and four captions, index 2 gets the select colour and 0, 1
// and 3 the default one. A seq outside the list gives every caption the default colour.
void CellEquippedInfoView::SetState(int32_t seq) {
    state = seq;
    if (toggleGroup->SelectedButtonIndex() != seq) toggleGroup->SelectButton(seq);
    for (int index = 0; index < toggleTextList.Count(); ++index) {
        const Handle<UILocale>& caption = toggleTextList[index];
        if (caption && caption->Target()) {
            caption->Target()->SetColor(index == seq ? deckSelectColor : deckDefaultColor);
        }
    }
}

void CellEquippedInfoView::SetCardView(int slotIndex, const CellViewData& viewData) {
    equippedPanel->SetView(slotIndex, viewData);
}

void CellEquippedInfoView::SetUnfit(int slotIndex, const CellViewData& viewData) {
    equippedPanel->SetUnfit(slotIndex, viewData);
}

// With four cards and `indexs` holding 1 and 3, cards 0 and 2 play; an empty list makes all of
// them play. Listed cards are skipped, not stopped, so a bounce already running on one goes on
// until StopSelecting.
void CellEquippedInfoView::PlaySelecting(const List<int>& indexs) {
    if (touchCancel) touchCancel->GetNode()->SetActive(true);
    for (int slot = 0; slot < equippedPanel->CellIfnosCount(); ++slot) {
        if (indexs.Contains(slot)) continue;
        if (const Handle<Engine::ClipPlayer> anim = equippedPanel->GetAnim(slot)) anim->Play();
    }
}

// Stops every card, since the slots given to PlaySelecting are not kept.
void CellEquippedInfoView::StopSelecting() {
    for (int slot = 0; slot < equippedPanel->CellIfnosCount(); ++slot) {
        if (const Handle<Engine::ClipPlayer> anim = equippedPanel->GetAnim(slot)) anim->Stop();
    }
    if (touchCancel) touchCancel->GetNode()->SetActive(false);
}

// A template without the cancel button gives false here even while the cards bounce.
bool CellEquippedInfoView::IsSelecting() const { return touchCancel && touchCancel->GetNode()->IsActiveSelf(); }

void CellInventoryView::OnCreate() {
    Base::OnCreate();
    // All the cancel buttons raise the same event, so a listener cannot tell which was pressed.
    // Empty entries in the list are skipped.
    for (const Handle<Engine::Button>& button : cancelButtons) {
        if (!button) continue;
        button->OnClick().Add({this, [this] {
                                   BuiltInAudio::Play(BuiltInAudio::NormalButton);
                                   DoEvent(Event::Touch_Cancel);
                               }});
    }
    if (mixButton) {
        mixButton->OnClick().Add({this, [this] {
                                      BuiltInAudio::Play(BuiltInAudio::Fusion_Entry);
                                      DoEvent(Event::Touch_Mix);
                                  }});
    }
}

// The present width is read back and written again, because the size can only be set as a pair.
// Either ground may be absent from the template.
void CellInventoryView::SetSize_OutBG(float topHeight, float bottomHeight) {
    if (topOutBG) topOutBG->SetSizeDelta({topOutBG->SizeDelta().x, topHeight});
    if (bottomOutBG) bottomOutBG->SetSizeDelta({bottomOutBG->SizeDelta().x, bottomHeight});
}

}
