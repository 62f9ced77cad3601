#pragma once

#include "popup/base/base_pop_view.h"
#include "popup/base/pop_holders.h"
#include "runtime/time/date_time.h"
#include "view/text/ui_locale.h"
#include "widgets/common/buff/buff_views.h"
#include "widgets/common/content/reward_item_view.h"

namespace Engine {
class Button;
}

namespace Program::Model::Service::Content {
class BuffItem;
class ItemInfo;
}

namespace Program::View::Content::Shop {

/// One group of the membership's rewards under its title. Without rewards it hides; its height leaves room for the
/// separator when another group follows.
class RewardFrameView : public BaseView {
    COMPONENT(RewardFrameView, BaseView);

public:
    /// Touch_Slot carries the item's code.
    enum class Event { Touch_Slot };

    void OnCreate() override;
    void SetView(const UILocale::Data& title, const List<Common::RewardItemView::ViewData>& datas, bool hasNext);

private:
    Handle<UILocale> locale;
    List<Handle<Common::RewardItemView>> rewardViews;
    Handle<Engine::Node> stitichLine;
    float defaultHeight = 312;
    float hasNextHeight = 345;
};

/// The membership's buffs under their title, as tall as the rows it shows.
class BuffFrameView : public BaseView {
    COMPONENT(BuffFrameView, BaseView);

public:
    void SetView(const UILocale::Data& title, const List<Buff::BuffViewDetail::Data>& datas, bool hasNext);
    /// n rows of height h, 7 apart, and the title's 72.
    static float FrameHeight(int rows, float rowHeight, bool hasNext, float additiveHasNextHeight);

private:
    Handle<UILocale> locale;
    List<Handle<Buff::BuffViewDetail>> buffViews;
    Handle<Engine::Node> stitichLine;
    float additiveHasNextHeight = 33;
};

}

namespace Program::View::Pop::Content {

struct SubscriptionRewardPopViewData : Presents::PopupController::BasePopViewData {
    UILocale::Data locale_1 = UILocale::Data::Empty();
    UILocale::Data locale_2 = UILocale::Data::Empty();
    UILocale::Data locale_3 = UILocale::Data::Empty();
    List<View::Content::Common::RewardItemView::ViewData> rewardViewDatas_1;
    List<View::Content::Common::RewardItemView::ViewData> rewardViewDatas_2;
    List<View::Content::Buff::BuffViewDetail::Data> buffDatas;

    void Close() override {
        rewardViewDatas_1.Clear();
        rewardViewDatas_2.Clear();
        buffDatas.Clear();
    }
};

/// What the membership gives: the welcome rewards, this month's rewards and its buffs.
class SubscriptionRewardPopView : public Presents::PopupController::GenericBasePopView<SubscriptionRewardPopViewData> {
    COMPONENT(SubscriptionRewardPopView, Presents::PopupController::GenericBasePopView<SubscriptionRewardPopViewData>);

public:
    /// Touch_Slot carries the item's code.
    enum class Event { Touch_Confirm = 0, Touch_Slot = 1 };

    void OnCreate() override;
    void SetOnShowTask(Ref<Presents::PopupController::BasePopViewData> data) override;

private:
    Handle<View::Content::Shop::RewardFrameView> rewardFrameView_1;
    Handle<View::Content::Shop::RewardFrameView> rewardFrameView_2;
    Handle<View::Content::Shop::BuffFrameView> buffFrameView;
    Handle<Engine::Button> confirmButton;
};

}

namespace Program::Presents::PopupController {

class SubscriptionRewardPopInstance
    : public GenericBasePop<View::Pop::Content::SubscriptionRewardPopView,
                            View::Pop::Content::SubscriptionRewardPopViewData> {
public:
    /// Reads the month of `now`'s membership entry; the data stays empty where a step finds nothing.
    static void InitializeData(View::Pop::Content::SubscriptionRewardPopViewData& data, DateTime now);
    static List<View::Content::Common::RewardItemView::ViewData> CreateRewardItemDatas(
        const Ref<List<Ref<Model::Service::Content::ItemInfo>>>& infos);
    static List<View::Content::Buff::BuffViewDetail::Data> CreateBuffDatas(
        const Ref<List<Ref<Model::Service::Content::BuffItem>>>& buffs);

protected:
    std::string TemplatePath() const override { return "shop/popup/subscription_reward_pop_view"; }
    bool CreatePop() override;
};

/// Kept until the offer goes, which closes it.
class SubscriptionRewardPop : public DynamicPop<SubscriptionRewardPopInstance> {
public:
    static bool Show() { return DynamicPop::Show(); }
};

}
