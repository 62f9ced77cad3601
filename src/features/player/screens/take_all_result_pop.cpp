/*
 * Shows how much of up to four currencies was received, each with an icon and a number that counts
 * up from zero. TakeAllResultPop::Show opens the popup if needed and passes the data to the
 * instance, which copies it into the view data before showing. The view runs one leading coroutine
 * that starts the others: one for the icons and one for each counted currency. A tap goes to Skip,
 * which either jumps to the end values or asks to close. Ticket, gold, cash and coupon hold
 * indexes 0 to 3 both in the view and in Hide, so both orders must change together.
 */
#include "features/player/screens/take_all_result_pop.h"

#include "audio/builtin/built_in_audio.h"
#include "engine/animation/animator.h"
#include "engine/animation/clip_player.h"
#include "engine/scene/frame_time.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/text.h"
#include "foundation/tasks/coroutine_task_manager.h"
#include "runtime/format.h"
#include "widgets/common/topbar/top_view.h"

namespace Program::Presents::PopupController {

using Extension::Lumo3D::CoroutineTaskManager;
using Model::Service::Content::BuiltInAudio;
using Model::Service::Content::ObtainingItem;
using TopView = View::Common::TopView;

// animNotice is the only field listed as Optional, which is why it is tested before each trigger.
REGISTER_COMPONENT(TakeAllResultPopView, buttonSkip, panelCurrency, panelIconTarget, panelIconAnimation,
                   panelTargetCount, localeTargetCount, Optional(animNotice), localeNotice, animCurveCountScale,
                   animCurveCountCompleteScale, startDelayOfIconScaleCount, animLengthOfCountScale, animLengthOfCount,
                   animLengthOfCountComplete, positions);

namespace {

void SetScale(const Handle<Engine::Node>& node, float scale) {
    if (node) node->GetTransform()->SetLocalScale(Vector3(scale, scale, scale));
}

}

void TakeAllResultPopView::OnCreate() {
    Base::OnCreate();
    // A curve left without keys is replaced here, so that CoroutineShowCount can evaluate both
    // curves over a progress of 0 to 1.
    if (animCurveCountScale.Keys().IsEmpty()) animCurveCountScale = Engine::Curve::Linear(0, 0, 1, 1);
    if (animCurveCountCompleteScale.Keys().IsEmpty()) animCurveCountCompleteScale = Engine::Curve::Linear(0, 1, 1, 1);
    RaiseOnClick(buttonSkip, Event::Touch_Skip);
}

void TakeAllResultPopView::OnDestroy() {
    // The coroutines run in the task manager and use this view's handles, so they are removed
    // before the view goes.
    StopTasks();
    RemoveEventAll();
    positions.Clear();
    Base::OnDestroy();
}

void TakeAllResultPopView::SetOnShowTask(Ref<BasePopViewData> value) {
    Base::SetOnShowTask(std::move(value));
    const Ref<TakeAllResultPopViewData>& data = ViewData();
    buttonSkip->GetNode()->SetActive(false);
    // This order gives each currency its index in every panel list, and it has to match the order
    // array in the popup's Hide.
    count = {data->ticketCount, data->goldCount, data->cashCount, data->fashionCouponCount};
    int shown = 0;
    for (int i = 0; i < TargetCount; ++i) {
        playing[i] = false;
        localeTargetCount[i]->SetText("0");
        SetScale(panelTargetCount[i], 0);
        panelIconTarget[i]->SetActive(false);
        panelIconAnimation[i]->Stop();
        if (count[i] > 0) ++shown;
    }
    BuiltInAudio::Play(BuiltInAudio::ReceiveAll_Appear);
    // hasNotice only decides whether the notice is animated; the text itself is set either way, so
    // that one from an earlier showing is replaced.
    hasNotice = !View::UILocale::Data::IsEmpty(data->locale) && !data->locale.GetString().empty();
    localeNotice->SetDatas(data->locale);
    // Received currencies take consecutive slots of the layout made for their number. With only
    // gold and cash received, shown is 2 and FirstSlot gives 1, so gold goes to positions[1] and
    // cash to positions[2].
    for (int i = 0, slot = shown > 0 ? FirstSlot(shown) : 0; i < TargetCount; ++i) {
        // A target with nothing received stays where its panel was and out of sight.
        panelCurrency[i]->SetActive(count[i] > 0);
        // With no slot for it in the layout, the panel keeps the place it has.
        if (count[i] <= 0 || !positions.HasIndex(slot)) continue;
        const Handle<Engine::Node>& place = positions[slot++];
        panelCurrency[i]->Placement().SetAnchoredPosition(place->Placement().AnchoredPosition());
        panelCurrency[i]->GetTransform()->SetLocalScale(place->GetTransform()->LocalScale());
    }
    // A showing can follow another on the same view; without this, two sets of coroutines would
    // write the same labels.
    StopTasks();
    direct = CoroutineTaskManager::AddTask(AnimationStart());
}

// Starts the icons together with the first count, then a further count after each delay. With the
// default 0.1 and two currencies, the counts begin about 0.25 and 0.35 seconds after the start.
Task TakeAllResultPopView::AnimationStart() {
    buttonSkip->GetNode()->SetActive(true);
    co_await Seconds(0.25f);
    tasks.Add(CoroutineTaskManager::AddTask(CoroutineShowIcon()));
    for (int i = 0; i < TargetCount; ++i) {
        if (count[i] < 1) continue;
        playing[i] = true;
        tasks.Add(CoroutineTaskManager::AddTask(CoroutineShowCount(i)));
        co_await Seconds(startDelayOfIconScaleCount);
    }
    // The wait keeps `direct` set while the notice comes in, so a tap during it skips instead of
    // closing.
    if (hasNotice) {
        if (animNotice) animNotice->SetTrigger("P");
        co_await Seconds(0.25f);
    }
    direct = {};
}

// Walks the currencies in the same order and with the same delay as AnimationStart, so that each
// icon comes in with its number.
Task TakeAllResultPopView::CoroutineShowIcon() {
    for (int i = 0; i < TargetCount; ++i) {
        if (count[i] <= 0) continue;
        BuiltInAudio::Play(BuiltInAudio::ReceiveAll_Appear_Item);
        panelIconTarget[i]->SetActive(true);
        panelIconAnimation[i]->Play(Icon_Goods_All_Result);
        co_await Seconds(startDelayOfIconScaleCount);
    }
}

// Three phases in turn: the panel scales in, the number counts up, and the panel plays its closing
// scale. Each loop ends at the first frame past its length, so the exact end value is written
// after it.
Task TakeAllResultPopView::CoroutineShowCount(int index) {
    // Avoids dividing by zero: a phase of length 0 still runs one frame, at progress 0.
    const auto phase = [](float length) { return length > 0 ? length : 0.0001f; };
    for (float elapsed = 0; elapsed <= animLengthOfCountScale; elapsed += Engine::FrameTime::Delta()) {
        SetScale(panelTargetCount[index], animCurveCountScale.Evaluate(std::clamp(elapsed / phase(animLengthOfCountScale), 0.0f, 1.0f)));
        co_await NextFrame();
    }
    SetScale(panelTargetCount[index], 1);
    BuiltInAudio::Play(BuiltInAudio::ReceiveAll_Increase);
    for (float elapsed = 0; elapsed <= animLengthOfCount; elapsed += Engine::FrameTime::Delta()) {
        const float t = std::clamp(elapsed / phase(animLengthOfCount), 0.0f, 1.0f);
        // Rounded down, so the number does not run ahead of the progress: 250 halfway through
        // shows 125.
        localeTargetCount[index]->SetText(Format("{0:N0}", static_cast<int64_t>(std::floor(count[index] * t))));
        co_await NextFrame();
    }
    localeTargetCount[index]->SetText(Format("{0:N0}", count[index]));
    for (float elapsed = 0; elapsed <= animLengthOfCountComplete; elapsed += Engine::FrameTime::Delta()) {
        SetScale(panelTargetCount[index],
                 animCurveCountCompleteScale.Evaluate(std::clamp(elapsed / phase(animLengthOfCountComplete), 0.0f, 1.0f)));
        co_await NextFrame();
    }
    SetScale(panelTargetCount[index], 1);
    playing[index] = false;
    // While `direct` is set, further counts may still have to start even though none is playing,
    // so the handles are kept. Once they are dropped, IsAnimating turns false and the next tap
    // closes.
    if (!direct && std::none_of(playing.begin(), playing.end(), [](bool value) { return value; })) tasks.Clear();
}

// Stops the coroutines but leaves scales and texts as they stand; a caller that wants the end
// state, such as Skip, has to write it.
void TakeAllResultPopView::StopTasks() {
    for (const TaskHandle& task : tasks) CoroutineTaskManager::RemoveTask(task);
    tasks.Clear();
    if (direct) CoroutineTaskManager::RemoveTask(direct);
    direct = {};
}

void TakeAllResultPopView::Skip() {
    if (!IsAnimating()) {
        DoEvent(Event::Touch_Confirm);
        return;
    }
    // Stopped first, or a running count would overwrite the final numbers on the next frame. It
    // also makes IsAnimating false, so the next tap confirms.
    StopTasks();
    for (int i = 0; i < TargetCount; ++i) {
        playing[i] = false;
        if (count[i] <= 0) continue;
        // The icon coroutine may not have reached this currency yet, and it is gone now, so the
        // icon is switched on here.
        panelIconTarget[i]->SetActive(true);
        panelIconAnimation[i]->Play(Icon_Goods_All_Result_Skip);
        SetScale(panelTargetCount[i], 1);
        localeTargetCount[i]->SetText(Format("{0:N0}", count[i]));
    }
    if (hasNotice && animNotice) animNotice->SetTrigger("S");
}

TakeAllResultPopInstnace::RefreshData TakeAllResultPopInstnace::RefreshData::From(
    const Ref<ObtainingItem::ObtainTransaction>& transaction) {
    RefreshData data;
    data.takeAll = true;
    if (!transaction) return data;
    using Kind = ObtainingItem::ObtainItemType;
    const auto sum = [&transaction](Kind kind) {
        int32_t total = 0;
        // An empty entry counts as 0; gold entries of 300 and 200 give a goldCount of 500.
        for (const Ref<ObtainingItem::ObtainItem>& entry : transaction->Get(kind)) total += entry ? entry->quantity : 0;
        return total;
    };
    data.ticketCount = sum(Kind::Ticket);
    data.couponCount = sum(Kind::FashionCoupon);
    data.cashCount = sum(Kind::Cash);
    data.goldCount = sum(Kind::Gold);
    return data;
}

// Fills the one count that matches the type. Any other type leaves all four at 0, so that only the
// notice can appear.
TakeAllResultPopInstnace::RefreshData TakeAllResultPopInstnace::RefreshData::From(CurrencyType type, int32_t quantity,
                                                                                  View::UILocale::Data notice) {
    RefreshData data;
    data.noticeLocale = std::move(notice);
    switch (type) {
        case CurrencyType::Gold: data.goldCount = quantity; break;
        case CurrencyType::Cash: data.cashCount = quantity; break;
        case CurrencyType::FashionCoupon: data.couponCount = quantity; break;
        case CurrencyType::Ticket: data.ticketCount = quantity; break;
        default: break;
    }
    return data;
}

bool TakeAllResultPopInstnace::CreatePop() {
    if (!GenericBasePop::CreatePop()) return false;
    BindEvent(TakeAllResultPopView::Event::Touch_Skip, {this, [this] {
                  // The view is looked up at the tap rather than captured, and a tap without one
                  // is ignored.
                  if (const Handle<TakeAllResultPopView>& view = CastedView()) view->Skip();
              }});
    BindEvent(TakeAllResultPopView::Event::Touch_Confirm, {this, [] { TakeAllResultPop::Hide(); }});
    return true;
}

void TakeAllResultPopInstnace::OnRefresh(const RefreshData& data) {
    if (data.onComplete) {
        const Delegate<void()> onComplete = data.onComplete;
        // The listener stays on the hide event after it has run, so the flag is shared with it and
        // turns later hides into no-ops.
        const auto ran = std::make_shared<bool>(false);
        // Once, at the first hide.
        OnHideEvent()->Add([onComplete, ran] {
            if (std::exchange(*ran, true)) return;
            onComplete.CallIfSet();
        });
    }
    // The view reads these in SetOnShowTask, so they are filled before BasePop::Show.
    const Ref<TakeAllResultPopViewData>& viewData = CastedData();
    viewData->ticketCount = data.ticketCount;
    viewData->goldCount = data.goldCount;
    viewData->cashCount = data.cashCount;
    viewData->fashionCouponCount = data.couponCount;
    viewData->locale = data.noticeLocale;
}

void TakeAllResultPopInstnace::Show(const RefreshData& data) {
    OnRefresh(data);
    BasePop::Show();
}

void TakeAllResultPopInstnace::Hide() {
    using Currency = TopView::CurrencyType;
    // Same order as the view's count array, since the index also picks the icon.
    static constexpr Currency order[] = {Currency::Ticket, Currency::Gold, Currency::Cash, Currency::FashionCoupon};
    const Handle<TakeAllResultPopView>& view = CastedView();
    for (int i = 0; i < TakeAllResultPopView::TargetCount; ++i) {
        // Without a view, or with a shorter icon list, the handle is empty and the currency is
        // updated without a starting icon.
        const Handle<Engine::Node> icon = view ? view->IconTargets().GetOrDefault(i) : Handle<Engine::Node>();
        if (icon) {
            TopView::UpdateCurrency(order[i], icon->GetTransform(), nullptr);
        } else {
            TopView::UpdateCurrency(order[i], nullptr);
        }
    }
    // Comes last, so that the icons are taken from the view while it is still up.
    BasePop::Hide();
}

void TakeAllResultPop::Show(const RefreshData& data) {
    // An open popup is reused and shown again with the new data.
    if (!IsOpened()) Open(true, false, false);
    if (const Ref<TakeAllResultPopInstnace>& instance = Current()) instance->Show(data);
}

}
