#pragma once

#include "features/ranking/screens/views/content_point.h"
#include "popup/base/base_pop_view.h"
#include "popup/base/pop_holders.h"
#include "view/text/ui_locale.h"
#include "widgets/common/text/dynamic_text_sizer.h"

namespace Engine {
class Button;
class Template;
class Text;
}

namespace Program::View::Pop::Content::Common::RankChange {

using ContentPointBaseData = View::Content::Ranking::ContentPointBaseData;
using IContentPoint = View::Content::Ranking::IContentPoint;

/// The old and new rank: the newcomer's panel with the new rank alone, or the climb from the old rank.
class InfoView : public BaseView {
    COMPONENT(InfoView, BaseView);

public:
    void Init(const UILocale::Data& titleLocale, int oldRanking, int newRanking, int topCondition, bool isBottom);

private:
    Handle<UILocale> titleLocale;
    Handle<Engine::RectTransform> newlyEnter;
    Handle<Engine::Text> newlyEnterRank;
    Handle<Extensions::DynamicTextSizer> newlyEnterSizer;
    Handle<Engine::Node> riseInRank;
    Handle<Engine::Text> riseOldRank;
    Handle<Engine::Text> riseNewRank;
};

/// One ranker around the player: the rank, the nickname, the club and the mode's points.
class RankerView : public BaseView {
    COMPONENT(RankerView, BaseView);

public:
    struct Data {
        int32_t Rank = 1000;
        std::string UserName;
        UILocale::Data UserFamilyName = UILocale::Data(std::string());
        Ref<Engine::Template> PointGo;
        Ref<ContentPointBaseData> PointData;
    };

    /// None hides the row.
    void SetView(const std::optional<Data>& data);

private:
    Handle<Engine::Text> ranking;
    Handle<Engine::Text> userName;
    Handle<UILocale> userFamily;
    Handle<Engine::RectTransform> contentPointAnchor;
    Handle<Engine::Node> point;
};

}

namespace Program::View::Pop::Content::Common {

struct RankChangePopViewData : Presents::PopupController::BasePopViewData {
    enum class RankerType { TopRanker, Self, SubRanker };

    UILocale::Data TitleLocale = UILocale::Data(std::string());
    int32_t TopCondition = 1000;
    /// Below 1: unranked.
    int32_t OldRanking = -1;
    int32_t Ranking = 1000;
    std::optional<RankChange::RankerView::Data> TopRanker;
    std::optional<RankChange::RankerView::Data> SubRanker;
    std::optional<RankChange::RankerView::Data> Self;
    bool IsBottom = false;
    UILocale::Data NoticeLocale = UILocale::Data(std::string());
    Delegate<void()> NextFunction;

    void Close() override {
        TopRanker.reset();
        SubRanker.reset();
        Self.reset();
        NextFunction = nullptr;
    }
};

/// The entry into, or the climb within, the top ranks after a play: the ranks, the rankers around the player and a
/// notice; OK goes on with the caller's flow.
class RankChangePopView : public Presents::PopupController::GenericBasePopView<RankChangePopViewData> {
    COMPONENT(RankChangePopView, Presents::PopupController::GenericBasePopView<RankChangePopViewData>);

public:
    enum class Event { Touch_OK };

    void OnCreate() override;
    void SetOnShowTask(Ref<Presents::PopupController::BasePopViewData> data) override;

private:
    Handle<RankChange::InfoView> ifnoView;
    List<Handle<RankChange::RankerView>> rankerViews;
    Handle<UILocale> notice;
    Handle<Engine::Button> okButton;
};

}

namespace Program::Presents::PopupController::Common {

class RankChangePopInstance
    : public GenericBasePop<View::Pop::Content::Common::RankChangePopView, View::Pop::Content::Common::RankChangePopViewData> {
public:
    /// The notice's text for a rank: the highlighted rank alone for the first place, else inside the longer message.
    static std::string NoticeText(int32_t ranking);

protected:
    std::string TemplatePath() const override { return "ranking/popup/rank_change_pop_view"; }
    bool CreatePop() override;

private:
    void OnOk();
};

class RankChangePop : public StaticPop<RankChangePopInstance> {
public:
    /// None while the popup is not open.
    static Ref<View::Pop::Content::Common::RankChangePopViewData> GetData() {
        return IsOpened() ? Current()->CastedData() : nullptr;
    }
};

}
