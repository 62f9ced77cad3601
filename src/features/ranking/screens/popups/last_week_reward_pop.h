#pragma once

#include "content/cdn/cdn_object.h"
#include "content/domain/type/analyst_client_error_code.h"
#include "popup/base/base_pop_view.h"
#include "popup/base/pop_holders.h"
#include "view/text/ui_locale.h"
#include "widgets/common/content/reward_item_view.h"

namespace Engine {
class Button;
}

namespace Program::Model::Service::Content {
class Item;
class Rank;
}

namespace Program::View::Content::Common {
class MultiLayerableRewardFrameView;
}

namespace Program::View::Content::Ranking {

class GradeInfoView;
class CommunityGradePointView;

namespace Board {
class ProfileCommunityInfoView;
}

/// The grade that a finished season ended on: a place among the first, or a share of the entrants.
class RankGradeInfoView : public BaseView {
    COMPONENT(RankGradeInfoView, BaseView);

public:
    struct ViewData {
        UILocale::Data LocaleGrade = UILocale::Data(std::string());
        int32_t Grade = -1;
        int32_t Point = -1;
        double Rank = -1;
    };

    void SetView(const ViewData& data);

private:
    Handle<Engine::Node> panelTopRanker;
    Handle<UILocale> localeTop;
    Handle<Engine::Node> panelNormalPlayer;
    Handle<UILocale> locale;
    Handle<GradeInfoView> gradeInfoView;
};

/// A club's final place, badge and points.
class RankCommunityInfoView : public BaseView {
    COMPONENT(RankCommunityInfoView, BaseView);

public:
    struct ViewData {
        Ref<Model::Service::Content::CdnHelper::CdnSprite> Badge;
        double RankPoint = 0;
        std::string Name;
        double Rank = -1;
    };

    void SetView(const ViewData& data);

private:
    Handle<Board::ProfileCommunityInfoView> profileView;
    Handle<UILocale> locale;
    Handle<CommunityGradePointView> gradePointView;
};

struct LastWeekRewardPopViewData : Presents::PopupController::BasePopViewData {
    enum class CurrentType { None = -1, Grade, Rank, Community, Support };
    using Rewards = List<std::optional<Common::RewardItemView::ViewData>>;

    bool IsCommunity = false;
    CurrentType Type = CurrentType::None;
    UILocale::Data LocaleTitle = UILocale::Data(std::string());
    UILocale::Data LocaleNotice = UILocale::Data(std::string());
    UILocale::Data LocaleGrade = UILocale::Data(std::string());
    int32_t Grade = -1;
    int32_t Point = -1;
    double Rank = -1;
    std::optional<Rewards> GradeRewardDatas;
    std::optional<Rewards> RankRewardDatas;
    Ref<Model::Service::Content::CdnHelper::CdnSprite> CommunityBadge;
    double CommunityRankPoint = 0;
    std::string CommunityName;
    double CommunityRank = -1;
    /// -1 for no support box.
    int64_t CommunitySupportBoxLv = -1;
    std::optional<Rewards> CommunityRankRewardDatas;
};

/// The page of a finished season that the player has not seen: the grade reached, the final place, or the club's.
class LastWeekRewardPopView : public Presents::PopupController::GenericBasePopView<LastWeekRewardPopViewData> {
    COMPONENT(LastWeekRewardPopView, Presents::PopupController::GenericBasePopView<LastWeekRewardPopViewData>);

public:
    /// Touch_Detail carries the item's code.
    enum class Event { Touch_Confirm, Touch_Cancel, Touch_Detail };

    void OnCreate() override;
    void SetOnShowTask(Ref<Presents::PopupController::BasePopViewData> data) override;

private:
    Handle<Engine::Node> cell;
    Handle<RankGradeInfoView> gradeInfoView;
    Handle<RankCommunityInfoView> communityInfoView;
    Handle<UILocale> localeTitle;
    Handle<Common::MultiLayerableRewardFrameView> rewardFrameView;
    Handle<UILocale> localeNotice;
    Handle<Engine::Button> buttonConfirm;
};

}

namespace Program::Presents::PopupController {

/// Walks the finished seasons that wait, one at a time: each is closed on the server, then its pages show.
class LastWeekRewardPopInstance
    : public GenericBasePop<View::Content::Ranking::LastWeekRewardPopView,
                            View::Content::Ranking::LastWeekRewardPopViewData> {
public:
    using Data = View::Content::Ranking::LastWeekRewardPopViewData;

    void HasShow(bool isCommunity);
    /// The page that follows the one just seen.
    void CheckHas();

    /// A reward row's slots: each item with the quantity at its place; a missing item is reported under `missing`.
    static Data::Rewards CreateRewardDatas(const Ref<List<Ref<Model::Service::Content::Item>>>& rewards,
                                           const Ref<List<int32_t>>& quantities,
                                           Model::Domain::Type::AnalystClientErrorCode missing);
    /// Fills the pages of a personal season.
    static void RefreshRankViewData(Data& data, const Model::Service::Content::Rank& pastData);

protected:
    std::string TemplatePath() const override { return "ranking/popup/last_week_reward_pop_view"; }
    bool CreatePop() override;

private:
    void Show_Grade();
    void Show_Rank();
    void Show_Community();
    void Show_Support();
    void ShowPage(Model::Domain::TextId title, Model::Domain::TextId notice);
    void RankSeasonOff();
    void CommunitySeasonOff();
    void RefreshCommunityViewData(const List<double>& values);
};

class LastWeekRewardPop : public StaticPop<LastWeekRewardPopInstance> {
public:
    static void HasShow(bool isCommunity);
};

}
