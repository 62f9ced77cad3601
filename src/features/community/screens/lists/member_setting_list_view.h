#pragma once

#include "features/community/screens/lists/item_view_contents_base.h"
#include "runtime/ordered_map.h"
#include "features/community/screens/lists/closing_view_datas.h"
#include "view/lists/base_list_view.h"

namespace Engine {
class Button;
class CanvasGroup;
class Image;
class Text;
}

namespace Program::View::Content::Ranking {
class GradeView;
}

namespace Program::View::Content::Community::MemberSettingList {

/// The touches of the member settings list and of its popup.
enum class PopupEventType {
    onClick_Close,
    onClick_Self,
    onClick_Approve,
    onClick_Reject,
    onClick_ChangeSortType,
    onClick_ChangeSortOrder,
    onClick_ShowDetail,
    onClick_Promote,
    onClick_Demote,
    onClick_Ban
};

/// A row of the member settings: the applicants' or the members' title, an applicant, a member, or the member whose
/// row is open with the ways to manage them.
class ItemViewData : public ItemViewContentsBaseData {
public:
    enum class DataType { titleApplicant, titleMember, contentsPending, contentsMember, contentsMemberSelected };

    struct TitlePendingData : Object {
        int32_t pendingMemberCount = 0;
    };
    struct TitleMemberData : Object {
        std::string sortType;
        bool sortUp = true;
        bool shownBreakLine = false;
    };
    struct ContentsPendingData : Object {
        int64_t id = -1;
        std::string name;
        int32_t rankGrade = 0;
    };
    struct ContentsMemberData : Object {
        int64_t id = -1;
        int32_t rankGrade = 0;
        std::string name;
        std::string grade;
        int32_t actPoint = 0;
        std::string lastSeen;
        bool isSelf = false;
        bool canPromote = false;
        bool canDemote = false;
        bool canBan = false;
    };

    static constexpr float TitleHeight = 130, PendingHeight = 195, MemberHeight = 155, SelectedHeight = 265;

    DataType type = DataType::titleApplicant;
    Ref<TitlePendingData> titlePendingData;
    Ref<TitleMemberData> titleMemberData;
    Ref<ContentsPendingData> contentsPendingData;
    Ref<ContentsMemberData> contentsMemberData;

    /// The member's, else the applicant's, else -1.
    int64_t Id() const;
    float Height() const;
    void Close() override;
};

using ListViewData = ClosingViewDatas<ItemViewData>;

class ItemViewContentsApplicantTitle : public ItemViewContentsBase<ItemViewData> {
    COMPONENT(ItemViewContentsApplicantTitle, ItemViewContentsBase<ItemViewData>);

public:
    bool DoSetView() override;

private:
    Handle<Engine::Text> titleText;
};

class ItemViewContentsMemberTitle : public ItemViewContentsBase<ItemViewData> {
    COMPONENT(ItemViewContentsMemberTitle, ItemViewContentsBase<ItemViewData>);

public:
    bool DoSetView() override;

private:
    void ShowOrder(bool up);

    Handle<Engine::Text> sortTypeText;
    Handle<Engine::Button> sortButton;
    Handle<Engine::Button> sortOrderButton;
    Handle<Engine::CanvasGroup> sortUp;
    Handle<Engine::CanvasGroup> sortDown;
    Handle<Engine::Node> breakLine;
};

class ItemViewContentsPending : public ItemViewContentsBase<ItemViewData> {
    COMPONENT(ItemViewContentsPending, ItemViewContentsBase<ItemViewData>);

public:
    bool DoSetView() override;

private:
    Handle<Ranking::GradeView> rankGradeView;
    Handle<Engine::Text> nameText;
    Handle<Engine::Button> approveButton;
    Handle<Engine::Button> rejectButton;
};

class ItemViewContentsMember : public ItemViewContentsBase<ItemViewData> {
    COMPONENT(ItemViewContentsMember, ItemViewContentsBase<ItemViewData>);

public:
    bool DoSetView() override;

protected:
    Handle<Engine::Node> selfBgImage;
    Handle<Ranking::GradeView> rankGradeView;
    Handle<Engine::Text> nameText;
    Handle<Engine::Text> memberGradeText;
    Handle<Engine::Text> pointText;
    Handle<Engine::Text> onlineText;
};

/// The open member row: the member's line and the ways to see, promote, demote or expel them, the ways that the
/// player's grade does not allow covered.
class ItemViewContentsMemberSelected : public ItemViewContentsMember {
    COMPONENT(ItemViewContentsMemberSelected, ItemViewContentsMember);

public:
    bool DoSetView() override;

private:
    Handle<Engine::Button> showInfoButton;
    Handle<Engine::Button> promoteButton;
    Handle<Engine::Button> demoteButton;
    Handle<Engine::Button> banBtton;
    Handle<Engine::Node> promoteDisable;
    Handle<Engine::Node> demoteDisable;
    Handle<Engine::Node> banDisable;
};

class ItemView : public View::Common::BaseCellView {
    COMPONENT(ItemView, View::Common::BaseCellView);

public:
    /// None hides the row.
    void UpdateView(const Ref<ItemViewData>& record);
    const Ref<ItemViewData>& Data() const { return data; }
    int64_t Id() const { return data ? data->Id() : -1; }
    /// The id under which this row is known to the list while it is on screen; -1 for none.
    int64_t RegisteredId() const { return registeredId; }

    void OnEnable() override;
    void OnDisable() override;

protected:
    Ref<View::Common::CellController> OnCreateController() override;

private:
    void Register();
    void Unregister();
    void UnbindActiveView();

    Handle<Engine::Button> selfButton;
    Handle<ItemViewContentsApplicantTitle> titleApplicant;
    Handle<ItemViewContentsMemberTitle> titleMember;
    Handle<ItemViewContentsPending> contentsPending;
    Handle<ItemViewContentsMember> contentsMember;
    Handle<ItemViewContentsMemberSelected> contentsMemberSelected;
    Ref<ItemViewData> data;
    Handle<ItemViewContentsBaseView> activeView;
    int64_t registeredId = -1;
};

/// The applicants and members of the player's club, for its master or vice master.
class ListView : public View::Common::BaseListView {
    COMPONENT(ListView, View::Common::BaseListView);

public:
    using Event = PopupEventType;

    static void RegisterActiveItemView(const Handle<ItemView>& view, int64_t id);
    static void UnregisterActiveItemView(int64_t id);
    /// The row on screen for an id, if any.
    static Handle<ItemView> ActiveItemView(int64_t id);
    /// Draws again the rows on screen of these ids, each from its own record.
    static void RefreshItemViews(const List<int64_t>& ids);

protected:
    Ref<View::Common::ListController> OnCreateController() override;

private:
    static OrderedMap<int64_t, Handle<ItemView>>& ActiveItemViews();
};

class ListViewController : public View::Common::GenericListController<ListViewData, Ref<ItemViewData>> {
public:
    using GenericListController::GenericListController;

    float OnResetPosition() override { return resetPosition; }
    /// The next reload puts the list where it stands now.
    void CaptureResetPosition();
    float GetCellViewSize(Engine::RecyclingList& list, int dataIndex) override;

protected:
    void BindCellEvents(View::Common::BaseCellView& cell, int) override;

private:
    float resetPosition = 0;
};

}
