#pragma once

#include "core/events/global_event_manager.h"
#include "features/season/screens/helpers/raduv_rank_helpers.h"
#include "popup/base/base_pop_view.h"
#include "popup/base/pop_holders.h"

namespace Program::View::Extensions {
class LerperCombiner;
}

namespace Engine {
class CanvasGroup;
}

namespace Program::View::Pop::Content::Raduv {

using View::Content::Raduv::UserRank::ItemView;

/// The picked song's fans: the first three on their platform, the list of the rest, and the player's own row pinned
/// while the player's row is out of sight; a short ranking says why it is short.
class RaduvUserRankingPopView : public Presents::PopupController::BasePopView {
    COMPONENT(RaduvUserRankingPopView, Presents::PopupController::BasePopView);

public:
    enum class Event { Touch_Player };
    static constexpr float FadeSeconds = 0.15f;

    void OnCreate() override;
    void OnDestroy() override;

    Handle<Engine::RecyclingList> Scroller() const;
    float ScrollPosition() const;
    void SetScrollPosition(float value);
    void SetTop3View(const Ref<ItemView::PageData>& pageData);
    void SetMyView(const Ref<ItemView::ViewData>& row);
    void SetListView(const Ref<ItemView::RankData>& rankData);
    void SetEmptyRankingView(bool isMyRankTop, int totalCount);
    void PlayFadeMyItem(bool show, bool immediate);
    /// 0 while the pinned row shows, 1 while it is hidden.
    float LerpFactor() const { return lerpFactor; }

private:
    Task FadeMyItem(float target);
    void SetFactor(float factor);

    List<Handle<ItemView>> top3ItemViews;
    Handle<ItemView> myItemView;
    Handle<Engine::CanvasGroup> myCanvasGroup;
    Handle<Engine::Node> emptyRankingTitle;
    Handle<Engine::Node> emptyRankingMessage1;
    Handle<Engine::Node> emptyRankingMessage2;
    Handle<Engine::Node> emptyRankingMessage3;
    Handle<View::Content::Raduv::UserRank::ListView> listView;
    Handle<View::Extensions::LerperCombiner> lerper;
    float lerpFactor = 0;
    TaskHandle fadeMyItem;
};

}

namespace Program::Presents::PopupController {

class RaduvUserRankingPopInstance
    : public GenericBasePop<View::Pop::Content::Raduv::RaduvUserRankingPopView, BasePopViewData> {
public:
    const Ref<Helper::RaduvUserRankHelper>& Helper() const { return helper; }
    bool IsInit() const { return isInit; }

protected:
    std::string TemplatePath() const override { return "season/popup/raduv_user_ranking_pop_view"; }
    bool CreatePop() override;
    void DestroyPop() override;
    std::vector<Task> ShowTasks() override;

private:
    Task FirstInit();
    void Redraw();
    void FunctionPick(const Core::EventValues& values);

    bool isInit = false;
    Ref<Helper::RaduvUserRankHelper> helper;
};

/// Opened by the streaming briefing and kept, with its ranking, until the briefing goes.
class RaduvUserRankingPop : public DynamicPop<RaduvUserRankingPopInstance> {};

}
