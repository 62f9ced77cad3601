/*
 * Draws the trophy popup: the next reward in large, a row of steps with a progress bar, and the
 * total count. TrophyRewardPopView hands each part of its data down to the child views, which hold
 * no game rules and only switch nodes, texts and sizes. Clicks travel the other way, from the
 * detail button through the main panel to the popup's own event. The gauge measures its step
 * positions once on creation, and SetView relies on those marks to size the bar.
 */
#include "features/stage/screens/trophy/trophy_reward_views.h"

#include "engine/scene/rect_transform.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/text.h"
#include "runtime/format.h"
#include "view/numbers/number_box_nuvo.h"
#include "widgets/common/cdn/cdn_sprite_component.h"
#include "widgets/toolkit/indexed/indexed_image.h"

namespace Program::View::Pop::Content::TrophyReward {

// The name label is optional, so a prefab may omit it; SetView tests it before use.
REGISTER_COMPONENT(RewardInfoView, thumbnail, boxQuantity, Optional(locale));
REGISTER_COMPONENT(MainRewardInfoView, infoView, thumbnail, buttonDetail, panelAllCleared);
REGISTER_COMPONENT(SlotView, infoView, frameDefault, frameCleared, frameClearedCover, checkMark);
REGISTER_COMPONENT(StepView, point, textValue, spike, slotView);
REGISTER_COMPONENT(StepGaugeView, gauge, stepList);

void RewardInfoView::OnDestroy() {
    thumbnail = {};
    boxQuantity = {};
    locale = {};
    Base::OnDestroy();
}

void RewardInfoView::SetView(const ViewData& data) {
    // Without a sprite the thumbnail keeps the one it had.
    if (data.Thumbnail) thumbnail->Set(data.Thumbnail);
    // The number appears from 2 upwards; a quantity of 0 or 1 hides the box and leaves its old
    // value unset.
    const bool counted = data.Quantity > 1;
    boxQuantity->GetNode()->SetActive(counted);
    if (counted) {
        boxQuantity->SetSelectedSign(0);
        boxQuantity->SetValue(data.Quantity);
    }
    if (locale) locale->SetDatas(data.Locale);
}

void MainRewardInfoView::OnCreate() {
    Base::OnCreate();
    RaiseOnClick(buttonDetail, Event::Touch_Detail);
}

void MainRewardInfoView::OnDestroy() {
    infoView = {};
    thumbnail = {};
    buttonDetail = {};
    panelAllCleared = {};
    Base::OnDestroy();
}

void MainRewardInfoView::SetView(const ViewData& data) {
    buttonDetail->GetNode()->SetActive(!data.IsAllCleared && data.HasDetail);
    infoView->GetNode()->SetActive(!data.IsAllCleared);
    thumbnail->GetNode()->SetActive(!data.IsAllCleared);
    panelAllCleared->SetActive(data.IsAllCleared);
    // The reward widgets are hidden by now, so their stale contents don't matter and InfoData may
    // be empty.
    if (data.IsAllCleared) return;
    infoView->SetView(data.InfoData);
    // The scale is written on every call, so an ordinary reward shown after an enlarged one
    // returns to 1.
    const float scale = data.scaleUp ? ScaleUp : 1.0f;
    thumbnail->SetLocalScale({scale, scale, scale});
}

void SlotView::OnDestroy() {
    infoView = {};
    frameDefault = {};
    frameCleared = {};
    frameClearedCover = {};
    checkMark = {};
    Base::OnDestroy();
}

void SlotView::SetView(const ViewData& data) {
    infoView->SetView(data.InfoData);
    // The default frame and the three cleared nodes exclude each other, and both sides are set
    // each time so that a reused slot can change either way.
    frameDefault->SetActive(!data.IsCleared);
    for (const Handle<Engine::Node>& node : {frameCleared, frameClearedCover, checkMark}) node->SetActive(data.IsCleared);
}

void StepView::OnDestroy() {
    point = {};
    textValue = {};
    spike = {};
    slotView = {};
    Base::OnDestroy();
}

void StepView::SetView(const ViewData& data) {
    point->SetIndex(data.IsCleared ? 1 : 0);
    textValue->SetText(Format("{0}", data.Value));
    // The focused step shows the spike in place of its slot. The hidden slot is not updated and
    // gets its data once the step loses the focus.
    spike->SetActive(data.IsFocusing);
    slotView->GetNode()->SetActive(!data.IsFocusing);
    if (!data.IsFocusing) slotView->SetView({data.InfoData, data.IsCleared});
}

void StepGaugeView::OnCreate() {
    Base::OnCreate();
    maxWidth = GetNode()->Placement().SizeDelta().x;
    stepNeedWidth.Clear();
    for (const Handle<StepView>& step : stepList) {
        const Engine::RectTransform& placement = step->GetNode()->Placement();
        // A step's mark is its anchored x plus half its width: x 100 and width 40 give 120. Marks
        // are stored in stepList order, which must match the order of the step data, since
        // BarWidth pairs them by index.
        stepNeedWidth.Add(placement.AnchoredPosition().x + placement.SizeDelta().x / 2);
    }
}

void StepGaugeView::OnDestroy() {
    stepList.Clear();
    stepNeedWidth.Clear();
    gauge = {};
    Base::OnDestroy();
}

// Interpolates between the marks around the trophy count, treating the bar's start as value 0 at
// width 0. With values 10 and 20 and marks 100 and 200, a count of 5 gives 50, 15 gives 150 and 25
// stops at 200. Values must be in ascending order.
float StepGaugeView::BarWidth(int32_t trophyCount, const List<int32_t>& values, const List<float>& marks) {
    for (int k = 0; k < values.Count() && k < marks.Count(); ++k) {
        // Skipping reached steps means the previous value is at most the count and this one is
        // above it, so for a non-negative count the division below never has a zero divisor.
        if (values[k] <= trophyCount) continue;
        const float previousMark = k == 0 ? 0.0f : marks[k - 1];
        const int32_t previousValue = k == 0 ? 0 : values[k - 1];
        const float share = static_cast<float>(trophyCount - previousValue) / static_cast<float>(values[k] - previousValue);
        return previousMark + share * (marks[k] - previousMark);
    }
    // Every step that has a mark is reached, so the bar ends at the last of them. The smaller
    // count guards against more values than marks.
    return marks.IsEmpty() ? 0.0f : marks[std::min(values.Count(), marks.Count()) - 1];
}

float StepGaugeView::GaugeWidth() const { return gauge->SizeDelta().x; }

void StepGaugeView::SetView(const ViewData& data) {
    for (int k = 0; k < stepList.Count(); ++k) {
        // Fewer steps than views: the rest keep what they show, and so does the bar.
        if (k >= data.StepDatas.Count()) return;
        stepList[k]->SetView(data.StepDatas[k]);
    }
    List<int32_t> values;
    for (const StepView::ViewData& step : data.StepDatas) values.Add(step.Value);
    // Only the width follows progress; the height is read back and kept. Steps beyond the
    // available views have no mark and cannot lengthen the bar.
    gauge->SetSizeDelta({BarWidth(data.TrophyCount, values, stepNeedWidth), gauge->SizeDelta().y});
}

}

