/*
 * Declares the popup for a single gift. A caller fills a Param and gives it to TakeGiftPop::Show;
 * the instance keeps it until the next one, turns it into view data and answers the buttons. The
 * view holds no state of its own beyond its controls and decides what is visible from the view
 * data alone.
 */
#pragma once

#include "features/cells/screens/reveal/reveal_params.h"
#include "features/dressroom/model/clothes_slot.h"
#include "popup/base/base_pop_view.h"
#include "popup/base/pop_holders.h"

namespace Program::View::Extensions {
class CdnSpriteComponent;
}

namespace Program::Presents::PopupController {

struct TakeGiftPopViewData : BasePopViewData {
    enum class ViewType { Clothes, ParcelBox };

    View::UILocale::Data localeTitle{std::string()};
    View::UILocale::Data localeDressroom{std::string()};
    View::UILocale::Data localeConfirm{std::string()};
    View::UILocale::Data localeOpen{std::string()};
    View::UILocale::Data localeCurrency{std::string()};
    ViewType viewType = ViewType::Clothes;
    // Swaps the dress room and confirm buttons for the currency button; read for clothes only.
    bool replaceCurrency = false;
    // When empty, the icon is left as it was.
    View::Content::ObtainingItem::CdnSpriteRef cdnSprite;
    View::UILocale::Data localeDesc{std::string()};
    View::UILocale::Data localeNotice{std::string()};

    // Lets go of the picture, so that the view data does not hold on to it after closing.
    void Close() override { cdnSprite = nullptr; }
};

/// One gift that is shown by itself: clothes, with the way to the dress room, or a parcel box to open.
class TakeGiftPopView : public GenericBasePopView<TakeGiftPopViewData> {
    COMPONENT(TakeGiftPopView, GenericBasePopView<TakeGiftPopViewData>);

public:
    using ViewType = TakeGiftPopViewData::ViewType;
    enum class Event { OnClickInteractionClothes, OnClickOpenParcelBox, OnClickConfirm, OnClickCurrency };

    void OnCreate() override;
    void SetOnShowTask(Ref<BasePopViewData> data) override;

private:
    // Plays the click sound and passes the event on to the instance.
    void Raise(Event event);

    Handle<View::UILocale> localeTitle;
    Handle<View::Extensions::CdnSpriteComponent> iconClothes;
    Handle<View::Extensions::CdnSpriteComponent> iconParcelBox;
    Handle<Engine::Node> panelClothes;
    Handle<Engine::Node> panelParcelBox;
    Handle<View::UILocale> localeDesc;
    Handle<View::UILocale> localeNotice;
    Handle<Engine::Button> buttonDressroom;
    Handle<View::UILocale> localeDressroom;
    Handle<Engine::Node> imageDressroomCover;
    Handle<Engine::Button> buttonConfirm;
    Handle<View::UILocale> localeConfirm;
    Handle<Engine::Node> imageConfirmCover;
    Handle<Engine::Button> buttonOpen;
    Handle<View::UILocale> localeOpen;
    Handle<Engine::Node> imageOpenCover;
    Handle<Engine::Button> buttonCurrency;
    Handle<View::UILocale> localeCurrency;
    Handle<Engine::Node> imageCurrencyCover;
};

class TakeGiftPopInstance : public GenericBasePop<TakeGiftPopView, TakeGiftPopViewData> {
public:
    using CurrencyType = View::Content::ObtainingItem::CurrencyType;

    struct Param {
        /// An outfit to preview in place of the way to the dress room.
        Ref<Model::Service::Content::ClothesSlot::PartsItems> preWearing;
        // Picks the clothes panel, or the parcel box panel when false.
        bool isClothes = true;
        bool replaceCurrency = false;
        View::Content::ObtainingItem::CdnSpriteRef cdnSprite;
        // Read with replaceQuantity when the currency button is tapped; None, or a quantity below
        // 1, hides the popup without a result popup after it.
        CurrencyType replaceType = CurrencyType::None;
        int32_t replaceQuantity = 0;
        View::UILocale::Data localeTitle{std::string()};
        View::UILocale::Data localeDescription{std::string()};
        View::UILocale::Data localeNotice{std::string()};
        // Called once, after the popup has been hidden, whichever button led there; it may show
        // another gift.
        Delegate<void()> onComplete;
    };

    // Only stores the value; the popup changes at the next Show.
    void SetParam(Param value) { param = std::move(value); }
    const Param& CurrentParam() const { return param; }
    bool Show() override;
    void Hide() override;

protected:
    std::string TemplatePath() const override { return "rewards/take_gift_pop_view"; }
    bool CreatePop() override;
    void DestroyPop() override;

private:
    void OnClickInteractionClothes();
    void OnClickCurrency();

    Param param;
    // True once this popup has opened the clothes preview itself, which makes DestroyPop close it
    // as well.
    bool opendPreview = false;
};

class TakeGiftPop : public DynamicPop<TakeGiftPopInstance> {
public:
    using Param = TakeGiftPopInstance::Param;

    // Opens the popup if there is none, or reuses the open one with the new gift.
    static void Show(Param param);
};

}
