#pragma once

#include "features/community/model/community_item.h"
#include "features/community/screens/lists/member_setting_list_view.h"
#include "features/community/screens/popups/community_base_pop.h"

namespace Program::Model::Service::Content {
class UserItem;
}

namespace Program::View::Pop::Content::Community {

class CommunityMemberSettingPopViewData : public CommunityPopViewData {
public:
    Ref<View::Content::Community::MemberSettingList::ListViewData> listViewData =
        MakeRef<View::Content::Community::MemberSettingList::ListViewData>();

    void Close() override {
        if (listViewData) listViewData->Close();
        listViewData = nullptr;
    }
};

/// The applicants and members of the player's club, for its master or vice master: accept, reject, sort, open a
/// member's row to see, promote, demote or expel them.
class CommunityMemberSettingPopView : public CommunityPopView<CommunityMemberSettingPopViewData> {
    COMPONENT(CommunityMemberSettingPopView, CommunityPopView<CommunityMemberSettingPopViewData>);

public:
    using Event = View::Content::Community::MemberSettingList::PopupEventType;

    void OnCreate() override;
    void SetOnShowTask(Ref<Presents::PopupController::BasePopViewData> data) override;
    /// The list built again where the player stands in it.
    void RefreshView();
    void RefreshListItems(const List<int64_t>& ids);

private:
    Handle<View::Content::Community::MemberSettingList::ListView> listView;
};

}

namespace Program::Presents::PopupController::Community {

class CommunityMemberSettingPopInstance
    : public CommunityBasePopInstance<View::Pop::Content::Community::CommunityMemberSettingPopView,
                                      View::Pop::Content::Community::CommunityMemberSettingPopViewData> {
public:
    using Item = Model::Service::Content::CommunityItem;
    using Row = View::Content::Community::MemberSettingList::ItemViewData;
    using UserItem = Model::Service::Content::UserItem;
    enum class SortType { actPoint, rankGrade, joinDate, lastSeenAt };

    bool IsChanged() const { return isChanged; }
    std::string MessageBoxTitle() const override { return msgBoxTitle; }
    SortType CurrentSortType() const { return sortType; }
    bool AscendingOrder() const { return ascendingOrder; }
    const Ref<View::Content::Community::MemberSettingList::ListViewData>& Rows() const;

    /// Three keys in turn; descending reverses the whole comparison, so every key runs the other way.
    static void SortMember(List<Ref<UserItem>>& list, SortType sortType, bool ascendingOrder);
    /// What the player's grade allows on a member's row.
    static void RefreshContentsMemberData(Row& row, Item::Grade myGrade, Item::Grade memberGrade);
    /// Whether an application made at `appliedAt` has passed the configured wait; never without the setting.
    static bool IsExpiredApplication(DateTime appliedAt, DateTime now);

    bool InitUserItems();
    void InitListViewData();
    void ChangeSortType();
    void ChangeSortOrder(bool sortUp);
    void OnClickSelf(const Ref<Row>& row);
    void Approve(const Ref<Row>& row);
    void Reject(const Ref<Row>& row);
    void TryPromote(const Ref<Row>& row);
    void TryDemote(const Ref<Row>& row);
    void TryBan(const Ref<Row>& row);

protected:
    std::string TemplatePath() const override { return "community/popup/community_member_setting_pop_view"; }
    std::vector<Task> ShowTasks() override;
    bool CreatePop() override;

private:
    Task ShowTask();
    std::string SortTypeToString() const;
    Ref<Row> GetItemViewData(int64_t userId) const { return cachedMemberDatas.GetOrDefault(userId); }
    void RefreshAllContentsMemberDatas();
    void Reload();
    void Redraw();
    void UpdateBadge();
    void AfterGradeChange(const Ref<List<Ref<UserItem>>>& changed);
    template <class Handler>
    void Confirm(const std::string& message, Handler onYes);

    bool requestLock = false;
    bool isChanged = false;
    SortType sortType = SortType::actPoint;
    bool ascendingOrder = true;
    Ref<Row> activatedItemViewData;
    List<Ref<UserItem>> members;
    List<Ref<UserItem>> pendingUsers;
    OrderedMap<int64_t, Ref<Row>> cachedMemberDatas;
    std::string msgBoxTitle;
};

class CommunityMemberSettingPop : public CommunityBasePop<CommunityMemberSettingPopInstance> {
public:
    /// Read from the hide event, while the holder still holds its presenter.
    static bool IsChanged() { return Current() && Current()->IsChanged(); }
};

}
