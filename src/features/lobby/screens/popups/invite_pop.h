#pragma once

#include "content/cdn/cdn_object.h"
#include "content/domain/type/analyst_client_error_code.h"
#include "popup/base/base_pop_view.h"
#include "popup/base/pop_holders.h"
#include "view/text/ui_locale.h"

namespace Engine {
class Button;
class Image;
class Text;
class Outline;
}

namespace Program::View::Extensions {
class CdnSpriteComponent;
}

namespace Program::Presents::PopupController {

/// One invitation reward on the gauge: its picture, how many, and whether it has been reached.
class RewardCheckView : public View::BaseView {
    COMPONENT(RewardCheckView, View::BaseView);

public:
    enum class Event { Touch };
    struct ViewData {
        int64_t Code = -1;
        int32_t Condition = 0;
        Ref<Model::Service::Content::CdnHelper::CdnSprite> Sprite;
        int32_t Quantity = 0;
        bool alreadyGet = false;
    };

    void OnCreate() override;
    /// Empties the view; the code it held stays, so a touch still names it.
    void SetView();
    void SetView(const ViewData* data);

private:
    Handle<View::Extensions::CdnSpriteComponent> thumbnail;
    Handle<View::Extensions::CdnSpriteComponent> mask;
    Handle<Engine::Text> quantityText;
    Handle<Engine::Outline> quantityOutline;
    Handle<Engine::Button> button;
    int64_t code = -1;
};

struct InvitePopViewData : BasePopViewData {
    Ref<Model::Service::Content::CdnHelper::CdnSprite> BannerSprtie;
    List<std::optional<RewardCheckView::ViewData>> RewardViewDatas;
    List<View::UILocale::Data> RewardConditionLocales;
    int32_t CurrentInviteCount = 0;
    float GaugeNormalizedFill = 0;

    void Close() override { BannerSprtie = nullptr; }
};

/// The invitation rewards as steps on a gauge, the count so far, and the button that shares the player's link.
class InvitePopView : public GenericBasePopView<InvitePopViewData> {
    COMPONENT(InvitePopView, GenericBasePopView<InvitePopViewData>);

public:
    enum class Event { Touch_Invite, Touch_Banner, Touch_Rewrad };

    void OnCreate() override;
    void SetOnShowTask(Ref<BasePopViewData> data) override;
    void EmptySet();

private:
    Handle<Engine::Node> frame;
    Handle<Engine::Button> bannerButton;
    Handle<View::Extensions::CdnSpriteComponent> bannerImage;
    List<Handle<RewardCheckView>> rewardViews;
    List<Handle<View::UILocale>> rewardConditionLocales;
    Handle<Engine::Node> fillFrame;
    Handle<Engine::Node> fill;
    Handle<Engine::Text> currentInviteText;
    Handle<Engine::Button> inviteButton;
};

class InvitePopInstance : public GenericBasePop<InvitePopView, InvitePopViewData> {
public:
    /// The gauge positions of the four reward marks.
    static constexpr float NormalizedFill[] = {0.135f, 0.38f, 0.63f, 0.88f};

    void CheckShow();
    /// The gauge's fill for a count against rewards needing `conditions`, ascending.
    static float GaugeFill(int32_t currentCount, const List<int32_t>& conditions);

protected:
    std::string TemplatePath() const override { return "lobby/popup/invite_pop_view"; }
    bool CreatePop() override;

private:
    void InitData();
    void RefreshData(int32_t currentCount);
    void OnInvite();
    void OnBanner();
    void OnReward(int64_t code);
    void OnException(const std::string& message, Model::Domain::Type::AnalystClientErrorCode errorCode);
    Task CoroutineShow();

    TaskHandle coroutineShow;
};

class InvitePop : public DynamicPop<InvitePopInstance> {
public:
    static void CheckShow();
};

}
