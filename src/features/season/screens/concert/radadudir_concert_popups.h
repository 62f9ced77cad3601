#pragma once

#include "popup/base/base_pop.h"
#include "popup/base/pop_holders.h"
#include "widgets/common/content/reward_item_view.h"

namespace Engine {
class Button;
class Text;
}

namespace Extension::Lumo3D::UI {
class NumberBox_NUVO;
}

namespace Program::View::Content::Common {
class MultiLayerableRewardFrameView;
}

namespace Program::View::Content::Radadudir {

/// How the concert works: four songs, one cell family each, and the season's leaderboard of the total score.
class RadadudirDetailPopView : public Presents::PopupController::GenericBasePopView<Presents::PopupController::BasePopViewData> {
    COMPONENT(RadadudirDetailPopView, Presents::PopupController::GenericBasePopView<Presents::PopupController::BasePopViewData>);

public:
    enum class Event { Confirm };

    void OnCreate() override;

private:
    Handle<Engine::Button> confirmBtn;
};

struct RadadudirScorePopViewData : Presents::PopupController::BasePopViewData {
    /// By mode.
    List<int32_t> Scores;
};

/// The player's best score on each of the season's songs.
class RadadudirScorePopView : public Presents::PopupController::GenericBasePopView<RadadudirScorePopViewData> {
    COMPONENT(RadadudirScorePopView, Presents::PopupController::GenericBasePopView<RadadudirScorePopViewData>);

public:
    enum class Event { Touch_Confirm };

    void OnCreate() override;
    void SetOnShowTask(Ref<Presents::PopupController::BasePopViewData> data) override;

private:
    Handle<Engine::Button> confirmButton;
    List<Handle<Extension::Lumo3D::UI::NumberBox_NUVO>> scoreBoxs;
};

struct RadadudirLastWeekRewardPopViewData : Presents::PopupController::BasePopViewData {
    /// -1 when the server gave none.
    int32_t Rank = -1;
    int32_t TotalScore = 0;
    std::optional<List<std::optional<Common::RewardItemView::ViewData>>> RewardDatas;
};

/// A finished concert season: the final place, the total score and what it paid.
class RadadudirLastWeekRewardPopView
    : public Presents::PopupController::GenericBasePopView<RadadudirLastWeekRewardPopViewData> {
    COMPONENT(RadadudirLastWeekRewardPopView, Presents::PopupController::GenericBasePopView<RadadudirLastWeekRewardPopViewData>);

public:
    /// Touch_RewardSlot carries the item's code.
    enum class Event { Touch_RewardSlot, Touch_Confirm };

    void OnCreate() override;
    void SetOnShowTask(Ref<Presents::PopupController::BasePopViewData> data) override;

private:
    Handle<Engine::Text> rankText;
    Handle<Extension::Lumo3D::UI::NumberBox_NUVO> scoreBox;
    Handle<Common::MultiLayerableRewardFrameView> rewardFrameView;
    Handle<Engine::Button> confirmButton;
};

}

namespace Program::Presents::PopupController {

class RadadudirDetailPopInstance
    : public GenericBasePop<View::Content::Radadudir::RadadudirDetailPopView, BasePopViewData> {
protected:
    std::string TemplatePath() const override { return "season/concert/popup/radadudir_detail_pop_view"; }
    bool CreatePop() override;
};

class RadadudirDetailPop : public DynamicPop<RadadudirDetailPopInstance> {};

class RadadudirScorePopInstance
    : public GenericBasePop<View::Content::Radadudir::RadadudirScorePopView, View::Content::Radadudir::RadadudirScorePopViewData> {
protected:
    std::string TemplatePath() const override { return "season/concert/popup/radadudir_score_pop_view"; }
    /// Fails without a running season that holds the player's scores.
    bool CreatePop() override;
};

class RadadudirScorePop : public DynamicPop<RadadudirScorePopInstance> {};

class RadadudirLastWeekRewardPopInstance
    : public GenericBasePop<View::Content::Radadudir::RadadudirLastWeekRewardPopView,
                            View::Content::Radadudir::RadadudirLastWeekRewardPopViewData> {
public:
    /// Settles the oldest finished season with the server and shows it.
    void HasShow();
    /// The items of the band that holds the rank; none outside every band.
    static std::optional<List<std::optional<View::Content::Common::RewardItemView::ViewData>>> CreateRewardDatas(int32_t rank);

protected:
    std::string TemplatePath() const override { return "season/concert/popup/radadudir_last_week_reward_pop_view"; }
    bool CreatePop() override;
    void DestroyPop() override;

private:
    Task CoroutineHasShow();

    TaskHandle showing;
};

/// Closes itself once hidden.
class RadadudirLastWeekRewardPop : public DynamicPop<RadadudirLastWeekRewardPopInstance> {
public:
    /// Nothing unless a finished season waits to be settled.
    static void HasShow();
};

}
