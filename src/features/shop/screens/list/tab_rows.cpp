/*
 * Fills the section rows of the cell and currency tabs, and the plain rows beside them, from the
 * shared parameters in ItemViewData, and turns button clicks into list events. A section row sets
 * its title, lays out its separator and hands one entry to each view it fills; that view raises a
 * small event of its own, which the row passes on as a ListEvent, with the view's index where the
 * touched good matters. A daily slot also keeps state between refreshes: SetView stores the flags
 * and the next time, and OnFrame counts down from them and asks for new data.
 */
#include "features/shop/screens/list/tab_rows.h"

#include "engine/animation/clip_player.h"
#include "engine/scene/frame_time.h"
#include "engine/scene/rect_transform.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/image.h"
#include "engine/ui/mask.h"
#include "engine/ui/text.h"
#include "features/cells/screens/views/cell_sticker_view.h"
#include "net/net_time.h"
#include "widgets/common/cdn/cdn_sprite_component.h"
#include "widgets/common/content/simple_timer_view.h"
#include "widgets/common/utility/view_utility.h"
#include "widgets/toolkit/indexed/indexed_image.h"

namespace Program::View::Content::Shop {

REGISTER_COMPONENT(DailyItemView, sticker, defaultThumbnail, currencyThumbnail, quantity, nameGroup, localeName,
                   fxPurchase, buttonPurchase, buttonImage, imagePurchase, priceGroup, defaultCurreny, defaultTextPrice,
                   defaultShadow, defaultLabel, freeAnim, freeLabel, freeTimer, freeTimerText, freeMask,
                   freeMaskingImage, freeDisObj, freeObjs, freeIndexable, contentImages);
REGISTER_COMPONENT(ItemViewSection, contents, border, defaultSize);
REGISTER_COMPONENT(ItemViewDailyItem, title, timerView, items);
REGISTER_COMPONENT(CellStickerPackView, image, locale, purchase, price);
REGISTER_COMPONENT(ItemViewCellStickerPack, title, items);
REGISTER_COMPONENT(CurrencyGoodsView, button, image, localeName, textBonus, textPrice);
REGISTER_COMPONENT(ItemViewCurrency, title, items);
REGISTER_COMPONENT(ItemViewCurrencyCash);
REGISTER_COMPONENT(ItemViewCurrencyGold);
REGISTER_COMPONENT(ItemViewCurrencyTicket);
REGISTER_COMPONENT(ItemViewWithdrawal, buttonInfo, buttonPercent);
REGISTER_COMPONENT(ItemViewFashionMallTitleFrame, locale);

using Model::Domain::Type::ItemType;

namespace {

// Picks between the two thumbnails of a daily slot. Cells draw in neither, as SetView sends them
// to the sticker.
bool IsCurrency(ItemType type) {
    return type == ItemType::Gold || type == ItemType::Cash || type == ItemType::Ticket ||
           type == ItemType::RankTicket || type == ItemType::FashionCoupon;
}

// The cast cuts the fraction off before formatting, so 1234.9 is written as 1234 would be and is
// not rounded up to 1235.
std::string Number(double value) { return Format("{0:N0}", static_cast<int64_t>(value)); }

}

// ---- ItemViewSection

float ItemViewSection::CellHeight(int dataIndex) const {
    // With the default body of 800 and a separator 40 high, row 0 is 800 high and row 2 is 840.
    return defaultSize + (dataIndex != 0 ? border->SizeDelta().y : 0);
}

// Reads the row's dataIndex, so that has to be set before Refresh runs. Both cases write every
// value, so a row that goes from index 3 to index 0 loses its separator and its offset again.
void ItemViewSection::LayOutSeparator() {
    const bool separated = dataIndex != 0;
    border->GetNode()->SetActive(separated);
    // The body moves down by exactly the height that CellHeight adds, so it keeps its full size
    // under the separator: offset -40 in a row of 840.
    contents->SetAnchoredPosition({0, separated ? -border->SizeDelta().y : 0});
    Engine::RectTransform& row = Placement();
    row.SetSizeDelta({row.SizeDelta().x, CellHeight(dataIndex)});
}

// ---- DailyItemView

void DailyItemView::OnCreate() {
    Base::OnCreate();
    buttonPurchase->OnClick().Add({this, [this] { DoEvent(Event::Touch_Purchase); }});
}

// The flags and the time are stored before ApplyPurchased and ApplyFree run, because those two
// take no arguments and read only the fields.
void DailyItemView::SetView(const Ref<ShopDailyItem>& item) {
    GetNode()->SetActive(static_cast<bool>(item));
    if (!item) return;
    if (item->hasCrash) return SetView();
    const bool cell = item->itemType == ItemType::Cell;
    const bool money = IsCurrency(item->itemType);
    // There is no return here: the empty state is laid down first and the lines below write over
    // it. An item that lacks just its picture still gets its own name, quantity and price.
    if (cell ? !item->cellViewData : !item->thumbnail) SetView();
    if (cell && item->cellViewData) sticker->SetView(*item->cellViewData);
    if (!cell && item->thumbnail) (money ? currencyThumbnail : defaultThumbnail)->Set(item->thumbnail);
    sticker->GetNode()->SetActive(cell && item->cellViewData);
    defaultThumbnail->GetNode()->SetActive(!cell && !money && item->thumbnail);
    currencyThumbnail->GetNode()->SetActive(money && item->thumbnail);
    quantity->SetText("x" + Number(item->quantity));
    quantity->GetNode()->SetActive(item->quantity > 1);
    localeName->SetDatas(item->localeName);
    // A wait for new data ends when the data brings another time.
    if (isWait && item->nextPurchasableAt != nextPurchasableAt) {
        isWait = false;
        waitTime = 0;
    }
    isFree = item->isFree;
    isPurchased = item->isPurchased;
    nextPurchasableAt = item->nextPurchasableAt;
    imagePurchase->SetIndex(isFree ? 1 : 0);
    // The price is written only in the one case where ApplyPurchased shows the price group. A
    // negative currency type is raised to index 0.
    if (!isFree && !isPurchased) {
        defaultTextPrice->SetText(Number(item->price));
        defaultCurreny->SetIndex(std::max(0, static_cast<int>(item->currencyType)));
    }
    ApplyPurchased();
    ApplyFree();
}

void DailyItemView::SetView() {
    sticker->GetNode()->SetActive(false);
    defaultThumbnail->GetNode()->SetActive(false);
    currencyThumbnail->GetNode()->SetActive(false);
    localeName->SetDatas(UILocale::Data("Unknown"));
    quantity->GetNode()->SetActive(false);
    isFree = isPurchased = false;
    nextPurchasableAt = DateTime::MinValue;
    priceGroup->SetActive(false);
    defaultLabel->SetActive(false);
    freeTimer->SetActive(false);
    freeLabel->SetActive(false);
    freeDisObj->SetActive(false);
    fxPurchase->SetActive(false);
    // ApplyPurchased is left out on purpose of the empty state: with both flags false it would
    // take the slot for an unsold paid good and switch the price group on again.
    ApplyFree();
}

// The two flags give four looks: paid and unsold shows the price, paid and bought the label, free
// and waiting the free label with its effect, free and taken the timer with its overlay. Tint and
// alpha are written in both directions, so a slot that gets a fresh item loses its grey.
void DailyItemView::ApplyPurchased() {
    priceGroup->SetActive(!isPurchased && !isFree);
    defaultLabel->SetActive(isPurchased && !isFree);
    freeLabel->SetActive(isFree && !isPurchased);
    freeTimer->SetActive(isFree && isPurchased);
    freeDisObj->SetActive(isFree && isPurchased);
    fxPurchase->SetActive(isFree && !isPurchased);
    const Engine::Color tint = isPurchased ? Engine::Color(128 / 255.0f, 128 / 255.0f, 128 / 255.0f) : Engine::Color(1, 1, 1);
    for (const Handle<Engine::Image>& image : contentImages) {
        if (image) image->SetColor(tint);
    }
    nameGroup->SetAlpha(isPurchased ? 0.6f : 1.0f);
    buttonImage->SetColor(isPurchased ? Engine::Color(1, 1, 1, 0.6f) : Engine::Color(1, 1, 1));
}

void DailyItemView::ApplyFree() {
    if (isFree) {
        ::Extension::Lumo3D::IndexableComponent::SetIndexIterate(freeIndexable, isPurchased ? 1 : 0, true);
    }
    for (const Handle<Engine::Node>& decoration : freeObjs) {
        if (decoration) decoration->SetActive(isFree);
    }
    // A taken gift rests on its first pose; a waiting one spins on from where it was.
    if (isFree && !isPurchased) {
        freeAnim->Play();
    } else {
        freeAnim->Stop();
        freeAnim->Rewind();
    }
    freeMask->SetEnabled(isFree);
    // Alpha 0 hides the masking image of a paid good without switching its node off.
    freeMaskingImage->SetColor(isFree ? Engine::Color(1, 1, 1) : Engine::Color(1, 1, 1, 0));
    defaultShadow->SetActive(!isFree);
}

// Runs the cool-down of a taken gift. If it ends at 100.0 s, Cool_Over is raised and the wait
// begins; the next frame, say 100.02, is stamped as its start, and nothing more happens until
// 105.02 has passed. The wait is then dropped and the same frame checks the time again, raising
// Cool_Over once more if it is still over.
void DailyItemView::OnFrame() {
    if (isWait) {
        // Zero means that the wait has no start time yet, which is why waitTime is set back to 0
        // wherever a wait ends.
        if (waitTime == 0) {
            waitTime = Engine::FrameTime::Now();
            return;
        }
        if (Engine::FrameTime::Now() - waitTime <= WaitSeconds) return;
        isWait = false;
        waitTime = 0;
    }
    if (!isFree || !isPurchased) return;
    const Extensions::LocaleText left = Extensions::ViewUtility::LocaleTimeRemainDaily(nextPurchasableAt);
    if (left.empty) {
        // The cool-down is over: the shop asks for the slots again, once until new data comes or a wait passes.
        isWait = true;
        // Raised after isWait is set: if a handler calls SetView with another time at once, that
        // call can end the wait. Setting the flag afterwards would start it again.
        DoEvent(Event::Cool_Over);
        return;
    }
    freeTimerText->SetDatas(left.ToData());
}

// ---- ItemViewDailyItem

void ItemViewDailyItem::OnAwake() {
    // Bound once here, since Refresh only gives the same timer a new end time.
    timerView->BindEvent(Common::SimpleTimerView::Event::Expired, {this, [this] { DoEvent(ListEvent::DailyItemExpired); }});
}

void ItemViewDailyItem::Refresh(const ItemViewData& data) {
    if (!data.param) return;
    title->SetDatas(data.param->localeTitleCellDaily);
    timerView->SetView(data.param->dailyTimeEnd, Common::SimpleTimerView::Type::Shop, true);
    LayOutSeparator();
    const List<Ref<ShopDailyItem>>& slots = data.param->dailySlots;
    // The shorter list sets the count, so five slots on three views fill three.
    for (int index = 0; index < slots.Count() && index < items.Count(); ++index) {
        items[index]->GetNode()->SetName("daily" + std::to_string(index));
        items[index]->SetView(slots[index]);
        // The index is copied into the handler, so a touch on the third view reports 2.
        items[index]->BindEvent(DailyItemView::Event::Touch_Purchase,
                                {this, [this, index] { DoEvent(ListEvent::ClickCellDailyPurchase, index); }});
        items[index]->BindEvent(DailyItemView::Event::Cool_Over, {this, [this] { DoEvent(ListEvent::DailyItemRefreshFree); }});
    }
}

// ---- CellStickerPackView

void CellStickerPackView::OnCreate() {
    Base::OnCreate();
    purchase->OnClick().Add({this, [this] { DoEvent(Event::Touch_Purchase); }});
}

void CellStickerPackView::SetView(const Ref<ShopCellStickerPack>& pack) {
    GetNode()->SetActive(static_cast<bool>(pack));
    if (!pack) return;
    image->Set(pack->spriteTarget);
    locale->SetDatas(pack->localeName);
    price->SetText(Number(pack->price));
}

void ItemViewCellStickerPack::Refresh(const ItemViewData& data) {
    if (!data.param) return;
    title->SetDatas(data.param->localeTitleCellParcelBox);
    LayOutSeparator();
    const List<Ref<ShopCellStickerPack>>& packs = data.param->packs;
    for (int index = 0; index < packs.Count() && index < items.Count(); ++index) {
        items[index]->GetNode()->SetName("pack" + std::to_string(index));
        items[index]->SetView(packs[index]);
        items[index]->BindEvent(CellStickerPackView::Event::Touch_Purchase,
                                {this, [this, index] { DoEvent(ListEvent::ClickCellStickerPackPurchase, index); }});
    }
}

// ---- Currency goods

void CurrencyGoodsView::OnCreate() {
    Base::OnCreate();
    button->OnClick().Add({this, [this] { DoEvent(Event::Touch); }});
}

void CurrencyGoodsView::SetView(const Ref<ShopCurrency>& goods) {
    GetNode()->SetActive(static_cast<bool>(goods));
    if (!goods) return;
    image->Set(goods->image);
    localeName->SetDatas(goods->localeName);
    // A bonus of 0 hides the text instead of showing "+0".
    textBonus->GetNode()->SetActive(goods->bonusQuantity > 0);
    // The bonus is written as the quantity above it is, in plain digits: 12000 and +1500.
    if (goods->bonusQuantity > 0) textBonus->SetText("+" + std::to_string(goods->bonusQuantity));
    // Money goods read in won: nothing is paid in them here, but the price is part of what the shop shows.
    const bool money = goods->priceType == Model::Service::Content::PriceType::Invalid;
    textPrice->SetText(money ? "₩" + Number(goods->price) : Number(goods->price));
}

// The derived class supplies the title, goods and event through Section. The first two are
// pointers into data.param and are used only within this call.
void ItemViewCurrency::Refresh(const ItemViewData& data) {
    if (!data.param) return;
    const auto [sectionTitle, goods, event] = Section(*data.param);
    title->SetDatas(*sectionTitle);
    LayOutSeparator();
    // Runs over the views, not the goods: with four goods on six views the last two get an empty
    // entry and SetView hides them.
    for (int index = 0; index < items.Count(); ++index) {
        const Ref<ShopCurrency> entry = goods->GetOrDefault(index);
        items[index]->SetView(entry);
        if (entry && event) {
            // The event is copied out of the optional into the handler, which outlives this call's
            // locals.
            items[index]->BindEvent(CurrencyGoodsView::Event::Touch,
                                    {this, [this, index, key = *event] { DoEvent(key, index); }});
        } else {
            // Takes off a handler left by an earlier refresh, so a hidden good or a section
            // without an event raises nothing.
            items[index]->RemoveEvent(CurrencyGoodsView::Event::Touch);
        }
    }
}

// ---- Withdrawal and titles

void ItemViewWithdrawal::Refresh(const ItemViewData&) {
    // Refresh can run many times on one row. Without clearing first, a second run would add the
    // handlers again and one click would raise its event twice.
    buttonInfo->OnClick().Clear();
    buttonPercent->OnClick().Clear();
    buttonInfo->OnClick().Add({this, [this] { DoEvent(ListEvent::ClickWithdrawalInfo); }});
    buttonPercent->OnClick().Add({this, [this] { DoEvent(ListEvent::ClickItemProbability); }});
}

void ItemViewFashionMallTitleFrame::Refresh(const ItemViewData& data) {
    if (data.param) locale->SetDatas(data.param->localeFashionMallTabLocale);
}

}
