/*
 * Runs the confirmation popup for buying one piece of clothing with a game currency.
 * FashionMallConfirmPop::Show opens the popup if needed and hands the piece to the current
 * instance, which copies its pictures, price and affordability into the view data before showing.
 * The view draws that data and turns button presses into events. The instance binds those events
 * to its handlers, which work on currentShopClothes, the piece on offer until a hide or destroy
 * clears it. The store's reply goes to OnPurchased, which on success leads to the result dialog
 * and the analytics calls.
 */
#include "features/shop/screens/confirm/fashion_mall_confirm_pop.h"

#include "audio/builtin/built_in_audio.h"
#include "content/domain/type/analyst_client_error_code.h"
#include "content/services/locale.h"
#include "core/analytics/analyst.h"
#include "core/analytics/client_error_log_handler.h"
#include "core/events/global_event_manager.h"
#include "core/pages/present.h"
#include "engine/math/color.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/mesh_effect.h"
#include "engine/ui/text.h"
#include "features/dressroom/model/character_nuvo_helper.h"
#include "features/dressroom/model/clothes_slot.h"
#include "features/dressroom/screens/clothes_info_pop.h"
#include "features/dressroom/screens/clothes_preview_pop.h"
#include "features/dressroom/screens/page/dressroom.h"
#include "features/player/model/account.h"
#include "features/player/model/obtaining_item.h"
#include "features/shop/screens/confirm/price_colors.h"
#include "features/shop/screens/need_more_currency_pop.h"
#include "features/shop/screens/dialog_text.h"
#include "features/shop/screens/pop/shop_pop.h"
#include "foundation/components/indexable_component.h"
#include "popup/system/system_pop.h"
#include "runtime/format.h"
#include "view/overlays/fade_helper.h"
#include "view/overlays/simple_indicator_view.h"
#include "view/overlays/toast.h"
#include "view/system/web_linker.h"
#include "widgets/common/cdn/cdn_sprite_component.h"
#include "widgets/common/text/dynamic_text_sizer.h"
#include "widgets/common/topbar/top_view.h"
#include "widgets/toolkit/indexed/indexed_image.h"

namespace Program::View::Pop::Content {

using Model::Service::Content::BuiltInAudio;

REGISTER_COMPONENT(FashionMallConfirmPopView, indexed, previewButton, confirmButton, thumbnailButton, bannerButton,
                   currency, priceText, Optional(priceOutline), Optional(priceShadow), Optional(sizer), thumbnail,
                   banner);

void FashionMallConfirmPopView::OnCreate() {
    Base::OnCreate();
    // The event is captured by value because the click handler runs long after this lambda's own
    // call has returned.
    const auto raise = [this](const Handle<Engine::Button>& button, Event event) {
        button->OnClick().Add({this, [this, event] {
                                   BuiltInAudio::Play(BuiltInAudio::NormalButton);
                                   DoEvent(event);
                               }});
    };
    raise(previewButton, Event::Touch_Preview);
    raise(confirmButton, Event::Touch_Confirm);
    raise(thumbnailButton, Event::Touch_Thumbnail);
    raise(bannerButton, Event::Touch_Banner);
}

void FashionMallConfirmPopView::SetOnShowTask(Ref<Presents::PopupController::BasePopViewData> shown) {
    // The parameter is moved into the base here, so the code below reads the data through
    // ViewData() and must not go back to shown.
    Base::SetOnShowTask(std::move(shown));
    const Ref<FashionMallConfirmPopViewData>& data = ViewData();
    if (!data) return;
    thumbnail->Set(data->Thumbnail);
    const bool hasBanner = static_cast<bool>(data->Banner);
    // Index 1 selects the state with a banner and 0 the one without. Entries in the list may be
    // null and are skipped.
    for (const auto& component : indexed) {
        if (component) component->SetIndex(hasBanner ? 1 : 0);
    }
    bannerButton->GetNode()->SetActive(hasBanner);
    if (hasBanner) banner->Set(data->Banner);
    using PriceType = FashionMallConfirmPopViewData::PriceType;
    // The range test relies on the supported price types lying between Gold and RankTicket, and
    // the cast further down uses the enum value as the picture index. A new price type has to fit
    // both. Outside the range the confirm button is hidden, so no purchase can start from it, and
    // the event leads to ConstructFail and its toast.
    if (data->Price_Type < PriceType::Gold || data->Price_Type > PriceType::RankTicket) {
        confirmButton->GetNode()->SetActive(false);
        DoEvent(Event::ConstructCurrecy_Fail);
        return;
    }
    // Switched on again explicitly, because an earlier show with an unsupported price type may
    // have hidden it.
    confirmButton->GetNode()->SetActive(true);
    currency->SetIndex(static_cast<int>(data->Price_Type));
    priceText->SetText(Format("{0:N0}", data->Price));
    View::Content::Shop::PaintPrice(*priceText, priceOutline, priceShadow, data->HasMoney);
    if (sizer) sizer->UpdateTextSize();
}

}

