/*
 * Draws the clothes list and turns finger input on a piece into events for the page. The list's
 * controller hands a column record to each column cell, which passes its entries to the piece
 * cells, and these draw themselves. Events travel the other way: a piece raises a tap or tooltip
 * request with its code, the column raises it again as its own, and so does the list. A piece
 * tells a tap from a hold by the position and time of the last press, which the release handler
 * and a waiting task both read. Scrolling has one task handle, so a new movement first stops the
 * one under way.
 */
#include "features/dressroom/screens/list/list_view_clothes.h"

#include "content/cdn/cdn_object.h"
#include "core/pages/present.h"
#include "engine/input/input.h"
#include "engine/input/pointer_event.h"
#include "engine/scene/frame_time.h"
#include "engine/ui/controls/recycling_list.h"
#include "engine/ui/hit_test.h"
#include "features/story/screens/tutorial/tutorial_sequencer.h"
#include "foundation/tasks/coroutine_task_manager.h"
#include "features/dressroom/screens/views/dressroom_views.h"
#include "view/base/present_view.h"
#include "widgets/common/buttons/extended_buttons.h"
#include "widgets/common/cdn/cdn_sprite_component.h"
#include "widgets/toolkit/indexed/indexed_image.h"
#include "widgets/toolkit/layout/rect_box.h"

