#pragma once

#include "runtime/time/date_time.h"
#include "view/lists/base_list_view.h"

namespace Engine {
class Button;
class Image;
class Text;
}

namespace Program::View::Content::Ranking {
class GradeView;
}

namespace Program::View::Content::Community::MemberList {

/// The touches of the member list and of the club detail popup around it.
enum class MemberListEvent {
    onClick_Self,
    onClick_Close,
    onClick_Join,
    onClick_Leave,
    onClick_MemberSetting,
    onClick_CommunitySetting,
    onClick_NotiMessage,
    onClick_Button
};

/// One member as the club's member list shows it.
class ItemViewData : public View::Common::BaseCellViewData {
public:
    int64_t Id = -1;
    bool IsSelf = false;
    int32_t RankGrade = 0;
    std::string Name;
    std::string Grade;
    bool IsOnline = false;
    /// The least date: never seen.
    DateTime EndAt = DateTime::MinValue;
};

class ListViewData : public View::Common::ViewDatas<Ref<ItemViewData>> {
public:
    using ViewDatas::ViewDatas;

    /// The rows hold nothing to let go of.
    void Close() { Clear(); }
};

/// A member's row: name, club grade, ranked grade, the own row's mark and when the member was last seen.
class ItemView : public View::Common::BaseCellView {
    COMPONENT(ItemView, View::Common::BaseCellView);

public:
    /// "접속중", minutes, hours or days ago, "오래 전", or nothing for a member never seen.
    static std::string LastSeenText(bool isOnline, DateTime endAt);

    /// None hides the row.
    void UpdateView(const Ref<ItemViewData>& data);
    int64_t Id() const { return id; }

protected:
    Ref<View::Common::CellController> OnCreateController() override;

private:
    Handle<Engine::Button> actionButton;
    Handle<Engine::Image> selfBgImage;
    Handle<Ranking::GradeView> rankGradeView;
    Handle<Engine::Text> nameText;
    Handle<Engine::Text> memberGradeText;
    Handle<Engine::Text> connectionText;
    int64_t id = -1;
};

/// The club's members; a touch on a row comes out as `onClick_Self` with the member's id.
class ListView : public View::Common::BaseListView {
    COMPONENT(ListView, View::Common::BaseListView);

public:
    using Event = MemberListEvent;

protected:
    Ref<View::Common::ListController> OnCreateController() override;
};

class ListViewController : public View::Common::GenericListController<ListViewData, Ref<ItemViewData>> {
public:
    using GenericListController::GenericListController;

protected:
    void BindCellEvents(View::Common::BaseCellView& cell, int) override;
};

}
