/*
 * Draws the fashion mall's banners from the page's clothesInfos. A row looks up its record by
 * index and hands it to a BannerParts, which fills the pictures, marks, names and price. Touches
 * go the other way, from BannerParts to the row and on as a ListEvent with the banner's index. The
 * handlers are bound once on awake but read shopDataIndex when they fire, so a reused row reports
 * the banner it was last given.
 */
#include "features/shop/screens/list/fashion_mall_rows.h"

#include "engine/ui/controls/button.h"
#include "engine/ui/text.h"
#include "widgets/common/cdn/cdn_sprite_component.h"
#include "widgets/common/content/simple_timer_view.h"
#include "widgets/toolkit/indexed/indexed_image.h"

namespace Program::View::Content::Shop {

REGISTER_COMPONENT(BannerParts, Optional(button), Optional(defaultBackground), Optional(background),
                   Optional(thumbnail), clothesSprite, localeName, Optional(localeDesc), labelMark, saleMark, purchaseButton, currency, price);
REGISTER_COMPONENT(ItemViewFashionMallSquare, frame, timerView, contentsViews);
REGISTER_COMPONENT(ItemViewFashionMallRectangle);
REGISTER_COMPONENT(ItemViewFashionMallTag, views);

using Model::Domain::Type::LabelType;

void BannerParts::OnCreate() {
    Base::OnCreate();
    const auto touched = [this] { DoEvent(Event::ClickFashionMallBannerInfo); };
    if (button) button->OnClick().Add({this, touched});
    // Both buttons raise the same event, so a touch on the price leads to the same place as one on
    // the banner.
    purchaseButton->OnClick().Add({this, touched});
}

void BannerParts::Refresh(const ShopClothesInfo& info) {
    const bool hasBackground = static_cast<bool>(info.backgroundSprite);
    if (defaultBackground) defaultBackground->SetActive(!hasBackground);
    if (background) {
        background->GetNode()->SetActive(hasBackground);
        if (hasBackground) background->Set(info.backgroundSprite);
    }
    if (thumbnail) {
        thumbnail->GetNode()->SetActive(static_cast<bool>(info.goodsSprite));
        if (info.goodsSprite) thumbnail->Set(info.goodsSprite);
    }
    // A tag without the piece's own picture shows its goods picture in its place.
    const auto picture = info.itemSprite ? info.itemSprite : thumbnail ? nullptr : info.goodsSprite;
    // With a thumbnail and no itemSprite the picture is null; the node is then hidden so that a
    // reused banner doesn't keep the previous piece's picture.
    clothesSprite->GetNode()->SetActive(static_cast<bool>(picture));
    if (picture) clothesSprite->Set(picture);
    labelMark->GetNode()->SetActive(info.labelType != LabelType::None);
    // The images start at the first real label: value 1 takes image 0. None hides the mark and
    // sets no index.
    if (info.labelType != LabelType::None) labelMark->SetIndex(static_cast<int>(info.labelType) - 1);
    saleMark->SetActive(info.isSale);
    localeName->SetDatas(info.localeName);
    if (localeDesc) localeDesc->SetDatas(info.localeDesc);
    // A negative price type falls back to image 0.
    currency->SetIndex(std::max(0, static_cast<int>(info.priceType)));
    price->SetText(Format("{0:N0}", info.price));
    // Needed because a square switches off the layouts it doesn't show, and this one may have been
    // off before.
    GetNode()->SetActive(true);
}

void ItemViewFashionMallSquare::OnAwake() {
    timerView->BindEvent(Common::SimpleTimerView::Event::Expired, {this, [this] { DoEvent(ListEvent::FashionMallBannerExpired); }});
    for (const Handle<BannerParts>& view : contentsViews) {
        view->BindEvent(BannerParts::Event::ClickFashionMallBannerInfo,
                        {this, [this] { DoEvent(ListEvent::ClickFashionMallBannerInfo, shopDataIndex); }});
    }
}

void ItemViewFashionMallSquare::Refresh(const ItemViewData& data) {
    if (!data.param) return;
    const Ref<ShopClothesInfo> info = data.param->clothesInfos.GetOrDefault(data.shopDataIndex);
    // Returns before shopDataIndex changes, so the row's picture and the index it reports stay in
    // step.
    if (!info) return;
    shopDataIndex = data.shopDataIndex;
    GetNode()->SetName("banner" + std::to_string(info->code));
    frame->SetIndex(static_cast<int>(info->frameType));
    // DateTime.MaxValue stands for a banner without an end, which shows no timer.
    timerView->GetNode()->SetActive(info->endAt != DateTime::MaxValue);
    timerView->SetView(info->endAt, Common::SimpleTimerView::Type::Shop, info->endAt != DateTime::MaxValue);
    // A square has one layout; a rectangle shows the layout its banner names.
    const int shown = contentsViews.Count() == 1 ? 0 : info->contentsType;
    // With two layouts and contentsType 1, the first is hidden and the second filled.
    for (int index = 0; index < contentsViews.Count(); ++index) {
        if (index == shown) contentsViews[index]->Refresh(*info);
        else contentsViews[index]->GetNode()->SetActive(false);
    }
}

void ItemViewFashionMallTag::OnAwake() {
    for (int index = 0; index < views.Count(); ++index) {
        // The place in the row is captured, the row's index is read at the touch: in a row that
        // starts at banner 4, the second shape reports 5.
        views[index]->BindEvent(BannerParts::Event::ClickFashionMallBannerInfo,
                                {this, [this, index] { DoEvent(ListEvent::ClickFashionMallBannerInfo, shopDataIndex + index); }});
    }
}

void ItemViewFashionMallTag::Refresh(const ItemViewData& data) {
    shopDataIndex = data.shopDataIndex;
    if (!data.param) return;
    const List<Ref<ShopClothesInfo>>& infos = data.param->clothesInfos;
    for (int index = 0; index < views.Count(); ++index) {
        const Ref<ShopClothesInfo> info = infos.GetOrDefault(shopDataIndex + index);
        // The second shape takes the next banner only when it is a tag too.
        const bool shows = info && (index == 0 || info->cellViewType == CellViewType::FashionMall_Tag);
        // The shape is the banner's card around its parts.
        const Handle<Engine::Node> shape = views[index]->GetNode()->Parent();
        if (shows) {
            if (shape) shape->SetActive(true);
            views[index]->GetNode()->SetName("banner" + std::to_string(info->code));
            views[index]->Refresh(*info);
        } else if (index > 0 && shape) {
            // The card is hidden with its parts, so no empty frame stays beside the first tag. The
            // first shape is left as it is when its record is missing.
            shape->SetActive(false);
        }
    }
}

}
