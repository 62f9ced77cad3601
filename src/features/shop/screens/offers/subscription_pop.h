#pragma once

#include "features/shop/model/shop_catalogue.h"
#include "popup/base/base_pop_view.h"
#include "popup/base/pop_holders.h"
#include "runtime/time/date_time.h"
#include "view/text/ui_locale.h"

namespace Engine {
class Button;
class RectTransform;
class Text;
}

namespace Extension::Lumo3D::UI {
class CheckButton;
}

namespace Program::View::Extensions {
class CdnSpriteComponent;
class DynamicTextSizer;
}

namespace Program::View::Pop::Content {

struct SubscriptionPopViewData : Presents::PopupController::BasePopViewData {
    bool HasSubscription = false;
    Ref<Model::Service::Content::CdnHelper::CdnSprite> Thumbnail;

    void Close() override { Thumbnail = nullptr; }
};

/// The membership's offer: its picture, which leads to the benefits, the holder's mark, and the privacy notice under
/// it, whose panel grows with the text.
class SubscriptionPopView : public Presents::PopupController::GenericBasePopView<SubscriptionPopViewData> {
    COMPONENT(SubscriptionPopView, Presents::PopupController::GenericBasePopView<SubscriptionPopViewData>);

public:
    enum class Event { Thumbnail = 0, PrivacyPolicy = 3, Close = 4 };

    void OnCreate() override;
    void SetOnShowTask(Ref<Presents::PopupController::BasePopViewData> data) override;
    void OnLateFrame() override;

protected:
    void OnClickCloseButton() override;
    void OnClickBlindButton() override;

private:
    Handle<Engine::RectTransform> contents;
    Handle<Engine::RectTransform> policyTrans;
    Handle<Engine::Text> policyText;
    Handle<Engine::Button> privacypolicyButton;
    Handle<Engine::Button> thumbnailButton;
    Handle<Extensions::CdnSpriteComponent> thumbnail;
    Handle<Engine::Node> subscribedImage;
    float preferredHeight = 0;
};

struct SubscriptionClosePopViewData : Presents::PopupController::BasePopViewData {
    UILocale::Data MessageLocale = UILocale::Data::Empty();
    UILocale::Data ToggleLocale = UILocale::Data::Empty();
};

/// Whether the offer may come back tomorrow, or with the box ticked only after a week.
class SubscriptionClosePopView : public Presents::PopupController::GenericBasePopView<SubscriptionClosePopViewData> {
    COMPONENT(SubscriptionClosePopView, Presents::PopupController::GenericBasePopView<SubscriptionClosePopViewData>);

public:
    /// Ok carries the toggle's state.
    enum class Event { Cancel = 0, Ok = 1 };

    void OnCreate() override;

protected:
    void SetOnActive() override;
    void OnClickCloseButton() override;
    void OnClickBlindButton() override;

private:
    Handle<Engine::Button> cancelButton;
    Handle<Engine::Button> noButton;
    Handle<Engine::Button> yesButton;
    Handle<Extensions::DynamicTextSizer> sizer;
    Handle<::Extension::Lumo3D::UI::CheckButton> toggle;
    Handle<UILocale> messageLocale;
    Handle<UILocale> toggleLocale;
};

}

namespace Program::Presents::PopupController {

class SubscriptionPopInstance
    : public GenericBasePop<View::Pop::Content::SubscriptionPopView, View::Pop::Content::SubscriptionPopViewData> {
public:
    void Show(bool has, bool isAuto);
    using BasePop::Show;
    void Back() override;
    void Hide() override;
    bool IsAuto() const { return isAuto; }

protected:
    std::string TemplatePath() const override { return "shop/popup/subscription_pop_view"; }
    bool CreatePop() override;
    void DestroyPop() override;

private:
    void OnClose();

    Ref<Model::Service::Content::ShopCash> subscription;
    bool isAuto = false;
};

class SubscriptionPop : public DynamicPop<SubscriptionPopInstance> {
public:
    /// Where this device keeps the next time that the offer may open by itself.
    static constexpr const char* NextAutoShowKey = "subscription.nextAutoShow";

    static void Show(bool has, bool isAuto);
    /// The least date until an offer has been closed.
    static DateTime NextAutoShowAt();
    /// From the start of `now`'s day: one day later, or seven with `forAWeek`.
    static DateTime NextAutoShowAfter(DateTime now, bool forAWeek);
};

class SubscriptionClosePopInstance
    : public GenericBasePop<View::Pop::Content::SubscriptionClosePopView, View::Pop::Content::SubscriptionClosePopViewData> {
public:
    using Callback = Delegate<void(int, bool)>;

    void Show(Callback callback);
    using BasePop::Show;

protected:
    std::string TemplatePath() const override { return "shop/popup/subscription_close_pop_view"; }
    bool CreatePop() override;
    void DestroyPop() override;

private:
    void OnYes(const Any& toggle);
    void OnCancel();

    Callback callback;
};

class SubscriptionClosePop : public DynamicPop<SubscriptionClosePopInstance> {
public:
    /// The callback hears the button, 1 for yes and 0 for cancel, and the toggle.
    static void Show(SubscriptionClosePopInstance::Callback callback);
};

}
