/*
 * Drives one shop view: it turns taps, expiries and global events into refreshed view parameters
 * and redraws the list. ShopInfo supplies the catalogue and the new-item marks, while the view's
 * Param holds the selected tabs and the data to draw. Open must come first, since most methods
 * return without a view, and Close unbinds the events before it lets the view go. A tab change
 * passes through OnClickShopTab or OnClickFashionMallTab, which update the parameters, clear the
 * alarm of the tab and refresh the view. Expired goods and purchases collect data again and end in
 * ReSelect, which rebuilds the tab on display.
 */
#include "features/shop/screens/shop.h"

#include "core/app/versions.h"
#include "core/events/global_events.h"
#include "features/dressroom/model/character_nuvo_helper.h"
#include "features/player/model/tutorial_controller.h"
#include "features/shop/screens/confirm/fashion_mall_confirm_pop.h"
#include "features/shop/screens/confirm/shop_confirm_pop.h"
#include "net/net_time.h"
#include "runtime/pending.h"
#include "view/overlays/simple_indicator_view.h"
#include "widgets/common/buttons/check_button_ext.h"

namespace Program::Presents::Helper {

using Core::GlobalEventManager;
using Model::Domain::Type::TutorialCode;
using Model::Service::Content::Store;
using Model::Service::Content::TutorialController;
using View::Content::Shop::ListView;
using View::Content::Shop::PackageTouch;
using ViewEvent = View::Content::Shop::ShopView::Event;
namespace Events = Core::GlobalEvents;
using Codes = Model::Domain::Code::LocaleCode::Codes;

Shop::Shop() : shopInfo(MakeRef<ShopInfo>()) {}

void Shop::Open(const Handle<ShopView>& shopPage) {
    shopView = shopPage;
    // Without a view nothing is opened or bound, and isOpend keeps its value.
    if (!shopView) return;
    shopInfo->Open();
    shopView->Open(Store::CdnSprite_Character(), Store::CdnSprite_FashionCharacter());
    // Shows the worn look at once; the ChangeWearing event bound below reports later changes only.
    UpdateNuvo({});
    BindEvents();
    shopView->Param()->channel = Model::Service::Versions::Channel();
    isOpend = true;
}

void Shop::Close() {
    Presents::PopupController::ShopConfirmPop::Close();
    Presents::PopupController::FashionMallConfirmPop::Close();
    // Has to run while shopView is still set, because it returns early without one and the global
    // handlers would stay registered.
    RemoveAllBindEvents();
    // A re-collection still waiting gives its indicator back and never comes to re-select.
    if (reCollecting) {
        CoroutineTaskManager::RemoveTask(reCollecting);
        reCollecting = nullptr;
        View::SimpleIndicatorView::Hide();
    }
    if (shopView) shopView->Close();
    shopView = nullptr;
    if (shopInfo) shopInfo->Close();
    isOpend = false;
}

void Shop::CollectInfos(Delegate<void()> onComplete) { shopInfo->CollectInfos(std::move(onComplete)); }

void Shop::UpdateNuvo(const Core::EventValues&) {
    if (shopView) shopView->SetNuvoView(Model::Service::Content::CharacterNuvoHelper::WornLook());
}

void Shop::BindEvents() {
    GlobalEventManager::Regist(Events::Category::Shop, Events::ShopType::FashionMall_Purchase,
                               {this, &Shop::OnClickFashionMallPurchase});
    GlobalEventManager::Regist(Events::Category::Clothes, Events::ClothesType::ChangeWearing,
                               {this, &Shop::UpdateNuvo});
    const auto bind = [this](ViewEvent event, View::EventHandler handler) { shopView->BindEvent(event, std::move(handler)); };
    // Taps pass force as false, so tapping the tab already shown does nothing. Hair is the page
    // the fashion mall starts on.
    bind(ViewEvent::ClickTab, {this, [this](ShopTabType tab) { OnClickShopTab(false, tab, FashionMallTabType::Hair); }});
    bind(ViewEvent::ClickFashionTab, {this, [this](FashionMallTabType tab) { OnClickFashionMallTab(tab, false); }});
    bind(ViewEvent::ClickItemProbability, {this, &Shop::OnClickProbability});
    bind(ViewEvent::PackageExpired, {this, &Shop::ExpiredPackage});
    bind(ViewEvent::ClickPackageDetail, {this, &Shop::OnClickPackageDetail});
    using Touch = void (Shop::*)(const PackageTouch&);
    // These handlers share one signature, so a table and a single loop bind them. A new package
    // event of the same kind needs just one more row.
    const std::pair<ViewEvent, Touch> touches[] = {
        {ViewEvent::ClickPackageClothesInfo, &Shop::OnClickPackageClothesInfo},
        {ViewEvent::ClickPackageEventInfo, &Shop::OnClickPackageEventInfo},
        {ViewEvent::ClickPackageChapterInfo, &Shop::OnClickPackageChapterInfo},
        {ViewEvent::ClickPackageDailyInstallmentsInfo, &Shop::OnClickPackageDailyInstallmentsInfo},
        {ViewEvent::ClickPackageEventCellGachaInfo, &Shop::OnClickCellEventCellGachaInfo},
        {ViewEvent::ClickPackageClothesPurchase, &Shop::OnClickPackageClothesPurchase},
        {ViewEvent::ClickPackageEventPurchase, &Shop::OnClickPackageEventPurchase},
        {ViewEvent::ClickPackageChapterPurchase, &Shop::OnClickPackageChapterPurchase},
        {ViewEvent::ClickPackageDailyInstallmentsPurchase, &Shop::OnClickPackageDailyInstallmentsPurchase},
        {ViewEvent::ClickCellEventCellGachaPurchase, &Shop::OnClickPackageEventCellGachaPurchase},
    };
    for (const auto& [event, touch] : touches) bind(event, {this, touch});
    bind(ViewEvent::ClickCellDailyPurchase, {this, &Shop::OnClickDailyItemPurchase});
    bind(ViewEvent::ClickCellStickerPackPurchase, {this, &Shop::OnClickCellStickerPackPurchase});
    bind(ViewEvent::ClickCurrencyGold, {this, &Shop::OnClickCurrencyGold});
    bind(ViewEvent::ClickCurrencyTicket, {this, &Shop::OnClickCurrencyTicket});
    bind(ViewEvent::ClickWithdrawalInfo, {this, &Shop::OnClickWithdrawalInfo});
    // An expired daily item and a free refresh take the same path, which fetches the daily items
    // and rebuilds the cell tab.
    bind(ViewEvent::DailyItemExpired, {this, &Shop::RefreshDailyItem});
    bind(ViewEvent::DailyItemRefreshFree, {this, &Shop::RefreshDailyItem});
    bind(ViewEvent::ClickFashionMallBannerInfo, {this, &Shop::OnClickFashionMallBanner});
    bind(ViewEvent::FashionMallBannerExpired, {this, &Shop::ExpiredFashionMallGoods});
    bind(ViewEvent::ClickTop, {this, [this] { JumpToScroll(0, Engine::RecyclingList::Tween::EaseInOutBack, 0.5f); }});
}

void Shop::RemoveAllBindEvents() {
    if (!shopView) return;
    // The global handlers are removed only while the event manager is open; the view's own
    // handlers are removed in either case. Each pair here must match its Regist call in
    // BindEvents.
    if (GlobalEventManager::IsOpened()) {
        GlobalEventManager::Unregist(Events::Category::Shop, Events::ShopType::FashionMall_Purchase,
                                     {this, &Shop::OnClickFashionMallPurchase});
        GlobalEventManager::Unregist(Events::Category::Clothes, Events::ClothesType::ChangeWearing,
                                     {this, &Shop::UpdateNuvo});
    }
    shopView->RemoveEventAll();
}

// Sets the list's titles and alarms, and goes to the Package tab if asked. Unless forced, it does
// nothing while the view is inactive in the hierarchy.
void Shop::Refresh(bool selectPackageTab, bool force) {
    if (!shopView) return;
    if (!force && !shopView->GetNode()->IsActiveInHierarchy()) return;
    const Ref<View::Content::Shop::ShopViewParams>& param = shopView->Param();
    using Data = View::UILocale::Data;
    param->localeTitleCellDaily = Data(static_cast<Model::Domain::TextId>(Codes::SHOP_CELL_DAILY_TITLE));
    param->localeTitleCellParcelBox = Data(static_cast<Model::Domain::TextId>(Codes::SHOP_CELL_PACK_TITLE));
    param->localeTitleCurrencyCash = Data(static_cast<Model::Domain::TextId>(Codes::SHOP_GAMEMONEY_TITLE_DIAMOND));
    param->localeTitleCurrencyGold = Data(static_cast<Model::Domain::TextId>(Codes::SHOP_GAMEMONEY_TITLE_GOLD));
    param->localeTitleCurrencyTicket = Data(static_cast<Model::Domain::TextId>(Codes::SHOP_GAMEMONEY_TITLE_MUSICTICKET));
    RefreshAlarm();
    if (selectPackageTab) {
        shopView->TabGroup()->SelectButton(0);
        // Forced, because the parameters may already name Package and an unforced call would then
        // return without filling the list.
        OnClickShopTab(true, ShopTabType::Package, FashionMallTabType::Hair);
    }
}

// Collects the new-item marks in two passes that share anyNew. After the fashion mall's pages it
// holds the mall's own mark; after the other tabs it holds the mark for the whole shop, which goes
// to the lobby icon. With one new item on the Hair page alone, Hair, the mall tab and the lobby
// are marked and the other tabs are not.
void Shop::RefreshAlarm() {
    if (!shopView) return;
    bool anyNew = false;
    for (int sub = -1; sub <= static_cast<int>(FashionMallTabType::FullSet); ++sub) {
        const bool set = shopInfo->HasNew(static_cast<FashionMallTabType>(sub));
        anyNew |= set;
        shopView->FashionMallTabGroup()->SetAlarm(sub, set);
    }
    // Must stay between the loops: after the second one anyNew would also include the other tabs.
    shopView->TabGroup()->SetAlarm(static_cast<int>(ShopTabType::FashionMall), anyNew);
    for (int tab = -1; tab < static_cast<int>(ShopTabType::FashionMall); ++tab) {
        const bool set = shopInfo->HasNew(static_cast<ShopTabType>(tab));
        anyNew |= set;
        shopView->TabGroup()->SetAlarm(tab, set);
    }
    GlobalEventManager::Notify(Events::Category::UpdateBadge, Events::BadgeType::RefreshLobbyShopNewIcon, {Any(anyNew)});
}

void Shop::OnClickShopTab(bool force, ShopTabType tabType, FashionMallTabType fashionTabType) {
    if (!shopView) return;
    const Ref<View::Content::Shop::ShopViewParams>& param = shopView->Param();
    // The same tab is rebuilt only when forced, which Refresh, SetFocus and ReSelect use after the
    // data has changed.
    if (!force && tabType == param->shopTabType) return;
    param->shopTabType = tabType;
    // The remembered detail row belongs to the list being replaced, so its index must not carry
    // over to the new rows.
    currentDetailIndex = -1;
    GlobalEventManager::Notify(Events::Category::Shop, tabType == ShopTabType::FashionMall
                                                           ? Events::ShopType::FashionMall_Open
                                                           : Events::ShopType::FashionMall_Close);
    switch (tabType) {
        case ShopTabType::Package: RefreshPackageTab(); break;
        case ShopTabType::Cell: RefreshCellTab(); break;
        case ShopTabType::Currency: RefreshCurrencyTab(); break;
        // Returns here because OnClickFashionMallTab clears the alarm of its own page and
        // refreshes the view itself; the shared steps below would repeat that.
        case ShopTabType::FashionMall: return RefreshFashionMallTab(fashionTabType);
        default: break;
    }
    // The focus is recorded before RefreshAlarm, which then reads the updated marks.
    shopInfo->RefreshAlarmByFocus(tabType, FashionMallTabType::None);
    RefreshAlarm();
    shopView->Refresh(true);
}

void Shop::RefreshPackageTab() { shopInfo->RefreshPackage(*shopView->Param(), ShopTabType::Package); }

void Shop::RefreshCellTab() {
    shopInfo->RefreshPackage(*shopView->Param(), ShopTabType::Cell);
    shopInfo->RefreshCell(*shopView->Param());
}

// Packages are refreshed ahead of the currencies. FocusingCurrency relies on the package count in
// the parameters to find the currency rows below them.
void Shop::RefreshCurrencyTab() {
    shopInfo->RefreshPackage(*shopView->Param(), ShopTabType::Currency);
    shopInfo->RefreshCurrency(*shopView->Param());
}

void Shop::RefreshFashionMallTab(FashionMallTabType tabType) {
    // None is replaced before it can reach the parameters, the title or the tab buttons.
    if (tabType == FashionMallTabType::None) tabType = FashionMallTabType::Hair;
    OnClickFashionMallTab(tabType, true);
    // The parameters already hold this page, so a ClickFashionTab event for the same page would
    // return early and not rebuild it again.
    if (shopView) shopView->FashionMallTabGroup()->SelectButton(static_cast<int>(tabType));
}

void Shop::OnClickFashionMallTab(FashionMallTabType tabType, bool force) {
    if (!shopView) return;
    const Ref<View::Content::Shop::ShopViewParams>& param = shopView->Param();
    // Coming from another shop tab, the page is built even if fashionMallTabType already matches,
    // since the list still shows the other tab's rows.
    if (param->shopTabType != ShopTabType::FashionMall) {
        param->shopTabType = ShopTabType::FashionMall;
    } else if (!force && tabType == param->fashionMallTabType) {
        return;
    }
    param->fashionMallTabType = tabType;
    param->localeFashionMallTabLocale = ConvertTabToLocale(tabType);
    shopInfo->RefreshAlarmByFocus(ShopTabType::FashionMall, tabType);
    RefreshAlarm();
    shopInfo->RefreshFashionMall(*param, tabType);
    shopView->Refresh(true);
    // Checked after the list is filled. The tutorial counts as cleared only when the view calls
    // back, so until then each page change that gets this far starts it again.
    if (!TutorialController::IsCleared(TutorialCode::FASHIONMALL)) {
        shopView->Tutorial_FashionMall([] { TutorialController::SetCleared(TutorialCode::FASHIONMALL); });
    }
}

View::UILocale::Data Shop::ConvertTabToLocale(FashionMallTabType tabType) {
    switch (tabType) {
        case FashionMallTabType::Hair: return View::UILocale::Data(static_cast<Model::Domain::TextId>(Codes::FASHIONMALL_HAIR));
        case FashionMallTabType::Top: return View::UILocale::Data(static_cast<Model::Domain::TextId>(Codes::FASHIONMALL_TOP));
        case FashionMallTabType::Bottom: return View::UILocale::Data(static_cast<Model::Domain::TextId>(Codes::FASHIONMALL_BTM));
        case FashionMallTabType::Accessory: return View::UILocale::Data(static_cast<Model::Domain::TextId>(Codes::FASHIONMALL_ACC));
        case FashionMallTabType::FullSet: return View::UILocale::Data(static_cast<Model::Domain::TextId>(Codes::FASHIONMALL_SET));
        default: return View::UILocale::Data(std::string());
    }
}

void Shop::FocusingFashionMall(PartsType partsType) {
    if (!shopView) return;
    shopView->TabGroup()->SelectButton(static_cast<int>(ShopTabType::FashionMall));
    OnClickShopTab(false, ShopTabType::FashionMall, ShopInfo::PartsTypeToTabIndex(partsType));
}

// Brings up the Currency tab if another one is shown, then scrolls to the row of the currency. If
// the tab is already open, only the scrolling remains.
void Shop::FocusingCurrency(ItemType currencyType) {
    if (!shopView) return;
    const Ref<View::Content::Shop::ShopViewParams>& param = shopView->Param();
    if (param->shopTabType != ShopTabType::Currency) {
        shopView->TabGroup()->SelectButton(static_cast<int>(ShopTabType::Currency));
        OnClickShopTab(false, ShopTabType::Currency, FashionMallTabType::Hair);
        shopView->Refresh(true);
    }
    // The packages take the first rows and the currencies follow as Cash, Gold and Ticket. With 3
    // packages Cash is row 3, Gold row 4 and Ticket row 5; without a package list they are rows 0,
    // 1 and 2. Other item types go to the Cash row.
    int index = param->package_CurrencyTab ? param->package_CurrencyTab->Count() : 0;
    if (currencyType == ItemType::Gold) index += 1;
    else if (currencyType == ItemType::Ticket) index += 2;
    JumpToScroll(index, Engine::RecyclingList::Tween::EaseInOutBack, 0.5f);
}

void Shop::JumpToScroll(int index, Engine::RecyclingList::Tween tweenType, float tweenTime) {
    if (!shopView) return;
    const Handle<ListView>& list = shopView->GetListView();
    const Handle<Engine::RecyclingList> scroller = list ? list->Scroller() : nullptr;
    if (!scroller) return;
    // The offset computed from these is a share of the viewport's height, with 0 putting the row
    // at the top. For a viewport of 1000, a last row from 2600 to 2900, a bottom padding of 20 and
    // a content length of 2920, 2920 is below 3600, so the offset is (1000 + 2600 - 2900 - 20) /
    // 1000 = 0.68. The row then ends 20 above the viewport's lower edge.
    const float before = list->RowStart(index), after = list->RowEnd(index);
    const float size = scroller->ViewportSize(), height = list->ContentLength();
    // The first row's place is the list's start, so the header above it comes back too. A row near the end cannot
    // reach the viewport's top: it goes as far up as the list lets it.
    const float offset = index == 0              ? before / size
                         : height < size + before ? (size + before - after - static_cast<float>(scroller->GetPadding().bottom)) / size
                                                  : 0;
    scroller->JumpToDataIndex(index, offset, 0, true, tweenType, tweenTime);
}

// Acts only when focus is gained. The indicator stays until the daily items have been refreshed.
void Shop::SetFocus(bool focus) {
    if (!focus) return;
    View::SimpleIndicatorView::Show(1.5f);
    shopInfo->RefreshDailyItem(false, {this, [this] {
                                           View::SimpleIndicatorView::Hide();
                                           // The answer may come after the shop was closed or
                                           // another tab was chosen, so both are checked. The call
                                           // is forced because the tab itself has not changed.
                                           if (shopView && shopView->Param()->shopTabType == ShopTabType::Cell) {
                                               OnClickShopTab(true, ShopTabType::Cell, FashionMallTabType::Hair);
                                           }
                                       }});
    Store::Cache().SetAccessTime(Core::NetTime::Time());
}

void Shop::OnClickPackageDetail(int index) {
    if (index == currentDetailIndex) return;
    // Turns off the detail of the row opened before, so that the list keeps one open detail at a
    // time.
    if (shopView) shopView->GetListView()->SetOffDetailAtDataIndex(currentDetailIndex);
    currentDetailIndex = index;
}

void Shop::ExpiredPackage() { StartReCollect(); }

void Shop::StartReCollect() {
    // Several packages can expire while one collection is under way; they share it instead of each
    // starting another.
    if (reCollecting) return;
    reCollecting = CoroutineTaskManager::AddTask(ReCollectInfos());
}

Task Shop::ReCollectInfos() {
    View::SimpleIndicatorView::Show(1.5f);
    Pending<bool> collected;
    shopInfo->CollectInfos([done = collected.Callback()] { done(true); });
    co_await collected;
    View::SimpleIndicatorView::Hide();
    // Cleared before ReSelect, so that an expiry reported while the tab is being rebuilt can start
    // a new collection.
    reCollecting = nullptr;
    ReSelect();
}

// Rebuilds the tab on display from the current data, forced since the selection stays the same.
// The fashion mall goes straight to OnClickFashionMallTab to keep its page; OnClickShopTab would
// need a page passed in and would announce the mall's opening again.
void Shop::ReSelect() {
    if (!shopView) return;
    const Ref<View::Content::Shop::ShopViewParams>& param = shopView->Param();
    if (param->shopTabType == ShopTabType::FashionMall) OnClickFashionMallTab(param->fashionMallTabType, true);
    else OnClickShopTab(true, param->shopTabType, FashionMallTabType::Hair);
}

// Collects the clothes alone, judged at the current net time, and rebuilds right after the call
// returns, with neither an indicator nor a waiting task.
void Shop::ReCollectInfoShopClothes() {
    shopInfo->CollectShopClothesInfo(Core::NetTime::Time());
    ReSelect();
}

void Shop::ExpiredFashionMallGoods() { ReCollectInfoShopClothes(); }

void Shop::OnClickFashionMallPurchase(const Core::EventValues&) { ReCollectInfoShopClothes(); }

void Shop::RefreshDailyItem() {
    shopInfo->RefreshDailyItem(true, {this, [this] {
                                          // Close may have dropped the view while the refresh was
                                          // under way.
                                          if (!shopView) return;
                                          // Refills the parameters directly instead of through
                                          // OnClickShopTab, so the open detail's index and the
                                          // alarms stay as they are.
                                          RefreshCellTab();
                                          shopView->Refresh(false);
                                      }});
}

}
