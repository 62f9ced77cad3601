/*
 * Draws the rows of the support board and passes their touches on. The list controller sizes a row
 * from its kind, the row controller hands the record to `ItemView`, and that shows the one
 * contents view placed at the kind's index and lets it fill itself from `rawData`. Rows are
 * refilled with other records, so the views set both states of what they toggle. Touches go out
 * through a single static map of listeners, which ties the rows to no particular screen. Closing a
 * row's record closes the records nested in it.
 */
#include "features/community/screens/lists/support_list_view.h"

#include <algorithm>

#include "content/domain/code/locale_code.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/text.h"
#include "features/community/screens/community_text.h"
#include "features/ranking/screens/views/grade_view.h"
#include "runtime/format.h"
#include "runtime/log.h"
#include "view/numbers/number_box_nuvo.h"
#include "widgets/common/cdn/cdn_sprite_component.h"
#include "widgets/toolkit/controls/check_button_group.h"

namespace Program::View::Content::Community::SupportList {

namespace LocaleCode = Model::Domain::Code::LocaleCode;
using ::Extension::Lumo3D::UI::CheckButtonGroup;

// `pointFontSize` has a default of 40 in the class; the other three are used without a check, so
// they have to be set.
REGISTER_COMPONENT(ItemViewContentsActBox, maxIcon, point, maxPoint, Optional(pointFontSize));
REGISTER_COMPONENT(ItemViewContentsKingBoxView, selfButton, nullNuvo, nullBg, selfBg, nuvoView, nickname, point);
REGISTER_COMPONENT(ItemViewContentsActKing, kingViews);
REGISTER_COMPONENT(ItemViewContentsMenu, checkButtonGroup);
REGISTER_COMPONENT(ItemViewContentsMemberAct, selfButton, selfBg, bg, gradeView, nicknameText, memberGradeText,
                   actBoxes, Optional(nicknameSelfColor), Optional(nicknameOtherColor), Optional(memberGradeSelfColor),
                   Optional(memberGradeOtherColor));
REGISTER_COMPONENT(ItemViewContentsMyHistoryTitle, point, gamingActBox, sharingActBox, societyActBox);
REGISTER_COMPONENT(ItemViewContentsMyHistory, actIconImage, dateText, descText, addPoint);
REGISTER_COMPONENT(ItemView, actKingView, menuView, memberActView, myHistoryTitleView, myHistoryView);
REGISTER_COMPONENT(ListView);

namespace {

/// The club's way of writing a number of points; the number itself in its own size.
std::string PointText(const std::string& sized) {
    // `sized` already carries its size tag, so the tag encloses the number alone and the club's
    // wording around `{0}` keeps the text's own size.
    return Format(ClubText(LocaleCode::FAMILY_INFO_TICKET_SHARE, "{0}"), sized);
}

// The number boxes take an unsigned value. Without the clamp -5 would wrap to 4294967291; with it
// the box gets 0.
uint32_t Digits(int32_t value) { return static_cast<uint32_t>(std::max(value, 0)); }

/// A touched king or member: the click first, then whose box it was (-1 for none).
void TellTouched(int64_t userId) {
    ItemViewEventPostman::DoEvent(ItemViewEvent::onClick_Button);
    ItemViewEventPostman::DoEvent(ItemViewEvent::onClick_Self, userId);
}

// Takes the reference itself, so the caller's field is emptied too and a second close finds
// nothing to do.
void CloseBox(Ref<ItemViewContentsActBoxData>& box) {
    if (box) box->Close();
    box = nullptr;
}

void Nothing(const Any&) {}

}

// The postman.

std::map<ItemViewEvent, Listeners<void(const Any&)>>& ItemViewEventPostman::Actions() {
    // Built on the first call, so a listener may register at any moment, even during static
    // initialisation.
    static std::map<ItemViewEvent, Listeners<void(const Any&)>> actions;
    return actions;
}

void ItemViewEventPostman::AddListener(ItemViewEvent event, Handler handler) {
    // `try_emplace` reports an insertion only for the event's first listener, so the do-nothing
    // handler goes in once. Two listeners on one event give a count of 3, and removing both leaves
    // 1.
    auto [entry, added] = Actions().try_emplace(event);
    if (added) entry->second.Add(&Nothing);
    entry->second.Add(std::move(handler));
}

void ItemViewEventPostman::RemoveListener(ItemViewEvent event, const Handler& handler) {
    // The do-nothing handler is nobody else's, so it stays.
    if (const auto entry = Actions().find(event); entry != Actions().end()) entry->second.Remove(handler);
}

void ItemViewEventPostman::DoEvent(ItemViewEvent event, const Any& argument) {
    // Looks up with `find`, because `operator[]` would create an entry lacking the do-nothing
    // handler. A handler may add a listener for a new event meanwhile: `std::map` does not move
    // its existing entries.
    if (const auto entry = Actions().find(event); entry != Actions().end()) entry->second(argument);
}

int ItemViewEventPostman::HandlerCount(ItemViewEvent event) {
    const auto entry = Actions().find(event);
    return entry == Actions().end() ? 0 : entry->second.Count();
}

// The records.

void ItemViewContentsKingBoxData::Close() {
    // The look is closed before the optional is reset, since afterwards it can no longer be
    // reached. The id, name and points stay as they were.
    if (nuvoLookData) nuvoLookData->Close();
    nuvoLookData.reset();
}

void ItemViewContentsActKingData::Close() {
    for (const Ref<ItemViewContentsKingBoxData>& king : kingDatas) {
        if (king) king->Close();
    }
    // With the list empty, a row that has boxes fails the count check in
    // `ItemViewContentsActKing::DoSetView` if this record is drawn again.
    kingDatas.Clear();
}

void ItemViewContentsMemberActData::Close() {
    CloseBox(gamingBoxData);
    CloseBox(sharingBoxData);
    CloseBox(societyBoxData);
}

void ItemViewContentsMyHistoryTitleData::Close() {
    CloseBox(gamingData);
    CloseBox(sharingData);
    CloseBox(societyData);
}

// A new kind needs its height here and its view at the same position in `ItemView::Contents`.
// Without a case it falls through to 0 and its row takes no height.
float ItemViewData::Height(ViewType type) {
    switch (type) {
        case ViewType::actKing: return 615;
        case ViewType::menu: return 90;
        case ViewType::memberAct: return 140;
        case ViewType::myHistoryTitle: return 155;
        case ViewType::myHistory: return 90;
    }
    return 0;
}

void ItemViewData::Close() {
    // The call is virtual, so the record's own kind decides what is let go: a member closes three
    // boxes, a history entry drops its icon.
    if (rawData) rawData->Close();
    rawData = nullptr;
}

// One kind's points.

bool ItemViewContentsActBox::DoSetView() {
    const Ref<Data> record = CastedData();
    // Just one of the two texts is visible, and only that one is written; the hidden one keeps its
    // old words. Whether the limit is reached comes from the record and is not worked out here. At
    // size 40, 1200 points become `<size=40>1,200</size>` before the club's wording is added.
    maxIcon->SetActive(record->isMaxPoint);
    maxPoint->GetNode()->SetActive(record->isMaxPoint);
    point->GetNode()->SetActive(!record->isMaxPoint);
    const std::string text = PointText(Format("<size={0}>{1:N0}</size>", pointFontSize, record->point));
    (record->isMaxPoint ? maxPoint : point)->SetText(text);
    return true;
}

// A king.

void ItemViewContentsKingBoxView::OnCreate() {
    Base::OnCreate();
    selfButton->OnClick().Add({this, [this] {
                                   // The record is read at the moment of the touch, not when the
                                   // handler is added, so a refilled box reports the king it shows
                                   // now.
                                   const Ref<Data> record = CastedData();
                                   TellTouched(record ? record->userId : int64_t{-1});
                               }});
}

void ItemViewContentsKingBoxView::OnDestroy() {
    // The handler captures `this`, so it has to be gone before the view is.
    if (selfButton) selfButton->OnClick().Clear();
    selfButton = nullptr;
    nuvoView = nullptr;
    Base::OnDestroy();
}

bool ItemViewContentsKingBoxView::DoSetView() {
    const Ref<Data> record = CastedData();
    const bool empty = record->userId == -1;
    nullNuvo->SetActive(empty);
    nullBg->SetActive(empty);
    selfBg->SetActive(record->isSelf);
    nuvoView->GetNode()->SetActive(!empty);
    // An empty box stops here with the character hidden. Its dash skips `PointText`, so it carries
    // none of the club's wording for points.
    if (empty) {
        nickname->SetText("-");
        point->SetText("<size=70>-</size>");
        return true;
    }
    nickname->SetText(record->nickname);
    point->SetText(PointText(Format("<size=70>{0:N0}</size>", record->point)));
    if (record->nuvoLookData) nuvoView->ChangeClothes(*record->nuvoLookData);
    return true;
}

// The kings' row.

bool ItemViewContentsActKing::DoSetView() {
    const Ref<Data> record = CastedData();
    // Boxes and kings are paired by position, and the equal counts keep the index below valid for
    // both lists. On a mismatch no box has been touched yet, so they keep what they last showed.
    if (kingViews.Count() != record->kingDatas.Count()) {
        Log::Error("[ItemViewcontentsActKing : _SetView] Invalid data.");
        return false;
    }
    for (int index = 0; index < kingViews.Count(); ++index) {
        if (kingViews[index]) kingViews[index]->SetView(record->kingDatas[index]);
    }
    return true;
}

void ItemViewContentsActKing::OnDestroy() {
    kingViews.Clear();
    Base::OnDestroy();
}

// The menu.

void ItemViewContentsMenu::OnCreate() {
    Base::OnCreate();
    checkButtonGroup->BindEvent(CheckButtonGroup::Event::OnValueChanged,
                                {this, [](int selected) {
                                     ItemViewEventPostman::DoEvent(ItemViewEvent::onClick_Button);
                                     // Button 0 means the members' points, and any other index
                                     // counts as the history.
                                     ItemViewEventPostman::DoEvent(selected == 0
                                                                       ? ItemViewEvent::onClick_MemberActMenu
                                                                       : ItemViewEvent::onClick_MyHistoryMenu);
                                 }});
}

void ItemViewContentsMenu::OnDestroy() {
    if (checkButtonGroup) checkButtonGroup->RemoveEvent(CheckButtonGroup::Event::OnValueChanged);
    checkButtonGroup = nullptr;
    Base::OnDestroy();
}

bool ItemViewContentsMenu::DoSetView() {
    // The same mapping as in `OnCreate`, the other way round; change the two together.
    checkButtonGroup->SelectButton(CastedData()->isSelectedMemberAct ? 0 : 1);
    return true;
}

// A member.

void ItemViewContentsMemberAct::OnCreate() {
    Base::OnCreate();
    selfButton->OnClick().Add({this, [this] {
                                   // Read at touch time, as in the king's box, because the row may
                                   // have been given another member since it was created.
                                   const Ref<Data> record = CastedData();
                                   TellTouched(record ? record->userId : int64_t{-1});
                               }});
}

void ItemViewContentsMemberAct::OnDestroy() {
    if (selfButton) selfButton->OnClick().Clear();
    selfButton = nullptr;
    actBoxes.Clear();
    gradeView = nullptr;
    Base::OnDestroy();
}

bool ItemViewContentsMemberAct::DoSetView() {
    const Ref<Data> record = CastedData();
    bg->SetActive(record->shownBg);
    selfBg->SetActive(record->isSelf);
    gradeView->SetView(record->rankingGrade);
    nicknameText->SetText(record->nickname);
    memberGradeText->SetText(record->memberGrade);
    // Both colours are set on each draw, so a row that showed the player does not keep the
    // player's colour for the next member.
    nicknameText->SetColor(record->isSelf ? nicknameSelfColor : nicknameOtherColor);
    memberGradeText->SetColor(record->isSelf ? memberGradeSelfColor : memberGradeOtherColor);
    const Ref<ItemViewContentsActBoxData> boxes[] = {record->gamingBoxData, record->sharingBoxData,
                                                     record->societyBoxData};
    // `boxes` and `actBoxes` share the order gaming, sharing, society. A row with only two boxes
    // shows the first two kinds, as `GetOrDefault` gives an empty handle for the third.
    for (int kind = 0; kind < 3; ++kind) {
        if (const Handle<ItemViewContentsActBox> box = actBoxes.GetOrDefault(kind)) box->SetView(boxes[kind]);
    }
    return true;
}

// The player's own points.

bool ItemViewContentsMyHistoryTitle::DoSetView() {
    const Ref<Data> record = CastedData();
    // The total is the record's own figure, not a sum of the three boxes below; a negative one
    // shows as 0.
    point->SetValue(Digits(record->point));
    gamingActBox->SetView(record->gamingData);
    sharingActBox->SetView(record->sharingData);
    societyActBox->SetView(record->societyData);
    return true;
}

// An entry of the history.

bool ItemViewContentsMyHistory::DoSetView() {
    const Ref<Data> record = CastedData();
    // Hiding the node when there is no icon keeps a reused row from showing the previous entry's
    // picture.
    actIconImage->GetNode()->SetActive(static_cast<bool>(record->typeIcon));
    if (record->typeIcon) actIconImage->Set(record->typeIcon);
    dateText->SetText(record->date);
    descText->SetText(record->desc);
    addPoint->SetValue(Digits(record->addPoint));
    return true;
}

// A row.

List<Handle<ItemViewContentsBaseView>> ItemView::Contents() const {
    // The position is the numeric value of `ViewType`: `actKing` is 0 and `myHistory` is 4.
    // Reordering either side alone would hand records to the wrong view.
    return {actKingView, menuView, memberActView, myHistoryTitleView, myHistoryView};
}

void ItemView::UpdateView(const Ref<ItemViewData>& viewData) {
    data = viewData;
    const List<Handle<ItemViewContentsBaseView>> contents = Contents();
    // All five are hidden first, since the row may last have shown another kind; a null record
    // therefore leaves it blank. The handles are used unchecked, so each has to be set.
    for (const Handle<ItemViewContentsBaseView>& each : contents) each->GetNode()->SetActive(false);
    if (!data) return;
    // `memberAct` has the value 2 and so picks `memberActView`; an index past the end gives an
    // empty handle and the row stays blank.
    const Handle<ItemViewContentsBaseView> chosen = contents.GetOrDefault(static_cast<int>(data->viewType));
    if (!chosen) return;
    chosen->GetNode()->SetActive(true);
    chosen->SetView(data->rawData);
}

void ItemViewController::UpdateView(int, const Ref<ItemViewData>& viewData, int, int) {
    if (const Handle<ItemView> row = ToCellView<ItemView>()) row->UpdateView(viewData);
}

Ref<View::Common::CellController> ItemView::OnCreateController() {
    return MakeRef<ItemViewController>(Handle<BaseCellView>(this));
}

// The list.

Ref<View::Common::ListController> ListView::OnCreateController() {
    return MakeRef<ListViewController>(Handle<BaseListView>(this));
}

float ListViewController::GetCellViewSize(Engine::RecyclingList&, int dataIndex) {
    // The height comes from the record alone, so a row can be measured without a cell showing it.
    // A missing record measures 0.
    const Ref<ItemViewData> row = GetViewData(dataIndex);
    return row ? ItemViewData::Height(row->viewType) : 0;
}

}
