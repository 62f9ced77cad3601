/*
 * Fills the shop's package rows and sends their touches on as list events. Refresh finds the
 * package by index and kind, and RefreshView then fills the row step by step: marks and pictures,
 * price, timer, description, goods, and last the folded state and the handlers.
 * ItemViewPackageDailyInstallments has its own price and timer steps, so that a bought package
 * shows its remaining time in place of the price. The buy and goods touches carry a copy of the
 * price type and index, so both are stored before the row is filled.
 */
#include "features/shop/screens/list/package_rows.h"

#include "engine/ui/controls/button.h"
#include "engine/ui/image.h"
#include "engine/ui/layout/linear_layout_group.h"
#include "engine/ui/text.h"
#include "widgets/common/cdn/cdn_sprite_component.h"
#include "widgets/common/content/simple_timer_view.h"
#include "widgets/toolkit/indexed/indexed_image.h"

namespace Program::View::Content::Shop {

REGISTER_COMPONENT(SimplePurchaseInfoView, Optional(panelUsed), Optional(localeRemainTime), boxCost, costSign, costText, localeLimit);
REGISTER_COMPONENT(SimpleGoodsView, button, image, imageTrans, locale, textQuantity, localeDaily);
REGISTER_COMPONENT(ItemViewPackage, timerView, buttonGoods, Optional(panelSpring), background, frame, stitchline,
                   labelMark, localeTitle, panelInfo, thumbnail, leftPurchaseView, rightPurchaseView, panelDetail,
                   layoutDetail, panelDesc, localeDesc, goodsList, buttonPurchase);
REGISTER_COMPONENT(ItemViewPackageClothes);
REGISTER_COMPONENT(ItemViewPackageEvent);
REGISTER_COMPONENT(ItemViewPackageChapter);
REGISTER_COMPONENT(ItemViewCellEventCellGacha);
REGISTER_COMPONENT(ItemViewPackageDailyInstallments);

using Model::Domain::Type::ItemType;
using Model::Service::Content::PriceLocationType;
using Model::Service::Content::PriceType;

// ---- SimplePurchaseInfoView

void SimplePurchaseInfoView::SetView(PriceType priceType, uint32_t cost, const UILocale::Data& limitData) {
    // The signs: 0 a ticket or coupon, 1 money, 2 cash, 3 gold.
    int sign = 1;
    switch (priceType) {
        case PriceType::Gold: sign = 3; break;
        case PriceType::Diamond: sign = 2; break;
        case PriceType::FashionCoupon:
        case PriceType::Ticket:
        case PriceType::RankTicket: sign = 0; break;
        case PriceType::Invalid: sign = 1; break;
    }
    costSign->SetIndex(sign);
    // Invalid is the type that is paid in won: 5900 reads ₩5,900, while the same number in gold
    // reads 5,900 beside the gold sign.
    costText->SetText(priceType == PriceType::Invalid ? "₩" + Format("{0:N0}", cost) : Format("{0:N0}", cost));
    localeLimit->SetDatas(limitData);
    // The two overloads switch the same pair of panels in opposite ways, so a reused view shows
    // either the cost or the remaining time, never both.
    if (panelUsed) panelUsed->SetActive(false);
    boxCost->SetActive(true);
}

void SimplePurchaseInfoView::SetView(const UILocale::Data& timeData, const UILocale::Data& limitData) {
    localeRemainTime->SetDatas(timeData);
    localeLimit->SetDatas(limitData);
    if (panelUsed) panelUsed->SetActive(true);
    boxCost->SetActive(false);
}

// ---- SimpleGoodsView

void SimpleGoodsView::OnCreate() {
    Base::OnCreate();
    button->OnClick().Add({this, [this] { DoEvent(Event::Touch_Info); }});
}

float SimpleGoodsView::ImageScale(ItemType type) {
    // Boxes are drawn smallest at 0.55 and currencies and clothes slightly reduced at 0.9; a type
    // not listed keeps its full size.
    switch (type) {
        case ItemType::Gold:
        case ItemType::Cash:
        case ItemType::Ticket:
        case ItemType::RankTicket:
        case ItemType::FashionCoupon:
        case ItemType::Clothes: return 0.9f;
        case ItemType::ParcelBox:
        case ItemType::EventBox: return 0.55f;
        default: return 1.0f;
    }
}

void SimpleGoodsView::SetView(const ShopPackageInfo& info) {
    image->Set(info.sprite);
    textQuantity->SetText("x" + Format("{0:N0}", info.quantity));
    locale->SetDatas(info.localeName);
    localeDaily->SetDatas(info.localeDaily);
    const float scale = ImageScale(info.itemType);
    // Written on every fill, including a scale of 1, or a reused view would keep the scale of its
    // former good.
    imageTrans->SetLocalScale(Vector3(scale, scale, 1));
    // SetGoodsView may have switched this slot off for a package with fewer goods.
    GetNode()->SetActive(true);
}

// ---- ItemViewPackage

void ItemViewPackage::OnAwake() {
    // Bound once on awake; the price type is read when the timer fires, so it belongs to the
    // package shown then.
    timerView->BindEvent(Common::SimpleTimerView::Event::Expired,
                         {this, [this] { DoEvent(ListEvent::PackageExpired, packagePriceType); }});
}

void ItemViewPackage::Refresh(const ItemViewData& data) {
    if (!data.param) return;
    const auto packages = data.param->PackagesOf(data.locationType);
    if (!packages) return;
    Ref<ShopPackage> package;
    for (const Ref<ShopPackage>& candidate : *packages) {
        // Both must match, as packages of different kinds can have the same index. When none does,
        // the row stays as it was.
        if (candidate && candidate->shopDataIndex == data.shopDataIndex && candidate->cellViewType == data.kind) {
            package = candidate;
            break;
        }
    }
    if (!package) return;
    // Stored before RefreshView, because BindEvents copies both values into the touches of the
    // goods.
    packagePriceType = package->priceType;
    shopDataIndex = data.shopDataIndex;
    RefreshView(package);
}

void ItemViewPackage::RefreshView(const Ref<ShopPackage>& package) {
    // Switched on first, so that SetGoodsView can still hide the row further down.
    GetNode()->SetActive(static_cast<bool>(package));
    if (!package) return;
    // The list's first row goes without this panel.
    if (panelSpring) panelSpring->SetActive(dataIndex != 0);
    labelMark->GetNode()->SetActive(package->labelType != Model::Domain::Type::LabelType::None);
    // Label value 1 takes image 0; None has no image and hides the mark.
    if (package->labelType != Model::Domain::Type::LabelType::None) labelMark->SetIndex(static_cast<int>(package->labelType) - 1);
    localeTitle->SetDatas(package->localeTitle);
    frame->SetIndex(static_cast<int>(package->frameType));
    thumbnail->Set(package->thumbnailTarget);
    SetPurchaseView(*package);
    SetTimerView(*package);
    SetDesc(*package);
    SetGoodsView(*package);
    // A sold-out package keeps its row and loses only the buy button.
    buttonPurchase->GetNode()->SetActive(!package->soldOut);
    // A refilled row starts folded, whatever state the cell was left in by its previous package.
    OnClickInfoToggle(false);
    BindEvents();
}

Handle<SimplePurchaseInfoView> ItemViewPackage::PriceViewOf(const ShopPackage& package) const {
    // The lookup also sets which side is visible. A location other than Left or Right hides both
    // and returns null, and callers then skip the price.
    leftPurchaseView->GetNode()->SetActive(package.priceLocationType == PriceLocationType::Left);
    rightPurchaseView->GetNode()->SetActive(package.priceLocationType == PriceLocationType::Right);
    switch (package.priceLocationType) {
        case PriceLocationType::Left: return leftPurchaseView;
        case PriceLocationType::Right: return rightPurchaseView;
        default: return nullptr;
    }
}

void ItemViewPackage::SetPurchaseView(const ShopPackage& package) {
    if (const Handle<SimplePurchaseInfoView> view = PriceViewOf(package)) {
        view->SetView(package.priceType, Cost(package), package.localLimit);
    }
}

void ItemViewPackage::SetTimerView(const ShopPackage& package) {
    const bool ends = package.sellingEndAt != DateTime::MaxValue;
    // DateTime.MaxValue means that the sale has no end, so the timer is hidden and not started.
    timerView->GetNode()->SetActive(ends);
    if (ends) timerView->SetView(package.sellingEndAt, Common::SimpleTimerView::Type::Shop, true);
}

void ItemViewPackage::SetDesc(const ShopPackage& package) {
    const bool hasDesc = !UILocale::Data::IsEmpty(package.localeDesc);
    panelDesc->SetActive(hasDesc);
    localeDesc->SetDatas(package.localeDesc);
    // Without a description the detail layout is spaced by 12; with one the spacing is 0.
    layoutDetail->SetSpacing(hasDesc ? 0 : 12);
}

void ItemViewPackage::SetGoodsView(const ShopPackage& package) {
    if (package.infos.IsEmpty()) {
        // A package with no goods hides the whole row, and the steps that follow don't switch it
        // on again.
        GetNode()->SetActive(false);
        return;
    }
    // Runs over the view's slots, not the goods: with four slots and two goods the last two are
    // hidden, and goods past the last slot aren't shown.
    for (int index = 0; index < goodsList.Count(); ++index) {
        const Ref<ShopPackageInfo> info = package.infos.GetOrDefault(index);
        if (info) goodsList[index]->SetView(*info);
        else goodsList[index]->GetNode()->SetActive(false);
    }
}

void ItemViewPackage::BindEvents() {
    // This runs on every refill. Without the clearing, handlers would pile up and one tap would
    // buy or toggle several times.
    buttonGoods->OnClick().Clear();
    buttonPurchase->OnClick().Clear();
    buttonGoods->OnClick().Add({this, [this] {
        // Raised on opening only, before the panel changes. It carries the data index, the number
        // that ListView::SetOffDetailAtDataIndex takes.
        if (!isDetail) DoEvent(ListEvent::ClickPackageDetail, dataIndex);
        // The handler may have closed a panel: read the state again.
        OnClickInfoToggle(!isDetail);
    }});
    // Content -1 marks a touch on the package as a whole.
    buttonPurchase->OnClick().Add(
        {this, [this] { DoEvent(PurchaseEvent(), PackageTouch{packagePriceType, shopDataIndex, -1}); }});
    for (int index = 0; index < goodsList.Count(); ++index) {
        // Copied into the handler, so each slot keeps its own place: the third good reports
        // content 2.
        const PackageTouch touch{packagePriceType, shopDataIndex, index};
        goodsList[index]->BindEvent(SimpleGoodsView::Event::Touch_Info, {this, [this, touch] { DoEvent(InfoEvent(), touch); }});
    }
}

void ItemViewPackage::SetOffToogle() {
    // Does nothing on a folded row, so it can be called without asking for the state first.
    if (isDetail) OnClickInfoToggle(false);
}

void ItemViewPackage::OnClickInfoToggle(bool detail) {
    // The one place that changes isDetail, together with the colours and panels that depend on it.
    isDetail = detail;
    background->SetColor(detail ? Engine::Color(255 / 255.0f, 194 / 255.0f, 181 / 255.0f)
                                : Engine::Color(255 / 255.0f, 240 / 255.0f, 139 / 255.0f));
    stitchline->SetColor(detail ? Engine::Color(239 / 255.0f, 114 / 255.0f, 94 / 255.0f)
                                : Engine::Color(163 / 255.0f, 137 / 255.0f, 109 / 255.0f));
    panelInfo->SetActive(!detail);
    panelDetail->SetActive(detail);
}

// ---- ItemViewPackageDailyInstallments

void ItemViewPackageDailyInstallments::SetPurchaseView(const ShopPackage& package) {
    const Handle<SimplePurchaseInfoView> view = PriceViewOf(package);
    if (!view) return;
    // Both are required: a package marked as purchased but without a purchase time still shows its
    // price.
    if (package.purchased && package.purchasedAt != DateTime::MinValue) {
        view->SetView(package.localeRemainTime, package.localLimit);
    } else {
        view->SetView(package.priceType, Cost(package), package.localLimit);
    }
}

void ItemViewPackageDailyInstallments::SetTimerView(const ShopPackage& package) {
    // The base goes first because it may show the timer; the next line then hides it for a bought
    // package, even one whose sale has an end.
    ItemViewPackage::SetTimerView(package);
    if (package.purchased) timerView->GetNode()->SetActive(false);
}

}
