/*
 * Fills and places a small bubble that points at a touched pack and lists its contents. Show takes
 * a fresh key and instance, the instance hands the data to the view, and Set fills the lines,
 * sizes the bubble and aims its tail. After that OnFrame sizes and places it again each frame, so
 * it follows its target. Measure and ClampX hold the arithmetic and touch no members, while
 * pivotDelta carries the pivot's shift from InitView to Reposition.
 */
#include "features/stage/screens/chapter/cell_pack_tooltip_pop.h"

#include <algorithm>
#include <cmath>

#include "core/analytics/client_error_log_handler.h"
#include "engine/input/input.h"
#include "engine/scene/rect_transform.h"
#include "engine/ui/layout/grid_layout_group.h"
#include "engine/ui/text.h"
#include "runtime/format.h"
#include "widgets/toolkit/indexed/indexed_image.h"

namespace Program::View::Pop::Content::CellPack {

REGISTER_COMPONENT(CardSlotView, slotIcon, slotName, slotQuantity);
REGISTER_COMPONENT(CellPackTooltipPopView, contentsBase, cardSlotViews, goldText, slotsLayoutGroup, maxColumnCount,
                   yPadding, tailPaddingX, tailOriginPosition, tail);

void CardSlotView::OnDestroy() {
    slotIcon = {};
    slotName = {};
    slotQuantity = {};
    Base::OnDestroy();
}

// A null slot hides the whole line, which is how Set switches off the views that have no data. The
// texts are left as they were, since the node is inactive.
void CardSlotView::SetView(const CardSlotViewData* slot) {
    GetNode()->SetActive(slot != nullptr);
    if (!slot) return;
    // The grade's numeric value is used directly as the image index, so the images must be in the
    // order of CellGradeType.
    slotIcon->SetIndex(static_cast<int>(slot->GradeType));
    slotName->SetText(slot->Name);
    slotQuantity->SetText(Format("X{0}", slot->Quantity));
}

// With fewer lines than maxColumns only the size is worked out, and the tail and pivot keep their
// centred defaults. Otherwise the bubble must be at least twice tailPaddingX wide, because
// std::clamp needs its low bound not to exceed its high one.
CellPackTooltipPopView::Layout CellPackTooltipPopView::Measure(int count, int maxColumns, int index, int columnCount,
                                                               const Engine::Padding& padding, Engine::Vector2 spacing,
                                                               Engine::Vector2 cellSize, float tailPaddingX) {
    Layout layout;
    const float horizontal = static_cast<float>(padding.left + padding.right);
    const float vertical = static_cast<float>(padding.top + padding.bottom);
    // An empty list still gets the room of one cell, so the size never falls to bare padding.
    if (count < 1) {
        layout.size = {cellSize.x + horizontal, cellSize.y + vertical};
    } else if (count <= maxColumns) {
        layout.size = {count * cellSize.x + (count - 1) * spacing.x + horizontal, cellSize.y + vertical};
    } else {
        // Division rounded up: 3 lines in 2 columns give (3 + 2 - 1) / 2 = 2 rows.
        const int rows = (count + maxColumns - 1) / maxColumns;
        layout.size = {maxColumns * cellSize.x + (maxColumns - 1) * spacing.x + horizontal,
                       rows * cellSize.y + (rows - 1) * spacing.y + vertical};
    }
    if (count < maxColumns) return layout;
    const float width = layout.size.x;
    // The touched item's column as a fraction from 0 at the left to 1 at the right: index 4 in 3
    // columns is column 1, so 0.5. The max keeps a single column from dividing by zero.
    const float column = static_cast<float>(index % columnCount) / static_cast<float>(std::max(1, columnCount - 1));
    // Width 400, padding 60 and column 0 give -200, held to -140. The pivot then becomes 60 / 400
    // = 0.15 and pivotDelta 60 - 200 = -140, so the pivot sits at the tail's x.
    layout.tailX = std::clamp(column * width - width / 2, -(width / 2 - tailPaddingX), width / 2 - tailPaddingX);
    layout.pivotX = std::clamp(column, tailPaddingX / width, 1 - tailPaddingX / width);
    layout.pivotDelta = layout.pivotX * width - width * 0.5f;
    return layout;
}

float CellPackTooltipPopView::ClampX(float x, int count, int maxColumns) {
    // A count equal to maxColumns already takes the tighter limit: with 2 columns, x = 180 stays
    // 180 for one line but becomes 100 for two.
    const float limit = count < maxColumns ? 260.0f : 100.0f;
    return std::clamp(x, -limit, limit);
}

void CellPackTooltipPopView::OnDestroy() {
    contentsBase = {};
    cardSlotViews.Clear();
    goldText = {};
    slotsLayoutGroup = {};
    tail = {};
    data = nullptr;
    Base::OnDestroy();
}

// Accepts null, which hides each line and shows zero gold. The slot pointers lead into data's own
// list and serve only for the SetView call.
void CellPackTooltipPopView::Set(const Ref<CellPackTooltipPopViewData>& value) {
    data = value;
    for (int i = 0; i < cardSlotViews.Count(); ++i) {
        cardSlotViews[i]->SetView(data && i < data->SlotDatas.Count() ? &data->SlotDatas[i] : nullptr);
    }
    goldText->SetText(Format("{0:N0}", data ? data->GoldQuantity : 0));
    InitView();
}

// Starts from a centred pivot so that a reused view does not keep the one from its last pack. The
// tail is set for short lists too, which puts it back in the middle.
void CellPackTooltipPopView::InitView() {
    contentsBase->SetAnchors({0.5f, 0}, {0.5f, 0});
    contentsBase->SetPivot({0.5f, 0});
    Resize();
    Reposition();
    const int count = data ? data->SlotDatas.Count() : 0;
    const Layout layout = Measure(count, maxColumnCount, data ? data->Index : 0, data ? data->ColumnCount : 2,
                                  slotsLayoutGroup->GetPadding(), slotsLayoutGroup->Spacing(),
                                  slotsLayoutGroup->CellSize(), tailPaddingX);
    tail->SetAnchoredPosition({layout.tailX, tailOriginPosition.y});
    pivotDelta = 0;
    if (count < maxColumnCount) return;
    contentsBase->SetPivot({layout.pivotX, contentsBase->Pivot().y});
    pivotDelta = layout.pivotDelta;
}

void CellPackTooltipPopView::Resize() {
    const int count = data ? data->SlotDatas.Count() : 0;
    // Index 0 and 2 columns are mere fillers here: they affect the tail and pivot, and only the
    // size is used.
    const Layout layout = Measure(count, maxColumnCount, 0, 2, slotsLayoutGroup->GetPadding(),
                                  slotsLayoutGroup->Spacing(), slotsLayoutGroup->CellSize(), tailPaddingX);
    contentsBase->SetSizeDelta(layout.size);
}

void CellPackTooltipPopView::Reposition() {
    if (!data || !data->Target) return;
    // Starting again from the target's position each time keeps the clamp and the offsets below
    // from adding up over frames.
    contentsBase->SetPosition(data->Target->Placement().Position());
    const Engine::Vector2 at = contentsBase->AnchoredPosition();
    const int count = data->SlotDatas.Count();
    // Adding pivotDelta offsets the moved pivot, so the middle of the bubble stays at the clamped
    // x while the pivot lies at the tail.
    contentsBase->SetAnchoredPosition({ClampX(at.x, count, maxColumnCount) + pivotDelta, at.y + yPadding});
}

void CellPackTooltipPopView::UpdateView() {
    Resize();
    Reposition();
}

void CellPackTooltipPopView::OnFrame() {
    Base::OnFrame();
    // The count is tested first because touch 0 exists only when there is one. Only a touch that
    // begins counts, so a finger already held down does not raise the event.
    if (Engine::Input::TouchCount() > 0 && Engine::Input::GetTouch(0).phase == Engine::TouchPhase::Began) {
        DoEvent(Event::onTouch_Down);
    }
    UpdateView();
}

}

