#pragma once

#include "features/shop/screens/list/item_view.h"

namespace Engine {
class Button;
class CanvasGroup;
class ClipPlayer;
class Image;
class Mask;
class Text;
}

namespace Extension::Lumo3D {
class IndexableComponent;
}

namespace Extension::Lumo3D::UI {
class IndexedImage;
}

namespace Program::View::Extensions {
class CdnSpriteComponent;
}

namespace Program::View::Content::Common {
class SimpleTimerView;
}

namespace Program::View::Content::CellInventory {
class CellStickerView;
}

/// The rows of the cell and currency tabs, and the closing row of the package tabs.
namespace Program::View::Content::Shop {

/// A section of the cell and currency tabs: its body under a separator, which the first row of a tab goes without.
class ItemViewSection : public ItemView {
    COMPONENT(ItemViewSection, ItemView);

public:
    /// The body's height, and the separator's for every row but the first.
    float CellHeight(int dataIndex) const override;

protected:
    /// Shows the separator for every row but the first and sets the row's height to match.
    void LayOutSeparator();

private:
    Handle<Engine::RectTransform> contents;
    Handle<Engine::RectTransform> border;
    /// The body's height.
    float defaultSize = 800;
};

/// One daily slot: its good, name and price, or the free gift with its cool-down.
class DailyItemView : public BaseView {
    COMPONENT(DailyItemView, BaseView);

public:
    enum class Event { Touch_Purchase, Cool_Over };

    /// Seconds a finished cool-down waits for new data before it asks again.
    static constexpr float WaitSeconds = 5;

    void OnCreate() override;
    void OnFrame() override;
    /// None hides the slot; a broken one shows the empty state.
    void SetView(const Ref<ShopDailyItem>& item);
    /// The empty state: no good, the name "Unknown".
    void SetView();
    bool IsWaiting() const { return isWait; }

private:
    void ApplyPurchased();
    /// The rays, sparkles and mask that only a free gift wears, and the shadow that only a paid good has.
    void ApplyFree();

    Handle<CellInventory::CellStickerView> sticker;
    Handle<Extensions::CdnSpriteComponent> defaultThumbnail;
    Handle<Extensions::CdnSpriteComponent> currencyThumbnail;
    Handle<Engine::Text> quantity;
    Handle<Engine::CanvasGroup> nameGroup;
    Handle<UILocale> localeName;
    Handle<Engine::Node> fxPurchase;
    Handle<Engine::Button> buttonPurchase;
    Handle<Engine::Image> buttonImage;
    /// 1 for a free gift, 0 for a paid good.
    Handle<::Extension::Lumo3D::UI::IndexedImage> imagePurchase;
    Handle<Engine::Node> priceGroup;
    Handle<::Extension::Lumo3D::UI::IndexedImage> defaultCurreny;
    Handle<Engine::Text> defaultTextPrice;
    Handle<Engine::Node> defaultShadow;
    Handle<Engine::Node> defaultLabel;
    Handle<Engine::ClipPlayer> freeAnim;
    Handle<Engine::Node> freeLabel;
    Handle<Engine::Node> freeTimer;
    Handle<UILocale> freeTimerText;
    Handle<Engine::Mask> freeMask;
    Handle<Engine::Image> freeMaskingImage;
    Handle<Engine::Node> freeDisObj;
    List<Handle<Engine::Node>> freeObjs;
    /// 0 while the gift waits, 1 once it is taken.
    List<Handle<::Extension::Lumo3D::IndexableComponent>> freeIndexable;
    /// Greyed once bought.
    List<Handle<Engine::Image>> contentImages;
    bool isFree = false;
    bool isPurchased = false;
    bool isWait = false;
    float waitTime = 0;
    DateTime nextPurchasableAt = DateTime::MinValue;
};

/// The three daily slots under their title, with the time until the next set.
class ItemViewDailyItem : public ItemViewSection {
    COMPONENT(ItemViewDailyItem, ItemViewSection);

public:
    void Refresh(const ItemViewData& data) override;

protected:
    void OnAwake() override;

private:
    Handle<UILocale> title;
    Handle<Common::SimpleTimerView> timerView;
    List<Handle<DailyItemView>> items;
};

/// One sticker pack for sale.
class CellStickerPackView : public BaseView {
    COMPONENT(CellStickerPackView, BaseView);

public:
    enum class Event { Touch_Purchase };

