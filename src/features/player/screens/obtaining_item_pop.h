#pragma once

#include "features/cells/screens/reveal/base_anim_view.h"
#include "features/player/model/obtaining_item.h"
#include "popup/base/base_pop_view.h"
#include "popup/base/pop_holders.h"


namespace Engine {
class Sprite;
}

namespace Program::Presents::PopupController {

using View::Content::ObtainingItem::ShowItem;
using View::Content::ObtainingItem::ShowItems;
using View::Content::ObtainingItem::ShowType;

struct ObtainingItemPopViewData : BasePopViewData {
    Ref<ShowItem> showItem;

    void Close() override {
        if (showItem) showItem->Close();
        showItem = nullptr;
    }
};

/// The reveal of what a reply granted: one panel a reward, a tap to go on.
class ObtainingItemPopView : public GenericBasePopView<ObtainingItemPopViewData> {
    COMPONENT(ObtainingItemPopView, GenericBasePopView<ObtainingItemPopViewData>);

public:
    enum class Event { Next };

    void OnCreate() override;
    void OnDestroy() override;
    void SetOnShowTask(Ref<BasePopViewData> data) override;
    bool IsAnimFinished() const { return !target || target->IsAnimFinished(); }
    void SkipToFinish() {
        if (target) target->SkipToFinish();
    }
    /// The picture of packages and subscriptions, which ships with the game.
    const Ref<Engine::Sprite>& SpritePackage() const { return spritePackage; }
    const Handle<View::Content::ObtainingItem::BaseAnimView>& Target() const { return target; }

private:
    List<Handle<View::Content::ObtainingItem::BaseAnimView>> panelTypes;
    Handle<Engine::Button> buttonNext;
    Ref<Engine::Sprite> spritePackage;
    Handle<View::Content::ObtainingItem::BaseAnimView> target;
};

/// Turns a transaction into rewards to reveal, applying each as it is queued, and reveals them one after another.
/// Packages and event boxes come after everything else. A showing while a reveal runs joins it; the completion
/// actions of every joined showing run together after the last reward.
class ObtainingItemPopInstance : public GenericBasePop<ObtainingItemPopView, ObtainingItemPopViewData> {
public:
    using ObtainTransaction = Model::Service::Content::ObtainingItem::ObtainTransaction;
    using ObtainItem = Model::Service::Content::ObtainingItem::ObtainItem;
    using ObtainList = Model::Service::Content::ObtainingItem::ObtainList;
    using UpdateData = Model::Service::Content::ObtainingItem::UpdateData;
    using ItemHook = Delegate<void(const Ref<ShowItem>&, const Ref<ObtainItem>&)>;

    struct RefreshData : Object {
        Ref<ObtainTransaction> items;
        Delegate<void()> onComplete;
    };

    const Ref<RefreshData>& GetRefreshData() const { return refreshData; }
    bool Show() override;
    void Hide() override;
    void AddShowItems(const Ref<ObtainTransaction>& items);
    /// The Next button: finishes a running reveal, or reveals the next reward, or ends the showing.
    void OnClickNext();

    const ShowItems* MainQueue() const { return showItems.get(); }
    const ShowItems* LateQueue() const { return lateShowItems.get(); }

    /// By type, stable within one.
    static void SortRadix(ShowItems& list);
    /// By type, and cells by grade, family and amount.
    static void SortQuick(ShowItems& list);

protected:
    std::string TemplatePath() const override { return "rewards/obtaining_item_pop_view"; }
    bool CreatePop() override;
    void DestroyPop() override;

private:
    void AddShowItems(ShowItems* target, const Ref<ObtainTransaction>& items, const ItemHook& action);
    void AddShowItems(ShowItems* target, const ObtainList& items, const ItemHook& action);
    void AddShowItem(ShowItems* target, const Ref<ObtainItem>& item, UpdateData& updateData, const ItemHook& action);
    Ref<ShowItem> CreateShowItem(const Ref<ObtainItem>& item);
    void AddLate(const Ref<ShowItem>& item);
    void AddCallback(const Delegate<void()>& callback);
    static void NotifyCells(const UpdateData& updateData);

    Ref<RefreshData> refreshData = MakeRef<RefreshData>();
    std::unique_ptr<ShowItems> showItems;
    std::unique_ptr<ShowItems> lateShowItems;
    List<Delegate<void()>> callbacks;
};

class ObtainingItemPop : public DynamicPop<ObtainingItemPopInstance> {
public:
    /// Opens the popup when there is none; fill it, then Show.
    static Ref<ObtainingItemPopInstance::RefreshData> GetRefreshData();
    /// The usual way: the transaction to reveal, which must not have been applied yet, and what follows.
    static bool Show(const Ref<ObtainingItemPopInstance::ObtainTransaction>& items, Delegate<void()> onComplete = {});
};

}
