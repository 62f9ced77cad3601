/*
 * Declares the support-box list from its row record up to its controller. One record type serves
 * both the banner and the levels, and `dataType` decides which content box draws it. Touch_ItemBox
 * is declared separately by the reward box, the cell and the list, because each of them raises it
 * in turn on the way up, with the item's code as its argument.
 */
#pragma once

#include "content/cdn/cdn_object.h"
#include "features/community/screens/lists/item_view_contents_base.h"
#include "features/community/screens/lists/closing_view_datas.h"
#include "view/lists/base_list_view.h"
#include "view/text/ui_locale.h"

namespace Engine {
class Button;
class Text;
}

namespace Program::View::Extensions {
class CdnSpriteComponent;
}

namespace Program::View::Content::Community::ActRewardList {

/// A row of the support-box levels: the banner that explains them, or one level with its rewards.
class ItemViewData : public ItemViewContentsBaseData {
public:
    enum class DataType { Banner, Reward };
    // One reward: `code` is what a touch reports, and without a sprite the icon is not set.
    struct ItemData {
        int64_t code = -1;
        Ref<Model::Service::Content::CdnHelper::CdnSprite> itemSprite;
        int32_t amount = 0;
    };

    // Cell heights for the list's layout, given out by Height. A banner and three levels take 563
    // + 3 * 306 = 1481, before any spacing.
    static constexpr float BannerHeight = 563, RewardHeight = 306;

    // The fields below are drawn only for Reward; a banner record needs nothing but this type.
    DataType dataType = DataType::Banner;
    bool isCurrentLevel = false;
    UILocale::Data nameLocale = UILocale::Data::Empty();
    UILocale::Data levelLocale = UILocale::Data::Empty();
    int32_t pointCondition = 0;
    Ref<Model::Service::Content::CdnHelper::CdnSprite> npcSprite;
    List<ItemData> items;

    float Height() const;
    // ClosingViewDatas::Close calls this on its rows before it empties the list.
    void Close() override;
};

using ListViewData = ClosingViewDatas<ItemViewData>;

class ItemViewContentsBannerBox : public ItemViewContentsBase<ItemViewData> {
    COMPONENT(ItemViewContentsBannerBox, ItemViewContentsBase<ItemViewData>);

protected:
    bool DoSetView() override;

private:
    Handle<UILocale> messageLocale;
};

/// One level: its character, name, points and up to the template's number of reward items.
class ItemViewContentsRewardBox : public ItemViewContentsBase<ItemViewData> {
    COMPONENT(ItemViewContentsRewardBox, ItemViewContentsBase<ItemViewData>);

public:
    enum class Event { Touch_ItemBox };

    void OnCreate() override;
    void OnDestroy() override;
    /// The codes of the items drawn, one a shown box.
    const List<int64_t>& Codes() const { return codes; }

protected:
    bool DoSetView() override;

private:
    Handle<Engine::Node> currentBoxBg;
    Handle<Extensions::CdnSpriteComponent> npcImage;
    Handle<Engine::Text> pointText;
    Handle<UILocale> nameLocale;
    Handle<UILocale> levelLocale;
    // These three lists run in parallel: entry i of each belongs to the same reward. Icons and
    // amounts may be fewer than boxes, as they are looked up with GetOrDefault.
    List<Handle<Engine::Button>> itemBoxes;
    List<Handle<Extensions::CdnSpriteComponent>> itemIcons;
    List<Handle<Engine::Text>> itemAmounts;
    // Refilled on each drawing; a click on box i reports codes[i].
    List<int64_t> codes;
};

// One list cell that holds both content boxes and has at most one of them active.
class ItemView : public View::Common::BaseCellView {
    COMPONENT(ItemView, View::Common::BaseCellView);

public:
    enum class Event { Touch_ItemBox };

    /// None hides the row.
    void UpdateView(const Ref<ItemViewData>& data);

protected:
    void OnAwake() override;
    Ref<View::Common::CellController> OnCreateController() override;

private:
    Handle<ItemViewContentsBannerBox> bannerBox;
    Handle<ItemViewContentsRewardBox> rewardBox;
};

/// The support-box levels; an item's touch comes out as `Touch_ItemBox` with its code.
class ListView : public View::Common::BaseListView {
    COMPONENT(ListView, View::Common::BaseListView);

public:
    enum class Event { Touch_ItemBox };

protected:
    Ref<View::Common::ListController> OnCreateController() override;
};

class ListViewController : public View::Common::GenericListController<ListViewData, Ref<ItemViewData>> {
public:
    using GenericListController::GenericListController;

    float GetCellViewSize(Engine::RecyclingList& list, int dataIndex) override;

protected:
    void BindCellEvents(View::Common::BaseCellView& cell, int) override;
};

}
