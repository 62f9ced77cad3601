/*
 * Declares a popup that asks the player to confirm buying one fashion piece, split into a data
 * record, a view and an instance that controls them. The record carries the pictures, the price
 * and whether the balance covers it. The view holds the widgets and names the touches it can
 * raise, and the instance keeps the piece on offer and declares a handler for each touch and for
 * the store's reply. Other code enters through the static Show() of the last class, which takes
 * the piece.
 */
#pragma once

#include "features/shop/model/shop_catalogue.h"
#include "features/shop/model/store.h"
#include "popup/base/base_pop_view.h"
#include "popup/base/pop_holders.h"

namespace Engine {
class Button;
class Shadow;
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
class DynamicTextSizer;
}

namespace Program::View::Pop::Content {

struct FashionMallConfirmPopViewData : Presents::PopupController::BasePopViewData {
    using PriceType = Model::Service::Content::PriceType;

    Ref<Model::Service::Content::CdnHelper::CdnSprite> Thumbnail;
    /// None without a promotion.
    Ref<Model::Service::Content::CdnHelper::CdnSprite> Banner;
    // These defaults describe an offer that cannot be bought: no money, no valid currency and a
    // price of zero, until real values are written over them.
    bool HasMoney = false;
    PriceType Price_Type = PriceType::Invalid;
    int32_t Price = 0;

    // Lets go of the two sprites only. The money flag, currency and price keep their last values,
    // so they must be written again before the record is reused.
    void Close() override {
        Thumbnail = nullptr;
        Banner = nullptr;
    }
};

/// The confirmation of a fashion-mall piece: its picture, a promotion banner when it has one, and its price, with a
/// preview on the heroine. A price outside the game's currencies leaves no buy button.
class FashionMallConfirmPopView : public Presents::PopupController::GenericBasePopView<FashionMallConfirmPopViewData> {
    COMPONENT(FashionMallConfirmPopView, Presents::PopupController::GenericBasePopView<FashionMallConfirmPopViewData>);

public:
    // The failure value is pinned at -1, so the touches after it count from 0 to 3. A new touch
    // belongs at the end if the existing numbers are to stay put.
    enum class Event { ConstructCurrecy_Fail = -1, Touch_Thumbnail, Touch_Banner, Touch_Preview, Touch_Confirm };

    void OnCreate() override;
    void SetOnShowTask(Ref<Presents::PopupController::BasePopViewData> data) override;

    const Handle<Engine::Button>& ConfirmButton() const { return confirmButton; }

private:
    /// Index 0 lays the popup out without a banner, 1 with one.
    List<Handle<::Extension::Lumo3D::IndexableComponent>> indexed;
    Handle<Engine::Button> previewButton;
    Handle<Engine::Button> confirmButton;
    Handle<Engine::Button> thumbnailButton;
    Handle<Engine::Button> bannerButton;
    Handle<::Extension::Lumo3D::UI::IndexedImage> currency;
    Handle<Engine::Text> priceText;
    Handle<Engine::Shadow> priceOutline;
    Handle<Engine::Shadow> priceShadow;
    Handle<Extensions::DynamicTextSizer> sizer;
    Handle<Extensions::CdnSpriteComponent> thumbnail;
    Handle<Extensions::CdnSpriteComponent> banner;
};

}

namespace Program::Presents::PopupController {

class FashionMallConfirmPopInstance
    : public GenericBasePop<View::Pop::Content::FashionMallConfirmPopView,
                            View::Pop::Content::FashionMallConfirmPopViewData> {
public:
    using ShopClothes = Model::Service::Content::ShopClothes;
    using PriceType = Model::Service::Content::PriceType;

    // Declaring this overload would hide the inherited Show, so the using line below brings the
    // base versions back into scope.
    bool Show(const Ref<ShopClothes>& shopClothes);
    using BasePop::Show;
    void Hide() override;
    // Returns a reference to the member itself, so a caller that needs the piece after the popup
    // moves on must copy the Ref.
    const Ref<ShopClothes>& CurrentShopClothes() const { return currentShopClothes; }

    /// Whether the balance of the price's currency covers it; false for any other price type.
    static bool HasMoney(PriceType priceType, int32_t price);
    static void OnPurchaseResult(int64_t localeName);

protected:
    std::string TemplatePath() const override { return "shop/popup/fashion_mall_confirm_pop_view"; }
    bool CreatePop() override;
    void DestroyPop() override;

private:
    void ConstructFail();
    void TouchPreview();
    void TouchConfirm();
    void SetViewShown(bool shown);
    void TouchThumbnail();
    void TouchBanner();
    void OnPurchased(const Ref<ShopClothes>& shopClothes, bool hasMoney, Model::Service::Content::Store::HttpResult result);
    static void SendAnalystShopBuy(const Ref<ShopClothes>& shopClothes);

    Ref<ShopClothes> currentShopClothes;
};

class FashionMallConfirmPop : public DynamicPop<FashionMallConfirmPopInstance> {
public:
    /// False for none.
    static bool Show(const Ref<Model::Service::Content::ShopClothes>& shopClothes);
};

}
