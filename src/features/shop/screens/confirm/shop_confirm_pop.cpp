/*
 * Runs the shop's purchase confirmation, from laying out the offer to recording the sale. A caller
 * fills the record from GetRefreshData() and then calls Show(), which copies it into the view data
 * and resets the purchase state. A press on the buy button picks a purchase method by type; each
 * one checks goodsCode, goes through SendRequest() and finishes in a success callback that updates
 * analytics and runs the caller's callback. goodsCode has two meanings: a daily slot index when
 * IsDaily is set, otherwise the code of a shop item.
 */
#include "features/shop/screens/confirm/shop_confirm_pop.h"

#include "audio/builtin/built_in_audio.h"
#include "content/domain/code/config_code.h"
#include "content/domain/type/analyst_client_error_code.h"
#include "content/services/config.h"
#include "content/services/locale.h"
#include "core/analytics/analyst.h"
#include "core/analytics/client_error_log_handler.h"
#include "core/pages/present.h"
#include "engine/math/color.h"
#include "engine/scene/rect_transform.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/mesh_effect.h"
#include "engine/ui/text.h"
#include "features/cells/model/cell_item.h"
#include "features/cells/screens/popups/cell_info_pop.h"
#include "features/player/model/account.h"
#include "features/shop/model/shop_catalogue.h"
#include "features/shop/model/store.h"
#include "features/shop/screens/confirm/price_colors.h"
#include "features/shop/screens/need_more_currency_pop.h"
#include "net/net_time.h"
#include "net/push/push_notification.h"
#include "popup/system/system_pop.h"
#include "runtime/format.h"
#include "view/overlays/simple_indicator_view.h"
#include "view/overlays/toast.h"
#include "widgets/common/text/dynamic_text_sizer.h"
#include "widgets/common/topbar/top_view.h"
#include "widgets/toolkit/indexed/indexed_image.h"

