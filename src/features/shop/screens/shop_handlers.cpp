/*
 * Answers the touches on the shop's rows. A package touch is resolved to its row, then either
 * opens the detail of one content or goes through a purchase question, the request and a new
 * collection of the catalogue. Daily slots, sticker packs and currency goods instead fill the
 * record of ShopConfirmPop, which must be reset and completed before the popup is shown; bought
 * boxes come back through its purchase callback to be added, opened and revealed. Callbacks that
 * return to the shop hold a Ref to it, because they run after the handler has ended.
 * ObtainingItem's queue and pendingBoxes carry the state between a purchase and its reveal.
 */
#include "audio/builtin/built_in_audio.h"
#include "content/services/config.h"
#include "content/services/locale.h"
#include "core/analytics/client_error_log_handler.h"
#include "core/events/global_events.h"
#include "features/shop/screens/dialog_text.h"
#include "features/cells/model/cell_item.h"
#include "features/cells/screens/inventory/cell_inventory.h"
#include "features/cells/screens/popups/cell_info_pop.h"
#include "features/cells/screens/reveal/cell_pack_info_pop.h"
#include "features/dressroom/model/clothes_item.h"
#include "features/dressroom/model/clothes_slot.h"
#include "features/dressroom/screens/clothes_info_pop.h"
#include "features/player/model/account.h"
#include "features/player/model/boxes/parcel_box.h"
#include "features/player/model/boxes/parcel_box_item.h"
#include "features/player/model/daily/daily_slot.h"
#include "features/player/model/events/event_box.h"
#include "features/player/model/missions/achieve_mission.h"
#include "features/player/screens/obtaining_item_pop.h"
#include "features/shop/screens/confirm/cash_purchase.h"
#include "features/shop/screens/confirm/fashion_mall_confirm_pop.h"
#include "features/shop/screens/confirm/shop_confirm_pop.h"
#include "features/shop/screens/need_more_currency_pop.h"
#include "features/shop/screens/shop.h"
#include "features/stage/model/chapter.h"
#include "platform/community/portal_community.h"
#include "popup/system/system_pop.h"
#include "view/overlays/simple_indicator_view.h"
#include "view/overlays/toast.h"
#include "view/system/web_linker.h"
#include "widgets/common/topbar/top_view.h"

