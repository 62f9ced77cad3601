/*
 * Draws the chapter grid from row data and runs the fade that opens a locked card. The list hands
 * its rows to a controller, which picks a template for a row, binds its events and passes the data
 * to the row's cell controller, which fills the cards. A touch travels the other way, from card to
 * row to list, with the chapter number unchanged. Focusing stores a position that the list asks
 * for when it resets, so by itself it moves nothing on screen.
 */
#include "features/stage/screens/chapter/chapter_select_views.h"

#include <algorithm>

#include "engine/animation/clip_player.h"
#include "engine/scene/frame_time.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/recycling_list.h"
#include "foundation/animation/animation_control.h"
#include "foundation/tasks/coroutine_task_manager.h"
#include "widgets/common/cdn/cdn_sprite_component.h"
#include "widgets/toolkit/indexed/indexed_image.h"

namespace Program::View::Content::ChapterSelect {

namespace Lumo = Extension::Lumo3D::LumoExtension;
using Extension::Lumo3D::CoroutineTaskManager;

REGISTER_COMPONENT(ItemSlotView, button, thumbnail, textTitle1, textTitle2, textTrophy, frameTitle_Active,
                   frameTitle_Deactive, lockCover_Frame, lock_IconAnim, lock_Fx, frameTrophy, frameTrophyGroup,
                   focusing_Frame, focusing_Icon);
REGISTER_COMPONENT(ItemView, slotList);
REGISTER_COMPONENT(ItemListView, rowTemplates);

namespace {

// Keeps the row's data beside its view, so RefreshCellView can fill the view again without asking
// the list. Nothing is drawn while either the view or the data is missing.
class ItemCellController : public Common::CellController {
public:
    using CellController::CellController;