namespace Program::View::Pop::Content {

using View::Content::Shop::StickerInfoView;

REGISTER_COMPONENT(ShopConfirmPopView, frame, coverClose, coverOK, imageOK, skipTouch, buttonOK, frameTitle, localeTitle,
                   label, freeLabel, Optional(sizer), currency, price, Optional(priceOutline), Optional(priceShadow),
                   stickerView, stickerPackView, currencyView, dailyCurrencyView);

// Only the content records are released. Type, price and the other plain fields stay until the
// next Show() overwrites them.
void ShopConfirmPopViewData::Close() {
    StickerViewData = nullptr;
    StickerPackViewData.reset();
    CurrencyViewData = nullptr;
    DailyCurrencyViewData = nullptr;
}

// The skip layer starts hidden because it should catch taps only while the sticker effect plays.
// The sticker view's own touch is relayed as an event of this popup, so the instance can bind both
// touches in one place, in CreatePop().
void ShopConfirmPopView::OnCreate() {
    Base::OnCreate();
    skipTouch->GetNode()->SetActive(false);
    RaiseOnClick(buttonOK, Event::Touch_Purchase);
    skipTouch->OnClick().Add({this, &ShopConfirmPopView::Skip});
    Relay(stickerView, StickerInfoView::Event::Touch_Sticker, Event::Touch_Sticker);
    SetInteractable(true);
}

// The effect is skipped before the base teardown, while the view's parts can still be reached.
void ShopConfirmPopView::OnDestroy() {
    if (stickerView) stickerView->SkipEffect();
    Base::OnDestroy();
}

// The base call has to come first, since it is handed the new data and ViewData() is read straight
// after it.
void ShopConfirmPopView::SetOnShowTask(Ref<Presents::PopupController::BasePopViewData> shown) {
    Base::SetOnShowTask(std::move(shown));
    const Ref<ShopConfirmPopViewData>& data = ViewData();
    if (!data) return;
    frameTitle->SetActive(data->Type != ViewType::StickerPack);
    localeTitle->SetDatas(data->LocaleTitle);
    SetPrice(*data);
    CheckActiveContents();
}

// A price below 1 counts as free. At 0 the free label shows and the button image takes index 1; at
// 500 the price row shows and the image takes index 0. The purchased label is switched off each
// time, which undoes SetPurchased() when the view is shown again.
void ShopConfirmPopView::SetPrice(const ShopConfirmPopViewData& data) {
    const bool free = data.Price < 1;
    sizer->GetNode()->SetActive(!free);
    freeLabel->SetActive(free);
    label->SetActive(false);
    if (!free) {
        // The enum value is used directly as the image index, so the order of the currency images
        // must match the order of CurrencyType.
        currency->SetIndex(static_cast<int>(data.Currency));
        price->SetText(Format("{0}", data.Price));
        View::Content::Shop::PaintPrice(*price, priceOutline, priceShadow, data.HasMoney);
        // Sizing comes after the new text is set, or it would measure the previous price.
        sizer->UpdateTextSize();
    }
    imageOK->SetIndex(free ? 1 : 0);
    buttonOK->SetInteractable(true);
}

// Turns on exactly one of the four content views and fits the frame around it. With no data, or
// type None, it returns early and leaves the layout as it was.
void ShopConfirmPopView::CheckActiveContents() {
    const Ref<ShopConfirmPopViewData>& data = ViewData();
    if (!data || data->Type == ViewType::None) return;
    const bool sticker = data->Type == ViewType::Sticker;
    const bool pack = data->Type == ViewType::StickerPack;
    // IsDaily matters only for currency goods. A daily sticker still uses the sticker view, while
    // daily gold uses the daily currency view instead of the plain one.
    const bool daily = !sticker && !pack && data->IsDaily;
    const bool currencyGood = !sticker && !pack && !data->IsDaily;
    stickerView->GetNode()->SetActive(sticker);
    stickerPackView->GetNode()->SetActive(pack);
    dailyCurrencyView->GetNode()->SetActive(daily);
    currencyView->GetNode()->SetActive(currencyGood);
    // Starting values that the sticker and daily currency layouts keep. Plain currency lowers the
    // height to 634 and keeps y at 30; a sticker pack replaces both, with 1152 at 34 for one row
    // and 1405 at 0 for two.
    float height = 758, y = 30;
    if (sticker) {
        stickerView->SetView(data->StickerViewData);
    } else if (pack) {
        const bool twoRows = data->StickerPackViewData && data->StickerPackViewData->Has2Row;
        if (data->StickerPackViewData) stickerPackView->SetView(*data->StickerPackViewData);
        height = twoRows ? 1405 : 1152;
        y = twoRows ? 0 : 34;
    } else if (daily) {
        dailyCurrencyView->SetView(data->DailyCurrencyViewData);
    } else {
        currencyView->SetView(data->CurrencyViewData);
        height = 634;
    }
    // Only the height and the vertical position change; x is read back from the frame so that the
    // width and horizontal placement set elsewhere survive.
    frame->SetSizeDelta({frame->SizeDelta().x, height});
    frame->SetAnchoredPosition({frame->AnchoredPosition().x, y});
}

// The two covers are the inverse of the flag: they are up exactly while the popup refuses input.
void ShopConfirmPopView::SetInteractable(bool interactable) {
    Base::SetInteractable(interactable);
    coverClose->SetActive(!interactable);
    coverOK->SetActive(!interactable);
}

// Shows the skip layer for the length of the effect, then hides it and passes control to the
// callback. The callback is captured by value because it runs after this method has returned, and
// the layer's handle is tested again for the same reason.
void ShopConfirmPopView::PlayStickerGetEffect(View::Content::CellInventory::StatusView::ViewData statusViewData,
                                              int32_t quantity, Delegate<void()> callback) {
    skipTouch->GetNode()->SetActive(true);
    stickerView->PlayEffect(std::move(statusViewData), quantity, {this, [this, callback] {
                                if (skipTouch) skipTouch->GetNode()->SetActive(false);
                                callback.CallIfSet();
                            }});
}

// Reached by tapping the skip layer. The layer is hidden here directly as well as at the end of
// the effect, so it goes away even when the type is not a sticker.
void ShopConfirmPopView::Skip() {
    const Ref<ShopConfirmPopViewData>& data = ViewData();
    if (data && data->Type == ViewType::Sticker) stickerView->SkipEffect();
    skipTouch->GetNode()->SetActive(false);
}

// Replaces the price or free label with the purchased label. The button stays usable, because the
// next press on it closes the popup.
void ShopConfirmPopView::SetPurchased() {
    sizer->GetNode()->SetActive(false);
    freeLabel->SetActive(false);
    label->SetActive(true);
}

}

