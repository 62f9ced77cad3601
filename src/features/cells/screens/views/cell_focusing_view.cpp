/*
 * Sets up the info and select buttons over a focused cell. OnCreate turns their clicks into
 * events, and SetView switches the info button between its plain look and its upgrade look with a
 * cost.
 */
#include "features/cells/screens/views/cell_focusing_view.h"

#include "engine/animation/clip_player.h"
#include "engine/math/color.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/mesh_effect.h"
#include "engine/ui/text.h"
#include "features/cells/screens/views/cell_sticker_view.h"
#include "widgets/common/text/dynamic_text_sizer.h"
#include "widgets/toolkit/indexed/indexed_image.h"

namespace Program::View::Content::CellInventory {

using Engine::Color32;

REGISTER_COMPONENT(CellFocusingView, cellSticker, Optional(uiAnim), infoButton, selectButton, infoLabel,
                   infoLabelSize_Default, infoLabelSize_Upgradable, infoCostText, Optional(infoCostOutLine),
                   Optional(infoCostShadow), costObject, Optional(costTextSizer), infoImage);

void CellFocusingView::OnCreate() {
    Base::OnCreate();
    RaiseOnClick(infoButton, Event::Info);
    RaiseOnClick(selectButton, Event::Select);
}

void CellFocusingView::SetView(const UILocale::Data& infoLocale, bool upgradable, bool hasCost, int32_t cost) {
    infoImage->SetIndex(upgradable ? 1 : 0);
    infoLabel->SetDatas(infoLocale);
    // The upgrade label is smaller and moves to the top, while the plain one is centred.
    if (const Handle<Engine::Text> label = infoLabel->Target()) {
        label->SetFontSize(upgradable ? infoLabelSize_Upgradable : infoLabelSize_Default);
        label->SetAlignment(upgradable ? Engine::TextAnchor::UpperCenter : Engine::TextAnchor::MiddleCenter);
    }
    costObject->SetActive(upgradable);
    // True only when an upgrade is offered and the gold is lacking. The cost then turns red with a
    // dark red edge; otherwise it is white on a green edge.
    const bool short_ = upgradable && !hasCost;
    const Color32 text = short_ ? Color32(255, 94, 77) : Color32(255, 255, 255);
    const Color32 edge = short_ ? Color32(121, 55, 46) : Color32(5, 139, 121);
    if (const Handle<Engine::Text> label = infoCostText->Target()) label->SetColor(text);
    if (infoCostOutLine) infoCostOutLine->SetEffectColor(edge);
    if (infoCostShadow) infoCostShadow->SetEffectColor(edge);
    // The cost object is hidden by now, so its text can stay as it was.
    if (!upgradable) return;
    infoCostText->SetDatas(UILocale::Data::Formatted(std::string("{0}"), std::to_string(cost)));
    // Follows the new text, because the width to fit depends on the digits just set.
    if (costTextSizer) costTextSizer->UpdateTextSize();
}

}
