#pragma once

#include "features/ranking/screens/rewards/rank_reward_list_view.h"
#include "popup/base/base_pop_view.h"
#include "popup/base/pop_holders.h"
#include "runtime/time/date_time.h"
#include "view/text/ui_locale.h"

namespace Engine {
class Button;
class Image;
class RectTransform;
class Sprite;
}

namespace Extension::Lumo3D::UI {
class CheckButtonGroup;
}

namespace Program::Model::Service::Content {
class Clothes;
class RankMode;
class RewardBand;
class Item;
}

namespace Program::Model::Service::Content::CdnHelper {
class CdnSprite;
}

namespace Program::View::Extensions {
class CdnSpriteComponent;
}

namespace Program::View::Content::Common {
class SimpleTimerView;
}

namespace Program::View::Content::Ranking {

using RankRewardRows = Content::Common::RankRewardRows;
using CdnSprite = Model::Service::Content::CdnHelper::CdnSprite;

/// The reward slots of a table row: currencies with their amounts and boxes and outfits as pictures; what has no slot
/// (cells, rank tickets and the like) is left out. None when the row has no complete reward list.
List<Ref<Content::Common::RankRewardSlotViewData>> CreateSlotViewData(
    const Ref<List<Ref<Model::Service::Content::Item>>>& rewards, const Ref<List<int32_t>>& quantities);

/// The grade tab of the season's reward table, under the season's banner outfit when it has one.
class ForGradeView : public BaseView {
    COMPONENT(ForGradeView, BaseView);

public:
    enum class Event { Touch_Thumbnail, Touch_Slot, Touch_FashionMall };
    /// The fashion mall's outfit of the season, on sale until its end.
    struct Banner {
        bool HasBanner = false;
        DateTime BannerEndAt = DateTime::MinValue;
        UILocale::Data LocaleName = UILocale::Data(std::string());
        UILocale::Data LocaleDesc = UILocale::Data(std::string());
        Ref<CdnSprite> ClothesSprite;
        Ref<CdnSprite> BackgroundSprite;
        Ref<CdnSprite> GoodsSprite;
    };
    /// The grade list moves down this far under a banner.
    static constexpr float BannerHeight = 463;

    void OnCreate() override;
    void OnDestroy() override;
    void SetView(const Banner& banner, Ref<RankRewardRows> rows);

private:
    Handle<Engine::Node> topPanel;
    Handle<Engine::RectTransform> bottomPanel;
    Handle<Content::Common::SimpleTimerView> timer;
    Handle<Engine::Node> defaultBackground;
    Handle<Extensions::CdnSpriteComponent> background;
    Handle<Extensions::CdnSpriteComponent> thumbnail;
    Handle<Extensions::CdnSpriteComponent> clothesSprite;
    Handle<Engine::Button> thumbnailButton;
    Handle<Engine::Button> fashionMallButton;
    Handle<UILocale> localeName;
    Handle<UILocale> localeDesc;
    Handle<Content::Common::RankRewardListView> listView;
};

/// The place tab.
class ForTopRankView : public BaseView {
    COMPONENT(ForTopRankView, BaseView);

public:
    enum class Event { Touch_Slot };

    void OnCreate() override;
    void OnDestroy() override;
    void SetRows(Ref<RankRewardRows> rows);

private:
    Handle<Content::Common::RankRewardListView> listView;
};

struct WeeklyRankingRewardPopViewData : Presents::PopupController::BasePopViewData {
    ForGradeView::Banner GradeBanner;
    /// The place bands, highest first.
    Ref<RankRewardRows> TopRankViewDatas;
    /// The grades, highest first.
    Ref<RankRewardRows> GradeViewDatas;

