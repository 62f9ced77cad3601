/*
 * Puts a currency good's picture and amounts into the widgets of two views, one using texts and
 * one a number box. Null data leaves the earlier contents standing.
 */
#include "features/shop/screens/confirm/currency_info_view.h"

#include <algorithm>

#include "engine/ui/text.h"
#include "runtime/format.h"
#include "view/numbers/number_box_nuvo.h"
#include "widgets/common/cdn/cdn_sprite_component.h"
#include "widgets/common/text/dynamic_text_sizer.h"

namespace Program::View::Content::Shop {

REGISTER_COMPONENT(CurrencyInfoView, image, Optional(sizer), textMain, textBonus);
REGISTER_COMPONENT(DailyCurrencyInfoView, image, quantityBox);

void CurrencyInfoView::SetView(const Ref<ViewData>& data) {
    if (!data) return;
    image->Set(data->Currency);
    textMain->SetText(Format("{0}", data->QuantityMain));
    const bool bonus = data->QuantityBonus > 0;
    if (bonus) textBonus->SetText(Format("+{0}", data->QuantityBonus));
    // Runs for both outcomes, so a reused view does not keep an earlier bonus.
    textBonus->GetNode()->SetActive(bonus);
    if (sizer) {
        sizer->SetUseElem({true, bonus});
        sizer->UpdateTextSize();
    }
}

void DailyCurrencyInfoView::SetView(const Ref<ViewData>& data) {
    if (!data) return;
    image->Set(data->Currency);
    quantityBox->SetSelectedSign(0);
    // Clamped before the unsigned cast, where -1 would become 4294967295.
    quantityBox->SetValue(static_cast<uint32_t>(std::max(data->Quantity, 0)));
}

}
