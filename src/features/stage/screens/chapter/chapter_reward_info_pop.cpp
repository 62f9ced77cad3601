/*
 * Gathers a chapter's cells and parcel boxes into view data, draws them, and opens a cell's
 * details or a box's tooltip on touch. Touches climb from slot to container to popup view as
 * events carrying an index, and the instance answers them. RefreshData rebuilds the one shared
 * data object from chapterIndex, and Render then draws it, on show or after a step to a
 * neighbouring chapter. Each tooltip is prepared along with its box, but gets its target only when
 * touched. The tooltip holder opens and closes with this popup.
 */
#include "features/stage/screens/chapter/chapter_reward_info_pop.h"

#include "audio/builtin/built_in_audio.h"
#include "core/analytics/client_error_log_handler.h"
#include "engine/scene/rect_transform.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/text.h"
#include "features/cells/model/cell.h"
#include "content/services/locale.h"
#include "features/cells/model/cell_item.h"
#include "play/rules/skill.h"
#include "features/cells/screens/popups/cell_info_pop.h"
#include "features/player/model/boxes/parcel_box.h"
#include "features/stage/model/chapter.h"
#include "runtime/format.h"
#include "widgets/common/cdn/cdn_sprite_component.h"
#include "widgets/toolkit/indexed/indexed_image.h"

namespace Program::View::Content::ChapterRewardInfo {

REGISTER_COMPONENT(CellContainerView, views);
REGISTER_COMPONENT(PackSlotView, button, textTotalCount, image);
// The label is optional in the template, so code that uses it must test the handle first.
REGISTER_COMPONENT(PackContainerView, views, Optional(emptyLabel));

// Each button's position is captured by value, so the event reports i, the same index SetView uses
// to fill that view from datas.
void CellContainerView::OnCreate() {
    Base::OnCreate();
    for (int i = 0; i < views.Count(); ++i) {
        views[i]->BindEvent(Common::CellFrameButtonView::Event::Touch,
                            {Handle<CellContainerView>(this), [this, i] { DoEvent(Event::Touch_CellFrame, i); }});
    }
}

void CellContainerView::OnDestroy() {
    views.Clear();
    Base::OnDestroy();
}

void CellContainerView::SetView(const List<Common::CellFrameView::ViewData>& datas) {
    Engine::RectTransform& placement = GetNode()->Placement();
    // Only the height changes: 8 cells give 532.5 and 9 give 739.5. The step falls where Render
    // starts to scroll, above ScrollingCellCount, so the two limits must change together.
    placement.SetSizeDelta({placement.SizeDelta().x, datas.Count() < 9 ? ShortHeight : TallHeight});
    // Walks the views rather than the data, so those left over from a longer chapter are hidden.
    for (int i = 0; i < views.Count(); ++i) {
        views[i]->GetNode()->SetActive(i < datas.Count());
        if (i < datas.Count()) views[i]->SetView(&datas[i]);
    }
}

float CellContainerView::Height() const { return GetNode()->Placement().SizeDelta().y; }

void PackSlotView::OnCreate() {
    Base::OnCreate();
    RaiseOnClick(button, Event::Touch);
}

void PackSlotView::OnDestroy() {
    button = {};
    textTotalCount = {};
    image = {};
    Base::OnDestroy();
}

void PackSlotView::SetView(const ViewData& data) {
    textTotalCount->SetText(Format("{0}", data.TotalCount));
    if (data.Sprite) image->Set(data.Sprite);
}

void PackContainerView::OnCreate() {
    Base::OnCreate();
    for (int i = 0; i < views.Count(); ++i) {
        views[i]->BindEvent(PackSlotView::Event::Touch,
                            {Handle<PackContainerView>(this), [this, i] { DoEvent(Event::Touch_PackSlot, i); }});
    }
}

void PackContainerView::OnDestroy() {
    views.Clear();
    emptyLabel = {};
    Base::OnDestroy();
}

// Unlike the cell container, this one keeps its height whatever the number of boxes.
void PackContainerView::SetView(const List<PackSlotView::ViewData>& datas) {
    if (emptyLabel) emptyLabel->SetActive(datas.IsEmpty());
    for (int i = 0; i < views.Count(); ++i) {
        views[i]->GetNode()->SetActive(i < datas.Count());
        if (i < datas.Count()) views[i]->SetView(datas[i]);
    }
}

Handle<PackSlotView> PackContainerView::GetPackSlotAt(int index) const {
    // Null for a bad index lets SetTooltipActive go on without a target instead of reading past
    // the list.
    return index >= 0 && index < views.Count() ? views[index] : nullptr;
}

float PackContainerView::Height() const { return GetNode()->Placement().SizeDelta().y; }

}

