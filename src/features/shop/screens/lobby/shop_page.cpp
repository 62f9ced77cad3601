/*
 * Ties a Helper::Shop to the life of a lobby page. OnOpen creates it, OnInitialize opens it on the
 * page's view and fills it once its infos are collected, entering and leaving switch its focus,
 * and OnClose lets it go. The handlers test the pointer first, so calls outside that span do
 * nothing.
 */
#include "features/shop/screens/lobby/shop_page.h"

#include "core/events/global_events.h"
#include "runtime/pending.h"

namespace Program::Presents::LobbyPage {

using Core::GlobalEventManager;
using Model::Service::Content::Store;
namespace Events = Core::GlobalEvents;

void ShopPage::OnOpen(const Handle<View::Common::BasePageElement>& element) {
    page = element.As<View::Content::Lobby::ShopPageElement>();
    shop = MakeRef<Helper::Shop>();
}

void ShopPage::OnClose() {
    page = nullptr;
    shop = nullptr;
}

Task ShopPage::OnInitialize() {
    Store::Trace().End();
    if (!page || !shop) co_return;
    shop->Open(page->ShopPage());
    Pending<bool> collected;
    // The callback completes the awaited Pending, so the coroutine rests here and the first
    // Refresh finds the infos collected.
    shop->CollectInfos([done = collected.Callback()] { done(true); });
    co_await collected;
    shop->Refresh(true, false);
    GlobalEventManager::Regist(Events::Category::Shop, Events::ShopType::Close, {this, &ShopPage::RefreshShop});
}

void ShopPage::OnFinalize() {
    // Names the same category, type and method as the registration in OnInitialize, so that this
    // very handler is taken off.
    GlobalEventManager::Unregist(Events::Category::Shop, Events::ShopType::Close, {this, &ShopPage::RefreshShop});
    if (shop) shop->Close();
    Store::Trace().End();
}

void ShopPage::OnEnter() {
    if (!shop) return;
    // A tab that was off screen when the lobby opened lays out its rows on its first visit.
    if (!shown) shop->Refresh(true, true);
    // Nothing here sets it back, so later visits skip that refresh.
    shown = true;
    shop->SetFocus(true);
}

void ShopPage::OnExit() {
    if (!shop) return;
    shop->SetIsRefresh(false);
    shop->SetFocus(false);
    shop->Refresh(true, false);
    Store::Trace().End();
}

void ShopPage::FocusingCurrency(int32_t itemType) {
    if (shop) shop->FocusingCurrency(static_cast<Model::Domain::Type::ItemType>(itemType));
}

void ShopPage::FocusingFashionMall(int32_t partsType) {
    if (shop) shop->FocusingFashionMall(static_cast<Model::Service::Content::Clothes::PartsType>(partsType));
}

void ShopPage::RefreshShop(const Core::EventValues&) {
    if (shop) shop->Refresh(true, true);
}

}