namespace Program::Presents::PopupController {

using namespace Model::Service::Content;
using Core::GlobalEventManager;
using Model::Domain::TextId;
using Model::Domain::Type::AnalystClientErrorCode;
using Model::Domain::Type::AnalystGainReason;
using Model::Domain::Type::AnalystSpentReason;
using Model::Domain::Type::ItemType;
using Model::Service::Implement::Analyst;
using Model::Service::Implement::ClientErrorLogHandler;
using View::SimpleIndicatorView;
using View::UILocale;
using View::Pop::Content::FashionMallConfirmPopView;
using Codes = Model::Domain::Code::LocaleCode::Codes;
namespace Events = Core::GlobalEvents;

namespace {

TextId Text(Codes code) { return static_cast<TextId>(code); }

void ShowErrorToast() { View::Toast::Show(UILocale::Data(Text(Codes::FASHIONMALL_ERROR_TOASTMSG1)), nullptr, 1, true); }

// Translates a price type into the item type NeedMoreCurrencyPop takes. Diamond becomes Cash,
// matching HasMoney, which compares a Diamond price with Account::Cash().
ItemType NeedItemType(PriceType priceType) {
    switch (priceType) {
        case PriceType::Gold: return ItemType::Gold;
        case PriceType::Diamond: return ItemType::Cash;
        case PriceType::FashionCoupon: return ItemType::FashionCoupon;
        case PriceType::Ticket: return ItemType::Ticket;
        case PriceType::RankTicket: return ItemType::RankTicket;
        default: return ItemType::None;
    }
}

/// The outfit the preview starts from: the selected slot's, or the default outfit when no slot is selected.
Ref<ClothesSlot::PartsItems> PreviewStart() {
    // A new set is filled for every preview, so the piece is put on this set and not on the one
    // the selected slot returns.
    auto set = MakeRef<ClothesSlot::PartsItems>();
    if (const Ref<ClothesSlot> slot = ClothesSlot::GetSelectedSlot(false)) {
        set->CopyFrom(slot->PartsItem());
    } else {
        set->InitDefaultClothes();
    }
    return set;
}

// Answer handler of the purchase result dialog; any answer but Yes leaves the player where they
// are. During RankingBriefing it only sends an event and leaves the screen change to whoever
// listens.
void GoToDressroom(SystemPopResult result) {
    if (result != SystemPopResult::Yes) return;
    if (Core::Present::IsCurrent("RankingBriefing")) {
        GlobalEventManager::Notify(Events::Category::Shop, Events::ShopType::FashionMall_Confrim_GoToDressroom);
        return;
    }
    // Hiding the shop and opening the dressroom both wait in the fade's callback, so neither
    // happens at the moment of the tap.
    View::FadeHelper::ShowTipFade(0.35f, [] {
        ShopPop::Hide();
        Core::Present::OpenNextPresent(Core::PresentType::Of<Dressroom>(), Core::Present::LoadRuleData::FlushGarbage,
                                       Dressroom::OpenArg{.openState = Dressroom::State::NormalMode});
    });
}

}

// Returns false for a null piece or when there is still no current instance after Open. A popup
// that is already open is reused, and the new piece replaces the one it was offering.
bool FashionMallConfirmPop::Show(const Ref<ShopClothes>& shopClothes) {
    if (!shopClothes) return false;
    if (!IsOpened()) Open();
    return Current() && Current()->Show(shopClothes);
}

bool FashionMallConfirmPopInstance::CreatePop() {
    // The events are bound only once the base has created the popup; if that fails, nothing is
    // bound and the failure is passed on.
    if (!GenericBasePop::CreatePop()) return false;
    BindEvent(FashionMallConfirmPopView::Event::ConstructCurrecy_Fail, {this, &FashionMallConfirmPopInstance::ConstructFail});
    BindEvent(FashionMallConfirmPopView::Event::Touch_Preview, {this, &FashionMallConfirmPopInstance::TouchPreview});
    BindEvent(FashionMallConfirmPopView::Event::Touch_Confirm, {this, &FashionMallConfirmPopInstance::TouchConfirm});
    BindEvent(FashionMallConfirmPopView::Event::Touch_Thumbnail, {this, &FashionMallConfirmPopInstance::TouchThumbnail});
    BindEvent(FashionMallConfirmPopView::Event::Touch_Banner, {this, &FashionMallConfirmPopInstance::TouchBanner});
    return true;
}

// Expects a piece that is not null, which the static Show has checked before calling. The data
// must be filled before BasePop::Show, because the view draws from it when shown.
bool FashionMallConfirmPopInstance::Show(const Ref<ShopClothes>& shopClothes) {
    currentShopClothes = shopClothes;
    if (const Ref<View::Pop::Content::FashionMallConfirmPopViewData>& data = CastedData()) {
        data->Thumbnail = shopClothes->ClothesSprite();
        data->Banner = shopClothes->PromotionSprite();
        // Affordability is worked out once per show. The price colour and TouchConfirm both read
        // this stored value, so what the player sees and what the button does agree.
        data->HasMoney = HasMoney(shopClothes->PriceType(), shopClothes->Price());
        data->Price_Type = shopClothes->PriceType();
        data->Price = shopClothes->Price();
    }
    return BasePop::Show();
}

void FashionMallConfirmPopInstance::Hide() {
    // With the piece cleared, the four touch handlers return without doing anything until the next
    // Show sets another.
    currentShopClothes = nullptr;
    GenericBasePop::Hide();
}

void FashionMallConfirmPopInstance::DestroyPop() {
    currentShopClothes = nullptr;
    GenericBasePop::DestroyPop();
}

// A balance equal to the price is enough: 500 gold pays for a piece at 500, while 499 does not. A
// price type outside the list counts as not affordable.
bool FashionMallConfirmPopInstance::HasMoney(PriceType priceType, int32_t price) {
    switch (priceType) {
        case PriceType::Gold: return Account::Gold() >= price;
        case PriceType::Diamond: return Account::Cash() >= price;
        case PriceType::FashionCoupon: return Account::FashionCoupon() >= price;
        case PriceType::Ticket: return Account::Ticket() >= price;
        case PriceType::RankTicket: return Account::RankTicket() >= price;
        default: return false;
    }
}

void FashionMallConfirmPopInstance::ConstructFail() { ShowErrorToast(); }

void FashionMallConfirmPopInstance::TouchPreview() {
    if (!currentShopClothes || !currentShopClothes->Clothes()) return;
    const Ref<ClothesSlot::PartsItems> set = PreviewStart();
    // The piece has to go on before the two reads below, since both the full-set flag and the look
    // data are taken from the resulting outfit.
    set->ProcessPuttingOn(currentShopClothes->Clothes());
    ClothesPreviewPopViewData preview;
    preview.IsFullSet = set->IsFullset();
    preview.LookData = CharacterNuvoHelper::CreateLookData(true, *set);
    ClothesPreviewPop::Show(preview);
}

void FashionMallConfirmPopInstance::TouchThumbnail() {
    if (currentShopClothes && currentShopClothes->Clothes()) ClothesInfoPop::ShowOnlyInfo(currentShopClothes->Clothes());
}

void FashionMallConfirmPopInstance::TouchBanner() {
    // A banner picture can come without an address, so the address is tested separately and a tap
    // then does nothing.
    if (currentShopClothes && !currentShopClothes->PromotionURL().empty()) {
        View::WebLinker::OpenAddress(currentShopClothes->PromotionURL());
    }
}

void FashionMallConfirmPopInstance::SetViewShown(bool shown) {
    // Toggles only the view's node. The popup stays open and keeps its piece, which is what lets
    // TouchConfirm bring it back unchanged.
    if (const auto& view = CastedView()) view->GetNode()->SetActive(shown);
}

void FashionMallConfirmPopInstance::TouchConfirm() {
    const Ref<View::Pop::Content::FashionMallConfirmPopViewData>& data = CastedData();
    if (!currentShopClothes || !data) return;
    if (!data->HasMoney) {
        // The confirmation steps out of sight behind a dialog, so that one question stands on the screen, and comes
        // back if the player stays; a toast leaves it as it is.
        const ItemType shortOf = NeedItemType(data->Price_Type);
        if (NeedMoreCurrencyPop::AsksWithDialog(shortOf)) SetViewShown(false);
        NeedMoreCurrencyPop::Show(shortOf, {this, [this](SystemPopResult result) {
                                      // Yes closes the confirmation for good. Any other answer
                                      // shows the view again, which changes nothing if it was
                                      // never hidden.
                                      if (result == SystemPopResult::Yes) return Hide();
                                      SetViewShown(true);
                                  }});
        return;
    }
    // The row travels with the request: a hide before the reply drops the popup's own, and the indicator keeps a
    // second tap from buying the piece again.
    const Ref<ShopClothes> row = currentShopClothes;
    const bool hasMoney = data->HasMoney;
    SimpleIndicatorView::Show(1.5f);
    Store::HttpPurchase(row->Code(), Store::ShopType::Clothes, {this, [this, row, hasMoney](Store::HttpResult result) {
                            // The indicator is taken down before the result is looked at, so
                            // success and failure both continue without it.
                            SimpleIndicatorView::Hide(false);
                            OnPurchased(row, hasMoney, result);
                        }});
}

// A failed purchase is logged with the row's code and the result, then shown as a toast. Hide is
// not called on that path, so a popup that is still open stays open for another try.
void FashionMallConfirmPopInstance::OnPurchased(const Ref<ShopClothes>& row, bool hasMoney, Store::HttpResult result) {
    if (result != Store::HttpResult::OK) {
        ClientErrorLogHandler::OnErrorLog(AnalystClientErrorCode::FashionMallConfirmPop_TouchConfirm_Invalid_Result,
                                          Format("Code : {0} / Ret : {1} / HasMoney : {2}", row->Code(), result,
                                                 hasMoney ? "True" : "False"));
        ShowErrorToast();
        return;
    }
    ObtainingItem::Pop();
    GlobalEventManager::Notify(Events::Category::Shop, Events::ShopType::FashionMall_Purchase);
    GlobalEventManager::Notify(Events::Category::UpdateBadge, Events::BadgeType::RefreshLobbyDressroomNewIcon);
    // The currency display is refreshed before the popup closes and the result dialog appears, so
    // the player reads the dialog with the top bar already updated.
    View::Common::TopView::UpdateAllCurrencyImmediate();
    // Hide clears currentShopClothes, so the two calls after it must work from row, which the
    // reply's callback keeps hold of.
    Hide();
    OnPurchaseResult(row->LocaleName());
    SendAnalystShopBuy(row);
}

void FashionMallConfirmPopInstance::OnPurchaseResult(int64_t localeName) {
    const std::string name = Locale::Get(static_cast<TextId>(localeName), "");
    const std::string title = Locale::Get(Text(Codes::FASHIONMALL_POP_CHECK_TITLE), "구매 완료");
    // The name is put into the localized template first, so DialogText receives the whole line,
    // colour markup and name together.
    const std::string line =
        DialogText(Format(Locale::Get(Text(Codes::FASHIONMALL_POP_CHECK_TITLE_NAME), "<color =#5b03ab>{0}</color>"), name));
    const std::string message =
        Format("{0}\n{1}", line, Locale::Get(Text(Codes::FASHIONMALL_POP_CHECK_TEXT), "구매하신 아이템은 옷장에서\n확인하실 수 있습니다."));
    const std::string caption = Locale::Get(Text(Codes::FASHIONMALL_POP_CHECK_BTN_CONFIRM), "확인");
    // During a game the dialog has a single button and no result handler, so it offers no way to
    // leave for the dressroom. Elsewhere a second button is added and GoToDressroom receives the
    // answer.
    if (Core::Present::IsCurrent("InGame")) {
        SystemPop::Show(title, message, SystemPopBtnStyle::Ok, true, SystemPopIconType::Clothes, caption, "", nullptr,
                        nullptr, nullptr);
        return;
    }
    SystemPop::Show(title, message, SystemPopBtnStyle::NoYes, true, SystemPopIconType::Clothes,
                    Locale::Get(Text(Codes::FASHIONMALL_POP_CHECK_BTN_CLOTHES), "옷장으로"), caption, nullptr, nullptr,
                    &GoToDressroom);
}

// Reports a finished purchase. A missing row or item is logged and ends the report, because the
// calls below need the item's code and type.
void FashionMallConfirmPopInstance::SendAnalystShopBuy(const Ref<ShopClothes>& row) {
    if (!row) {
        return ClientErrorLogHandler::OnErrorLog(AnalystClientErrorCode::FashionMallConfirmPop_SendAnalystShopBuy_Null_ShopClothes);
    }
    const Ref<Item>& item = row->Item();
    if (!item) {
        return ClientErrorLogHandler::OnErrorLog(AnalystClientErrorCode::FashionMallConfirmPop_SendAnalystShopBuy_Null_Item);
    }
    // Stays -1 for a price type the switch does not list. Gold, Diamond and FashionCoupon also
    // report the spending in a call of their own, while Ticket and RankTicket only set the number.
    // A piece priced at 30 RankTicket therefore reaches ShopBuy with payment 6 and price 30, and
    // no separate spending call.
    int32_t payment = -1;
    switch (row->PriceType()) {
        case PriceType::Gold: Analyst::UseGold(AnalystSpentReason::ShopBuy_Clothes, row->Price()); payment = 0; break;
        case PriceType::Diamond: Analyst::UseJewel(AnalystSpentReason::ShopBuy_Clothes, row->Price()); payment = 1; break;
        case PriceType::FashionCoupon:
            Analyst::UseFashionCoupon(AnalystSpentReason::ShopBuy_Clothes, row->Price());
            payment = 4;
            break;
        case PriceType::Ticket: payment = 5; break;
        case PriceType::RankTicket: payment = 6; break;
        default: break;
    }
    Analyst::ShopBuy(3, item->Code(), static_cast<int32_t>(item->Type()), payment, row->Price());
    // Missing clothes cost only the gain report, since ShopBuy has already been called by this
    // point; the gap is logged instead.
    if (row->Clothes()) {
        Analyst::GetClothes(row->Clothes()->Code(), AnalystGainReason::ShopBuy_Clothes, 1);
    } else {
        ClientErrorLogHandler::OnErrorLog(AnalystClientErrorCode::FashionMallConfirmPop_SendAnalystShopBuy_Null_Clothes);
    }
}

}
