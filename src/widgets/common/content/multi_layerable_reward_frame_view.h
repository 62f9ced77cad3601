#pragma once

#include "widgets/common/content/reward_item_view.h"

namespace Program::View::Content::Common {

/// A reward frame with a layout for each number of rewards, smallest first; it shows the smallest one that fits.
class MultiLayerableRewardFrameView : public BaseView {
    COMPONENT(MultiLayerableRewardFrameView, BaseView);

public:
    enum class Event { Touch_Slot };

    /// One layout and its reward slots.
    struct Layer {
        Handle<Engine::Node> RootGo;
        List<Handle<RewardItemView>> ItemViews;

        int Count() const { return ItemViews.Count(); }
        /// Every slot's touch goes to `handler`, with the slot's value.
        void InitEvents(const EventHandler& handler);
        /// Fills the first slots and hides the rest; an absent entry leaves its slot as it was.
        void SetItemsViews(const List<std::optional<RewardItemView::ViewData>>& datas);
        void SetActive(bool active);

        STRUCT_FIELDS(Optional(RootGo), Optional(ItemViews));
    };

    /// Nothing when there are no datas at all; with more rewards than the largest layout holds, every layout hides.
    void SetView(const std::optional<List<std::optional<RewardItemView::ViewData>>>& datas);
    const List<Layer>& Layers() const { return layers; }

    void OnCreate() override;
    void OnDestroy() override;

private:
    List<Layer> layers;
};

}
