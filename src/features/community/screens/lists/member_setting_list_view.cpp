/*
 * Draws the member settings as one list that mixes titles, applicants and members. Each row holds
 * five layouts; it picks one by the record's type, gives it the record and relays its events, and
 * the list controller relays the row's events to the list. Rows on screen also stand in a static
 * map by member id, so that RefreshItemViews can redraw a member whose record has changed without
 * a reload of the list.
 */
#include "features/community/screens/lists/member_setting_list_view.h"

#include "engine/ui/canvas_group.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "features/community/screens/community_text.h"
#include "features/ranking/screens/views/grade_view.h"
#include "runtime/format.h"

namespace Program::View::Content::Community::MemberSettingList {

REGISTER_COMPONENT(ItemViewContentsApplicantTitle, titleText);
REGISTER_COMPONENT(ItemViewContentsMemberTitle, sortTypeText, sortButton, sortOrderButton, sortUp, sortDown, breakLine);
REGISTER_COMPONENT(ItemViewContentsPending, rankGradeView, nameText, approveButton, rejectButton);
REGISTER_COMPONENT(ItemViewContentsMember, selfBgImage, rankGradeView, nameText, memberGradeText, pointText, onlineText);
REGISTER_COMPONENT(ItemViewContentsMemberSelected, showInfoButton, promoteButton, demoteButton, banBtton, promoteDisable,
                   demoteDisable, banDisable);
REGISTER_COMPONENT(ItemView, selfButton, titleApplicant, titleMember, contentsPending, contentsMember,
                   contentsMemberSelected);
REGISTER_COMPONENT(ListView);

using enum PopupEventType;

namespace {

// The events relayed from layout to row and from row to list. Binding, unbinding and the list's
// relay all go through this one table, so an event left out of it would not reach the list.
constexpr PopupEventType RowEvents[] = {onClick_Close,          onClick_Self,       onClick_Approve, onClick_Reject,
                                        onClick_ChangeSortType, onClick_ChangeSortOrder, onClick_ShowDetail,
                                        onClick_Promote,        onClick_Demote,     onClick_Ban};

// Replaces the button's handlers instead of adding to them, as a layout is filled again with each
// record it draws. A button that the layout does not have is passed over.
void OnClick(const Handle<Engine::Button>& button, Delegate<void()> action) {
    if (!button) return;
    button->OnClick().Clear();
    button->OnClick().Add(std::move(action));
}

}

// The records.

int64_t ItemViewData::Id() const {
    // Titles have neither part and answer -1, which the list's map refuses, so they are never
    // found by id.
    if (contentsMemberData) return contentsMemberData->id;
    if (contentsPendingData) return contentsPendingData->id;
    return -1;
}

// The list takes its row sizes from here through GetCellViewSize. When a record's type goes from
// contentsMember to contentsMemberSelected, its height goes from 155 to 265.
float ItemViewData::Height() const {
    switch (type) {
        case DataType::titleApplicant:
        case DataType::titleMember: return TitleHeight;
        case DataType::contentsPending: return PendingHeight;
        case DataType::contentsMember: return MemberHeight;
        case DataType::contentsMemberSelected: return SelectedHeight;
    }
    return 0;
}

// The type stays, and with it the height, but afterwards Id answers -1 and the layouts' DoSetView
// answer false.
void ItemViewData::Close() {
    titlePendingData = nullptr;
    titleMemberData = nullptr;
    contentsPendingData = nullptr;
    contentsMemberData = nullptr;
}

// The contents views.

bool ItemViewContentsApplicantTitle::DoSetView() {
    // A record must have been stored before this call; only its part for this layout is tested.
    const Ref<ItemViewData> row = CastedData();
    if (!row->titlePendingData) return false;
    titleText->SetText(Format(ClubText(100005014, "가입 신청 {0}"), row->titlePendingData->pendingMemberCount));
    return true;
}

void ItemViewContentsMemberTitle::ShowOrder(bool up) {
    // Only the alpha changes, so both arrows stay active and one of them is merely invisible.
    sortUp->SetAlpha(up ? 1.0f : 0.0f);
    sortDown->SetAlpha(up ? 0.0f : 1.0f);
}

bool ItemViewContentsMemberTitle::DoSetView() {
    const Ref<ItemViewData> row = CastedData();
    const Ref<ItemViewData::TitleMemberData> title = row->titleMemberData;
    if (!title) return false;
    sortTypeText->SetText(title->sortType);
    breakLine->SetActive(title->shownBreakLine);
    OnClick(sortButton, {this, [this] { DoEvent(onClick_ChangeSortType); }});
    ShowOrder(title->sortUp);
    // The touch flips the order in the record itself, so drawing the same record again keeps the
    // new direction. If sortUp was true, the down arrow appears at once and the event carries
    // false.
    OnClick(sortOrderButton, {this, [this, title] {
                                  title->sortUp = !title->sortUp;
                                  ShowOrder(title->sortUp);
                                  DoEvent(onClick_ChangeSortOrder, title->sortUp);
                              }});
    return true;
}

bool ItemViewContentsPending::DoSetView() {
    const Ref<ItemViewData> row = CastedData();
    if (!row->contentsPendingData) return false;
    rankGradeView->SetView(row->contentsPendingData->rankGrade);
    nameText->SetText(row->contentsPendingData->name);
    // Both handlers hold the record drawn here, so the event brings the whole applicant and not
    // just an id.
    OnClick(approveButton, {this, [this, row] { DoEvent(onClick_Approve, row); }});
    OnClick(rejectButton, {this, [this, row] { DoEvent(onClick_Reject, row); }});
    return true;
}

bool ItemViewContentsMember::DoSetView() {
    const Ref<ItemViewData> row = CastedData();
    const Ref<ItemViewData::ContentsMemberData> member = row->contentsMemberData;
    if (!member) return false;
    selfBgImage->SetActive(member->isSelf);
    rankGradeView->SetView(member->rankGrade);
    nameText->SetText(member->name);
    memberGradeText->SetText(member->grade);
    // N0 groups the thousands and shows no decimals, as in 12,345pt.
    pointText->SetText(Format("{0:N0}pt", member->actPoint));
    onlineText->SetText(member->lastSeen);
    return true;
}

bool ItemViewContentsMemberSelected::DoSetView() {
    // The base layout draws the member's line and tests the member part, so the code below can use
    // it without another test.
    if (!ItemViewContentsMember::DoSetView()) return false;
    const Ref<ItemViewData> row = CastedData();
    const Ref<ItemViewData::ContentsMemberData> member = row->contentsMemberData;
    OnClick(showInfoButton, {this, [this, row] { DoEvent(onClick_ShowDetail, row); }});
    OnClick(promoteButton, {this, [this, row] { DoEvent(onClick_Promote, row); }});
    OnClick(demoteButton, {this, [this, row] { DoEvent(onClick_Demote, row); }});
    OnClick(banBtton, {this, [this, row] { DoEvent(onClick_Ban, row); }});
    // A way that is not allowed is closed and marked: with canBan false, the button takes no touch
    // and banDisable covers it.
    promoteButton->SetInteractable(member->canPromote);
    demoteButton->SetInteractable(member->canDemote);
    banBtton->SetInteractable(member->canBan);
    promoteDisable->SetActive(!member->canPromote);
    demoteDisable->SetActive(!member->canDemote);
    banDisable->SetActive(!member->canBan);
    return true;
}

// A row.

namespace {

class SettingRowFill : public View::Common::GenericCellController<ListViewData, Ref<ItemViewData>> {
public:
    using GenericCellController::GenericCellController;

protected:
    void UpdateView(int, const Ref<ItemViewData>& data, int, int) override {
        if (const Handle<ItemView> row = ToCellView<ItemView>()) row->UpdateView(data);
    }
};

}

Ref<View::Common::CellController> ItemView::OnCreateController() {
    return MakeRef<SettingRowFill>(Handle<BaseCellView>(this));
}

// Stops the layout drawn last from relaying through this row. It runs before a new layout is
// chosen and when the row is disabled.
void ItemView::UnbindActiveView() {
    if (activeView) {
        for (const PopupEventType event : RowEvents) activeView->RemoveEvent(event);
    }
    activeView = {};
}

// Moves the row's entry to the id it draws now. The former id goes first, or the map would still
// answer this row for a member it no longer shows. The id is noted even if another row already
// holds it, which is why Unregister compares before it removes.
void ItemView::Register() {
    Unregister();
    registeredId = Id();
    ListView::RegisterActiveItemView(Handle<ItemView>(this), registeredId);
}

void ItemView::Unregister() {
    if (registeredId == -1) return;
    // Another row may have taken the id meanwhile; only this row's own entry goes.
    if (ListView::ActiveItemView(registeredId) == Handle<ItemView>(this)) ListView::UnregisterActiveItemView(registeredId);
    registeredId = -1;
}

void ItemView::OnEnable() {
    Base::OnEnable();
    Register();
}

// A row off the screen leaves the map, so RefreshItemViews does not draw it.
void ItemView::OnDisable() {
    Unregister();
    UnbindActiveView();
    Base::OnDisable();
}

void ItemView::UpdateView(const Ref<ItemViewData>& record) {
    if (!record) {
        GetNode()->SetActive(false);
        return;
    }
    // OnEnable registers the row by Id(), which reads this record, so it must be in place before
    // the node is made active below.
    data = record;
    UnbindActiveView();
    using Type = ItemViewData::DataType;
    Handle<ItemViewContentsBaseView> chosen;
    // Only an applicant's row and a closed member's row can be touched as a whole; for titles and
    // the open row selfButton is switched off.
    bool tappable = false;
    switch (record->type) {
        case Type::titleApplicant: chosen = titleApplicant; break;
        case Type::titleMember: chosen = titleMember; break;
        case Type::contentsPending:
            chosen = contentsPending;
            tappable = true;
            break;
        case Type::contentsMember:
            chosen = contentsMember;
            tappable = true;
            break;
        case Type::contentsMemberSelected: chosen = contentsMemberSelected; break;
    }
    // A row whose template lacks the layout for this type is hidden instead of showing the layout
    // of its former record.
    if (!chosen) {
        GetNode()->SetActive(false);
        return;
    }
    GetNode()->SetActive(true);
    selfButton->SetInteractable(tappable);
    // A recycled row may have drawn another type before, so every layout goes inactive before the
    // chosen one is shown.
    for (const Handle<ItemViewContentsBaseView>& view :
         {Handle<ItemViewContentsBaseView>(titleApplicant), Handle<ItemViewContentsBaseView>(titleMember),
          Handle<ItemViewContentsBaseView>(contentsPending), Handle<ItemViewContentsBaseView>(contentsMember),
          Handle<ItemViewContentsBaseView>(contentsMemberSelected)}) {
        if (view) view->GetNode()->SetActive(false);
    }
    chosen->GetNode()->SetActive(true);
    // DoSetView reads the record through CastedData, so it has to be stored first.
    chosen->SetData(record);
    chosen->DoSetView();
    activeView = chosen;
    // The argument passes through untouched, because the events carry different things: a record,
    // the new sort direction, or nothing.
    for (const PopupEventType event : RowEvents) {
        chosen->BindEvent(event, {this, [this, event](const Any& argument) { DoEvent(event, argument); }});
    }
    OnClick(selfButton, {this, [this] { DoEvent(onClick_Self, data); }});
    // A recycled row is known by the member it draws now, so that a change to that member redraws this row.
    if (GetNode()->IsActiveInHierarchy()) Register();
}

// The list.

OrderedMap<int64_t, Handle<ItemView>>& ListView::ActiveItemViews() {
    // One map serves every ListView. Its destructor never runs, so its handles are not released
    // while the program shuts down.
    [[clang::no_destroy]] static OrderedMap<int64_t, Handle<ItemView>> views;
    return views;
}

void ListView::RegisterActiveItemView(const Handle<ItemView>& view, int64_t id) {
    if (id == -1 || !view) return;
    // An id stays with the row that took it first. If row A holds id 7 and row B asks for it, B is
    // not entered, and B's later Unregister finds A there and leaves it alone.
    const Handle<ItemView> present = ActiveItemViews().GetOrDefault(id);
    if (!present) ActiveItemViews().Set(id, view);
}

void ListView::UnregisterActiveItemView(int64_t id) { ActiveItemViews().Remove(id); }

Handle<ItemView> ListView::ActiveItemView(int64_t id) { return ActiveItemViews().GetOrDefault(id); }

void ListView::RefreshItemViews(const List<int64_t>& ids) {
    // The loop goes over the ids and not the map, because UpdateView takes the row out of the map
    // and enters it again. Ids without a row on screen are passed over.
    for (const int64_t id : ids) {
        if (const Handle<ItemView> view = ActiveItemView(id)) view->UpdateView(view->Data());
    }
}

Ref<View::Common::ListController> ListView::OnCreateController() {
    return MakeRef<ListViewController>(Handle<BaseListView>(this));
}

void ListViewController::CaptureResetPosition() {
    if (const Handle<View::Common::BaseListView> view = ListView()) {
        if (const Handle<Engine::ScrollView> scroll = view->ScrollRect()) {
            // The two positions run in opposite directions: a scroll value of 0.75 is stored as
            // 0.25. The value stays until the next capture; without a list or scroll view the
            // former one is kept.
            resetPosition = 1 - scroll->VerticalNormalizedPosition();
        }
    }
}

// Sizes come from the record, so no cell is needed to measure a row; a missing record takes no
// space.
float ListViewController::GetCellViewSize(Engine::RecyclingList&, int dataIndex) {
    const Ref<ItemViewData> row = GetViewData(dataIndex);
    return row ? row->Height() : 0;
}

void ListViewController::BindCellEvents(View::Common::BaseCellView& cell, int) {
    for (const PopupEventType event : RowEvents) {
        cell.BindEvent(event, {ListView(), [view = ListView(), event](const Any& argument) {
                           if (view) view->DoEvent(event, argument);
                       }});
    }
}

}