    void OnCreate() override;
    void SetView(const Ref<ShopCellStickerPack>& pack);

private:
    Handle<Extensions::CdnSpriteComponent> image;
    Handle<UILocale> locale;
    Handle<Engine::Button> purchase;
    Handle<Engine::Text> price;
};

/// The sticker packs of the chapter the player has reached.
class ItemViewCellStickerPack : public ItemViewSection {
    COMPONENT(ItemViewCellStickerPack, ItemViewSection);

public:
    void Refresh(const ItemViewData& data) override;

private:
    Handle<UILocale> title;
    List<Handle<CellStickerPackView>> items;
};

/// One good of the currency tab: its picture, amount with bonus, and price.
class CurrencyGoodsView : public BaseView {
    COMPONENT(CurrencyGoodsView, BaseView);

public:
    enum class Event { Touch };

    void OnCreate() override;
    /// None hides the good.
    void SetView(const Ref<ShopCurrency>& goods);

private:
    Handle<Engine::Button> button;
    Handle<Extensions::CdnSpriteComponent> image;
    Handle<UILocale> localeName;
    Handle<Engine::Text> textBonus;
    Handle<Engine::Text> textPrice;
};

/// A section of currency goods under its title. Cash goods show their price in won and raise nothing: money is not
/// taken here.
class ItemViewCurrency : public ItemViewSection {
    COMPONENT(ItemViewCurrency, ItemViewSection);

public:
    void Refresh(const ItemViewData& data) override;

protected:
    /// The section's title and goods; the event that a touch raises, or none.
    virtual std::tuple<const UILocale::Data*, const List<Ref<ShopCurrency>>*, std::optional<ListEvent>> Section(
        const ShopViewParams& param) const = 0;

private:
    Handle<UILocale> title;
    List<Handle<CurrencyGoodsView>> items;
};

class ItemViewCurrencyCash : public ItemViewCurrency {
    COMPONENT(ItemViewCurrencyCash, ItemViewCurrency);

protected:
    std::tuple<const UILocale::Data*, const List<Ref<ShopCurrency>>*, std::optional<ListEvent>> Section(
        const ShopViewParams& param) const override {
        return {&param.localeTitleCurrencyCash, &param.currencyCash, std::nullopt};
    }
};

class ItemViewCurrencyGold : public ItemViewCurrency {
    COMPONENT(ItemViewCurrencyGold, ItemViewCurrency);

protected:
    std::tuple<const UILocale::Data*, const List<Ref<ShopCurrency>>*, std::optional<ListEvent>> Section(
        const ShopViewParams& param) const override {
        return {&param.localeTitleCurrencyGold, &param.currencyGold, ListEvent::ClickCurrencyGold};
    }
};

class ItemViewCurrencyTicket : public ItemViewCurrency {
    COMPONENT(ItemViewCurrencyTicket, ItemViewCurrency);

protected:
    std::tuple<const UILocale::Data*, const List<Ref<ShopCurrency>>*, std::optional<ListEvent>> Section(
        const ShopViewParams& param) const override {
        return {&param.localeTitleCurrencyTicket, &param.currencyTicket, ListEvent::ClickCurrencyTicket};
    }
};

/// The closing row: the withdrawal terms and the draw odds.
class ItemViewWithdrawal : public ItemView {
    COMPONENT(ItemViewWithdrawal, ItemView);

public:
    void Refresh(const ItemViewData& data) override;

private:
    Handle<Engine::Button> buttonInfo;
    Handle<Engine::Button> buttonPercent;
};

/// The title over the fashion mall's tags.
class ItemViewFashionMallTitleFrame : public ItemView {
    COMPONENT(ItemViewFashionMallTitleFrame, ItemView);

public:
    void Refresh(const ItemViewData& data) override;

private:
    Handle<UILocale> locale;
};

}
