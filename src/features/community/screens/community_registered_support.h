#pragma once

#include <array>

#include "features/community/screens/chat/community_support_tab_view.h"
#include "runtime/task.h"

namespace Program::View::Content::Community {
class CommunityRegisteredView;
}

namespace Program::Model::Service::Content {
class UserItem;
}

namespace Program::Presents::LobbyPage {

/// The support tab of the member page: the support box's level and the points towards the next, the three activity
/// kings, and below them either every member's points or the player's own history. It listens to the board's rows
/// while it is open.
class CommunityRegisteredSupport : public Object {
public:
    enum class VisibleType { memberAct, myHistory };
    using TabView = Program::View::Content::Community::CommunitySupportTabView;
    using Row = Program::View::Content::Community::SupportList::ItemViewData;

    void Open(const Handle<Program::View::Content::Community::CommunityRegisteredView>& registeredView);
    void Close();
    /// Fills the record again; the member page's tab switch draws it.
    void RefreshParams();
    /// Shows the members' points or the history below the menu, from the rows already made.
    void RefreshViewWithMenu(VisibleType type);

private:
    enum Section {
        ActKingSection,
        MenuSection,
        MemberActSection,
        MyHistoryTitleSection,
        MyHistorySection,
        SectionCount
    };

    void FillHeader();
    void FillActKings();
    void FillMenu();
    void FillMemberAct();
    void FillMyHistory();
    void CollectListViewData();

    void ShowUserInfoPopup(const Any& userId);
    void ChangeMenuToMemberAct();
    void ChangeMenuToMyHistory();
    void OnClickButton();

    /// Puts the king's outfit on the box, at once when the profile has it, else once it has come.
    void DressKing(const Ref<Program::View::Content::Community::SupportList::ItemViewContentsKingBoxData>& box,
                   const Ref<Model::Service::Content::UserItem>& king);
    Task RedrawKings();

    Handle<TabView> view;
    Ref<TabView::Params> param;
    VisibleType visibleType = VisibleType::memberAct;
    std::array<List<Ref<Row>>, SectionCount> listViewDatas;
    TaskHandle actKingRefresher;
};

}