namespace Program::View::Content {

using namespace ChapterRewardInfo;
using Model::Service::Content::BuiltInAudio;

REGISTER_COMPONENT(ChapterRewardInfoPopView, localeChapter, buttonPrev, buttonNext, framePrev, frameNext, scrollContents,
                   scrollRect, maskImage, mask, maskShadow, cellContainerView, packContainerView, buttonConfirm);

// The three buttons play their sound here. Cell and pack touches are passed on silently, because
// the instance plays the sound when it handles them, and a sound here would be heard twice.
void ChapterRewardInfoPopView::OnCreate() {
    Base::OnCreate();
    const Handle<ChapterRewardInfoPopView> self(this);
    buttonPrev->OnClick().Add({self, [this] {
                                   BuiltInAudio::Play(BuiltInAudio::NormalButton);
                                   DoEvent(Event::Touch_Prev);
                               }});
    buttonNext->OnClick().Add({self, [this] {
                                   BuiltInAudio::Play(BuiltInAudio::NormalButton);
                                   DoEvent(Event::Touch_Next);
                               }});
    buttonConfirm->OnClick().Add({self, [this] {
                                      BuiltInAudio::Play(BuiltInAudio::NormalButton);
                                      DoEvent(Event::Touch_Confirm);
                                  }});
    Relay(cellContainerView, CellContainerView::Event::Touch_CellFrame, Event::Touch_CellFrame);
    Relay(packContainerView, PackContainerView::Event::Touch_PackSlot, Event::Touch_PackSlot);
}

void ChapterRewardInfoPopView::OnDestroy() {
    localeChapter = {};
    buttonPrev = {};
    buttonNext = {};
    framePrev = {};
    frameNext = {};
    scrollContents = {};
    scrollRect = {};
    maskImage = {};
    mask = {};
    maskShadow = {};
    cellContainerView = {};
    packContainerView = {};
    buttonConfirm = {};
    Base::OnDestroy();
}

void ChapterRewardInfoPopView::SetOnShowTask(Ref<Presents::PopupController::BasePopViewData> data) {
    // The argument is moved into the base, so the data has to be read back through ViewData()
    // afterwards.
    Base::SetOnShowTask(std::move(data));
    if (const Ref<ChapterRewardInfoPopViewData>& shown = ViewData()) Render(*shown);
}

// Runs on show and again from SetNextData while the popup is open, so it must reset whatever
// depends on the chapter.
void ChapterRewardInfoPopView::Render(const ChapterRewardInfoPopViewData& data) {
    localeChapter->SetDatas(data.LocaleChapter);
    cellContainerView->SetView(data.CellDatas);
    packContainerView->SetView(data.PackDatas);
    // Back to the start of the list, or a new chapter would open at the scroll offset of the last
    // one.
    scrollContents->SetAnchoredPosition({0, 0});
    // The cell container picks its height in SetView, so the sum is right only after both
    // containers are filled.
    scrollContents->SetSizeDelta({scrollContents->SizeDelta().x, cellContainerView->Height() + packContainerView->Height()});
    const bool scrolls = data.CellDatas.Count() > ScrollingCellCount;
    scrollRect->SetVertical(scrolls);
    // The mask nodes are shown only when the list can scroll.
    for (const Handle<Engine::Node>& node : {maskImage, mask, maskShadow}) node->SetActive(scrolls);
    SetInteractable(data);
}

void ChapterRewardInfoPopView::SetInteractable(const ChapterRewardInfoPopViewData& data) {
    // Chapter numbers start at 1, so with 5 chapters the back button is off at 1 and the next
    // button at 5. With a total of 1 both are off.
    const bool hasPrev = data.CurrentChpaterIndex > 1, hasNext = data.CurrentChpaterIndex < data.ChapterTotalCount;
    buttonPrev->SetInteractable(hasPrev);
    buttonNext->SetInteractable(hasNext);
    // Frame image 0 goes with a usable button and 1 with a disabled one.
    framePrev->SetIndex(hasPrev ? 0 : 1);
    frameNext->SetIndex(hasNext ? 0 : 1);
}

}

