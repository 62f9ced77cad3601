#pragma once

#include <optional>

#include "features/cells/screens/reveal/main_info_view.h"
#include "features/player/model/daily/daily_slot.h"
#include "features/shop/screens/confirm/currency_info_view.h"
#include "features/shop/screens/confirm/sticker_info_view.h"
#include "popup/base/base_pop_view.h"
#include "popup/base/pop_holders.h"
#include "view/text/ui_locale.h"

namespace Engine {
class Button;
class Shadow;
class Text;
}

namespace Extension::Lumo3D::UI {
class IndexedImage;
}

namespace Program::View::Extensions {
class DynamicTextSizer;
}

namespace Program::View::Pop::Content {

/// What the purchase confirmation shows: the good by its kind, the title and the price.
struct ShopConfirmPopViewData : Presents::PopupController::BasePopViewData {
    using CurrencyType = Model::Service::Content::DailySlot::CurrencyType;

    enum class ViewType { None = -1, Sticker, StickerPack, Gold, Cash, FashionCoupon, Ticket };

    ViewType Type = ViewType::None;
    bool IsDaily = false;
    Ref<View::Content::Shop::StickerInfoView::ViewData> StickerViewData;
    std::optional<View::Content::ObtainingItem::MainInfoView::ViewData> StickerPackViewData;
    Ref<View::Content::Shop::CurrencyInfoView::ViewData> CurrencyViewData;
    Ref<View::Content::Shop::DailyCurrencyInfoView::ViewData> DailyCurrencyViewData;
    UILocale::Data LocaleTitle{true, 0, {}};
    bool HasMoney = false;
    CurrencyType Currency = CurrencyType::None;
    /// Below 1 is free.
    int32_t Price = 0;

    void Close() override;
};

/// The confirmation of a purchase with the game's currencies: a currency good, a daily slot or a sticker pack, with
/// its price in the colours of whether it can be paid. A daily cell sticker is revealed in the popup itself.
class ShopConfirmPopView : public Presents::PopupController::GenericBasePopView<ShopConfirmPopViewData> {
    COMPONENT(ShopConfirmPopView, Presents::PopupController::GenericBasePopView<ShopConfirmPopViewData>);

public:
    using ViewType = ShopConfirmPopViewData::ViewType;
    enum class Event { Touch_Purchase = 1, Touch_Sticker = 2 };

    void OnCreate() override;
    void OnDestroy() override;
    void SetOnShowTask(Ref<Presents::PopupController::BasePopViewData> data) override;

    /// The covers over the buttons show while it is not.
    void SetInteractable(bool interactable);
    /// Shows the content of the data's kind and sizes the panel for it.
    void CheckActiveContents();
    void PlayStickerGetEffect(View::Content::CellInventory::StatusView::ViewData statusViewData, int32_t quantity,
                              Delegate<void()> callback);
    void Skip();
    /// The price row gives way to the purchased label.
    void SetPurchased();

    const Handle<Engine::Button>& ButtonOK() const { return buttonOK; }

private:
    void SetPrice(const ShopConfirmPopViewData& data);

    Handle<Engine::RectTransform> frame;
    Handle<Engine::Node> coverClose;
    Handle<Engine::Node> coverOK;
    Handle<::Extension::Lumo3D::UI::IndexedImage> imageOK;
    Handle<Engine::Button> skipTouch;
    Handle<Engine::Button> buttonOK;
    Handle<Engine::Node> frameTitle;
    Handle<UILocale> localeTitle;
    Handle<Engine::Node> label;
    Handle<Engine::Node> freeLabel;
    Handle<Extensions::DynamicTextSizer> sizer;
    Handle<::Extension::Lumo3D::UI::IndexedImage> currency;
    Handle<Engine::Text> price;
    Handle<Engine::Shadow> priceOutline;
    Handle<Engine::Shadow> priceShadow;
    Handle<View::Content::Shop::StickerInfoView> stickerView;
    Handle<View::Content::ObtainingItem::MainInfoView> stickerPackView;
    Handle<View::Content::Shop::CurrencyInfoView> currencyView;
    Handle<View::Content::Shop::DailyCurrencyInfoView> dailyCurrencyView;
};

}