namespace Program::Presents::PopupController {

using View::Pop::Content::CellPack::CellPackTooltipPopView;
using View::Pop::Content::CellPack::CellPackTooltipPopViewData;

bool CellPackTooltipPopInstance::CreatePop() {
    if (!GenericBasePop::CreatePop()) return false;
    BindEvent(CellPackTooltipPopView::Event::onTouch_Down, {this, [this] { Hide(); }});
    return true;
}

// The view is filled before BasePop::Show, so the bubble has its content and size when it appears.
// False means there was no data or no view, or the base refused.
bool CellPackTooltipPopInstance::Show(const Ref<CellPackTooltipPopViewData>& data) {
    if (!data || !CastedView()) return false;
    CastedView()->Set(data);
    return BasePop::Show();
}

// The caller keeps the returned key to ask about this tooltip or hide it later.
int64_t CellPackTooltipPop::Show(const Ref<CellPackTooltipPopViewData>& data) {
    if (!data) return -1;
    const int64_t key = GetNextKey();
    const Ref<Instance> instance = GetInstance(key);
    if (!instance) return key;
    if (!instance->Show(data)) {
        Model::Service::Implement::ClientErrorLogHandler::OnErrorLog(
            Model::Domain::Type::AnalystClientErrorCode::CellPackTooltipPop_Show_Faild);
        // Returning -1 in place of the key keeps the caller from holding on to a tooltip that did
        // not appear.
        return -1;
    }
    return key;
}

}