namespace Program::Presents::Helper {

using namespace Model::Service::Content;
using Core::GlobalEventManager;
using Model::Domain::Type::AchieveType;
using Model::Domain::Type::AnalystClientErrorCode;
using Model::Domain::Type::CellGradeType;
using Model::Service::Implement::ClientErrorLogHandler;
using PopupController::ObtainingItemPop;
using PopupController::ObtainingItemPopInstance;
using PopupController::ShopConfirmPop;
using View::UILocale;
using View::Content::Shop::PackageTouch;
using MainInfo = View::Content::ObtainingItem::MainInfoView;
using ConfirmType = PopupController::ShopConfirmRefreshData::ViewType;
using SlotCurrency = DailySlot::CurrencyType;
namespace Events = Core::GlobalEvents;
using Codes = Model::Domain::Code::LocaleCode::Codes;

namespace {

constexpr Model::Domain::TextId Text(Codes code) { return static_cast<Model::Domain::TextId>(code); }

/// The settings' toast for a platform without the community plug-in.
/// Where the odds can be read when the community that holds their article is not on this platform.
constexpr Model::Domain::TextId OddsInCommunity = 130009011;

/// The log codes of one package kind: a bad argument, no package or content out of range, an unknown content.
struct InfoCodes {
    AnalystClientErrorCode args, item, subItem;
};

// EventCellGacha leaves the switch and takes the return at the end, so a value outside the enum
// would log under the same codes. A new kind needs a case of its own here and in LookUp.
InfoCodes CodesOf(Shop::PackageKind kind) {
    using E = AnalystClientErrorCode;
    switch (kind) {
        case Shop::PackageKind::Clothes: return {E::Shop_OnClickPackageClothesInfo_args, E::Shop_OnClickPackageClothesInfo_item, E::Shop_OnClickPackageClothesInfo_subItem};
        case Shop::PackageKind::Event: return {E::Shop_OnClickPackageEventInfo_args, E::Shop_OnClickPackageEventInfo_item, E::Shop_OnClickPackageEventInfo_subItem};
        case Shop::PackageKind::Chapter: return {E::Shop_OnClickPackageChapterInfo_args, E::Shop_OnClickPackageChapterInfo_item, E::Shop_OnClickPackageChapterInfo_subItem};
        case Shop::PackageKind::DailyInstallments: return {E::Shop_OnClickPackageDailyInstInfo_args, E::Shop_OnClickPackageDailyInstInfo_item, E::Shop_OnClickPackageDailyInstInfo_subItem};
        case Shop::PackageKind::EventCellGacha: break;
    }
    return {E::Shop_OnClickPackageEventCellGachaInfo_args, E::Shop_OnClickPackageEventCellGachaInfo_item, E::Shop_OnClickPackageEventCellGachaInfo_subItem};
}

void ClickSound() { BuiltInAudio::Play(BuiltInAudio::NormalButton); }

void ToastText(Model::Domain::TextId code) { View::Toast::Show(UILocale::Data(code), nullptr, 1.0f, true); }

/// The package's name as the purchase dialogs print it.
std::string NameLine(int64_t name) {
    // The localized text is itself a format whose {0} takes the name, so a translation without
    // that placeholder would print no name. With the fallback format, a package called A becomes A
    // between the colour tags before DialogText gets it.
    const std::string format = Locale::Get(Text(Codes::SHOP_POP_PACKAGE_CHECK_TITLE_NAME), "<color =#5b03ab>{0}</color>");
    return DialogText(Format(format, Locale::Get(name, "구매상품")));
}

/// Every field of the confirmation, so that nothing of an earlier use is left in the popup's record.
ShopConfirmPop::RefreshData& FreshConfirmation() {
    // A reference to the popup's own record, cleared in place: callers write their fields into the
    // same object afterwards. A handler that gives up half way may leave it partly filled, which
    // does no harm since the next use starts here again.
    ShopConfirmPop::RefreshData& data = ShopConfirmPop::GetRefreshData();
    data = ShopConfirmPop::RefreshData{};
    return data;
}

}

// Turns a touch into the package row it stands for, by price type and index. The chapter row is
// found by price type alone, so the touch's index plays no part there.
ShopInfo::PackageRow Shop::LookUp(PackageKind kind, const PackageTouch& touch) const {
    switch (kind) {
        case PackageKind::Clothes: return shopInfo->GetPackageClothesItem(touch.priceType, touch.index);
        case PackageKind::Event: return shopInfo->GetPackageEventItem(touch.priceType, touch.index);
        case PackageKind::Chapter: return shopInfo->GetPackageChapterItem(touch.priceType);
        case PackageKind::DailyInstallments: return shopInfo->GetPackageDailyInstallmentsItem(touch.priceType, touch.index);
        case PackageKind::EventCellGacha: return shopInfo->GetPackageEventCellGachaItem(touch.priceType, touch.index);
    }
    // Reached only by a value outside the enum. Callers test the row's item before they use it, so
    // an empty row ends in their error log.
    return {};
}

// ---- Package contents and purchases

void Shop::OnClickPackageClothesInfo(const PackageTouch& touch) { OnClickPackageInfo(PackageKind::Clothes, touch); }
void Shop::OnClickPackageEventInfo(const PackageTouch& touch) { OnClickPackageInfo(PackageKind::Event, touch); }
void Shop::OnClickPackageChapterInfo(const PackageTouch& touch) { OnClickPackageInfo(PackageKind::Chapter, touch); }
void Shop::OnClickPackageDailyInstallmentsInfo(const PackageTouch& touch) {
    OnClickPackageInfo(PackageKind::DailyInstallments, touch);
}
void Shop::OnClickCellEventCellGachaInfo(const PackageTouch& touch) { OnClickPackageInfo(PackageKind::EventCellGacha, touch); }
void Shop::OnClickPackageClothesPurchase(const PackageTouch& touch) { OnClickPackagePurchase(PackageKind::Clothes, touch); }
void Shop::OnClickPackageEventPurchase(const PackageTouch& touch) { OnClickPackagePurchase(PackageKind::Event, touch); }
void Shop::OnClickPackageChapterPurchase(const PackageTouch& touch) { OnClickPackagePurchase(PackageKind::Chapter, touch); }
void Shop::OnClickPackageDailyInstallmentsPurchase(const PackageTouch& touch) {
    OnClickPackagePurchase(PackageKind::DailyInstallments, touch);
}
void Shop::OnClickPackageEventCellGachaPurchase(const PackageTouch& touch) {
    OnClickPackagePurchase(PackageKind::EventCellGacha, touch);
}

// The option list holds two entries for each content, with the item's code in the first, so
// content n is read at 2 * n. With six entries, content 2 reads entry 4, while content 3 would
// need entry 6 and is logged as out of range.
void Shop::OnClickPackageInfo(PackageKind kind, const PackageTouch& touch) {
    ClickSound();
    const InfoCodes codes = CodesOf(kind);
    // Must come before the range test below, which checks the upper end only: content -1 would
    // give -2, pass that test and index in front of the list.
    if (touch.content < 0) return ClientErrorLogHandler::OnErrorLog(codes.args);
    const ShopInfo::PackageRow package = LookUp(kind, touch);
    if (!package.item || 2 * touch.content >= package.item->Option().Count()) {
        return ClientErrorLogHandler::OnErrorLog(codes.item, package.shopId, touch.content);
    }
    // An entry within range can still name an item that the tables do not hold, hence the third
    // log code. ShowPackageItemDetail uses the item without testing it, so null has to stop here.
    const Ref<Item> content = Item::GetData(package.item->Option()[2 * touch.content]);
    if (!content) return ClientErrorLogHandler::OnErrorLog(codes.subItem, package.shopId, touch.content);
    ShowPackageItemDetail(content);
}

// Picks the popup by the item's type; the item must not be null. Types without a case go to the
// currency handler, which does nothing, so touching them only plays the click.
void Shop::ShowPackageItemDetail(const Ref<Item>& item) {
    switch (item->Type()) {
        case ItemType::Cell: return ShowPackageItemDetailSticker(item);
        case ItemType::ParcelBox:
        case ItemType::EventBox: return ShowPackageItemDetailPack(item);
        case ItemType::Clothes: return ShowPackageItemDetailClothes(item);
        default: return ShowPackageItemDetailCurrency(item);
    }
}

void Shop::ShowPackageItemDetailSticker(const Ref<Item>& item) {
    if (item->Option().IsEmpty()) {
        return ClientErrorLogHandler::OnErrorLog(AnalystClientErrorCode::Shop_ShowPackageItemDetailSticker_item, item->Code());
    }
    // The first option is the sticker's code. A sticker the player does not own has no entry to
    // show, so a zero item made from the same code takes its place and the popup opens either way.
    const Ref<CellItem> owned = CellItem::GetData(item->Option()[0]);
    PopupController::CellInfoPop::Show({.CellItem = owned ? owned : CellItem::CreateZeroItem(item->Option()[0]),
                                        .IsOnlyInfo = true});
}

void Shop::ShowPackageItemDetailPack(const Ref<Item>& item) { PopupController::CellPackInfoPop::Show({.Item = item}); }

void Shop::ShowPackageItemDetailClothes(const Ref<Item>& item) {
    if (item->Option().IsEmpty()) {
        return ClientErrorLogHandler::OnErrorLog(AnalystClientErrorCode::Shop_ShowPackageItemDetailClothes_item, item->Code());
    }
    const Ref<Clothes> clothes = Clothes::GetData(item->Option()[0]);
    // A code without clothes data opens nothing. The record below is touched only after this test,
    // so it stays as it was.
    if (!clothes) return;
    // The piece is tried on in a new set of parts, not in the selected slot's own, because this is
    // a look at a package's content and not a change of outfit.
    auto preview = MakeRef<ClothesSlot::PartsItems>();
    // Without a chosen outfit the preview starts from what a new player wears.
    if (const Ref<ClothesSlot> slot = ClothesSlot::GetSelectedSlot(false)) preview->CopyFrom(slot->PartsItem());
    else ClothesSlot::SetDefaultClothes(*preview);
    // Has to follow the filling of the base outfit. The other way round, the copied or default
    // parts would be laid over the piece that is to be shown.
    preview->ProcessPuttingOn(clothes);
    // This record is not cleared here as FreshConfirmation does for the purchase popup, so each
    // field the preview depends on is written, the false ones too. A field left out could keep the
    // value of an earlier use.
    const Ref<PopupController::ClothesInfoPop::RefreshData> data = PopupController::ClothesInfoPop::GetRefreshData();
    data->alreadyWearing = false;
    data->isOnlyInfo = true;
    const auto part = clothes->Parts();
    data->isAccessory = part == Clothes::PartsType::Accessory_Body || part == Clothes::PartsType::Accessory_Hand ||
                        part == Clothes::PartsType::Accessory_Face;
    data->clothes = clothes;
    data->previewWearing = preview;
    PopupController::ClothesInfoPop::Show();
}

// Looks the row up again at the time of the touch and goes straight to the purchase question,
// except for clothes packages. Those are first searched for a piece the player already has; if one
// is found, a warning comes in between, and its Yes leads on to the ordinary question.
void Shop::OnClickPackagePurchase(PackageKind kind, const PackageTouch& touch) {
    ClickSound();
    const ShopInfo::PackageRow package = LookUp(kind, touch);
    // A row that the collector no longer holds has no price to ask.
    if (!package.item || package.shopId < 0) {
        // One code serves the five kinds here, so the kind goes along as a number to tell them
        // apart: Clothes is 0, EventCellGacha is 4.
        return ClientErrorLogHandler::OnErrorLog(AnalystClientErrorCode::Shop_OnClickPackageClothesPurchase_item,
                                                 static_cast<int>(kind), touch.index);
    }
    // Holds copies of the price type and the row, and a Ref to the shop. It may run from the
    // popup's answer, when the touch is gone and the catalogue may have been collected again, and
    // it must still buy the row that was touched.
    const auto buy = [self = Ref(this), priceType = touch.priceType, package] {
        self->PurchasePackage(priceType, package.shopId, package.name, package.price);
    };
    if (kind != PackageKind::Clothes) return buy();
    const List<int64_t>& option = package.item->Option();
    // Steps over the pairs of code and second entry, and takes only complete ones: with five
    // entries it visits 0 and 2 and leaves the lone entry 4 unread.
    for (int index = 0; index + 1 < option.Count(); index += 2) {
        const Ref<Item> content = Item::GetData(option[index]);
        // Only the leading run of clothes is searched. The first content that is unknown or of
        // another type ends the loop, and the purchase goes on without a warning.
        if (!content || content->Type() != ItemType::Clothes) break;
        const Ref<Model::Domain::Asset::ClothesData> row = content->GetClothes();
        // A piece without data or not among the player's clothes is no duplicate, so the search
        // moves on to the next pair.
        if (!row || !ClothesItem::GetData(row->code)) continue;
        PopupController::SystemPop::Show(
            Locale::Get(Text(Codes::SHOP_POP_PURCHASE_CLOTHES_DUPLICATED_TITLE), "알림"),
            Locale::Get(Text(Codes::SHOP_POP_PURCHASE_CLOTHES_DUPLICATED_MSG),
                        "이미 보유하고 있는 의상은 획득할 수 없어요.\n 그래도 구매하시겠어요?"),
            PopupController::SystemPopBtnStyle::YesNo, true, PopupController::SystemPopIconType::Clothes,
            [buy](PopupController::SystemPopResult result) {
                if (result == PopupController::SystemPopResult::Yes) buy();
            });
        // The first owned piece is enough: one warning is shown however many there are, and the
        // purchase now waits for its answer. Falling through to the call below would ask for the
        // purchase at the same time.
        return;
    }
    buy();
}

// Three outcomes follow from the price type and the balance: a price in money is asked about but
// refused on Yes, a short balance opens the popup for more currency without asking, and otherwise
// Yes sends the purchase. The name is handed through to the result because the completion dialog
// prints it.
void Shop::PurchasePackage(PriceType priceType, int64_t shopId, int64_t name, double price) {
    const std::string message = Format("{0}\n{1}", NameLine(name),
                                       Locale::Get(Text(Codes::SHOP_POP_PACKAGE_PURCHASE_MSG), "정말로 구매하시겠습니까?"));
    const std::string title = Locale::Get(Text(Codes::SHOP_POP_PACKAGE_PURCHASE_TITLE), "구매 확인");
    if (priceType != PriceType::Gold && priceType != PriceType::Diamond) {
        // Money is not taken on this computer: the question is asked, and its Yes says so and sends nothing.
        PopupController::SystemPop::Show(title, message, PopupController::SystemPopBtnStyle::YesNo, true,
                                         [](PopupController::SystemPopResult result) {
                                             if (result == PopupController::SystemPopResult::Yes) PopupController::CashPurchase::ShowRefused();
                                         });
        return;
    }
    const bool gold = priceType == PriceType::Gold;
    // Past the branch above the price is in gold or diamonds; the diamond price is paid from the
    // balance that the account calls Cash.
    const int32_t balance = gold ? Account::Gold() : Account::Cash();
    // The price arrives as a double and loses any fraction here. A balance equal to the price is
    // enough: for 300.0, a balance of 300 goes on to the question and 299 opens the popup.
    if (balance < static_cast<int32_t>(price)) {
        PopupController::NeedMoreCurrencyPop::Show(gold ? ItemType::Gold : ItemType::Cash);
        return;
    }
    PopupController::SystemPop::Show(
        title, message, PopupController::SystemPopBtnStyle::YesNo, true,
        [self = Ref(this), shopId, name](PopupController::SystemPopResult result) {
            if (result != PopupController::SystemPopResult::Yes) return;
            View::SimpleIndicatorView::Show(1.5f);
            // The indicator goes up before the request and comes down first in the answer,
            // whatever the reply. The currency display is updated for a failed purchase as well;
            // only OK counts as success for the step after it.
            Store::HttpPurchase(shopId, Model::Domain::Type::ShopType::Item, [self, name](Store::HttpResult reply) {
                View::SimpleIndicatorView::Hide();
                View::Common::TopView::UpdateAllCurrency(nullptr);
                self->OnPurchaseResult(reply == Store::HttpResult::OK, name);
            });
        });
}

// Both outcomes end in a new collection. A failure starts it at once and shows no dialog here; a
// success starts it from the dialog's answer, so the catalogue is not asked for while the player
// is still reading.
void Shop::OnPurchaseResult(bool success, int64_t name) {
    if (!success) return StartReCollect();
    PopupController::SystemPop::Show(
        Locale::Get(Text(Codes::SHOP_POP_PACKAGE_CHECK_TITLE), "구매 완료"),
        Format("{0}\n{1}", NameLine(name),
               Locale::Get(Text(Codes::SHOP_POP_PACKAGE_CHECK_TEXT), "구매하신 아이템은 메신저에서\n확인하실 수 있습니다.")),
        PopupController::SystemPopBtnStyle::Ok, true, PopupController::SystemPopIconType::Default,
        Locale::Get(Text(Codes::SHOP_POP_GAMEMONEY_CHECK_CONFIRM), "확인"), "", nullptr, nullptr,
        [self = Ref(this)](PopupController::SystemPopResult) { self->StartReCollect(); });
    // These marks stand outside the dialog's callback, so the messenger's badge, where the dialog
    // says the goods are found, does not wait for it to be closed. The two sticker achievements
    // are marked for any bought package, without looking at its contents.
    GlobalEventManager::Notify(Events::Category::UpdateBadge, Events::BadgeType::RefreshLobbyMessengerNewIcon, {Any(true)});
    AchieveMission::SetUpdateDirty(AchieveType::TakeCell);
    AchieveMission::SetUpdateDirty(AchieveType::CollectCell);
}

// ---- Daily slots, sticker packs and currency goods

void Shop::OnClickDailyItemPurchase(int index) {
    ClickSound();
    const Ref<DailySlotItem> slot = DailySlotItem::GetDataAtIndex(index);
    if (!slot || !shopView) return;
    if (slot->IsPurchased()) return ToastText(Text(Codes::SHOP_POP_CELL_DAILY_BTN));
    const Ref<View::Content::Shop::ShopDailyItem> row = shopView->Param()->dailySlots.GetOrDefault(index);
    if (!row || row->hasCrash) return ToastText(Text(Codes::SYSTEM_TOASTMSG_PURCHASE_DAILYCELL_FAIL));
    ShopConfirmPop::RefreshData& data = FreshConfirmation();
    // For a daily slot the code is the slot's index, not a good's code, and IsDaily is what marks
    // the difference. Setting one without the other would make the record name something else.
    data.Code = index;
    data.IsDaily = true;
    data.LocaleTitle = UILocale::Data(Text(Codes::SHOP_POP_PURCHASE_CELL_TITLE));
    data.HasMoney = CheckHasMoney(row->currencyType, row->price);
    data.Currency = row->currencyType;
    data.Price = row->price;
    // The Ref keeps the shop alive until the popup calls back, but not its view, so the view is
    // tested at the time of the call and not when the popup is opened.
    const auto refreshCellTab = [self = Ref(this)] {
        if (!self->shopView) return;
        self->RefreshCellTab();
        self->shopView->Refresh(false);
    };
    // Stickers are told apart by the row's type and finish inside this block; what comes after
    // goes by the type of the slot's own item.
    if (row->itemType == ItemType::Cell) {
        const Ref<Item>& item = slot->GetItem();
        // A missing item or cell only leaves owned empty, which skips the limit test below. The
        // confirmation can still be built, since its sticker data comes from the row.
        const auto cell = item ? item->GetCell() : nullptr;
        const Ref<CellItem> owned = cell ? CellItem::GetData(cell->code) : nullptr;
        // A sticker already at its material limit is turned away before the popup, so the player
        // is not asked to pay for it.
        if (owned && owned->IsMaxMaterial()) return ToastText(Text(Codes::SHOP_CELL_DAILY_FAILURE_MAX_TOASTMSG));
        data.Type = ConfirmType::Sticker;
        auto sticker = MakeRef<View::Content::Shop::StickerInfoView::ViewData>();
        sticker->CellViewData = row->cellViewData;
        sticker->LocaleData = row->localeName;
        sticker->Quantity = row->quantity;
        data.StickerViewData = sticker;
        data.PurchaseCallback = refreshCellTab;
        AchieveMission::SetUpdateDirty(AchieveType::TakeCell);
        AchieveMission::SetUpdateDirty(AchieveType::CollectCell);
        ShopConfirmPop::Show();
        return;
    }
    const Ref<Item>& item = slot->GetItem();
    // From here on the item itself is read, so a slot without one has to end here.
    if (!item) return ToastText(Text(Codes::SYSTEM_TOASTMSG_PURCHASE_DAILYCELL_FAIL));
    switch (item->Type()) {
        case ItemType::Gold:
        case ItemType::Cash:
        case ItemType::Ticket:
        case ItemType::FashionCoupon: {
            data.Type = CheckConfirmViewType(item->Type());
            auto currency = MakeRef<View::Content::Shop::DailyCurrencyInfoView::ViewData>();
            currency->Currency = item->GetCdnSprite();
            currency->Quantity = row->quantity;
            data.DailyCurrencyViewData = currency;
            data.PurchaseCallback = refreshCellTab;
            break;
        }
        case ItemType::ParcelBox:
        case ItemType::EventBox: {
            data.Type = CheckConfirmViewType(item->Type());
            // The item refers to its box by code, and the box's own data is looked up from it. A
            // failed step passes an empty Ref of the right box type, which also picks the
            // overload; that overload logs it and returns nothing, and the toast below follows.
            const auto box = item->Type() == ItemType::ParcelBox
                                 ? GetPackViewData(item->GetParcelBox() ? ParcelBox::GetData(item->GetParcelBox()->code) : nullptr)
                                 : GetPackViewData(item->GetEventBox() ? EventBox::GetData(item->GetEventBox()->code) : nullptr);
            if (!box) return ToastText(Text(Codes::SYSTEM_TOASTMSG_PURCHASE_DAILYCELL_FAIL));
            data.StickerPackViewData = box;
            AchieveMission::SetUpdateDirty(AchieveType::TakeCell);
            AchieveMission::SetUpdateDirty(AchieveType::CollectCell);
            // The tab is brought up to date before the reveal covers it. If the view has gone, the
            // refresh returns on its own and the boxes are still opened and shown.
            data.PurchaseCallback = [self = Ref(this), refreshCellTab] {
                refreshCellTab();
                self->RevealPurchasedBoxes(ObtainingItem::GainReason::ShopBuy_DailyItem);
            };
            break;
        }
        // Other types still reach the popup, but with no view data and no purchase callback, since
        // the record was cleared above.
        default: data.Type = CheckConfirmViewType(item->Type()); break;
    }
    ShopConfirmPop::Show();
}

ConfirmType Shop::CheckConfirmViewType(ItemType itemType) {
    switch (itemType) {
        case ItemType::Gold: return ConfirmType::Gold;
        case ItemType::Cash: return ConfirmType::Cash;
        case ItemType::Cell: return ConfirmType::Sticker;
        case ItemType::ParcelBox:
        case ItemType::EventBox: return ConfirmType::StickerPack;
        case ItemType::Ticket: return ConfirmType::Ticket;
        case ItemType::FashionCoupon: return ConfirmType::FashionCoupon;
        default: return ConfirmType::None;
    }
}

// Runs after a purchase has put its gains in ObtainingItem's queue: takes them, adds them to the
// player's belongings, opens the boxes and only then shows the popup and logs the gain. With
// nothing in the queue, OpenBoxes calls back at once with the empty transaction.
void Shop::RevealPurchasedBoxes(ObtainingItem::GainReason reason) {
    // Taken off the queue before any box is opened, because each opening pops its own result from
    // the same queue and would otherwise get this transaction.
    const Ref<ObtainTransaction> transaction = ObtainingItem::Pop();
    // The bought boxes are among the owned ones before they are opened; an entry applies once.
    if (transaction) ObtainingItem::AddToClient(transaction);
    // The reveal's record is prepared before the boxes are opened, and its completion callback is
    // emptied so that one set for an earlier reveal does not run after this one.
    const Ref<ObtainingItemPopInstance::RefreshData> reveal = ObtainingItemPop::GetRefreshData();
    if (reveal) {
        reveal->items = transaction;
        reveal->onComplete = nullptr;
    }
    // The openings may answer after this method has returned, so the callback keeps the
    // transaction and the reason by value.
    OpenBoxes(transaction, [transaction, reason] {
        ObtainingItemPop::Show(transaction);
        ObtainingItem::SendAnalystLog(reason, transaction);
    });
}

void Shop::OnClickCellStickerPackPurchase(int index) {
    ClickSound();
    const List<Ref<ShopItem>>& packs = shopInfo->ShopItemCellStickerPack();
    if (index < 0 || index >= packs.Count() || !packs[index]) {
        return ToastText(Text(Codes::SHOP_POP_PACK_NO_EXISTING_TOASTMSG1));
    }
    const Ref<ShopItem>& goods = packs[index];
    const Ref<Item> item = goods->Item();
    if (!item) return ClientErrorLogHandler::OnErrorLog(AnalystClientErrorCode::Shop_OnClickCellStickerPackPurchase_item, goods->Code());
    // Stays empty both for an item that is no box and for a box whose data is not found. The one
    // test below catches the two; a box not found has by then also been logged by GetPackViewData.
    std::optional<MainInfo::ViewData> pack;
    if (item->Type() == ItemType::EventBox) {
        pack = GetPackViewData(item->GetEventBox() ? EventBox::GetData(item->GetEventBox()->code) : nullptr);
    } else if (item->Type() == ItemType::ParcelBox) {
        pack = GetPackViewData(item->GetParcelBox() ? ParcelBox::GetData(item->GetParcelBox()->code) : nullptr);
    }
    if (!pack) {
        return ClientErrorLogHandler::OnErrorLog(AnalystClientErrorCode::Shop_OnClickCellStickerPackPurchase_PackViewData,
                                                 Format("Item Code : {0}", item->Code()));
    }
    ShopConfirmPop::RefreshData& data = FreshConfirmation();
    // Here the code is the good's own, unlike the slot index of a daily purchase, so IsDaily has
    // to be false.
    data.Code = goods->Code();
    data.IsDaily = false;
    data.Type = ConfirmType::StickerPack;
    data.StickerPackViewData = pack;
    data.LocaleTitle = UILocale::Data(Text(Codes::SHOP_POP_PURCHASE_BOX_TITLE));
    data.HasMoney = CheckHasMoney(SlotCurrency::Cash, goods->Price());
    data.Currency = SlotCurrency::Cash;
    data.Price = goods->Price();
    data.PurchaseCallback = [self = Ref(this)] { self->RevealPurchasedBoxes(ObtainingItem::GainReason::ShopBuy_StickerPack); };
    ShopConfirmPop::Show();
    AchieveMission::SetUpdateDirty(AchieveType::TakeCell);
    AchieveMission::SetUpdateDirty(AchieveType::CollectCell);
}

namespace {

// Shared by the gold and ticket rows, which differ only in layout and title. A missing good ends
// without a popup, and no purchase callback is set, so nothing more is done here once the popup
// has been answered.
void ConfirmCurrency(const Ref<ShopItem>& goods, ConfirmType type, Codes title) {
    if (!goods) return;
    ShopConfirmPop::RefreshData& data = FreshConfirmation();
    data.Code = goods->Code();
    data.IsDaily = false;
    data.Type = type;
    auto view = MakeRef<View::Content::Shop::CurrencyInfoView::ViewData>();
    view->Currency = goods->CdnSprite();
    view->QuantityMain = goods->Quantity();
    view->QuantityBonus = goods->BonusQuantity();
    data.CurrencyViewData = view;
    data.LocaleTitle = UILocale::Data(Text(title));
    // Gold and tickets are always paid in cash.
    data.HasMoney = Shop::CheckHasMoney(SlotCurrency::Cash, goods->Price());
    data.Currency = SlotCurrency::Cash;
    data.Price = goods->Price();
    ShopConfirmPop::Show();
}

}

void Shop::OnClickCurrencyGold(int index) {
    ClickSound();
    ConfirmCurrency(shopInfo->ShopItemCurrencyGold().GetOrDefault(index), ConfirmType::Gold, Codes::SHOP_POP_PURCHASE_GOLD_TITLE);
}

void Shop::OnClickCurrencyTicket(int index) {
    ClickSound();
    ConfirmCurrency(shopInfo->ShopItemCurrencyTicket().GetOrDefault(index), ConfirmType::Ticket,
                    Codes::SHOP_POP_PURCHASE_TICKET_TITLE);
}

// A free good passes before the currency is looked at, even one the switch has no balance for,
// which otherwise counts as not affordable. An equal balance is enough: 50 gold pays a price of
// 50, 49 does not.
bool Shop::CheckHasMoney(SlotCurrency type, int32_t price) {
    if (price == 0) return true;
    switch (type) {
        case SlotCurrency::Gold: return Account::Gold() >= price;
        case SlotCurrency::Cash: return Account::Cash() >= price;
        case SlotCurrency::FashionCoupon: return Account::FashionCoupon() >= price;
        case SlotCurrency::Ticket: return Account::Ticket() >= price;
        case SlotCurrency::RankTicket: return Account::RankTicket() >= price;
        default: return false;
    }
}

// ---- Boxes

void Shop::OpenBoxes(const Ref<ObtainTransaction>& transaction, Delegate<void()> callback) {
    using ObtainItemType = ObtainingItem::ObtainItemType;
    if (transaction) {
        // The first list of either box kind decides. An event box is not opened here and goes
        // straight to the reveal; parcel boxes are opened, and the remaining lists are then not
        // looked at.
        for (const auto& [type, entries] : transaction->Lists()) {
            if (type == ObtainItemType::EventBox) return callback.CallIfSet();
            if (type != ObtainItemType::ParcelBox) continue;
            List<Ref<ObtainingItem::ObtainParcelBox>> boxes;
            for (const Ref<ObtainingItem::ObtainItem>& entry : entries) {
                const Ref<ObtainingItem::ObtainParcelBox> box = entry.As<ObtainingItem::ObtainParcelBox>();
                const Ref<ParcelBoxItem> owned = box && box->objectId ? ParcelBoxItem::GetData(*box->objectId) : nullptr;
                // Only a box the player owns, that is still closed and has no result yet, is sent.
                // The test on its object id also makes the dereference in the request below valid.
                if (owned && !owned->IsAlreadyOpened() && !box->openResult) boxes.Add(box);
            }
            // Only the boxes that are opened are waited for.
            if (boxes.IsEmpty()) break;
            // The full count is set before the first request. Counting up inside the loop would
            // let an early answer bring it to zero and start the reveal while other boxes were
            // still to be sent. Three boxes go 3, 2, 1, 0, and the last answer calls back.
            pendingBoxes = boxes.Count();
            for (const Ref<ObtainingItem::ObtainParcelBox>& box : boxes) {
                View::SimpleIndicatorView::Show(1.5f);
                ParcelBoxItem::HttpOpen(*box->objectId, false, [self = Ref(this), box, callback](ParcelBoxItem::HttpResult) {
                    View::SimpleIndicatorView::Hide();
                    // The opening pushes the box with its contents; the reveal shows them from the bought box.
                    if (const Ref<ObtainTransaction> opened = ObtainingItem::Pop()) {
                        // The opened entry is a different object from the bought one, so its
                        // result is copied over; without the copy the reveal would show the bought
                        // box without its contents.
                        for (const Ref<ObtainingItem::ObtainItem>& entry : opened->Get(ObtainItemType::ParcelBox)) {
                            const auto result = entry.As<ObtainingItem::ObtainParcelBox>();
                            if (result && result->openResult) box->openResult = result->openResult;
                        }
                    }
                    // Counts each answer, whatever its result and even when no transaction came
                    // with it. A failed opening left uncounted would keep the reveal from ever
                    // being shown.
                    if (--self->pendingBoxes == 0) callback.CallIfSet();
                });
            }
            // The last answer now owns the callback; going on to the end of the method would call
            // it a second time.
            return;
        }
    }
    // Nothing to open: what was given is revealed as it is.
    callback.CallIfSet();
}

// Describes a parcel box for the information and purchase popups. A null box is logged and
// answered with nothing, so callers may pass on a failed lookup untested.
std::optional<MainInfo::ViewData> Shop::GetPackViewData(const Ref<ParcelBox>& box) {
    if (!box) {
        ClientErrorLogHandler::OnErrorLog(AnalystClientErrorCode::Shop_OnClickCellStickerPackPurchase_box);
        return std::nullopt;
    }
    MainInfo::ViewData pack;
    // Grades 0 to 3 each get a card, one with a quantity of zero included, so a parcel box has
    // four cards in a fixed order.
    for (int grade = 0; grade < 4; ++grade) {
        View::Content::ObtainingItem::SlotInfoView::ViewData card;
        card.Type = EventBox::CellGradeTypeToEventBoxItemType(static_cast<CellGradeType>(grade));
        card.Quantity = box->CellQuantity(static_cast<CellGradeType>(grade));
        card.Locale = UILocale::Data(ParcelBox::GetCardGradeLocale(static_cast<CellGradeType>(grade)));
        pack.CardInfos.Add(card);
    }
    pack.IsParcelBox = true;
    pack.IsOnlyInfo = true;
    pack.CdnSprite = box->CdnSprite();
    pack.LocaleKind = UILocale::Data(Text(Codes::BOX_POP_INFO_TITLE));
    pack.LocaleName = UILocale::Data(box->GradeLocale());
    // The chapter's number is printed when its data can be had, and its code otherwise: a box of
    // chapter code 7 without chapter data reads as chapter 7.
    const Ref<Chapter> chapter = Chapter::IsOpened() ? Chapter::GetData(box->ChapterCode()) : nullptr;
    pack.LocaleChpater = UILocale::Data(Format("챕터 {0}", chapter ? chapter->ChapterNumber() : box->ChapterCode()));
    pack.Gold = box->GoldQuantity();
    return pack;
}

// The event box's counterpart: its cards come from its slots instead of the grades, so their
// number varies, and it has a description but no gold. A null box is handled as above, under its
// own log code.
std::optional<MainInfo::ViewData> Shop::GetPackViewData(const Ref<EventBox>& box) {
    if (!box) {
        ClientErrorLogHandler::OnErrorLog(AnalystClientErrorCode::Shop_OnClickCellStickerPackPurchase_box2);
        return std::nullopt;
    }
    MainInfo::ViewData pack;
    for (int index = 0; index < EventBox::SlotDatasCount(); ++index) {
        const EventBox::SlotData* slot = box->GetSlotData(index);
        // Empty slots get no card, so a card's position in the list need not match its slot's
        // index.
        if (!slot || slot->Quantity <= 0) continue;
        View::Content::ObtainingItem::SlotInfoView::ViewData card;
        card.Type = slot->Type;
        card.Quantity = slot->Quantity;
        if (slot->Item) {
            card.Code = slot->Item->Code();
            if (slot->Item->Type() == ItemType::Cell) {
                // The sticker's looks are read from a zero item, so the card is the same whether
                // or not the player owns it. An item without cell data asks for code -1.
                const Ref<CellItem> zero = CellItem::CreateZeroItem(slot->Item->GetCell() ? slot->Item->GetCell()->code : -1);
                const auto cellData = MakeRef<View::Content::ObtainingItem::CellViewData>();
                cellData->code = zero->Code();
                cellData->grade = zero->GradeType();
                cellData->special = zero->SpecialType();
                cellData->icon = zero->CdnSpriteSmall();
                cellData->hasData = UILocale::Data(std::string());
                card.CellData = cellData;
            } else {
                card.Sprite = slot->Item->GetCdnSprite();
            }
            card.Locale = UILocale::Data(slot->Item->GetLocaleName());
        }
        pack.CardInfos.Add(card);
    }
    pack.IsParcelBox = false;
    pack.IsOnlyInfo = true;
    // Counts the cards that were kept, not the slots: six slots with two empty ones give four
    // cards and one row, while a fifth card brings the second row.
    pack.Has2Row = pack.CardInfos.Count() > 4;
    pack.HasDesc = box->HasDesc();
    pack.CdnSprite = box->CdnSpriteThumbnail();
    pack.LocaleKind = UILocale::Data(Text(Codes::BOX_POP_INFO_TITLE));
    pack.LocaleName = UILocale::Data(box->LocaleName());
    pack.LocaleDesc = UILocale::Data(box->LocaleDesc());
    pack.Gold = 0;
    return pack;
}

// ---- The mall and the links

void Shop::OnClickFashionMallBanner(int index) {
    if (!shopView) return;
    // The index counts within the mall tab on display, so the tab is read from the view's current
    // data. When the pair finds no good, the touch does nothing.
    if (const Ref<ShopClothes> goods = shopInfo->GetShopClothes(shopView->Param()->fashionMallTabType, index)) {
        PopupController::FashionMallConfirmPop::Show(goods);
    }
}

void Shop::OnClickWithdrawalInfo() {
    ClickSound();
    View::WebLinker::Open(View::WebLinker::Link::Withdrawal);
}

void Shop::OnClickProbability() {
    ClickSound();
    const int64_t article = Config::GetInteger(Model::Domain::Code::ConfigCode::LINK_SDK_ITEM, -2147483648, true);
    Platform::PortalCommunity& community = Platform::PortalCommunity::Shared();
    // The widget's side and position are set before the article is opened, so that it already
    // starts there.
    community.SetWidgetStartPosition(Platform::PortalCommunity::Side::Right, 0.6f);
    // A platform without the plug-in still answers the tap, with where the odds are published.
    if (!community.OpenArticle(article)) ToastText(OddsInCommunity);
}

}
