#pragma once

#include "features/stage/screens/trophy/trophy_reward_views.h"
#include "popup/base/pop_holders.h"

namespace Program::Model::Service::Content {
class TrophyReward;
}

namespace Program::Presents::PopupController {

/// The presenter of the trophy track. It claims nothing: the stage page claims what is due and refreshes it.
class TrophyRewardPopInstance : public GenericBasePop<View::Pop::Content::TrophyRewardPopView,
                                                      View::Pop::Content::TrophyRewardPopViewData> {
public:
    using Reward = Model::Service::Content::TrophyReward;
    using MainInfo = View::Pop::Content::TrophyReward::MainRewardInfoView::ViewData;
    using GaugeInfo = View::Pop::Content::TrophyReward::StepGaugeView::ViewData;

    /// The next reward large, by the kind of its item.
    static MainInfo CreateMainInfoViewData(const Ref<Reward>& nextReward);
    static GaugeInfo CreateGaugeViewData(const Ref<Reward>& lastReward, const Ref<Reward>& nextReward,
                                         const List<Ref<Reward>>& rewards);

    /// From the last reward taken: a track without rewards, or a level without steps, leaves the data as it was.
    void RefreshData();
    void RefreshView();
    const Ref<Reward>& TargetReward() const { return targetReward; }

protected:
    std::string TemplatePath() const override { return "chapter/popup/trophy_reward_pop_view"; }
    Ref<BasePopViewData> AllocData() override;
    bool CreatePop() override;
    void DestroyPop() override;

private:
    void ShowDetail();

    Ref<Reward> targetReward;
};

class TrophyRewardPop : public DynamicPop<TrophyRewardPopInstance> {
public:
    using Instance = TrophyRewardPopInstance;

    /// Nothing without an instance.
    static void Refresh();
};

}
