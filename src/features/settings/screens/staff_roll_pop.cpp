/*
 * Gathers the credits into rows, shows them in a recycling list and scrolls that list by itself.
 * Creating the pop fills the row container in the view data before the base creates the view; the
 * view then passes that container to the list controller, which takes a row's length from the cell
 * prefab. Showing the pop starts a coroutine that drives the scrolling frame by frame. That
 * coroutine has no end of its own while the list is whole, so hiding and destroying both remove
 * it.
 */
#include "features/settings/screens/staff_roll_pop.h"

#include "engine/render/screen.h"
#include "engine/scene/rect_transform.h"
#include "engine/ui/controls/recycling_list.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/text.h"
#include "features/player/model/user_item.h"
#include "features/stage/model/credits.h"
#include "foundation/tasks/coroutine_task_manager.h"
#include "popup/base/pop_event.h"

namespace Program::Presents::PopupController {

using namespace Model::Service::Content;
using Extension::Lumo3D::CoroutineTaskManager;

REGISTER_COMPONENT(StaffRollCellView, title, names, titleHeight, titleSpacing, nameHeight, nameSpacing);
REGISTER_COMPONENT(StaffRollListView, contentBase, topFollowerBase, bottomFollowerBase, backFollowerBase, scrollSpeed,
                   scrollSpeedDelta);
REGISTER_COMPONENT(StaffRollPopView, listView);

// A cell.

class StaffRollCellFill : public View::Common::GenericCellController<StaffRollViewDatas, StaffRollViewData> {
public:
    using GenericCellController::GenericCellController;

protected:
    void UpdateView(int, const StaffRollViewData& row, int, int) override {
        if (const Handle<StaffRollCellView> cell = ToCellView<StaffRollCellView>()) cell->Show(row);
    }
};

Ref<View::Common::CellController> StaffRollCellView::OnCreateController() {
    return MakeRef<StaffRollCellFill>(Handle<BaseCellView>(this));
}

std::string StaffRollCellView::Title() const { return title ? title->GetText() : std::string(); }
void StaffRollCellView::SetTitle(const std::string& value) {
    if (title) title->SetText(value);
}

void StaffRollCellView::SetNameAt(int index, const std::string& text) {
    if (const Handle<Engine::Text> slot = names.GetOrDefault(index)) slot->SetText(text);
}

std::string StaffRollCellView::GetNameAt(int index) const {
    const Handle<Engine::Text> slot = names.GetOrDefault(index);
    return slot ? slot->GetText() : std::string();
}

// The gaps lie between names, so one spacing is taken off at the end. With the default measures
// and three names: 56 + 16 + 3 * (52 + 8) - 8 = 244.
float StaffRollCellView::GetHeight(const StaffRollCellView& cellView, int namesCount) {
    return cellView.titleHeight + cellView.titleSpacing +
           static_cast<float>(namesCount) * (cellView.nameHeight + cellView.nameSpacing) - cellView.nameSpacing;
}

void StaffRollCellView::Show(const StaffRollViewData& row) {
    SetTitle(row.title);
    // Runs over the slots and not over the row's names, because a recycled cell still carries the
    // texts of the row it showed before. With four slots and two names, slots 2 and 3 get an empty
    // string.
    for (int slot = 0; slot < GetNamesCount(); ++slot) SetNameAt(slot, row.names.GetOrDefault(slot));
    GetTransform()->SetSizeAlong(1, GetHeight(*this, GetNamesCount()));
}

// The list.

class StaffRollRows : public View::Common::GenericListController<StaffRollViewDatas, StaffRollViewData> {
public:
    using GenericListController::GenericListController;

