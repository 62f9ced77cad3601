/*
 * Shows the shop as a popup, or hands the request to a shop that is already on screen. A request
 * first goes to the open popup, then to TellOpenShop, and only when neither takes it is a popup
 * opened and loaded. Loading runs as one coroutine task per popup: it binds the shop to the view,
 * waits for the catalogue, shows the popup, applies the requested focus and then announces the
 * opening. Hide undoes this in any phase, so it has to cope with a load that is still running.
 */
#include "features/shop/screens/pop/shop_pop.h"

#include "core/events/global_events.h"
#include "core/pages/present.h"
#include "core/pages/present_type.h"
#include "features/dressroom/screens/clothes_info_pop.h"
#include "net/net_time.h"
#include "runtime/pending.h"
#include "view/overlays/fade.h"
#include "view/overlays/simple_indicator_view.h"
#include "widgets/common/topbar/currency_effect.h"
#include "view/base/present_view.h"

namespace Program::View::Pop::Content {
REGISTER_COMPONENT(ShopPopView, shop);
}

namespace Program::View::Content::Lobby {
REGISTER_COMPONENT(ShopPageElement, shopPage);
}

namespace Program::Presents::PopupController {

using Core::GlobalEventManager;
using Model::Service::Content::Store;
namespace Events = Core::GlobalEvents;

// A load still running is removed first, so the latest request decides the focus and `loading`
// refers to one task at most.
void ShopPopInstance::Load(bool fadeIn, PartsType partsType) {
    CoroutineTaskManager::RemoveTask(loading);
    loading = CoroutineTaskManager::AddTask(
        LoadOpenShop(fadeIn, {shop, [shop = shop.Get(), partsType] { shop->FocusingFashionMall(partsType); }}));
}

void ShopPopInstance::Load(ItemType currencyType) {
    CoroutineTaskManager::RemoveTask(loading);
    loading = CoroutineTaskManager::AddTask(
        LoadOpenShop(false, {shop, [shop = shop.Get(), currencyType] { shop->FocusingCurrency(currencyType); }}));
}

Task ShopPopInstance::LoadOpenShop(bool fadeIn, Delegate<void()> callback) {
    const Handle<View::Pop::Content::ShopPopView>& view = CastedView();
    if (!view) co_return;
    // The indicator covers the collection; it is given back below, or by Hide when the popup closes first.
    View::SimpleIndicatorView::Show(1.5f);
    // The shop needs its view before anything else: Refresh and the focusing callback return at
    // once without one.
    shop->Open(view->Shop());
    Pending<bool> collected;
    shop->CollectInfos([done = collected.Callback()] { done(true); });
    co_await collected;
    // Showing comes before Refresh, because an unforced Refresh returns early while the view's
    // node is inactive. Refresh selects no tab here; the callback does that.
    BasePop::Show();
    shop->Refresh(false, false);
    callback.CallIfSet();
    // Set when ShowFashionMall faded the screen out beforehand; the fade back in waits until the
    // shop is filled and focused.
    if (fadeIn) {
        Pending<bool> faded;
        View::Fade::In(View::Fade::DEFAULT_IN_TIME, [done = faded.Callback()] { done(true); });
        co_await faded;
    }
    // Cleared before the task ends, so that a later Hide does not take the popup for a loading one
    // and give the indicator back twice.
    loading = nullptr;
    View::SimpleIndicatorView::Hide();
    GlobalEventManager::Notify(Events::Category::Shop, Events::ShopType::Open);
    Store::Cache().SetAccessTime(Core::NetTime::Time());
}

void ShopPopInstance::Hide() {
    if (loading) {
        // Closed while it loads: the collection stops and its indicator goes with it.
        CoroutineTaskManager::RemoveTask(loading);
        loading = nullptr;
        View::SimpleIndicatorView::Hide();
    }
    BasePop::Hide();
    Store::Trace().End();
    shop->Close();
    ShopPop::Close();
    const auto page = Core::Present::CurrentPresentType();
    if (!(page == Core::PresentType::Find("Dressroom"))) ClothesInfoPop::Close();
    GlobalEventManager::Notify(Events::Category::Shop, Events::ShopType::Close);
}

// The focusing event goes out before the Open event. An open popup returns false here, as does a
// page whose view is missing or inactive, and the caller then opens the popup itself.
bool ShopPop::TellOpenShop(Events::ShopType focusing, const Core::EventValues& values) {
    if (!Helper::Shop::IsOpend()) return false;
    if (IsOpened()) return false;
    const Ref<Core::Present> present = Core::Present::CurrentPresent();
    const Handle<View::PresentView> view = present ? present->AbstractView() : nullptr;
    if (!view || !view->GetNode()->IsActiveInHierarchy()) return false;
    GlobalEventManager::Notify(Events::Category::Shop, focusing, values);
    GlobalEventManager::Notify(Events::Category::Shop, Events::ShopType::Open);
    return true;
}

void ShopPop::ShowFashionMall(bool fadeOut, Model::Service::Content::Clothes::PartsType partsType) {
    if (Helper::Shop::IsOpend() && IsOpened()) return Current()->FocusingFashionMall(partsType);
    if (TellOpenShop(Events::ShopType::FocusingFashionMall, {Any(fadeOut), Any(static_cast<int32_t>(partsType))})) return;
    // Runs directly or after the fade, so it captures by value and checks IsOpened again: the
    // popup may have opened meanwhile. The second check skips Load when Open brought up nothing.
    const auto open = [fadeOut, partsType] {
        if (!IsOpened()) Open(true, false, false);
        if (IsOpened()) Current()->Load(fadeOut, partsType);
    };
    if (!fadeOut) return open();
    View::Fade::Out(Engine::Color::Black(), View::Fade::DEFAULT_OUT_TIME, View::Fade::FadeType::Default, open);
}

void ShopPop::ShowCurrency(Model::Domain::Type::ItemType currencyType) {
    if (Helper::Shop::IsOpend() && IsOpened()) return Current()->FocusingCurrency(currencyType);
    if (TellOpenShop(Events::ShopType::FocusingCurrency, {Any(static_cast<int32_t>(currencyType))})) return;
    if (!IsOpened()) Open(true, false, false);
    if (IsOpened()) Current()->Load(currencyType);
}

void ShopPop::ListenToTopBar() {
    // Removing the handler before adding it keeps a single registration however often this is
    // called.
    GlobalEventManager::Unregist(Events::Category::AccountLabel, Events::AccountLabelType::Shop, &ShopPop::OnTopBarShop);
    GlobalEventManager::Regist(Events::Category::AccountLabel, Events::AccountLabelType::Shop, &ShopPop::OnTopBarShop);
}

Model::Domain::Type::ItemType ShopPop::TopBarItemType(int32_t currency) {
    using Counter = View::Common::CurrencyEffect::CurrencyType;
    using Model::Domain::Type::ItemType;
    switch (static_cast<Counter>(currency)) {
        case Counter::Gold: return ItemType::Gold;
        case Counter::Cash: return ItemType::Cash;
        case Counter::Ticket: return ItemType::Ticket;
        case Counter::RankTicket: return ItemType::RankTicket;
        case Counter::FashionCoupon: return ItemType::FashionCoupon;
    }
    // Other numbers become None, for which FocusingCurrency adds nothing to the row index, as for
    // Cash.
    return ItemType::None;
}

void ShopPop::OnTopBarShop(const Core::EventValues& values) {
    // An empty list or a first value that is not an int counts as -1 and leads to the hair page.
    const int32_t currency = !values.IsEmpty() && values[0].Is<int>() ? values[0].As<int>() : -1;
    if (currency < 0) return ShowFashionMall(false, Model::Service::Content::Clothes::PartsType::Hair);
    ShowCurrency(TopBarItemType(currency));
}

}