namespace Program::Presents::PopupController {

using namespace Model::Service::Content;
using Model::Domain::TextId;
using Model::Domain::Type::AnalystClientErrorCode;
using Model::Domain::Type::CellGradeType;
using Model::Service::Implement::ClientErrorLogHandler;
using View::UILocale;
using View::Pop::Content::CellPack::CellPackTooltipPopViewData;
using Event = View::Content::ChapterRewardInfoPopView::Event;

namespace {

// Has to match the columns in which the pack slots are laid out, since the tooltip aims its tail
// by index modulo this: pack 4 is in column 1, the middle.
constexpr int TooltipColumns = 3;

}

bool ChapterRewardInfoPopInstance::CreatePop() {
    if (!GenericBasePop::CreatePop()) return false;
    BindEvent(Event::Touch_Prev, {this, [this] { SetNextData(true); }});
    BindEvent(Event::Touch_Next, {this, [this] { SetNextData(false); }});
    BindEvent(Event::Touch_CellFrame, {this, &ChapterRewardInfoPopInstance::ShowCellInfo});
    BindEvent(Event::Touch_Confirm, {this, [this] { Hide(); }});
    BindEvent(Event::Touch_PackSlot, {this, &ChapterRewardInfoPopInstance::TogglePackTooltip});
    if (ViewObject() && ViewObject()->Parent()) ViewObject()->SetSiblingIndex(1);
    // Without open chapter data the total falls back to 1, which leaves no chapter to step on to.
    CastedData()->ChapterTotalCount = Chapter::IsOpened() ? Chapter::DataCount() : 1;
    // TogglePackTooltip needs this holder to be open; DestroyPop closes it again.
    MultiplePop<CellPackTooltipPopInstance>::Open(false, false, false, 1);
    return true;
}

void ChapterRewardInfoPopInstance::DestroyPop() {
    // Closed before the base cleans up, because a tooltip's target is a pack slot node of this
    // popup's view.
    MultiplePop<CellPackTooltipPopInstance>::Close();
    GenericBasePop::DestroyPop();
}

// The data is rebuilt before BasePop::Show so that the view draws the requested chapter. The
// tooltip state goes back to -1, so nothing from an earlier showing is taken for the current
// tooltip.
void ChapterRewardInfoPopInstance::Show(int32_t chapter) {
    chapterIndex = chapter;
    RefreshData();
    prevTooltipIndex = -1;
    curTooltipPopKey = prevTooltipPopKey = -1;
    BasePop::Show();
}

// Refills the existing data object, so references to it stay valid. The lists are cleared before
// the chapter is looked up, and an unknown number therefore gives its title with empty lists
// rather than the last chapter's rewards.
void ChapterRewardInfoPopInstance::RefreshData() {
    const Ref<View::Content::ChapterRewardInfoPopViewData>& data = CastedData();
    if (!data) return;
    data->CurrentChpaterIndex = chapterIndex;
    data->LocaleChapter = UILocale::Data::Formatted(static_cast<TextId>(50010002), chapterIndex);
    data->CellDatas.Clear();
    data->PackDatas.Clear();
    data->TooltipDatas.Clear();
    const Ref<Chapter> chapter = Chapter::GetDataAtChapterNumber(chapterIndex);
    if (!chapter) return;
    for (const Ref<Cell>& cell : chapter->ObtainableCells()) {
        if (!cell) continue;
        data->CellDatas.Add({.Icon = cell->CdnSpriteLarge(),
                             .GradeType = cell->GradeType(),
                             .FamilyType = cell->Skill() ? cell->Skill()->FamilyType() : Model::Domain::Type::FamilyType::Normal});
    }
    // Each box adds one entry to PackDatas and one to TooltipDatas in the same pass. A skipped box
    // adds to neither, so one index serves both lists.
    for (const Ref<ParcelBox>& box : chapter->ObtainableBoxes()) {
        if (!box) continue;
        data->PackDatas.Add({.TotalCount = box->TotalCellQuantity(), .Sprite = box->CdnSprite()});
        const Ref<CellPackTooltipPopViewData> tooltip = MakeRef<CellPackTooltipPopViewData>();
        // Grades with no cells get no line. Quantities 5, 0, 1, 0 give two lines, for grades 0 and
        // 2, named by texts 140003001 and 140003003.
        for (int grade = 0; grade <= 3; ++grade) {
            const auto type = static_cast<CellGradeType>(grade);
            const int32_t quantity = box->CellQuantity(type);
            if (quantity <= 0) continue;
            tooltip->SlotDatas.Add({.GradeType = type,
                                    .Name = Locale::IsOpened() ? Locale::Get(140003001 + grade, "") : std::string(),
                                    .Quantity = quantity});
        }
        tooltip->GoldQuantity = box->GoldQuantity();
        data->TooltipDatas.Add(tooltip);
    }
}

// True steps back and false steps on. The popup is already open, so the view is redrawn through
// Render rather than shown again.
void ChapterRewardInfoPopInstance::SetNextData(bool isPrev) {
    const Ref<View::Content::ChapterRewardInfoPopViewData>& data = CastedData();
    if (!data) return;
    int32_t number = data->CurrentChpaterIndex;
    if (isPrev && number > 1) --number;
    else if (!isPrev && number < data->ChapterTotalCount) ++number;
    else return;
    chapterIndex = number;
    RefreshData();
    if (CastedView()) CastedView()->Render(*data);
}

void ChapterRewardInfoPopInstance::ShowCellInfo(int index) {
    // Uses the chapter on display and falls back to chapterIndex only without data. A missing
    // chapter counts as 0 cells, so any index is then logged and refused.
    const Ref<Chapter> chapter = Chapter::GetDataAtChapterNumber(CastedData() ? CastedData()->CurrentChpaterIndex : chapterIndex);
    const int count = chapter ? chapter->ObtainableCells().Count() : 0;
    if (index < 0 || index >= count) {
        ClientErrorLogHandler::OnErrorLog(AnalystClientErrorCode::ChpaterRewardInfoPop_ShowCellInfo_Invalid_Index, index);
        return;
    }
    const Ref<Cell>& cell = chapter->ObtainableCells()[index];
    if (!cell) return;
    // Played only once the cell is known to exist, so a refused touch makes no sound.
    BuiltInAudio::Play(BuiltInAudio::NormalButton);
    CellInfoPop::Show({.CellItem = CellItem::CreateZeroItem(cell->Code()), .IsOnlyInfo = true});
}

void ChapterRewardInfoPopInstance::TogglePackTooltip(int index) {
    using Tooltips = MultiplePop<CellPackTooltipPopInstance>;
    BuiltInAudio::Play(BuiltInAudio::NormalButton);
    if (Tooltips::IsShown(curTooltipPopKey)) Tooltips::Hide(curTooltipPopKey);
    // Both states are read after the Hide above, since that call may change them. If neither
    // holds, the touched pack's tooltip opens. If both still hold, it opens only for a pack other
    // than the last: 0 after 2 opens, 2 after 2 does not. With just one of them, nothing opens.
    const bool active = Tooltips::IsActive(curTooltipPopKey), shown = Tooltips::IsShown(curTooltipPopKey);
    if (!active && !shown) SetTooltipActive(true, index);
    else if (active && shown) SetTooltipActive(index != prevTooltipIndex, index);
    prevTooltipIndex = index;
}

// A false value returns at once; the hiding itself is done in TogglePackTooltip.
void ChapterRewardInfoPopInstance::SetTooltipActive(bool value, int index) {
    const Ref<View::Content::ChapterRewardInfoPopViewData>& data = CastedData();
    if (!value || !data || index < 0 || index >= data->TooltipDatas.Count()) return;
    const Ref<CellPackTooltipPopViewData>& entry = data->TooltipDatas[index];
    // Index, column count and target depend on the touched slot, so they are filled in now and not
    // in RefreshData.
    entry->Index = index;
    entry->ColumnCount = TooltipColumns;
    const Handle<View::Content::ChapterRewardInfo::PackSlotView> slot =
        CastedView() ? CastedView()->PackContainerView()->GetPackSlotAt(index) : nullptr;
    // Without a slot the target is null, and the tooltip then skips placing itself.
    entry->Target = slot ? slot->GetNode() : nullptr;
    prevTooltipPopKey = curTooltipPopKey;
    // This is -1 when the tooltip could not be shown.
    curTooltipPopKey = CellPackTooltipPop::Show(entry);
}

void ChapterRewardInfoPop::Show(int32_t chapterIndex) {
    // Does nothing when there is no current instance.
    if (const Ref<Instance>& instance = Current()) instance->Show(chapterIndex);
}

}
