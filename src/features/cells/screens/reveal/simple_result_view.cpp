#include "features/cells/screens/reveal/simple_result_view.h"

#include <cmath>

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "features/cells/screens/reveal/reveal_sticker_view.h"
#include "runtime/format.h"
#include "widgets/common/cdn/cdn_sprite_component.h"

namespace Program::View::Content::ObtainingItem {

REGISTER_COMPONENT(ResultQuantityView, sizer, currencyIcon, bonusIcon, quantityBox, gradeColors);
REGISTER_COMPONENT(SimpleResultView, image, sticker, quantityView_Default, quantityView_Additive, contents);

float ResultQuantityView::Scale(bool isDefault, int32_t quantity) {
    int over = 0;
    for (int64_t limit = 10000; quantity >= limit && over < 3; limit *= 10) ++over;
    const float target = isDefault ? 0.35f : 0.31f;
    return 0.45f + (target - 0.45f) * over / 3.0f;
}

void ResultQuantityView::SetView(int32_t quantity, QuantityType type) {
    GetNode()->SetActive(true);
    const bool isNormal = type == QuantityType::Normal;
    bonusIcon->GetNode()->SetActive(type == QuantityType::BonusCell);
    const int iconIndex = isNormal || type == QuantityType::BonusCell ? -1 : static_cast<int>(type) - 1;
    for (int i = 0; i < currencyIcon.Count(); ++i) {
        if (currencyIcon[i]) currencyIcon[i]->SetActive(i == iconIndex);
    }
    // The number sits a little right of the middle when an icon stands before it.
    sizer->Placement().SetAnchoredPosition({isNormal ? 0.0f : 36.0f, sizer->Placement().AnchoredPosition().y});
    // The scale of the row is its design's 0.45 at 1.
    const float scale = Scale(isNormal, quantity) / 0.45f;
    quantityBox->GetNode()->GetTransform()->SetLocalScale(Vector3(scale, scale, 1));
    quantityBox->SetText(Format("x{0:N0}", quantity));
}

void ResultQuantityView::SetView(int32_t quantity, Model::Domain::Type::CellGradeType gradeType, QuantityType type) {
    if (!gradeColors.IsEmpty()) {
        bonusIcon->SetColor(gradeColors[std::clamp(static_cast<int>(gradeType), 0, gradeColors.Count() - 1)]);
    }
    SetView(quantity, type);
}

void SimpleResultView::SetView(const Ref<ShowItem>& item) {
    using Quantity = ResultQuantityView::QuantityType;
    contents->SetActive(false);
    quantityView_Additive->GetNode()->SetActive(false);
    CdnSpriteRef picture;
    bool isCell = false;
    switch (item ? item->showType : ShowType::Currency) {
        case ShowType::Cell:
            if (const Ref<CellParam> p = item->paramBase.As<CellParam>(); p && p->stickerData) {
                isCell = true;
                sticker->SetView(p->stickerData);
                if (p->replaceBonusCount >= 1) {
                    quantityView_Default->SetView(p->replaceBonusCount, p->stickerData->grade, Quantity::BonusCell);
                    if (p->replaceGoldAmount >= 1) quantityView_Additive->SetView(p->replaceGoldAmount, Quantity::Gold);
                } else if (p->replaceGoldAmount >= 1) {
                    quantityView_Default->SetView(p->replaceGoldAmount, Quantity::Gold);
                } else {
                    quantityView_Default->SetView(p->amount, Quantity::Normal);
                }
                break;
            }
            GetNode()->SetActive(false);
            return;
        case ShowType::Clothes:
            if (const Ref<ClothesParam> p = item->paramBase.As<ClothesParam>()) {
                picture = p->cdnSprite;
                if (p->replaceCouponAmount >= 1) {
                    quantityView_Default->SetView(p->replaceCouponAmount, Quantity::FashionCoupon);
                } else {
                    quantityView_Default->SetView(1, Quantity::Normal);
                }
                break;
            }
            GetNode()->SetActive(false);
            return;
        case ShowType::ParcelBox:
            if (const Ref<ParcelBoxParam> p = item->paramBase.As<ParcelBoxParam>()) {
                picture = p->PackSprite;
                quantityView_Default->SetView(1, Quantity::Normal);
                break;
            }
            GetNode()->SetActive(false);
            return;
        case ShowType::Package:
        case ShowType::SimplePackage:
            if (const Ref<PackageParam> p = item->paramBase.As<PackageParam>()) {
                picture = p->PackSprite;
                quantityView_Default->SetView(1, Quantity::Normal);
                break;
            }
            GetNode()->SetActive(false);
            return;
        case ShowType::Currency:
            if (const Ref<CurrencyParam> p = item ? item->paramBase.As<CurrencyParam>() : nullptr) {
                picture = p->currencyParam->cdnSprite;
                quantityView_Default->SetView(p->currencyParam->amount, Quantity::Normal);
                break;
            }
            GetNode()->SetActive(false);
            return;
        default: GetNode()->SetActive(false); return;
    }
    sticker->GetNode()->SetActive(isCell);
    // The picture stands on a round of its own, which goes with it.
    const Handle<Engine::Node> round = image->GetNode()->Parent();
    (round ? round : image->GetNode())->SetActive(!isCell);
    if (!isCell && picture) image->Set(picture);
    GetNode()->SetActive(true);
}

void SimpleResultView::SetPlay() { contents->SetActive(true); }

void SimpleResultView::SetPicture(const Ref<Engine::Sprite>& sprite) {
    if (const Handle<Engine::Image>& shown = image->GetImage(); shown && sprite) shown->SetSprite(sprite);
}

}