namespace Program::View::Pop::Content {

using namespace TrophyReward;

REGISTER_COMPONENT(TrophyRewardPopView, mainInfoView, textTotalTrophyCount, gaugeView);

void TrophyRewardPopView::OnCreate() {
    Base::OnCreate();
    // Passes the panel's click on as this view's own event, the one the presenter binds to.
    Relay(mainInfoView, MainRewardInfoView::Event::Touch_Detail, Event::Touch_Detail);
}

void TrophyRewardPopView::OnDestroy() {
    mainInfoView = {};
    textTotalTrophyCount = {};
    gaugeView = {};
    Base::OnDestroy();
}

void TrophyRewardPopView::SetOnShowTask(Ref<Presents::PopupController::BasePopViewData> data) {
    Base::SetOnShowTask(std::move(data));
    // The argument was moved into the base call, so the data is read back through ViewData(), and
    // nothing is drawn when that is null.
    if (const Ref<TrophyRewardPopViewData>& shown = ViewData()) SetView(*shown);
}

void TrophyRewardPopView::SetView(const TrophyRewardPopViewData& data) {
    mainInfoView->SetView(data.MainInfoData);
    gaugeView->SetView(data.GaugeViewData);
    // Uses the gauge's own count, so the number and the bar cannot disagree.
    textTotalTrophyCount->SetText(Format("{0}", data.GaugeViewData.TrophyCount));
}

}