namespace Program::View::Content::Dressroom::ListView {

using Extension::Lumo3D::CoroutineTaskManager;

// Only rectBox is registered as optional, and Refresh tests it before laying out the marks.
REGISTER_COMPONENT(ListViewClothesItem2View, bubble, imageBG, imageIcon, imageIconCoverLock, goCoverWearing,
                   imageFavorite, Optional(rectBox), imageStyle, imageHashTag1, imageHashTag2, imageStyleCoverLock,
                   imageHashTag1CoverLock, imageHashTag2CoverLock, imageNew, imageWearing, imageLock, goPanelTooltip,
                   textTooltipName, textTooltipStyle, textTooltipHashTag1);
REGISTER_COMPONENT(ListViewClothesItem1View, item2ViewList);
REGISTER_COMPONENT(ListViewClothes, oneRowTemplate, twoRowTemplate);

namespace {

// A null handle is skipped, so Refresh can pass its nodes without testing them first.
void SetShown(const Handle<Engine::Node>& node, bool shown) {
    if (node) node->SetActive(shown);
}

/// The column draws itself from what it was handed.
class ColumnController : public Common::CellController {
public:
    using CellController::CellController;
    // Left empty because the filling happens elsewhere: the list's BindCellEvents calls Show, and
    // the column's own RefreshCellView repeats it.
    void RefreshCellView() override {}
};

}

// Entries are closed before the list lets go of them, because the builder's map may still hold the
// same records and closing is what drops their sprites.
void ListViewClothesItem1ViewData::Close() {
    for (const Ref<ListViewClothesItem2ViewData>& entry : item2DataList) entry->Close();
    item2DataList.Clear();
}

void ListViewClothesData::Close() {
    for (const Ref<ListViewClothesItem1ViewData>& column : AsReadOnlyList()) column->Close();
    Clear();
}

// A piece.

void ListViewClothesItem2View::OnCreate() {
    Base::OnCreate();
    // Down and up carry a position and the frame time, from which a tap or a hold is worked out.
    // The click carries neither and matters only during the guide.
    bubble->SetParentPointerDown({this, [this](Engine::PointerEvent& event) {
                                      OnPointerDown(event.position, Engine::FrameTime::Now());
                                  }});
    bubble->SetParentPointerUp({this, [this](Engine::PointerEvent& event) {
                                    // The release is tested against the placement of the whole
                                    // cell, not that of the button that reported it.
                                    const bool inside = Engine::HitTest::Contains(Placement(), event.position);
                                    OnPointerUp(event.position, Engine::FrameTime::Now(), inside);
                                }});
    bubble->SetParentPointerClick({this, [this](Engine::PointerEvent&) { OnPointerClick(); }});
}

// A cell can be switched off in the middle of a press, for instance when Show finds no entry for
// it. Its waiting task would otherwise go on and ask for a tooltip on a hidden piece.
void ListViewClothesItem2View::OnDisable() {
    Base::OnDisable();
    CoroutineTaskManager::RemoveTask(press);
    press = nullptr;
}

void ListViewClothesItem2View::OnDestroy() {
    CoroutineTaskManager::RemoveTask(press);
    // The callbacks capture this cell, so they are taken off the button while its handle is still
    // at hand.
    if (bubble) {
        bubble->SetParentPointerDown(nullptr);
        bubble->SetParentPointerUp(nullptr);
        bubble->SetParentPointerClick(nullptr);
    }
    bubble = nullptr;
    imageBG = nullptr;
    imageIcon = imageIconCoverLock = nullptr;
    goCoverWearing = imageFavorite = imageStyle = imageHashTag1 = imageHashTag2 = nullptr;
    imageStyleCoverLock = imageHashTag1CoverLock = imageHashTag2CoverLock = imageNew = imageWearing = imageLock = nullptr;
    rectBox = nullptr;
    goPanelTooltip = nullptr;
    textTooltipName = textTooltipStyle = textTooltipHashTag1 = nullptr;
    Base::OnDestroy();
}

void ListViewClothesItem2View::Refresh(const Ref<Data>& data) {
    // Taps and tooltip requests report this code, so from here on the cell speaks for the new
    // piece.
    instanceId = data->code;
    // Named for what it shows, so that a journey can tap a piece by its code.
    GetNode()->SetName("clothes" + std::to_string(data->code));
    // The enum value is the image index, so the order of BGType must match the order of the
    // images: 0 is Normal, 3 is FullsetTempWearing.
    imageBG->ChangeIndex(static_cast<int>(data->bgType));
    SetShown(goCoverWearing, data->wearing);
    if (data->spriteThumb) {
        Extensions::CdnSpriteComponent::Option option = imageIcon->DefaultOption();
        option.startSetActiveFalse = true;
        option.startSetDefaultImage = false;
        option.endSetNativeSize = false;
        // Both are copied out of the record because the load may finish after the record was
        // refilled in place or closed, and closing clears its sprite.
        const bool locked = data->lockIcon;
        const Ref<Model::Service::Content::CdnHelper::CdnSprite> thumb = data->spriteThumb;
        option.onComplete = {this, [this, thumb, locked](bool loaded) {
                                 // OnDestroy clears the handles, so a load that ends after it
                                 // finds nothing to draw on.
                                 if (!imageIcon) return;
                                 imageIcon->GetNode()->SetActive(loaded);
                                 if (!loaded || !imageIconCoverLock) return;
                                 Extensions::CdnSpriteComponent::Option cover = imageIconCoverLock->DefaultOption();
                                 cover.startSetActiveFalse = true;
                                 cover.endSetNativeSize = false;
                                 // The cover gets the same sprite as the icon, and only once that
                                 // has loaded. It is shown for a locked piece alone.
                                 imageIconCoverLock->Set(thumb, cover);
                                 imageIconCoverLock->GetNode()->SetActive(locked);
                             }};
        imageIcon->Set(thumb, option);
    }
    SetShown(imageStyle, data->style);
    SetShown(imageHashTag1, data->hashTag1);
    SetShown(imageHashTag2, data->hashTag2);
    // The covers follow the lock and not the marks they belong to, so all four change together.
    for (const Handle<Engine::Node>& cover : {imageStyleCoverLock, imageHashTag1CoverLock, imageHashTag2CoverLock, imageLock}) {
        SetShown(cover, data->lockIcon);
    }
    // The element numbers stand for style, first tag and second tag in that order. The states are
    // set before the alignment is updated, so that it works from the final set of marks.
    if (rectBox) {
        rectBox->SetElemState(0, data->style);
        rectBox->SetElemState(1, data->hashTag1);
        rectBox->SetElemState(2, data->hashTag2);
        rectBox->UpdateAlignment();
    }
    SetShown(imageFavorite, data->favorite);
    SetShown(imageNew, data->newIcon && !data->wearing);
    SetShown(imageWearing, data->wearing);
    SetShown(goPanelTooltip, data->showTooltip);
    // The two modes fill different lines, so all three are emptied first. A reused cell would
    // otherwise keep the name beside the mission texts, or the other way round.
    for (const Handle<UILocale>& line : {textTooltipName, textTooltipStyle, textTooltipHashTag1}) line->SetDatas(UILocale::Data::Empty());
    if (data->missionMode) {
        textTooltipStyle->SetDatas(data->textStyle);
        textTooltipHashTag1->SetDatas(data->textHashTag1);
    } else {
        textTooltipName->SetDatas(data->textName);
    }
}

// Squares are compared, which saves the root. With a limit of 10, a move of (6, 8) gives 36 + 64 =
// 100 and is still near, while (8, 8) gives 128 and is not.
bool ListViewClothesItem2View::Near(Vector2 a, Vector2 b) {
    const Vector2 d = a - b;
    return d.x * d.x + d.y * d.y <= TouchEpsilon * TouchEpsilon;
}

// A missing page, another current page, a view of another class or a view without a guide all
// answer false, and presses then follow the usual timing.
bool ListViewClothesItem2View::IsTutorial() {
    const Ref<Core::Present> page = Core::Present::CurrentPresent();
    if (!page || !Core::Present::IsCurrent("Dressroom")) return false;
    const Handle<Content::DressroomView> root = page->AbstractView().As<Content::DressroomView>();
    return root && root->Tutorial() && root->Tutorial()->GetNode()->IsActiveInHierarchy();
}

// The earlier task is removed first, so one cell never has two holds running. Position and time
// are stored before the new task is added, because Press measures from both.
void ListViewClothesItem2View::OnPointerDown(Vector2 position, float now) {
    CoroutineTaskManager::RemoveTask(press);
    press = nullptr;
    posDown = position;
    timeDown = now;
    if (!IsTutorial()) press = CoroutineTaskManager::AddTask(Press());
}

// Both waits count from the press itself. For a press at 10.0 s the first request comes once the
// clock passes 10.6 and the second once it passes 11.2. The pointer is compared only at those two
// moments, so a finger that strayed at the first can still trigger the second.
Task ListViewClothesItem2View::Press() {
    while (Engine::FrameTime::Now() - timeDown <= PressTimeFirst) co_await NextFrame();
    if (Near(Engine::Input::PointerPosition(), posDown)) DoEvent(Event::ShowTooltip, Any(List<Any>{Any(true), Any(instanceId)}));
    while (Engine::FrameTime::Now() - timeDown <= PressTimeSecond) co_await NextFrame();
    // The task is about to end, so its handle is dropped before the event. A listener that
    // switches this cell off then finds no running task in it.
    press = nullptr;
    if (Near(Engine::Input::PointerPosition(), posDown)) {
        // The code -1 stands for all pieces, where the first request named this one.
        DoEvent(Event::ShowTooltip, Any(List<Any>{Any(true), Any(int64_t{-1})}));
    }
}

// The release ends the hold, then decides whether it was a tap. Let go after 0.3 s, the piece is
// tapped; after 0.5 s nothing is raised, since that is too long for a tap and too short for a
// tooltip. During the guide the time does not count, but the finger must still be near its start
// and inside the cell.
void ListViewClothesItem2View::OnPointerUp(Vector2 position, float now, bool inside) {
    CoroutineTaskManager::RemoveTask(press);
    press = nullptr;
    if (!Near(position, posDown) || !inside) return;
    if (now - timeDown < EpsilonClickTime || IsTutorial()) DoEvent(Event::ClickItem2Button, instanceId);
    timeDown = 0;
}

// Outside the guide the release has already told a tap from a hold, so the click is ignored.
// Without this return a long hold that opened a tooltip would also count as a tap.
void ListViewClothesItem2View::OnPointerClick() {
    if (!IsTutorial()) return;
    CoroutineTaskManager::RemoveTask(press);
    press = nullptr;
    DoEvent(Event::ClickItem2Button, instanceId);
}

// A column.

Ref<Common::CellController> ListViewClothesItem1View::OnCreateController() {
    return MakeRef<ColumnController>(Handle<Common::BaseCellView>(this));
}

// Until the first Show there is no column to draw, and only the base refresh runs.
void ListViewClothesItem1View::RefreshCellView() {
    Base::RefreshCellView();
    if (shown) Show(shown);
}

void ListViewClothesItem1View::OnDestroy() {
    shown = nullptr;
    item2ViewList.Clear();
    Base::OnDestroy();
}

// The loop runs over the cells of the template and not over the entries, so entries beyond the
// last cell are not drawn. A two-cell column with one entry draws cell 0 and switches cell 1 off.
void ListViewClothesItem1View::Show(const Ref<Data>& data) {
    shown = data;
    for (int j = 0; j < item2ViewList.Count(); ++j) {
        const Handle<ListViewClothesItem2View>& cell = item2ViewList[j];
        cell->BindEvent(ListViewClothesItem2View::Event::ClickItem2Button,
                        {Handle<ListViewClothesItem1View>(this), [this](int64_t code) { DoEvent(Event::ClickItem2Button, code); }});
        cell->BindEvent(ListViewClothesItem2View::Event::ShowTooltip,
                        {Handle<ListViewClothesItem1View>(this), [this](List<Any> arguments) {
                             // The handler receives the arguments unpacked, so they are wrapped
                             // again to travel up in the same form.
                             DoEvent(Event::ShowTooltip, Any(std::move(arguments)));
                         }});
        // This local hides the member of the same name, which holds the column record.
        const bool shown = j < data->item2DataList.Count();
        if (shown) cell->Refresh(data->item2DataList[j]);
        cell->GetNode()->SetActive(shown);
    }
}

// The list.

float ListViewClothes::Controller::GetCellViewSize(Engine::RecyclingList& scroller, int) {
    const Handle<ListViewClothes> list = ToListView<ListViewClothes>();
    const Handle<Common::BaseCellView> prefab = list ? list->CellViewPrefab() : nullptr;
    // The size comes from the current template along the scroll axis, whatever the index, so all
    // columns are equally wide. Without a template it is 0.
    return prefab ? prefab->GetNode()->Placement().SizeDelta()[scroller.Axis()] : 0;
}

// Besides passing events up to the list, this is where a cell receives its column, so a reused
// cell is redrawn whenever it is bound to another index.
void ListViewClothes::Controller::BindCellEvents(Common::BaseCellView& cell, int dataIndex) {
    const Handle<ListViewClothes> list = ToListView<ListViewClothes>();
    cell.BindEvent(ListViewClothesItem1View::Event::ClickItem2Button, {list, [list](int64_t code) {
                       if (list) list->DoEvent(Event::ClickItem2Button, code);
                   }});
    cell.BindEvent(ListViewClothesItem1View::Event::ShowTooltip, {list, [list](List<Any> arguments) {
                       if (list) list->DoEvent(Event::ShowTooltip, Any(std::move(arguments)));
                   }});
    // A template of another class cannot show a column.
    auto* column = dynamic_cast<ListViewClothesItem1View*>(&cell);
    if (const Ref<ListViewClothesItem1ViewData> data = GetViewData(dataIndex); column && data) column->Show(data);
}

Ref<Common::ListController> ListViewClothes::OnCreateController() {
    return MakeRef<Controller>(Handle<Common::BaseListView>(this));
}

// Only the template changes here; the columns keep their grouping. Data built with the same number
// of pieces per column must follow, or a template with one cell would show just the first piece of
// each pair.
void ListViewClothes::SetTwoRows(bool two) {
    const Handle<Common::BaseCellView> wanted = two ? twoRowTemplate : oneRowTemplate;
    if (wanted && cellViewPrefab != wanted) {
        cellViewPrefab = wanted;
        // Columns of the other template must not be handed out again.
        if (scroller) scroller->ClearAll();
    }
}

void ListViewClothes::ResetByViewDataReference(const Ref<Data>& data) {
    if (const Ref<Controller> list = ToController<Controller>()) list->ResetByViewDataReference(data);
}

void ListViewClothes::ReplaceKeepingScroll(const Ref<Data>& data) {
    // The position is read before the reset, which puts the list back at its start. It is a
    // distance and not an index, so after a change in the number of columns other pieces may stand
    // there.
    const float position = scroller ? scroller->ScrollPosition() : 0;
    ResetByViewDataReference(data);
    if (scroller) scroller->SetScrollPosition(position);
}

void ListViewClothes::JumpToIndex(int index) {
    if (!scroller || index < 0 || index >= scroller->NumberOfCells()) return;
    const float size = scroller->ViewportSize();
    const Handle<Common::BaseCellView> prefab = CellViewPrefab();
    const float cell = prefab ? prefab->GetNode()->Placement().SizeDelta()[scroller->Axis()] : 0;
    const float position = scroller->ScrollPosition();
    const float target = scroller->GetScrollPositionForDataIndex(index);
    // The column is wholly in view when it starts no earlier than the viewport and ends no later.
    // With a viewport of 600, a column of 200 and the list at 400, targets from 400 to 800 stay
    // put.
    if (position <= target && target <= position + size - cell) return;
    // Reached only when a new scroll is needed, so a scroll under way goes on if the column is
    // already in view. Two at once would both move the list.
    StopCoroutineScroll();
    // The offset is the share of the viewport at which the column's start comes to rest. With a
    // viewport of 600 and a column of 200, a column further back stops at 3 / 600, and one further
    // on at 397 / 600, so that it ends at 597.
    const float offset = target < position ? 3 / size : (size - cell - 3) / size;
    // The finished scroll clears its own handle, so a later stop does not deal with a task that
    // has ended.
    scrolling = scroller->JumpToDataIndex(index, offset, 0, true, Engine::RecyclingList::Tween::EaseOutQuad, TweenTime(),
                                          {this, [this] { scrolling = nullptr; }});
}

// Moves without animation and without asking whether the column is in view. The running scroll is
// stopped first, or it would carry the list away again.
void ListViewClothes::JumpToIndexDirectly(int dataIndex) {
    if (!scroller || dataIndex < 0 || dataIndex >= scroller->NumberOfCells()) return;
    StopCoroutineScroll();
    scroller->SetScrollPosition(scroller->GetScrollPositionForDataIndex(dataIndex));
}

void ListViewClothes::StopCoroutineScroll() {
    CoroutineTaskManager::RemoveTask(scrolling);
    scrolling = nullptr;
}

void ListViewClothes::OnDestroy() {
    // The scroll's completion callback writes to this list, so the scroll is stopped before the
    // list is taken down.
    StopCoroutineScroll();
    oneRowTemplate = twoRowTemplate = nullptr;
    Base::OnDestroy();
}

}
