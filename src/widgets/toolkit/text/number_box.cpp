#include "widgets/toolkit/text/number_box.h"

namespace Extension::Lumo3D::UI {

REGISTER_COMPONENT(NumberBox, autoNativeSize, sprites, fillZero, Optional(commas), commaSpacingBefore,
                   commaSpacingAfter, commaVisibleTerm, Optional(signs), signPadding, signReversePosition, selectedSign,
                   fixSignPosition);

void NumberBox::SetSelectedSign(int sign) {
    if (selectedSign == sign) return;
    selectedSign = sign;
    Rebuild();
}

void NumberBox::SetSprite(const Element& element, int digit) {
    if (!element->GetGraphic() || !sprites) return;
    UIExtension::TrySetSprite(element->GetGraphic(), (*sprites)[digit]);
    if (autoNativeSize) element->GetGraphic()->SetNativeSize();
}

void NumberBox::ResetSigns() {
    if (signs.IsEmpty()) return;
    for (int i = 0; i < signs.Count(); ++i) {
        if (UICache::IsUsable(signs[i])) signs[i]->SetActive(i == selectedSign);
    }
    const Ref<UICache> sign = SelectedSignObject();
    if (!UICache::IsUsable(sign) || fixSignPosition || Count() == 0) return;
    const Ref<UICache> anchor = GetElement(signReversePosition ? 0 : Count() - 1);
    if (!UICache::IsUsable(anchor)) return;
    SetX(sign, SignX(anchor, NumberWidth()));
}

void NumberBox::OnRebuild() {
    ResetCommas();
    ResetSigns();
    UpdateAlignment();
}

}
