#pragma once

#include "features/shop/screens/list/item_view.h"

namespace Engine {
class Button;
class Image;
class Text;
class VerticalLayoutGroup;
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

/// The package rows: a banner that unfolds into the package's description and contents.
namespace Program::View::Content::Shop {

/// The price panel of a package banner: the cost with its currency sign and the buy limit, or for an instalment in
/// use the days it still pays out.
class SimplePurchaseInfoView : public BaseView {
    COMPONENT(SimplePurchaseInfoView, BaseView);

public:
    void SetView(Model::Service::Content::PriceType priceType, uint32_t cost, const UILocale::Data& limitData);
    void SetView(const UILocale::Data& timeData, const UILocale::Data& limitData);

private:
    Handle<Engine::Node> panelUsed;
    Handle<UILocale> localeRemainTime;
    Handle<Engine::Node> boxCost;
    Handle<::Extension::Lumo3D::UI::IndexedImage> costSign;
    Handle<Engine::Text> costText;
    Handle<UILocale> localeLimit;
};

/// One content of a package.
class SimpleGoodsView : public BaseView {
    COMPONENT(SimpleGoodsView, BaseView);

public:
    enum class Event { Touch_Info };

    void OnCreate() override;
    void SetView(const ShopPackageInfo& info);
    /// How large a content's picture is drawn: currencies and clothes a little smaller, boxes about half.
    static float ImageScale(Model::Domain::Type::ItemType type);

private:
    Handle<Engine::Button> button;
    Handle<Extensions::CdnSpriteComponent> image;
    Handle<Engine::RectTransform> imageTrans;
    Handle<UILocale> locale;
    Handle<Engine::Text> textQuantity;
    Handle<UILocale> localeDaily;
};

/// A package row. The kinds differ in the events their touches raise.
class ItemViewPackage : public ItemView {
    COMPONENT(ItemViewPackage, ItemView);

public:
    void Refresh(const ItemViewData& data) override;
    /// Closes the detail panel when it is open.
    void SetOffToogle();
    void OnClickInfoToggle(bool detail);
    bool IsDetail() const { return isDetail; }

protected:
    /// The kind's contents and buy events.
    virtual ListEvent InfoEvent() const = 0;
    virtual ListEvent PurchaseEvent() const = 0;
    virtual void SetPurchaseView(const ShopPackage& package);
    virtual void SetTimerView(const ShopPackage& package);
    void OnAwake() override;

    Handle<SimplePurchaseInfoView> PriceViewOf(const ShopPackage& package) const;
    uint32_t Cost(const ShopPackage& package) const { return static_cast<uint32_t>(std::max(0.0, package.price)); }

    Handle<Common::SimpleTimerView> timerView;

private:
    void RefreshView(const Ref<ShopPackage>& package);
    void SetDesc(const ShopPackage& package);
    void SetGoodsView(const ShopPackage& package);
    void BindEvents();

    Handle<Engine::Button> buttonGoods;
    /// Hangs the banner from the one above it: every row but the first has it.
    Handle<Engine::Node> panelSpring;
    Handle<Engine::Image> background;
    Handle<::Extension::Lumo3D::UI::IndexedImage> frame;
    Handle<Engine::Image> stitchline;
    Handle<::Extension::Lumo3D::UI::IndexedImage> labelMark;
    Handle<UILocale> localeTitle;
    Handle<Engine::Node> panelInfo;
    Handle<Extensions::CdnSpriteComponent> thumbnail;
    Handle<SimplePurchaseInfoView> leftPurchaseView;
    Handle<SimplePurchaseInfoView> rightPurchaseView;
    Handle<Engine::Node> panelDetail;
    Handle<Engine::VerticalLayoutGroup> layoutDetail;
    Handle<Engine::Node> panelDesc;
    Handle<UILocale> localeDesc;
    List<Handle<SimpleGoodsView>> goodsList;
    Handle<Engine::Button> buttonPurchase;
    Model::Service::Content::PriceType packagePriceType = Model::Service::Content::PriceType::Invalid;
    int32_t shopDataIndex = -1;
    bool isDetail = false;
};

class ItemViewPackageClothes : public ItemViewPackage {
    COMPONENT(ItemViewPackageClothes, ItemViewPackage);

protected:
    ListEvent InfoEvent() const override { return ListEvent::ClickPackageClothesInfo; }
    ListEvent PurchaseEvent() const override { return ListEvent::ClickPackageClothesPurchase; }
};

class ItemViewPackageEvent : public ItemViewPackage {
    COMPONENT(ItemViewPackageEvent, ItemViewPackage);

protected:
    ListEvent InfoEvent() const override { return ListEvent::ClickPackageEventInfo; }
    ListEvent PurchaseEvent() const override { return ListEvent::ClickPackageEventPurchase; }
};

class ItemViewPackageChapter : public ItemViewPackage {
    COMPONENT(ItemViewPackageChapter, ItemViewPackage);

protected:
    ListEvent InfoEvent() const override { return ListEvent::ClickPackageChapterInfo; }
    ListEvent PurchaseEvent() const override { return ListEvent::ClickPackageChapterPurchase; }
};

class ItemViewCellEventCellGacha : public ItemViewPackage {
    COMPONENT(ItemViewCellEventCellGacha, ItemViewPackage);

protected:
    ListEvent InfoEvent() const override { return ListEvent::ClickPackageEventCellGachaInfo; }
    ListEvent PurchaseEvent() const override { return ListEvent::ClickCellEventCellGachaPurchase; }
};

/// An instalment: once bought it shows the days it still pays out instead of its price and countdown.
class ItemViewPackageDailyInstallments : public ItemViewPackage {
    COMPONENT(ItemViewPackageDailyInstallments, ItemViewPackage);

protected:
    ListEvent InfoEvent() const override { return ListEvent::ClickPackageDailyInstallmentsInfo; }
    ListEvent PurchaseEvent() const override { return ListEvent::ClickPackageDailyInstallmentsPurchase; }
    void SetPurchaseView(const ShopPackage& package) override;
    void SetTimerView(const ShopPackage& package) override;
};

}
