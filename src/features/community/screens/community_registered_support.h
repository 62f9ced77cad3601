#pragma once

#include <array>

#include "features/community/screens/chat/community_support_tab_view.h"
#include "runtime/task.h"
#include "runtime/time/date_time.h"

namespace Program::View::Content::Community {
class CommunityRegisteredView;
}

namespace Program::Model::Service::Content {
class UserItem;
}

namespace Program::Presents::LobbyPage {

/// The support tab of the member page: the support box's level and the points towards the next, the three activity
/// kings, and below them either every member's points or the player's own history.
class CommunityRegisteredSupport : public Object {
public:
    enum class VisibleType { memberAct, myHistory };
    using TabView = Program::View::Content::Community::CommunitySupportTabView;
    using Row = Program::View::Content::Community::SupportList::ItemViewData;

    void Open(const Handle<Program::View::Content::Community::CommunityRegisteredView>& registeredView);
    void Close();
    void RefreshParams();
    void RefreshViewWithMenu(VisibleType type);

    /// "오늘", "어제", or how many whole days ago.
    static std::string DaysAgo(DateTime date, DateTime now);

private:
    void FillHeader();
    void CollectListViewData();
    void ShowUserInfoPopup(int64_t userId);
    /// Puts the king's outfit on the box, at once when the profile has it, else once it has come.
    void DressKing(const Ref<Row>& row, int kind, const Ref<Model::Service::Content::UserItem>& king);
    Task RedrawKings();

    Handle<TabView> view;
    Ref<TabView::Params> param;
    VisibleType visibleType = VisibleType::memberAct;
    std::array<List<Ref<Row>>, 5> sections;
    TaskHandle actKingRefresher;
};

}