    void Show(const Ref<ItemViewData>& data) {
        shown = data;
        RefreshCellView();
    }
    void RefreshCellView() override {
        if (const Handle<ItemView> row = ToCellView<ItemView>(); row && shown) row->SetView(*shown);
    }

private:
    Ref<ItemViewData> shown;
};

}

// A card.

void ItemSlotView::OnCreate() {
    Base::OnCreate();
    // The index is read at the moment of the click, so a card that SetView has since given another
    // chapter sends the new number.
    button->OnClick().Add({Handle<ItemSlotView>(this), [this] { DoEvent(Event::Touch, index); }});
}

void ItemSlotView::OnFirstFrame() {
    Base::OnFirstFrame();
    // A card set up before its row came on screen picks its frame only once the frame's pictures are there.
    if (frameTrophy) frameTrophy->Apply();
}

void ItemSlotView::OnDestroy() {
    // The fade stops before the handles are cleared, because Direct writes through them on every
    // step.
    CoroutineTaskManager::RemoveTask(direct);
    button = {};
    thumbnail = {};
    textTitle1 = {};
    textTitle2 = {};
    textTrophy = {};
    frameTitle_Active = {};
    frameTitle_Deactive = {};
    lockCover_Frame = {};
    lock_IconAnim = {};
    lock_Fx = {};
    frameTrophy = {};
    frameTrophyGroup = {};
    focusing_Frame = {};
    focusing_Icon = {};
    Base::OnDestroy();
}

// Puts the card in its resting look. Alphas are written as well as active flags because a finished
// unlock leaves the cover and the grey title at alpha 0, and the same card may next show a locked
// chapter.
void ItemSlotView::SetView(const SlotViewData& data) {
    index = data.Index;
    // Without a thumbnail the card keeps the picture it already has.
    if (data.Thumbnail) thumbnail->Set(data.Thumbnail);
    textTitle1->SetDatas(data.LocaleTitle);
    textTitle2->SetDatas(data.LocaleTitle);
    const float locked = data.IsLocked ? 1.0f : 0.0f;
    lockCover_Frame->SetAlpha(locked);
    frameTitle_Deactive->SetAlpha(locked);
    frameTitle_Active->SetActive(!data.IsLocked);
    frameTitle_Deactive->GetNode()->SetActive(data.IsLocked);
    lockCover_Frame->GetNode()->SetActive(data.IsLocked);
    lock_IconAnim->GetNode()->SetActive(data.IsLocked);
    // Direct turns this effect on and leaves it on; it goes off here, at the next SetView.
    lock_Fx->SetActive(false);
    frameTrophy->GetNode()->SetActive(!data.IsLocked);
    frameTrophy->SetIndex(data.HasFullTrophy ? 1 : 0);
    frameTrophyGroup->SetAlpha(data.IsLocked ? 0.0f : 1.0f);
    textTrophy->SetDatas(data.LocaleTrophy);
    focusing_Icon->SetActive(data.IsSelected);
    focusing_Frame->SetActive(data.IsSelected);
}

// Starts the unlock from its beginning. A run still in progress is removed first, otherwise two
// tasks would write the same alphas.
void ItemSlotView::PlayUnlock() {
    CoroutineTaskManager::RemoveTask(direct);
    direct = CoroutineTaskManager::AddTask(Direct());
}

// Waits UnlockPause while the lock clip plays, then fades the cover out and the trophies in over
// UnlockSeconds. At 0.1 s into the fade the rate is 0.25, so the cover is at 0.75 and the trophies
// at 0.25.
Task ItemSlotView::Direct() {
    lock_Fx->SetActive(true);
    Lumo::ForcePlay(lock_IconAnim, true);
    co_await Seconds(UnlockPause);
    float time = 0;
    // Alpha 0 comes before the node is switched on, so the trophies do not flash at full strength
    // before the fade.
    frameTrophyGroup->SetAlpha(0);
    frameTrophyGroup->GetNode()->SetActive(true);
    frameTitle_Deactive->SetAlpha(0);
    frameTitle_Active->SetActive(true);
    while (time < UnlockSeconds) {
        co_await NextFrame();
        time += Engine::FrameTime::Delta();
        // The last frame usually overshoots; the cap keeps the alphas between 0 and 1.
        const float rate = std::min(time / UnlockSeconds, 1.0f);
        lockCover_Frame->SetAlpha(1 - rate);
        frameTitle_Deactive->SetAlpha(1 - rate);
        frameTrophyGroup->SetAlpha(rate);
    }
    lockCover_Frame->GetNode()->SetActive(false);
    frameTitle_Deactive->GetNode()->SetActive(false);
    lock_IconAnim->GetNode()->SetActive(false);
    frameTrophyGroup->SetAlpha(1);
    // Clearing the handle is what makes IsPlaying return false, so it comes after the final look
    // is set.
    direct = nullptr;
}

// A row.

Ref<Common::CellController> ItemView::OnCreateController() {
    return MakeRef<ItemCellController>(Handle<Common::BaseCellView>(this));
}

void ItemView::OnDestroy() {
    slotList.Clear();
    Base::OnDestroy();
}

// Fills the row's cards by position. With three chapters, the second row has data for one card, so
// its other card is hidden; a null entry hides its card too.
void ItemView::SetView(const ItemViewData& data) {
    for (int i = 0; i < slotList.Count(); ++i) {
        const Handle<ItemSlotView>& card = slotList[i];
        card->BindEvent(ItemSlotView::Event::Touch,
                        {Handle<ItemView>(this), [this](int chapter) { DoEvent(Event::Touch_Slot, chapter); }});
        const bool shown = i < data.SlotDataList.Count() && data.SlotDataList[i];
        card->GetNode()->SetActive(shown);
        if (shown) card->SetView(*data.SlotDataList[i]);
    }
}

// The index is the card's position in this row, from 0, and not a chapter number. A position
// outside the row is ignored.
void ItemView::PlayUnlock(int index) {
    if (index >= 0 && index < slotList.Count()) slotList[index]->PlayUnlock();
}

bool ItemView::IsPlaying(int index) const {
    return index >= 0 && index < slotList.Count() && slotList[index]->IsPlaying();
}

// The list.

float ItemListView::Controller::GetCellViewSize(Engine::RecyclingList& scroller, int dataIndex) {
    const Handle<ItemListView> list = ToListView<ItemListView>();
    if (!list || list->RowTemplates().IsEmpty()) return 0;
    const Handle<ItemView>& row = list->RowTemplates()[dataIndex % list->RowTemplates().Count()];
    return row->GetNode()->Placement().SizeDelta()[scroller.Axis()];
}

Handle<Engine::ListCell> ItemListView::Controller::GetCellView(Engine::RecyclingList& scroller, int dataIndex, int) {
    const Handle<ItemListView> list = ToListView<ItemListView>();
    const Handle<ItemView>& prefab = list->RowTemplates()[dataIndex % list->RowTemplates().Count()];
    const Handle<ItemView> row = scroller.GetCellView(prefab).Cast<ItemView>();
    row->GetNode()->SetName(std::to_string(dataIndex));
    BindCellEvents(*row, dataIndex);
    const Ref<ItemCellController> cell = row->ToCellController<ItemCellController>();
    if (cell) {
        cell->SetListController(this);
        cell->Show(GetViewData(dataIndex));
    }
    return row;
}

void ItemListView::Controller::BindCellEvents(Common::BaseCellView& cell, int) {
    const Handle<ItemListView> list = ToListView<ItemListView>();
    cell.BindEvent(ItemView::Event::Touch_Slot, {list, [list](int chapter) {
                       if (list) list->DoEvent(Event::Touch_Slot, chapter);
                   }});
}

Ref<Common::ListController> ItemListView::OnCreateController() {
    return MakeRef<Controller>(Handle<Common::BaseListView>(this));
}

void ItemListView::OnDestroy() {
    rowTemplates.Clear();
    Base::OnDestroy();
}

// Null data counts as no rows. The controller gets the new data before Refresh, which draws from
// it.
void ItemListView::SetView(const Ref<ItemViewDatas>& datas) {
    rowCount = datas ? datas->Count() : 0;
    if (const Ref<Controller> list = ToController<Controller>()) {
        list->ResetByViewDataReference(datas);
        list->Refresh();
    }
}

// For five rows of 100 with spacing 10, paddings of 20 and a viewport of 300, the content is 580
// and can scroll by 280. Row 1 starts at 130, which gives 130 / 280, about 0.46.
float ItemListView::FocusPosition(int row, int rowCount, float rowHeight, float spacing, float topPadding,
                                  float bottomPadding, float viewport) {
    const float content = topPadding + bottomPadding + rowCount * rowHeight + std::max(0, rowCount - 1) * spacing;
    if (content <= viewport || row < 0) return 0;
    float start = topPadding + row * (rowHeight + spacing);
    const float end = start + rowHeight;
    // This reduces to end + bottomPadding - viewport. In the example above, row 3 starts at 350,
    // past 280, and ends at 450, so start becomes 170; the last row gives 280, the very end.
    if (start > content - viewport) start = content - viewport - (content - end - bottomPadding);
    return std::clamp(start / (content - viewport), 0.0f, 1.0f);
}

void ItemListView::SetFocusing(int chapterIndex) {
    const Ref<Controller> list = ToController<Controller>();
    if (!list || !scroller || rowTemplates.IsEmpty()) return;
    // Chapters count from 1 and sit two to a row: 1 and 2 give row 0, 3 and 4 give row 1.
    const int row = (chapterIndex - 1) / 2;
    const int rows = std::max(rowCount, list->GetViewDataCount());
    // The first template's height stands for every row, so the position is exact only while the
    // templates are equally tall.
    const float height = rowTemplates[0]->GetNode()->Placement().SizeDelta().y;
    const auto& padding = scroller->GetPadding();
    list->SetResetPosition(FocusPosition(row, rows, height, scroller->Spacing(), static_cast<float>(padding.top),
                                         static_cast<float>(padding.bottom), scroller->ViewportSize()));
}

}
