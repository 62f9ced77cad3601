/*
 * Draws a club's members as recycled rows and passes their touches outward. A row's controller
 * hands each record to the row's UpdateView, the row's button raises onClick_Self with the
 * member's id, and the list controller raises the same event again on the list.
 */
#include "features/community/screens/lists/member_list_view.h"

#include "engine/ui/controls/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "features/player/model/user_item.h"
#include "features/ranking/screens/views/grade_view.h"

namespace Program::View::Content::Community::MemberList {

REGISTER_COMPONENT(ItemView, actionButton, selfBgImage, rankGradeView, nameText, memberGradeText, connectionText);
REGISTER_COMPONENT(ListView);

namespace {

class MemberRowFill : public View::Common::GenericCellController<ListViewData, Ref<ItemViewData>> {
public:
    using GenericCellController::GenericCellController;

protected:
    void UpdateView(int, const Ref<ItemViewData>& data, int, int) override {
        if (const Handle<ItemView> row = ToCellView<ItemView>()) row->UpdateView(data);
    }
};

}

std::string ItemView::LastSeenText(bool isOnline, DateTime endAt) {
    // Being online wins over the stored date: the greatest date is passed on instead of endAt.
    if (isOnline) return Model::Service::Content::UserItem::LastSeenText(DateTime::MaxValue);
    // Never seen: nothing rather than "long ago".
    if (endAt.Ticks() == 0) return {};
    return Model::Service::Content::UserItem::LastSeenText(endAt);
}

Ref<View::Common::CellController> ItemView::OnCreateController() {
    return MakeRef<MemberRowFill>(Handle<BaseCellView>(this));
}

void ItemView::UpdateView(const Ref<ItemViewData>& data) {
    GetNode()->SetActive(static_cast<bool>(data));
    if (!data) return;
    id = data->Id;
    nameText->SetText(data->Name);
    memberGradeText->SetText(data->Grade);
    rankGradeView->SetView(data->RankGrade);
    selfBgImage->GetNode()->SetActive(data->IsSelf);
    connectionText->SetText(LastSeenText(data->IsOnline, data->EndAt));
    // UpdateView runs again on the same button for each record, so the earlier handler goes first;
    // otherwise one touch would raise the event several times.
    actionButton->OnClick().Clear();
    actionButton->OnClick().Add({this, [this] { DoEvent(MemberListEvent::onClick_Self, id); }});
}

Ref<View::Common::ListController> ListView::OnCreateController() {
    return MakeRef<ListViewController>(Handle<BaseListView>(this));
}

void ListViewController::BindCellEvents(View::Common::BaseCellView& cell, int) {
    // The handler is tied to the list and tests it before use, since a cell only refers to its
    // list.
    cell.BindEvent(MemberListEvent::onClick_Self, {ListView(), [view = ListView()](int64_t userId) {
                       if (view) view->DoEvent(MemberListEvent::onClick_Self, userId);
                   }});
}

}
