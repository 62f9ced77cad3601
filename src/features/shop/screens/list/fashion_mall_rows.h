#pragma once

#include "features/shop/screens/list/item_view.h"

namespace Engine {
class Button;
class Image;
class Text;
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

/// The fashion mall's banners: squares, wide rectangles in two contents layouts, and tags two to a row. Any touch on
/// a banner names its place among the page's banners.
namespace Program::View::Content::Shop {

/// What every banner shape shows of a piece: its ground, label, sale mark and price.
class BannerParts : public BaseView {
    COMPONENT(BannerParts, BaseView);

public:
    enum class Event { ClickFashionMallBannerInfo };

    void OnCreate() override;
    void Refresh(const ShopClothesInfo& info);

protected:
    Handle<Engine::Button> button;
    Handle<Engine::Node> defaultBackground;
    Handle<Extensions::CdnSpriteComponent> background;
    Handle<Extensions::CdnSpriteComponent> thumbnail;
    Handle<Extensions::CdnSpriteComponent> clothesSprite;
    Handle<UILocale> localeName;
    Handle<UILocale> localeDesc;
    Handle<::Extension::Lumo3D::UI::IndexedImage> labelMark;
    Handle<Engine::Node> saleMark;
    Handle<Engine::Button> purchaseButton;
    Handle<::Extension::Lumo3D::UI::IndexedImage> currency;
    Handle<Engine::Text> price;
};

/// A square banner.
class ItemViewFashionMallSquare : public ItemView {
    COMPONENT(ItemViewFashionMallSquare, ItemView);

public:
    void Refresh(const ItemViewData& data) override;
    int32_t ShopDataIndex() const { return shopDataIndex; }

protected:
    void OnAwake() override;

    Handle<::Extension::Lumo3D::UI::IndexedImage> frame;
    Handle<Common::SimpleTimerView> timerView;
    /// The shapes the banner shows; the rectangle shows the one of its contents layout.
    List<Handle<BannerParts>> contentsViews;
    int32_t shopDataIndex = -1;
};

/// A wide banner: one contents layout of two is shown.
class ItemViewFashionMallRectangle : public ItemViewFashionMallSquare {
    COMPONENT(ItemViewFashionMallRectangle, ItemViewFashionMallSquare);
};

/// Two tag banners side by side: the entry of the row and, when it is a tag too, the one after it.
class ItemViewFashionMallTag : public ItemView {
    COMPONENT(ItemViewFashionMallTag, ItemView);

public:
    void Refresh(const ItemViewData& data) override;

protected:
    void OnAwake() override;

private:
    List<Handle<BannerParts>> views;
    int32_t shopDataIndex = -1;
};

}