namespace Program::Presents::PopupController {

/// The request that the shop fills before it shows the confirmation. The popup keeps one for its whole life and reads
/// it at every show, so a caller sets every field it relies on.
struct ShopConfirmRefreshData {
    using ViewType = View::Pop::Content::ShopConfirmPopViewData::ViewType;
    using CurrencyType = Model::Service::Content::DailySlot::CurrencyType;

    /// The good's code, or for a daily item its slot index.
    int64_t Code = -1;
    bool IsDaily = false;
    ViewType Type = ViewType::Gold;
    Ref<View::Content::Shop::StickerInfoView::ViewData> StickerViewData;
    std::optional<View::Content::ObtainingItem::MainInfoView::ViewData> StickerPackViewData;
    Ref<View::Content::Shop::CurrencyInfoView::ViewData> CurrencyViewData;
    Ref<View::Content::Shop::DailyCurrencyInfoView::ViewData> DailyCurrencyViewData;
    View::UILocale::Data LocaleTitle = View::UILocale::Data::Empty();
    CurrencyType Currency = CurrencyType::None;
    bool HasMoney = false;
    /// Below 1 is free.
    int32_t Price = 0;
    /// Runs after a successful purchase.
    Delegate<void()> PurchaseCallback;
};

class ShopConfirmPopInstance
    : public GenericBasePop<View::Pop::Content::ShopConfirmPopView, View::Pop::Content::ShopConfirmPopViewData> {
public:
    using RefreshData = ShopConfirmRefreshData;
    using ViewType = RefreshData::ViewType;

    RefreshData& Request() { return refreshData; }
    bool Show() override;
    bool AlreadyPurchase() const { return alreadyPurchase; }

    /// The copies of the cell `itemCode` that a reply gave, and the gold that stood in for copies past the limit.
    static void CalculateCellQuantity(const Model::Service::Content::ObtainingItem::ObtainTransaction& items,
                                      int64_t itemCode, int32_t& cellQuantity, int32_t& goldQuantity);
    /// The next free daily item: `cooldownHours` after `now`, rounded up to the next whole minute.
    static DateTime NextFreePurchasableAt(DateTime now, int32_t cooldownHours);

protected:
    std::string TemplatePath() const override { return "shop/popup/shop_confirm_pop_view"; }
    bool CreatePop() override;

private:
    void OnTouchPurchase();
    void OnTouchSticker();
    void PurchaseCurrency();
    void PurchaseSticker();
    void PurchaseStickerPack();
    /// Sends the request of this show; `onSucceed` gets the reply's transaction, none for a non-daily good.
    void SendRequest(Delegate<void(Ref<Model::Service::Content::ObtainingItem::ObtainTransaction>)> onSucceed);
    void OnStickerPurchased(Ref<Model::Service::Content::ObtainingItem::ObtainTransaction> transaction);
    void ShowCurrencyResultPop();
    static void ShowReplaceGoldToast(int32_t gold);
    void SetPurchaseDailyItem(int index);
    void SendAnalystPopupBuy(int64_t code);
    void SendAnalystShopBuy(int64_t code, int32_t tab);
    void SendAnalystShopBuyDaily(int index, const List<int32_t>& values);

    RefreshData refreshData;
    bool alreadyPurchase = false;
    int64_t goodsCode = -1;
    Delegate<void()> purchasCallback;
};

class ShopConfirmPop : public DynamicPop<ShopConfirmPopInstance> {
public:
    using RefreshData = ShopConfirmRefreshData;

    /// Opens the popup when it is not open yet; the caller fills the record and then calls Show.
    static RefreshData& GetRefreshData();
    /// Shows the popup with the record as it was filled.
    static bool Show();
};

}
