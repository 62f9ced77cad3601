#pragma once

#include "popup/base/base_pop_view.h"
#include "popup/base/pop_holders.h"
#include "content/domain/type/account_types.h"
#include "core/events/global_event_manager.h"
#include "runtime/any.h"

namespace Engine {
class Button;
class Sprite;
class Image;
class Text;
}

namespace Extension::Lumo3D::UI {
class CheckButton;
class CheckButtonGroup;
}

namespace Program::View::Extensions {
class PhaseButton;
}

namespace Program::View::Content::Character {
class CharacterNuvoView;
}

namespace Program::Presents::PopupController {

/// One account-link button: linked accounts are masked and cannot be tapped.
class SnsButton : public View::BaseView {
    COMPONENT(SnsButton, View::BaseView);

public:
    enum class IconType { Facebook, Portal, GooglePlay, GameCenter };
    struct Data {
        IconType type = IconType::Facebook;
        Ref<Engine::Sprite> image;
        bool isConected = false;
    };

    void Set(const Data& data);
    const Handle<Engine::Button>& Button() const { return button; }

private:
    Handle<Engine::Image> image;
    Handle<Engine::Node> disableMask;
    Handle<Engine::Button> button;
};

struct AppSettingPopViewData : BasePopViewData {
    std::string nickName;
    int tabIndex = 0;
    bool bgmOn = true;
    bool sfxOn = true;
    bool vfxOn = true;
    int screenReducePhase = 0;
    bool touchAssistOn = false;
    List<SnsButton::Data> snsButtonDatas;
    bool pushOn = true;
    bool adsPushOn = true;
    bool nightAdsPushOn = true;
};

/// The player's settings: game settings and the customer centre, with the nickname beside the heroine.
class AppSettingPopView : public GenericBasePopView<AppSettingPopViewData> {
    COMPONENT(AppSettingPopView, GenericBasePopView<AppSettingPopViewData>);

public:
    enum class Event {
        onClick_ChangeName,
        onValueChanged_SettingTab,
        onClick_Bgm,
        onClick_Sfx,
        onClick_DontReduceScreenSize,
        onClick_Vfx,
        onClick_TouchAssist,
        onClick_SNS,
        onClick_PushMsg,
        onClick_AdsPush,
        onClick_NightAdsPush,
        onClick_CreatedBy,
        onClick_SyncSetting,
        onClick_Coupon,
        onClick_Community,
        onClick_CustomerCenter,
        onClick_PrivacyPolicy,
        onClick_Subscription
    };

    void OnCreate() override;
    void SetOnShowTask(Ref<BasePopViewData> data) override;

    std::string Nickname() const;
    void SetNickname(const std::string& value);
    Ref<Engine::Sprite> GetSpriteByIcon(SnsButton::IconType type) const;
    void SetSnsButton(const SnsButton::Data& data, int index);
    const Handle<Extension::Lumo3D::UI::CheckButton>& PushMsgBtn() const { return pushMsgBtn; }
    const Handle<Extension::Lumo3D::UI::CheckButton>& PushAdsBtn() const { return adsPushbtn; }
    const Handle<Extension::Lumo3D::UI::CheckButton>& PushNightBtn() const { return nightAdsPushBtn; }
    const Handle<View::Content::Character::CharacterNuvoView>& NuvoView() const { return nuvoView; }
    int TabIndex() const { return tabIndex; }
    void SetTabIndex(int value);
    void SetPrintSubscription(bool value);

private:
    Handle<View::Content::Character::CharacterNuvoView> nuvoView;
    Handle<Engine::Text> nickName;
    Handle<Engine::Node> gameSettingTab;
    Handle<Engine::Node> customerCenterTab;
    Handle<Engine::Button> changeNameBtn;
    Handle<Extension::Lumo3D::UI::CheckButtonGroup> settingTab;
    Handle<Extension::Lumo3D::UI::CheckButton> bgmBtn;
    Handle<Extension::Lumo3D::UI::CheckButton> sfxBtn;
    Handle<View::Extensions::PhaseButton> dontReduceScreenSizeBtn;
    Handle<Extension::Lumo3D::UI::CheckButton> vfxBtn;
    Handle<Extension::Lumo3D::UI::CheckButton> touchAssistBtn;
    List<Handle<SnsButton>> snsButtons;
    List<Ref<Engine::Sprite>> snsSprites;
    Handle<Extension::Lumo3D::UI::CheckButton> pushMsgBtn;
    Handle<Extension::Lumo3D::UI::CheckButton> adsPushbtn;
    Handle<Extension::Lumo3D::UI::CheckButton> nightAdsPushBtn;
    Handle<Engine::Node> subscriptionBox;
    Handle<Engine::Button> subscriptionBtn;
    Handle<Engine::Button> createByBtn;
    Handle<Engine::Button> couponBtn;
    Handle<Engine::Button> syncSettingBtn;
    Handle<Engine::Button> communityBtn;
    Handle<Engine::Button> custommerCenterBtn;
    Handle<Engine::Button> privacyPolicyBtn;
    int tabIndex = 0;
};

class AppSettingPopInstance : public GenericBasePop<AppSettingPopView, AppSettingPopViewData> {
public:
    bool Show() override;
    void Hide() override;
    using BasePop::Show;

    /// The price of a rename, or none when the configuration gives no usable one.
    static std::optional<int32_t> RenamePrice();
    /// The push switches after one of them was touched: the main switch rules both advertising ones, and push stays on
    /// while either advertising switch is.
    struct PushState {
        bool push, ads, night;
    };
    static PushState OnPush(PushState state, int which, bool value);

protected:
    std::string TemplatePath() const override { return "settings/popup/app_setting_pop_view"; }
    bool CreatePop() override;
    void DestroyPop() override;

private:
    void OnChangeName();
    void OnNameTyped(const std::string& text);
    void OnSns(int index);
    void MarkLinked(Model::Domain::Type::AuthProviderType provider);
    void ApplyPush(int which, bool value);
    void OnShowByAccountLabel(const Core::EventValues&);
    void OnFocusShop(const Core::EventValues&);
    void OnNicknameChanged(const Core::EventValues& values);

    bool lockSocialAuthConnect = false;
    List<SnsButton::Data> snsButtonDatas;
    std::string newName;
    std::string oldName;
    int minNameLength = 0;
    int maxNameLength = 0;
};

class AppSettingPop : public DynamicPop<AppSettingPopInstance> {
public:
    /// Makes the top bar's settings button open the popup before it has a view of its own to listen with.
    static void ListenToTopBar();
    static void OnTopBarSetting(const Core::EventValues&);
};

}