namespace Program::Presents::PopupController {

using namespace Model::Service::Content;
using Model::Domain::TextId;
namespace ConfigCode = Model::Domain::Code::ConfigCode;
using Core::NetTime;
using Core::PushNotification;
using Model::Domain::Type::AnalystClientErrorCode;
using Model::Domain::Type::AnalystGainReason;
using Model::Domain::Type::AnalystSpentReason;
using Model::Domain::Type::ItemType;
using Model::Service::Implement::Analyst;
using Model::Service::Implement::ClientErrorLogHandler;
using Transaction = ObtainingItem::ObtainTransaction;
using View::SimpleIndicatorView;
using View::UILocale;
using View::Common::TopView;
using View::Pop::Content::ShopConfirmPopView;
using Codes = Model::Domain::Code::LocaleCode::Codes;
using CurrencyType = DailySlot::CurrencyType;

namespace {

TextId Text(Codes code) { return static_cast<TextId>(code); }

// Names the item the player is short of. Currencies without a case here, such as FashionCoupon and
// RankTicket, give None.
ItemType NeedItemType(CurrencyType currency) {
    switch (currency) {
        case CurrencyType::Gold: return ItemType::Gold;
        case CurrencyType::Cash: return ItemType::Cash;
        case CurrencyType::Ticket: return ItemType::Ticket;
        default: return ItemType::None;
    }
}

/// The payment kinds of the shop's analytics.
int32_t PaymentOf(CurrencyType currency) {
    // The numbers are written out instead of cast from the enum, so reordering CurrencyType cannot
    // shift what analytics receives. An unlisted currency is sent as -1.
    switch (currency) {
        case CurrencyType::Gold: return 0;
        case CurrencyType::Cash: return 1;
        case CurrencyType::FashionCoupon: return 4;
        case CurrencyType::Ticket: return 5;
        case CurrencyType::RankTicket: return 6;
        default: return -1;
    }
}

}

// Opens the popup if needed and returns its request by reference, so the caller writes the offer
// straight into it before calling Show().
ShopConfirmPop::RefreshData& ShopConfirmPop::GetRefreshData() {
    if (!IsOpened()) Open();
    if (Current()) return Current()->Request();
    // A popup that cannot open still gives its caller somewhere to write.
    [[clang::no_destroy]] static RefreshData unused;
    // The fallback record is shared by all callers, so it is cleared on each use to keep one
    // caller's values from reaching the next.
    unused = {};
    return unused;
}

bool ShopConfirmPop::Show() { return DynamicPop::Show(); }

// Events are bound only once the base has created the popup; if that fails, nothing is bound and
// the failure is passed on.
bool ShopConfirmPopInstance::CreatePop() {
    if (!GenericBasePop::CreatePop()) return false;
    BindEvent(ShopConfirmPopView::Event::Touch_Purchase, {this, &ShopConfirmPopInstance::OnTouchPurchase});
    BindEvent(ShopConfirmPopView::Event::Touch_Sticker, {this, &ShopConfirmPopInstance::OnTouchSticker});
    return true;
}

// Takes over the request before the base Show() runs, so the view is laid out from the new offer.
// The code and callback are kept on the instance, since they serve the purchase and not the
// display. Clearing alreadyPurchase makes the next press buy again instead of closing.
bool ShopConfirmPopInstance::Show() {
    const Ref<View::Pop::Content::ShopConfirmPopViewData>& data = CastedData();
    if (data) {
        data->Type = refreshData.Type;
        data->IsDaily = refreshData.IsDaily;
        data->StickerViewData = refreshData.StickerViewData;
        data->StickerPackViewData = refreshData.StickerPackViewData;
        data->CurrencyViewData = refreshData.CurrencyViewData;
        data->DailyCurrencyViewData = refreshData.DailyCurrencyViewData;
        data->LocaleTitle = refreshData.LocaleTitle;
        data->HasMoney = refreshData.HasMoney;
        data->Currency = refreshData.Currency;
        data->Price = refreshData.Price;
    }
    goodsCode = refreshData.Code;
    purchasCallback = refreshData.PurchaseCallback;
    alreadyPurchase = false;
    if (CastedView()) CastedView()->GetNode()->SetAsLastSibling();
    return GenericBasePop::Show();
}

// The first press buys and a later one closes. The flag is set once the purchase method returns,
// without waiting for the store's reply, so a second press during the request cannot send another
// one.
void ShopConfirmPopInstance::OnTouchPurchase() {
    if (alreadyPurchase) return Hide();
    BuiltInAudio::Play(BuiltInAudio::NormalButton);
    const Ref<View::Pop::Content::ShopConfirmPopViewData>& data = CastedData();
    if (!data) return;
    // HasMoney is the answer the caller gave when it filled the request; the balance is not read
    // again here. When it is false, nothing is sent: the popup for missing currency opens and this
    // one closes.
    if (!data->HasMoney) {
        NeedMoreCurrencyPop::Show(NeedItemType(data->Currency));
        return Hide();
    }
    switch (data->Type) {
        case ViewType::Sticker: PurchaseSticker(); break;
        case ViewType::StickerPack: PurchaseStickerPack(); break;
        case ViewType::Gold:
        case ViewType::Cash:
        case ViewType::FashionCoupon:
        case ViewType::Ticket: PurchaseCurrency(); break;
        case ViewType::None: break;
    }
    alreadyPurchase = true;
}

// A sticker the player has no entry for is replaced by a zero item, so that the info popup still
// has a cell to show. Missing view data at any level makes the touch do nothing.
void ShopConfirmPopInstance::OnTouchSticker() {
    const Ref<View::Pop::Content::ShopConfirmPopViewData>& data = CastedData();
    if (!data || !data->StickerViewData || !data->StickerViewData->CellViewData) return;
    const int64_t code = data->StickerViewData->CellViewData->CellCode();
    Ref<CellItem> cell = CellItem::GetData(code);
    if (!cell) cell = CellItem::CreateZeroItem(code);
    CellInfoPop::Show({.CellItem = cell, .IsOnlyInfo = true});
}

// Sends the purchase by one of two routes and calls onSucceed only on OK. The daily route hands
// over the transaction, while the ordinary route passes null, so a callback that reads the
// transaction must test it. Both routes hide the indicator before anything else, whatever the
// result.
void ShopConfirmPopInstance::SendRequest(Delegate<void(Ref<Transaction>)> onSucceed) {
    const Ref<View::Pop::Content::ShopConfirmPopViewData>& data = CastedData();
    SimpleIndicatorView::Show(1.5f);
    if (data && data->IsDaily) {
        Store::HttpPurchaseDailyItem(static_cast<int32_t>(goodsCode),
                                     {this, [this, onSucceed](Store::HttpResult result, Ref<Transaction> transaction) {
                                          SimpleIndicatorView::Hide(false);
                                          if (result == Store::HttpResult::OK) return onSucceed.CallIfSet(transaction);
                                          // Reaching the count limit gets its own toast, but every
                                          // failed daily purchase closes the popup, this one
                                          // included.
                                          if (result == Store::HttpResult::PURCHASE_COUNT_LIMIT_REACHED) {
                                              View::Toast::Show(UILocale::Data(Text(Codes::SHOP_POP_CELL_OWN_LIMIT_TOASTMSG)),
                                                                nullptr, 1, true);
                                          }
                                          Hide();
                                      }});
        return;
    }
    Store::HttpPurchase(goodsCode, Store::ShopType::Item, {this, [onSucceed](Store::HttpResult result) {
                            SimpleIndicatorView::Hide(false);
                            // The store reports a refusal; the popup stays for another look.
                            if (result == Store::HttpResult::OK) onSucceed.CallIfSet(nullptr);
                        }});
}

// A code of -1 means no goods were set; it is logged and no request is sent.
void ShopConfirmPopInstance::PurchaseCurrency() {
    if (goodsCode == -1) {
        return ClientErrorLogHandler::OnErrorLog(AnalystClientErrorCode::ShopConfirmPop_PurchaseCurrency_goodsCode);
    }
    // The daily flag and the code are copied before sending, because the reply arrives later and
    // its handler hides the popup before using them.
    const bool daily = CastedData() && CastedData()->IsDaily;
    const int64_t code = goodsCode;
    SendRequest({this, [this, daily, code](Ref<Transaction>) {
                     Hide();
                     // Daily goods mark their slot as bought and report with an empty list, as
                     // only stickers have cell and gold amounts to add. Ordinary goods report
                     // twice, once for the popup trace and once for the shop.
                     if (daily) {
                         SetPurchaseDailyItem(static_cast<int>(code));
                         SendAnalystShopBuyDaily(static_cast<int>(code), {});
                     } else {
                         SendAnalystPopupBuy(code);
                         SendAnalystShopBuy(code, 2);
                     }
                     ShowCurrencyResultPop();
                     purchasCallback.CallIfSet();
                 }});
}

// Follows the same pattern as PurchaseCurrency(), with three differences: the top bar is refreshed
// at once, no result popup appears, and ordinary packs report under tab 1 without a popup trace.
void ShopConfirmPopInstance::PurchaseStickerPack() {
    if (goodsCode == -1) {
        return ClientErrorLogHandler::OnErrorLog(AnalystClientErrorCode::ShopConfirmPop_PurchaseStickerPack_goodsCode);
    }
    const bool daily = CastedData() && CastedData()->IsDaily;
    const int64_t code = goodsCode;
    SendRequest({this, [this, daily, code](Ref<Transaction>) {
                     TopView::UpdateAllCurrencyImmediate();
                     Hide();
                     if (daily) {
                         SetPurchaseDailyItem(static_cast<int>(code));
                         SendAnalystShopBuyDaily(static_cast<int>(code), {});
                     } else {
                         SendAnalystShopBuy(code, 1);
                     }
                     purchasCallback.CallIfSet();
                 }});
}

// Stickers come from the daily slots, so goodsCode must be 0, 1 or 2; a 3 is logged and nothing is
// sent. The sticker view data is checked here too, since the success handler reads it without
// testing it again.
void ShopConfirmPopInstance::PurchaseSticker() {
    if (goodsCode < 0 || goodsCode > 2) {
        return ClientErrorLogHandler::OnErrorLog(AnalystClientErrorCode::ShopConfirmPop_PurchaseSticker_slotIndex);
    }
    if (!CastedData() || !CastedData()->StickerViewData) {
        return ClientErrorLogHandler::OnErrorLog(AnalystClientErrorCode::ShopConfirmPop_PurchaseSticker_stickerViewData);
    }
    SendRequest({this, &ShopConfirmPopInstance::OnStickerPurchased});
}

// Finishes a sticker purchase in a fixed order: find the slot, record the sale, refresh the top
// bar, then play the effect. A missing slot or item is logged and ends the method before anything
// is recorded.
void ShopConfirmPopInstance::OnStickerPurchased(Ref<Transaction> transaction) {
    const int index = static_cast<int>(goodsCode);
    const Ref<DailySlotItem> slot = DailySlotItem::GetDataAtIndex(index);
    if (!slot) return ClientErrorLogHandler::OnErrorLog(AnalystClientErrorCode::ShopConfirmPop_PurchaseSticker_slot);
    if (!slot->GetItem()) {
        return ClientErrorLogHandler::OnErrorLog(AnalystClientErrorCode::ShopConfirmPop_PurchaseSticker_Null_Item);
    }
    SetPurchaseDailyItem(index);
    // Both amounts stay at 0 when the reply carries no transaction, and analytics then receives
    // that pair of zeros.
    int32_t cells = 0, gold = 0;
    // The reply names the cell, not the item that deals it.
    const Ref<Model::Domain::Asset::CellData> dealt = slot->GetItem()->GetCell();
    if (transaction) CalculateCellQuantity(*transaction, dealt ? dealt->code : slot->GetItem()->Code(), cells, gold);
    SendAnalystShopBuyDaily(index, {cells, gold});
    TopView::UpdateAllCurrency(nullptr);

    const Ref<View::Pop::Content::ShopConfirmPopViewData>& data = CastedData();
    const Ref<View::Content::CellInventory::CellViewData>& cellData = data->StickerViewData->CellViewData;
    View::Content::CellInventory::StatusView::ViewData status;
    if (cellData) {
        status = View::Content::CellInventory::StatusView::CreateViewData(*cellData);
        // A sticker the player did not have before is shown as found and at level 1, because the
        // purchase has just delivered it.
        if (status.IsNotFounded) {
            status.Level = 1;
            status.IsNotFounded = false;
        }
        status.HasData = UILocale::Data::Formatted(Text(Codes::CELL_INFO_AMOUNT), static_cast<int32_t>(status.Count),
                                                   static_cast<int32_t>(status.NeedUpgradeCount));
    }
    const Handle<ShopConfirmPopView> view = CastedView();
    if (!view) return;
    view->SetPurchased();
    purchasCallback.CallIfSet();
    // The back button and the popup's input are both locked until the effect ends, so the popup
    // cannot be left halfway through. The end callback has to undo both.
    Core::Present::SetIsEnableBackButton(false);
    view->SetInteractable(false);
    view->PlayStickerGetEffect(status, cells, {this, [this, gold] {
                                   // Gold is positive only when the reply gave some in place of
                                   // cells; in that case the gold display is updated and a toast
                                   // explains it.
                                   if (gold > 0) {
                                       TopView::UpdateCurrency(TopView::CurrencyType::Gold, nullptr);
                                       ShowReplaceGoldToast(gold);
                                   }
                                   // The back button is restored outside the view check because it
                                   // belongs to the whole screen and must come back even if the
                                   // view has gone.
                                   Core::Present::SetIsEnableBackButton(true);
                                   if (CastedView()) CastedView()->SetInteractable(true);
                               }});
}

// Adds up what the transaction gave for one cell code. Two matching entries, one of 3 with 200
// gold as its alternative and one of 2 without, give 5 cells and 200 gold: the quantity counts in
// full even where gold came with it. Entries with other codes are passed over, and null ones are
// logged and skipped.
void ShopConfirmPopInstance::CalculateCellQuantity(const Transaction& items, int64_t itemCode, int32_t& cellQuantity,
                                                   int32_t& goldQuantity) {
    cellQuantity = 0;
    goldQuantity = 0;
    for (const auto& item : items.Get(ObtainingItem::ObtainItemType::Cell)) {
        if (!item) {
            ClientErrorLogHandler::OnErrorLog(AnalystClientErrorCode::ShopConfirmPop_CalculateCellQuantity_item);
            continue;
        }
        if (item->Code() != itemCode) continue;
        cellQuantity += item->quantity;
        if (item->alternative && item->alternative->GetObtainItemType() == ObtainingItem::ObtainItemType::Gold) {
            goldQuantity += item->alternative->quantity;
        }
    }
}

// The sound and the top bar refresh sit in the result callback, so they wait for the player to
// answer the popup and do not run when it opens.
void ShopConfirmPopInstance::ShowCurrencyResultPop() {
    SystemPop::Show(Locale::Get(Text(Codes::SHOP_POP_GAMEMONEY_CHECK_TITLE), "구매 완료"),
                    Locale::Get(Text(Codes::SHOP_POP_GAMEMONEY_CHECK_TEXT), "상품이 성공적으로\n 지급 되었습니다."),
                    SystemPopBtnStyle::Ok, true, SystemPopIconType::Default,
                    Locale::Get(Text(Codes::SHOP_POP_GAMEMONEY_CHECK_CONFIRM), "확인"), "", nullptr, nullptr,
                    [](SystemPopResult) {
                        BuiltInAudio::Play(BuiltInAudio::ReceiveAll_Appear_Item);
                        TopView::UpdateAllCurrency(nullptr);
                    });
}

// Builds the text from the inside out: the amount is formatted first, coloured white, placed in
// the second line and set below the first. This happens in a callback that captures only the
// number, so the locale texts are looked up when the callback runs.
void ShopConfirmPopInstance::ShowReplaceGoldToast(int32_t gold) {
    View::Toast::Show(UILocale::Data(UILocale::Data::CallbackUpdateLocale([gold](UILocale::Data& data) {
                          const std::string amount =
                              Format(Locale::Get(Text(Codes::SHOP_CELL_OWN_LIMIT_TOASTMSG2), "{0}"), gold);
                          const std::string line = Format(Locale::Get(Text(Codes::SHOP_CELL_OWN_LIMIT_TOASTMSG3), "{0}"),
                                                          Format("<color=#FFFFFF>{0}</color>", amount));
                          data = UILocale::Data(Format("{0}\n{1}", Locale::Get(Text(Codes::SHOP_CELL_OWN_LIMIT_TOASTMSG1), ""),
                                                       line));
                      })),
                      nullptr, 1.5f, true);
}

// Adds the cooldown and rounds up to the next minute, so the wait is never shorter than
// configured. With 24 hours, 10:15:20 becomes 10:16:00 the next day, while 10:15:00 stays at
// 10:15:00.
DateTime ShopConfirmPopInstance::NextFreePurchasableAt(DateTime now, int32_t cooldownHours) {
    DateTime next = now.AddHours(cooldownHours);
    if (next.Second() > 0) next = next.AddSeconds(-next.Second()).AddMinutes(1);
    return next;
}

// Marks the slot as bought and, for a free slot only, starts the cooldown. The account and the
// notification use the same end time, so the reminder matches the moment the item is free again.
// For a purchase at 10:15:20 with 24 hours, the delay is 86440 seconds.
void ShopConfirmPopInstance::SetPurchaseDailyItem(int index) {
    const Ref<DailySlotItem> slot = DailySlotItem::GetDataAtIndex(index);
    if (!slot) return;
    slot->Purchase();
    if (!slot->IsFree()) return;
    const DateTime now = NetTime::Time();
    const DateTime next =
        NextFreePurchasableAt(now, Config::GetInteger(ConfigCode::DAILY_FREE_ITEM_COOL_TIME, 24, true));
    Account::SetNextFreePurchasableAt(next);
    PushNotification::PostNotification(PushNotification::LanguageCode::Korean,
                                       Locale::Get(Text(Codes::PUSH_DAILY_ITEM_TITLE), ""),
                                       Locale::Get(Text(Codes::PUSH_DAILY_ITEM_MSG), ""), (next - now).TotalSeconds());
}

// Reports only while a store trace is running and ends the trace afterwards, so a later purchase
// is not counted against the same one.
void ShopConfirmPopInstance::SendAnalystPopupBuy(int64_t code) {
    if (!Store::Trace().Enabled()) return;
    const Ref<ShopItem> row = ShopItem::IsOpened() ? ShopItem::GetData(code) : nullptr;
    const Ref<Item> item = row ? row->Item() : nullptr;
    // A missing row also leaves the item null, so this one test covers both and the row can be
    // used below.
    if (!item) return;
    const Ref<Item> paid = Item::GetData(row->Currency());
    const int32_t payment = paid && paid->Type() == ItemType::Cash ? 1 : 0;
    Analyst::PopupBuy(code, static_cast<int32_t>(item->Type()), row->Quantity(), payment, row->Price());
    Store::Trace().End();
}

// Reports the sale, then the currency spent and the goods gained. A row selling 5000 Gold for 100
// Cash sends payment kind 1, a jewel use of 100 and a gold gain of 5000. Spending is reported only
// for Cash, and gains only for tickets and gold.
void ShopConfirmPopInstance::SendAnalystShopBuy(int64_t code, int32_t tab) {
    const Ref<ShopItem> row = ShopItem::IsOpened() ? ShopItem::GetData(code) : nullptr;
    const Ref<Item> item = row ? row->Item() : nullptr;
    if (!item) return;
    const Ref<Item> paid = Item::GetData(row->Currency());
    const bool cash = paid && paid->Type() == ItemType::Cash;
    Analyst::ShopBuy(tab, code, static_cast<int32_t>(item->Type()), cash ? 1 : 0, row->Price());
    if (cash) {
        switch (item->Type()) {
            case ItemType::Gold: Analyst::UseJewel(AnalystSpentReason::ShopBuy_Gold, row->Price()); break;
            case ItemType::ParcelBox: Analyst::UseJewel(AnalystSpentReason::ShopBuy_StickerPack, row->Price()); break;
            case ItemType::Ticket: Analyst::UseJewel(AnalystSpentReason::ShopBuy_MusicTicket, row->Price()); break;
            case ItemType::Package: Analyst::UseJewel(AnalystSpentReason::ShopBuy_Package, row->Price()); break;
            default: break;
        }
    }
    if (item->Type() == ItemType::Ticket) Analyst::GetMusicTicket(AnalystGainReason::ShopBuy_MusicTicket, row->Quantity());
    if (item->Type() == ItemType::Gold) Analyst::GetGold(AnalystGainReason::ShopBuy_Gold, row->Quantity());
}

// The values list is either empty or holds the cells and the replacement gold, in that order. For
// a cell slot, 5 and 200 report a gain of 5 cells and then 200 gold; an empty list reports 0 cells
// and no gold.
void ShopConfirmPopInstance::SendAnalystShopBuyDaily(int index, const List<int32_t>& values) {
    const Ref<DailySlotItem> slot = DailySlotItem::GetDataAtIndex(index);
    if (!slot) {
        return ClientErrorLogHandler::OnErrorLog(AnalystClientErrorCode::ShopConfirmPop_SendAnalystShopBuyDaily_Null_DailySlot);
    }
    const Ref<Item>& item = slot->GetItem();
    if (!item) {
        return ClientErrorLogHandler::OnErrorLog(AnalystClientErrorCode::ShopConfirmPop_SendAnalystShopBuyDaily_Null_Item);
    }
    // A free slot is reported with an amount of 0 and no spending, but its payment kind still
    // follows the slot's currency.
    const int32_t amount = slot->IsFree() ? 0 : slot->Price();
    const CurrencyType currency = slot->GetCurrencyType();
    if (!slot->IsFree()) {
        if (currency == CurrencyType::Gold) Analyst::UseGold(AnalystSpentReason::ShopBuy_DailyItem, amount);
        if (currency == CurrencyType::Cash) Analyst::UseJewel(AnalystSpentReason::ShopBuy_DailyItem, amount);
        if (currency == CurrencyType::FashionCoupon) {
            Analyst::UseFashionCoupon(AnalystSpentReason::ShopBuy_DailyItem, amount);
        }
    }
    Analyst::ShopBuy(1, item->Code(), static_cast<int32_t>(item->Type()), PaymentOf(currency), amount);
    const AnalystGainReason reason = AnalystGainReason::ShopBuy_DailyItem;
    const bool pair = values.Count() == 2;
    switch (item->Type()) {
        case ItemType::Gold: Analyst::GetGold(reason, slot->Count()); break;
        case ItemType::Ticket: Analyst::GetMusicTicket(reason, slot->Count()); break;
        case ItemType::FashionCoupon: Analyst::GetFashionCoupon(reason, slot->Count()); break;
        case ItemType::Cell: {
            // The cell's code is the first entry of the item's options, so an empty list has to be
            // caught before it is read. The sale itself has already been reported by then.
            if (item->Option().IsEmpty()) {
                ClientErrorLogHandler::OnErrorLog(AnalystClientErrorCode::ShopConfirmPop_SendAnalystShopBuyDaily_Null_Cell);
                break;
            }
            Analyst::GetCell(item->Option()[0], reason, pair ? values[0] : 0);
            if (pair && values[1] >= 1) Analyst::GetGold(reason, values[1]);
            break;
        }
        default: break;
    }
}

}
