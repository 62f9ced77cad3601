#pragma once

#include "features/community/screens/lists/recommended_list_view.h"
#include "runtime/time/date_time.h"

namespace Engine {
class Animator;
class Button;
class InputField;
}

namespace Extension::Lumo3D::UI {
class CheckButton;
}

namespace Program::View {
class UILocale;
}

namespace Program::View::Extensions {
class DragSensor;
}

namespace Program::View::Content::Common {
class SimpleTimerView;
}

namespace Program::View::Content::Community {

class DetailSearchView;

/// The club tab of a player without a club: the club list that a swipe pulls out, the search menu with its keyword
/// field and advanced panel, the found-a-club button and the countdown to the season's end. It draws and reports;
/// the search page presenter decides.
class CommunityNotRegisteredView : public BaseView {
    COMPONENT(CommunityNotRegisteredView, BaseView);

public:
    enum class Event { onClick_Create, onClick_Search, finishSearch, onClick_Button };

    static constexpr std::string_view prefabPath = "community/community_not_registered_view";
    /// How long the search menu takes to open or close.
    static constexpr float SearchMenuTime = 0.35f;

    static Handle<CommunityNotRegisteredView> CreatePage(const Handle<Engine::Node>& parent);

    std::string SearchKeyword() const;
    const Handle<Community::DetailSearchView>& DetailSearchView() const { return detailSearchView; }
    const Handle<RecommendedListView>& ListView() const { return listView; }
    bool DirectionMode() const { return isOnDirectionMode; }
    /// While a search is shown in progress the list animates and does not scroll.
    void SetDirectionMode(bool value);
    bool IsSearchMode() const { return isSearchMode; }
    bool IsShownListView() const { return isShowenListView; }

    void SetRecommendedListCaption(bool isRecommended);
    /// The next RefreshDataList replaces the list instead of redrawing it.
    void ClearAllListItems();
    bool RefreshDataList(const Ref<RecommendedListViewData>& dataList);
    void ShowList(bool hasList);
    void HideList();
    void SetEndAtTimer(DateTime dDay);

    void OnCreate() override;
    void OnDestroy() override;

private:
    void SetListScrollable(bool scrollable);
    void OnBeginSearch();
    void OnCloseSearch();
    Task ActivateSearch();
    Task DeactivateSearch();

    Handle<Engine::Animator> listViewDirector;
    Handle<RecommendedListView> listView;
    Handle<Engine::Button> createCommunityButton;
    Handle<Extensions::DragSensor> dragSensor;
    Handle<Community::DetailSearchView> detailSearchView;
    Handle<Common::SimpleTimerView> timerView;
    Handle<Engine::Animator> searchMenuBoxAnimator;
    Handle<Engine::Button> beginSearchButton;
    Handle<Engine::Button> closeSearchButton;
    Handle<Engine::Button> searchButton;
    Handle<Extension::Lumo3D::UI::CheckButton> showDetailCheckButton;
    Handle<Engine::InputField> searchInputField;
    Handle<Engine::Node> emptySearchResultGo;
    Handle<UILocale> recommendedListCaption;
    bool isFirstAdd = true;
    bool isOnDirectionMode = false;
    bool isShowenListView = false;
    bool isSearchMode = false;
    TaskHandle modeTask;
};

}
