#pragma once

#include "features/shop/screens/shop.h"
#include "popup/base/base_pop_view.h"
#include "popup/base/pop_holders.h"
#include "view/pages/base_page_scroller.h"

namespace Program::View::Pop::Content {

struct ShopPopViewData : Presents::PopupController::BasePopViewData {};

/// The shop over whatever page asked for it.
class ShopPopView : public Presents::PopupController::GenericBasePopView<ShopPopViewData> {
    COMPONENT(ShopPopView, Presents::PopupController::GenericBasePopView<ShopPopViewData>);

public:
    const Handle<View::Content::Shop::ShopView>& Shop() const { return shop; }

private:
    Handle<View::Content::Shop::ShopView> shop;
};

}

namespace Program::View::Content::Lobby {

/// The lobby's shop tab: the shop view that the tab's presenter drives.
class ShopPageElement : public View::Common::BasePageElement {
    COMPONENT(ShopPageElement, View::Common::BasePageElement);

public:
    const Handle<Shop::ShopView>& ShopPage() const { return shopPage; }

private:
    Handle<Shop::ShopView> shopPage;
};

}

namespace Program::Presents::PopupController {

/// One open shop popup with its own shop: it collects the catalogue before it shows, then focuses as it was asked.
class ShopPopInstance : public GenericBasePop<View::Pop::Content::ShopPopView, View::Pop::Content::ShopPopViewData> {
public:
    using PartsType = Model::Service::Content::Clothes::PartsType;
    using ItemType = Model::Domain::Type::ItemType;

    ShopPopInstance() : shop(MakeRef<Helper::Shop>()) {}

    void FocusingFashionMall(PartsType partsType) { shop->FocusingFashionMall(partsType); }
    void FocusingCurrency(ItemType currencyType) { shop->FocusingCurrency(currencyType); }
    void Load(bool fadeIn, PartsType partsType);
    void Load(ItemType currencyType);
    void Hide() override;
    const Ref<Helper::Shop>& GetShop() const { return shop; }
    bool IsLoading() const { return static_cast<bool>(loading); }

protected:
    std::string TemplatePath() const override { return "shop/popup/shop_pop_view"; }

private:
    Task LoadOpenShop(bool fadeIn, Delegate<void()> callback);

    Ref<Helper::Shop> shop;
    TaskHandle loading;
};

/// The way every other screen asks for the shop. While the lobby shows its own shop tab, the lobby is told instead.
class ShopPop : public DynamicPop<ShopPopInstance> {
public:
    static void ShowFashionMall(bool fadeOut, Model::Service::Content::Clothes::PartsType partsType);
    static void ShowCurrency(Model::Domain::Type::ItemType currencyType);
    /// The top bar's counters open the shop: a currency's section, or the fashion mall's hair page for the coupons.
    static void ListenToTopBar();
    /// The top bar's currency (its own numbering, -1 for the coupons) as the item type that the shop focuses.
    static Model::Domain::Type::ItemType TopBarItemType(int32_t currency);

private:
    static void OnTopBarShop(const Core::EventValues& values);
    /// True when a shop that is not this popup is on screen and was told.
    static bool TellOpenShop(Core::GlobalEvents::ShopType focusing, const Core::EventValues& values);
};

}
