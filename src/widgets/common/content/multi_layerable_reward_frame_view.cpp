/*
 * Picks one of several slot layouts for a list of rewards, fills it and forwards touches on its
 * slots. OnCreate binds the slots of all layouts once, so SetView only has to switch layouts and
 * hand the data to the first one with enough slots.
 */
#include "widgets/common/content/multi_layerable_reward_frame_view.h"

#include "audio/builtin/built_in_audio.h"

namespace Program::View::Content::Common {

using Model::Service::Content::BuiltInAudio;

void MultiLayerableRewardFrameView::Layer::InitEvents(const EventHandler& handler) {
    for (const Handle<RewardItemView>& item : ItemViews) {
        if (item) item->BindEvent(RewardItemView::Event::Touch, handler);
    }
}

void MultiLayerableRewardFrameView::Layer::SetItemsViews(const List<std::optional<RewardItemView::ViewData>>& datas) {
    for (int i = 0; i < ItemViews.Count(); ++i) {
        if (!ItemViews[i]) continue;
        if (i >= datas.Count()) {
            ItemViews[i]->GetNode()->SetActive(false);
            continue;
        }
        // The slot's SetView also activates it, which undoes a hide left by an earlier, shorter
        // list.
        if (datas[i]) ItemViews[i]->SetView(*datas[i]);
    }
}

void MultiLayerableRewardFrameView::Layer::SetActive(bool active) {
    if (RootGo) RootGo->SetActive(active);
}

void MultiLayerableRewardFrameView::OnCreate() {
    Base::OnCreate();
    for (Layer& layer : layers) {
        layer.InitEvents({this, [this](int32_t, const Any& value) {
                              BuiltInAudio::Play(BuiltInAudio::NormalButton);
                              DoEvent(Event::Touch_Slot, value);
                          }});
    }
}

void MultiLayerableRewardFrameView::SetView(const std::optional<List<std::optional<RewardItemView::ViewData>>>& datas) {
    // No list keeps the present display, while an empty list goes on and hides the slots of the
    // first layout.
    if (!datas) return;
    bool shown = false;
    for (Layer& layer : layers) {
        // With layouts of 1, 3 and 5 slots, two rewards take the second, and `shown` then keeps
        // the third hidden.
        if (!shown && layer.Count() >= datas->Count()) {
            shown = true;
            layer.SetActive(true);
            layer.SetItemsViews(*datas);
            continue;
        }
        layer.SetActive(false);
    }
}

void MultiLayerableRewardFrameView::OnDestroy() {
    layers.Clear();
    Base::OnDestroy();
}

REGISTER_COMPONENT(MultiLayerableRewardFrameView, Optional(layers));

}
