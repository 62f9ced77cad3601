/*
 * Fills one slot of a box's result from a ShowItem. SimpleResultView::SetView chooses a branch by
 * showType, casts the record to the type that branch needs and passes a number to a
 * ResultQuantityView; a record that does not fit hides the whole slot. The contents node stays
 * inactive after a fill, so SetPlay has to follow. ResultQuantityView sets its row's offset,
 * elements, icon, scale and text before it asks the sizer to update.
 */
#include "features/cells/screens/reveal/simple_result_view.h"

#include <cmath>

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "features/cells/screens/reveal/reveal_sticker_view.h"
#include "runtime/format.h"
#include "widgets/common/cdn/cdn_sprite_component.h"
#include "widgets/common/text/dynamic_text_sizer.h"
#include "widgets/toolkit/indexed/indexed_image.h"
#include "widgets/toolkit/layout/rect_box.h"

namespace Program::View::Content::ObtainingItem {

using Extension::Lumo3D::UI::RectBox;

REGISTER_COMPONENT(ResultQuantityView, sizer, currencyIcon, bonusIcon, quantityBox, gradeColors);
REGISTER_COMPONENT(SimpleResultView, image, sticker, quantityView_Default, quantityView_Additive, contents);

// Counts how many of the limits 10,000, 100,000 and 1,000,000 the quantity reaches, and moves a
// third of the way to the target for each. For a Normal quantity 9,999 stays at 0.45, 12,345 gives
// about 0.417, and 1,000,000 or more gives 0.35.
float ResultQuantityView::Scale(bool isDefault, int32_t quantity) {
    int over = 0;
    for (int64_t limit = 10000; quantity >= limit && over < 3; limit *= 10) ++over;
    const float target = isDefault ? 0.35f : 0.31f;
    return 0.45f + (target - 0.45f) * over / 3.0f;
}

Vector2 ResultQuantityView::AlignOffset(QuantityType type) {
    return type == QuantityType::Normal ? Vector2(0, 0) : Vector2(-8, 0);
}

void ResultQuantityView::SetView(int32_t quantity, QuantityType type) {
    GetNode()->SetActive(true);
    const Handle<RectBox> box = sizer ? sizer->GetRectBox() : nullptr;
    if (!box) return GetNode()->SetActive(false);
    box->SetAlignOffset(AlignOffset(type));
    if (sizer->PairList().IsEmpty()) return GetNode()->SetActive(false);
    List<bool> used;
    // Element 0 is the icon, which a Normal quantity goes without; the elements after it are
    // always used.
    for (int i = 0; i < sizer->PairList().Count(); ++i) used.Add(i > 0 || type != QuantityType::Normal);
    sizer->SetUseElem(std::move(used));
    bonusIcon->GetNode()->SetActive(type == QuantityType::BonusCell);
    SetCurrencyIcon(type);
    SetScale(type == QuantityType::Normal, quantity);
    quantityBox->SetText(Format("x{0:N0}", quantity));
    // Comes last, once the elements in use, the scale and the new text are all in place.
    sizer->UpdateTextSize();
}

void ResultQuantityView::SetCurrencyIcon(QuantityType type) {
    const bool isCurrency = type != QuantityType::Normal && type != QuantityType::BonusCell;
    // The pictures start at Ticket, so Ticket is index 0 and FashionCoupon index 4. Normal would
    // give -1 and BonusCell 5, which is why neither sets an index. A new currency has to keep the
    // enum and the pictures in the same order.
    if (isCurrency) currencyIcon->SetIndex(static_cast<int>(type) - 1);
    currencyIcon->GetNode()->SetActive(isCurrency);
}

void ResultQuantityView::SetScale(bool isDefault, int32_t quantity) {
    // The template's number is drawn at 0.45 of its digits' size.
    const float scale = Scale(isDefault, quantity) / 0.45f;
    // The transform holds the ratio to 0.45, so a scale of 0.45 leaves the number at its full size
    // and 0.35 shrinks it to about 0.78.
    quantityBox->GetNode()->GetTransform()->SetLocalScale(Vector3(scale, scale, 1));
}

void ResultQuantityView::SetView(int32_t quantity, Model::Domain::Type::CellGradeType gradeType, QuantityType type) {
    if (!gradeColors.IsEmpty()) {
        // Only the bonus icon is tinted, so the grade shows for BonusCell alone. A grade beyond
        // the list takes the nearest colour.
        bonusIcon->SetColor(gradeColors[std::clamp(static_cast<int>(gradeType), 0, gradeColors.Count() - 1)]);
    }
    SetView(quantity, type);
}

void SimpleResultView::SetView(const Ref<ShowItem>& item) {
    using Quantity = ResultQuantityView::QuantityType;
    contents->SetActive(false);
    // Only a cell with both bonus copies and gold turns this row on again, so a slot filled a
    // second time does not keep the row of its last item.
    quantityView_Additive->GetNode()->SetActive(false);
    CdnSpriteRef picture;
    bool isCell = false;
    // A null item goes to the Currency branch, where the record comes out null and the slot hides.
    switch (item ? item->showType : ShowType::Currency) {
        case ShowType::Cell:
            if (const Ref<CellParam> p = item->paramBase.As<CellParam>(); p && p->stickerData) {
                isCell = true;
                sticker->SetView(p->stickerData);
                // What replaced the cell is shown in place of its amount. A replaceBonusCount of 3
                // with a replaceGoldAmount of 500 shows x3 with the bonus icon and x500 with gold
                // in the second row; gold alone takes the first row.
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
                // Coupons given in place of the clothes show their amount; the clothes themselves
                // count as one.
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
                // Normal leaves out the icon beside the number, since the slot's picture comes
                // from the currency's own record.
                quantityView_Default->SetView(p->currencyParam->amount, Quantity::Normal);
                break;
            }
            GetNode()->SetActive(false);
            return;
        default: GetNode()->SetActive(false); return;
    }
    // Sticker and picture exclude each other: a cell is drawn by the sticker, everything else by
    // the image.
    sticker->GetNode()->SetActive(isCell);
    // The picture stands on a round of its own, which goes with it.
    const Handle<Engine::Node> round = image->GetNode()->Parent();
    (round ? round : image->GetNode())->SetActive(!isCell);
    if (!isCell && picture) image->Set(picture);
    GetNode()->SetActive(true);
}

void SimpleResultView::SetPlay() { contents->SetActive(true); }

void SimpleResultView::SetPicture(const Ref<Engine::Sprite>& sprite) {
    // Changes the sprite alone and not what is active, so a slot showing a cell keeps its picture
    // hidden.
    if (const Handle<Engine::Image>& shown = image->GetImage(); shown && sprite) shown->SetSprite(sprite);
}

}