    /// Measured by all of the row's names, also those that the cell has no slot for.
    float GetCellViewSize(Engine::RecyclingList&, int dataIndex) override {
        // Lengths are asked for by data index, with no live cell at hand, so the prefab supplies
        // the measures. Without a view or a prefab the row takes no room.
        const Handle<View::Common::BaseListView> view = ListView();
        const Handle<StaffRollCellView> prefab = view ? view->GetCellViewPrefab<StaffRollCellView>() : nullptr;
        return prefab ? StaffRollCellView::GetHeight(*prefab, GetViewData(dataIndex).names.Count()) : 0;
    }
};

Ref<View::Common::ListController> StaffRollListView::OnCreateController() {
    return MakeRef<StaffRollRows>(Handle<BaseListView>(this));
}

void StaffRollListView::OnCreate() {
    Base::OnCreate();
    if (!scroller) return;
    // The first position starts below the window, so that the roll comes up into it.
    Engine::Padding padding = scroller->GetPadding();
    // The padding set up in the scene is kept apart, so that the shift below is added to it.
    topPadding = padding.top;
    // Converts the screen height into layout units, in which the screen is DesignWidth wide. If
    // that width were 1000, a screen of 500 by 1000 pixels would give 2000, and about 1160 would
    // be added to the padding. The lower bound of 1 keeps a zero width from dividing.
    const float screenHeight = static_cast<float>(Engine::Screen::Height()) *
                               static_cast<float>(Engine::Screen::DesignWidth) /
                               std::max(1.0f, static_cast<float>(Engine::Screen::Width()));
    padding.top = topPadding + static_cast<int>(screenHeight * 0.58f);
    scroller->SetPadding(padding);
}

Task StaffRollListView::Play() {
    const Handle<Engine::ScrollView> area = ScrollRect();
    const Handle<Engine::RectTransform> content = area ? area->Content() : nullptr;
    if (!scroller || !area || !content) co_return;
    scroller->SetScrollPosition(0);
    // The surplus of the top padding over the bottom one is blank space that the layers must not
    // cover. With a top of 1200 and a bottom of 40, y is 1160, and over a content 5000 high the
    // base becomes 3840 high.
    const float y = static_cast<float>(scroller->GetPadding().top - scroller->GetPadding().bottom);
    contentBase->SetSizeDelta({content->Width(), content->Height() - y});
    contentBase->SetAnchoredPosition(content->AnchoredPosition());
    // Anchors and pivot share one point and the offset is zero, so the layer sits exactly on that
    // point of contentBase. From then on it moves with its parent and needs no work in the loop.
    const auto pin = [this](const Handle<Engine::RectTransform>& layer, Vector2 corner) {
        layer->GetNode()->SetParent(contentBase->GetNode(), false);
        layer->SetAnchors(corner, corner);
        layer->SetPivot(corner);
        layer->SetAnchoredPosition({0, 0});
    };
    pin(topFollowerBase, {0.5f, 1});
    pin(bottomFollowerBase, {0.5f, 0});
    // Leaves the loop only by removal of the task; the wait at the bottom gives control back once
    // per frame.
    while (true) {
        // A drag faster than the roll keeps its speed; past the end the roll stands.
        const float normalized = area->VerticalNormalizedPosition();
        if (normalized >= 0 && normalized <= 1) {
            // The speed is a lower bound on the upward velocity. At a speed of 120, a velocity of
            // 40 or -50 is raised to 120, while 300 is left alone.
            if (area->Velocity().y < scrollSpeed) area->SetVelocity({0, scrollSpeed});
        } else {
            area->SetVelocity({0, 0});
        }
        contentBase->SetAnchoredPosition({contentBase->AnchoredPosition().x, content->AnchoredPosition().y - y});
        // Measured from the point where the added blank has passed, so the back layer is at zero
        // there. With y at 1160, a scroll position of 1660 gives 500 and moves the layer to 50; at
        // position 0 it stands at -116.
        const float pos = scroller->ScrollPosition() - y;
        backFollowerBase->SetAnchoredPosition({backFollowerBase->AnchoredPosition().x, pos * scrollSpeedDelta});
        co_await NextFrame();
    }
}

// The view.

void StaffRollPopView::SetOnShowTask(Ref<BasePopViewData> data) {
    // The base takes the data first; the argument is moved from here on, so the rest reads it
    // through ViewData().
    Base::SetOnShowTask(std::move(data));
    if (!ViewData() || !listView) return;
    if (const Ref<StaffRollRows> rows = listView->ToController<StaffRollRows>()) {
        rows->ResetByViewDataReference(ViewData()->staffRollViewDatas);
    }
}

void StaffRollPopView::OnDestroy() {
    // The coroutine works on the list, so it is removed before the list is closed and let go.
    Stop();
    if (listView) listView->Close();
    listView = nullptr;
    Base::OnDestroy();
}

void StaffRollPopView::Play() {
    // Removing an earlier task first keeps a single coroutine driving the list. A repeated call
    // starts the roll again from the top, since the list's Play resets the scroll position.
    Stop();
    if (listView) playTask = CoroutineTaskManager::AddTask(listView->Play());
}

void StaffRollPopView::Stop() {
    if (playTask) CoroutineTaskManager::RemoveTask(playTask);
    // Clearing the handle lets Stop be called again without effect, as happens when a hidden view
    // is destroyed.
    playTask = nullptr;
}

// The presenter.

List<StaffRollViewData> StaffRollPopInstance::MakeRows() {
    List<StaffRollViewData> rows;
    // Closed credits are no error: the result is then just the closing row, so the list is never
    // empty. Missing positions and members are skipped, and a player without data gets an empty
    // name.
    if (Credits::IsOpened()) {
        for (const Ref<Credits>& position : Credits::Datas()) {
            if (!position) continue;
            StaffRollViewData row{.title = position->PositioName()};
            for (int index = 0; index < position->GetMembersCount(); ++index) {
                if (const auto member = position->GetMemberAt(index)) row.names.Add(member->name);
            }
            rows.Add(std::move(row));
        }
    }
    const Ref<UserItem> mine = UserItem::MyDataIfOpen();
    rows.Add({.title = "And", .names = {mine ? mine->NickName() : std::string()}});
    return rows;
}

bool StaffRollPopInstance::CreatePop() {
    if (const Ref<StaffRollPopViewData>& data = CastedData()) {
        if (data->staffRollViewDatas) {
            // A container that already exists is emptied and filled again instead of replaced, so
            // whoever holds it sees the new rows. Without the clearing, a second creation would
            // list everything twice.
            data->staffRollViewDatas->Clear();
        } else {
            data->staffRollViewDatas = MakeRef<StaffRollViewDatas>();
        }
        data->staffRollViewDatas->AddRange(MakeRows());
    }
    return GenericBasePop::CreatePop();
}

bool StaffRollPopInstance::Show() {
    const bool shown = BasePop::Show();
    // The roll starts only after the base has shown the pop.
    if (shown && CastedView()) CastedView()->Play();
    return shown;
}

void StaffRollPopInstance::Hide() {
    if (CastedView()) CastedView()->Stop();
    BasePop::Hide();
}

namespace {

void CloseWhenHidden() {
    // The handler takes itself off before closing, while the event can still be reached through
    // the pop. It is a plain function so that the same address serves for adding and removing.
    if (const Ref<PopEvent> hidden = StaffRollPop::OnHideEvent()) hidden->Remove(&CloseWhenHidden);
    StaffRollPop::Close();
}

}

void StaffRollPop::ShowOnce() {
    Open(true, false);
    // Opening comes first because the event belongs to the opened pop, and the handler is in place
    // before showing so that no hide is missed.
    if (const Ref<PopEvent> hidden = OnHideEvent()) hidden->Add(&CloseWhenHidden);
    Show();
}

}
