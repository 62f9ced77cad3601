#pragma once

#include "content/cdn/cdn_object.h"
#include "features/community/screens/lists/act_reward_list_view.h"
#include "features/community/screens/popups/community_base_pop.h"
#include "view/text/ui_locale.h"

namespace Engine {
class Button;
}

namespace Program::View::Extensions {
class CdnSpriteComponent;
}

namespace Program::View::Pop::Content::Community {

class CommunityActRewardsPopViewData : public CommunityPopViewData {
public:
    Ref<View::Content::Community::ActRewardList::ListViewData> listViewData;

    void Close() override {
        if (listViewData) listViewData->Close();
        listViewData = nullptr;
    }
};

/// The support box's levels and their rewards, the club's own level marked.
class CommunityActRewardsPopView : public CommunityPopView<CommunityActRewardsPopViewData> {
    COMPONENT(CommunityActRewardsPopView, CommunityPopView<CommunityActRewardsPopViewData>);

public:
    enum class Event { Touch_ItemBox };

    /// Until the first show binds the rows; later shows keep the list where it stood.
    bool IsDirty() const { return isDirty; }
    void SetIsDirty(bool value) { isDirty = value; }

    void OnCreate() override;
    void OnDestroy() override;
    void SetOnShowTask(Ref<Presents::PopupController::BasePopViewData> data) override;

private:
    bool isDirty = true;
    Handle<View::Content::Community::ActRewardList::ListView> listView;
};

class CommunityActRewardsReceivedPopViewData : public CommunityPopViewData {
public:
    UILocale::Data localeTitle = UILocale::Data::Empty();
    UILocale::Data localeConfirm = UILocale::Data::Empty();
    Ref<Model::Service::Content::CdnHelper::CdnSprite> cdnSpriteNpc;
    Ref<Model::Service::Content::CdnHelper::CdnSprite> cdnSpriteBox;
    UILocale::Data localeMessage = UILocale::Data::Empty();

    void Close() override {
        cdnSpriteNpc = nullptr;
        cdnSpriteBox = nullptr;
    }
};

/// The support box that the finished season earned.
class CommunityActRewardsReceivedPopView : public CommunityPopView<CommunityActRewardsReceivedPopViewData> {
    COMPONENT(CommunityActRewardsReceivedPopView, CommunityPopView<CommunityActRewardsReceivedPopViewData>);

public:
    enum class Event { onClick_Confirm };

    void OnCreate() override;
    void SetOnShowTask(Ref<Presents::PopupController::BasePopViewData> data) override;

private:
    Handle<UILocale> localeTitle;
    Handle<Extensions::CdnSpriteComponent> imageNpc;
    Handle<Extensions::CdnSpriteComponent> imageBox;
    Handle<UILocale> localeMessage;
    Handle<Engine::Button> buttonConfirm;
    Handle<UILocale> localeConfirm;
};

}

namespace Program::Presents::PopupController::Community {

class CommunityActRewardsPopInstance
    : public CommunityBasePopInstance<View::Pop::Content::Community::CommunityActRewardsPopView,
                                      View::Pop::Content::Community::CommunityActRewardsPopViewData> {
public:
    /// The banner, then every level of the reward sheet, `boxLevel` marked.
    static Ref<View::Content::Community::ActRewardList::ListViewData> BuildRows(int64_t boxLevel);

protected:
    std::string TemplatePath() const override { return "community/popup/community_act_rewards_pop_view"; }
    bool CreatePop() override;

private:
    void FunctionTouch_ItemBox(int64_t code);
};

/// Shown and closed through its holder; the rows keep the level that they were built with until it closes.
class CommunityActRewardsPop : public CommunityBasePop<CommunityActRewardsPopInstance> {};

class CommunityActRewardsReceivedPopInstance
    : public CommunityBasePopInstance<View::Pop::Content::Community::CommunityActRewardsReceivedPopView,
                                      View::Pop::Content::Community::CommunityActRewardsReceivedPopViewData> {
public:
    using CommunityBasePopInstance::Show;
    /// `onComplete` runs when the popup hides, and also when there is nothing to show.
    bool Show(int64_t actRewardCode, Delegate<void()> onComplete);
    void Hide() override;

protected:
    std::string TemplatePath() const override { return "community/popup/community_act_rewards_received_pop_view"; }
    bool CreatePop() override;

private:
    Delegate<void()> onComplete;
};

class CommunityActRewardsReceivedPop : public CommunityBasePop<CommunityActRewardsReceivedPopInstance> {
public:
    /// Opens the holder when needed.
    static bool Show(int64_t actRewardCode, Delegate<void()> onComplete);
};

}