    void Close() override;
};

/// What a ranked season pays at its end: by grade and by final place, the player's own row lit.
class WeeklyRankingRewardPopView
    : public Presents::PopupController::GenericBasePopView<WeeklyRankingRewardPopViewData> {
    COMPONENT(WeeklyRankingRewardPopView, Presents::PopupController::GenericBasePopView<WeeklyRankingRewardPopViewData>);

public:
    /// Touch_Slot carries the table (0 grades, 1 places), the row and the slot.
    enum class Event { Touch_ChangeTap, Touch_Thumbnail, Touch_Slot, Touch_FashionMall };

    void OnCreate() override;
    void SetOnShowTask(Ref<Presents::PopupController::BasePopViewData> data) override;
    void ChangeTap(bool isGradeTap);

private:
    Handle<Extension::Lumo3D::UI::CheckButtonGroup> tapGroup;
    Handle<ForTopRankView> topRankView;
    Handle<ForGradeView> gradeView;
};

struct WeeklyCommunityRankingRewardPopViewData : Presents::PopupController::BasePopViewData {
    Ref<RankRewardRows> RewardViewDatas;

    void Close() override;
};

/// The club table under the club's picture.
class CommunityRewardView : public BaseView {
    COMPONENT(CommunityRewardView, BaseView);

public:
    /// With the row and the slot.
    enum class Event { Touch_Slot };

    void OnCreate() override;
    void OnDestroy() override;
    void SetView(const Ref<Engine::Sprite>& picture, Ref<RankRewardRows> rows);

private:
    Handle<Engine::Image> thumbnail;
    Handle<Content::Common::RankRewardListView> listView;
};

/// What a club's final place pays.
class WeeklyCommunityRankingRewardPopView
    : public Presents::PopupController::GenericBasePopView<WeeklyCommunityRankingRewardPopViewData> {
    COMPONENT(WeeklyCommunityRankingRewardPopView,
              Presents::PopupController::GenericBasePopView<WeeklyCommunityRankingRewardPopViewData>);

public:
    /// With the row and the slot.
    enum class Event { Touch_Slot };

    void OnCreate() override;
    void SetOnShowTask(Ref<Presents::PopupController::BasePopViewData> data) override;

private:
    Handle<CommunityRewardView> rewardView;
    Ref<Engine::Sprite> thumbnail;
};

}

namespace Program::Presents::PopupController {

class WeeklyRankingRewardPopInstance
    : public GenericBasePop<View::Content::Ranking::WeeklyRankingRewardPopView,
                            View::Content::Ranking::WeeklyRankingRewardPopViewData> {
public:
    bool Show() override;
    using GenericBasePop::Show;

    /// Lights the grade row and the place band of the season's record.
    static void UpdateHighLights(View::Content::Ranking::RankRewardRows& grades,
                                 View::Content::Ranking::RankRewardRows& places, int32_t grade, double finalRank);
    /// A slot tap (table, row on screen, slot): a box shows what it holds and an outfit shows itself.
    static void ShowSlotDetail(const List<int>& slot);

protected:
    std::string TemplatePath() const override { return "ranking/popup/weekly_ranking_reward_pop_view"; }
    bool CreatePop() override;

private:
    void InitClothes();
    void CreateRewardViewDatas();
    /// The grades, highest first; none without a mode.
    Ref<View::Content::Ranking::RankRewardRows> CreateRewardDatas_Grade() const;
    /// The place bands, the first three in the podium's style.
    static Ref<View::Content::Ranking::RankRewardRows> CreateRewardDatas_TopRank();

    /// The season's banner outfit; none without one.
    Ref<Model::Service::Content::Clothes> clothes;
    Ref<Model::Service::Content::RankMode> mode;
};

/// Opened from the ranking tab and the ranked briefing; nothing opens between seasons.
class WeeklyRankingRewardPop : public DynamicPop<WeeklyRankingRewardPopInstance> {};

class WeeklyCommunityRankingRewardPopInstance
    : public GenericBasePop<View::Content::Ranking::WeeklyCommunityRankingRewardPopView,
                            View::Content::Ranking::WeeklyCommunityRankingRewardPopViewData> {
public:
    static void ShowDetail(const List<int>& slot);

protected:
    std::string TemplatePath() const override { return "ranking/popup/weekly_community_ranking_reward_pop_view"; }
    bool CreatePop() override;
};

class WeeklyCommunityRankingRewardPop : public DynamicPop<WeeklyCommunityRankingRewardPopInstance> {};

}
