#pragma once

#include "core/events/global_event_manager.h"
#include "features/cells/screens/reveal/main_info_view.h"
#include "features/player/model/obtaining_item.h"
#include "features/shop/screens/catalogue/shop_info.h"
#include "features/shop/screens/confirm/shop_confirm_pop.h"
#include "features/shop/screens/view/shop_view.h"

namespace Program::Model::Service::Content {
class EventBox;
class ParcelBox;
}


namespace Program::Presents::Helper {

/// Drives one shop view for its owner, the lobby's shop tab or the shop popup: the tabs and the mall's pages, their
/// new marks and the lobby button's, the catalogue collected again when goods run out or are bought, and the answers
/// to every touch on a row. The owner constructs it, opens it on its view, collects, and only then refreshes; a closed
/// shop is not opened again.
class Shop : public Object {
public:
    using ShopView = View::Content::Shop::ShopView;
    using ShopTabType = Model::Domain::Type::ShopTabType;
    using ItemType = Model::Domain::Type::ItemType;
    using PriceType = Model::Service::Content::PriceType;
    using PartsType = Model::Service::Content::Clothes::PartsType;
    using ObtainTransaction = Model::Service::Content::ObtainingItem::ObtainTransaction;
    using PackViewData = View::Content::ObtainingItem::MainInfoView;

    /// The five package rows, told apart by what their touches ask for.
    enum class PackageKind { Clothes, Event, Chapter, DailyInstallments, EventCellGacha };

    Shop();

    /// Whether the last shop opened has not been closed yet.
    static bool IsOpend() { return isOpend; }
    bool IsRefresh() const { return isRefresh; }
    void SetIsRefresh(bool value) { isRefresh = value; }

    void Open(const Handle<ShopView>& shopPage);
    /// Also stops its collections: none of their callbacks runs after it.
    void Close();
    void CollectInfos(Delegate<void()> onComplete);
    void Refresh(bool selectPackageTab, bool force);
    void RefreshAlarm();
    /// The owner's page gained focus: the daily slots are asked for again.
    void SetFocus(bool focus);
    void OnClickShopTab(bool force, ShopTabType tabType, FashionMallTabType fashionTabType);
    void OnClickFashionMallTab(FashionMallTabType tabType, bool force);
    static View::UILocale::Data ConvertTabToLocale(FashionMallTabType tabType);
    void FocusingFashionMall(PartsType partsType);
    void FocusingCurrency(ItemType currencyType);
    void JumpToScroll(int index, Engine::RecyclingList::Tween tweenType, float tweenTime);
    void OnClickPackageDetail(int index);

    const Ref<ShopInfo>& Info() const { return shopInfo; }
    const Handle<ShopView>& View() const { return shopView; }
    int CurrentDetailIndex() const { return currentDetailIndex; }
    bool IsReCollecting() const { return static_cast<bool>(reCollecting); }

    // What the rows' touches do. The five package kinds differ only in which row they read and what they log, so
    // each pair shares one body.
    void OnClickPackageClothesInfo(const View::Content::Shop::PackageTouch& touch);
    void OnClickPackageEventInfo(const View::Content::Shop::PackageTouch& touch);
    void OnClickPackageChapterInfo(const View::Content::Shop::PackageTouch& touch);
    void OnClickPackageDailyInstallmentsInfo(const View::Content::Shop::PackageTouch& touch);
    void OnClickCellEventCellGachaInfo(const View::Content::Shop::PackageTouch& touch);
    void OnClickPackageClothesPurchase(const View::Content::Shop::PackageTouch& touch);
    void OnClickPackageEventPurchase(const View::Content::Shop::PackageTouch& touch);
    void OnClickPackageChapterPurchase(const View::Content::Shop::PackageTouch& touch);
    void OnClickPackageDailyInstallmentsPurchase(const View::Content::Shop::PackageTouch& touch);
    void OnClickPackageEventCellGachaPurchase(const View::Content::Shop::PackageTouch& touch);
    void OnClickPackageInfo(PackageKind kind, const View::Content::Shop::PackageTouch& touch);
    void OnClickPackagePurchase(PackageKind kind, const View::Content::Shop::PackageTouch& touch);
    void PurchasePackage(PriceType priceType, int64_t shopId, int64_t name, double price);
    void OnPurchaseResult(bool success, int64_t name);
    void OnClickDailyItemPurchase(int index);
    void OnClickCellStickerPackPurchase(int index);
    void OnClickCurrencyGold(int index);
    void OnClickCurrencyTicket(int index);
    void OnClickFashionMallBanner(int index);
    void OnClickWithdrawalInfo();
    void OnClickProbability();
    void ShowPackageItemDetail(const Ref<Model::Service::Content::Item>& item);
    /// The confirmation's layout for a good of this type; none for what it cannot show.
    static PopupController::ShopConfirmRefreshData::ViewType CheckConfirmViewType(ItemType itemType);
    /// Opens the boxes that a purchase gave, then calls back once every opening has answered; at once when it gave
    /// an event box or no box.
    void OpenBoxes(const Ref<ObtainTransaction>& transaction, Delegate<void()> callback);
    static std::optional<View::Content::ObtainingItem::MainInfoView::ViewData> GetPackViewData(
        const Ref<Model::Service::Content::ParcelBox>& box);
    static std::optional<View::Content::ObtainingItem::MainInfoView::ViewData> GetPackViewData(
        const Ref<Model::Service::Content::EventBox>& box);
    static bool CheckHasMoney(Model::Service::Content::DailySlot::CurrencyType type, int32_t price);

private:
    void BindEvents();
    void RemoveAllBindEvents();
    void RefreshPackageTab();
    void RefreshCellTab();
    void RefreshCurrencyTab();
    void RefreshFashionMallTab(FashionMallTabType tabType);
    void ReSelect();
    void ExpiredPackage();
    Task ReCollectInfos();
    void ReCollectInfoShopClothes();
    /// A fashion-mall banner whose sale ended: the clothes are collected again.
    void ExpiredFashionMallGoods();
    void OnClickFashionMallPurchase(const Core::EventValues& values);
    /// The header's portrait wears the outfit in use, and follows it while the shop is open.
    void UpdateNuvo(const Core::EventValues& values);
    void RefreshDailyItem();
    void ShowPackageItemDetailSticker(const Ref<Model::Service::Content::Item>& item);
    void ShowPackageItemDetailPack(const Ref<Model::Service::Content::Item>& item);
    void ShowPackageItemDetailClothes(const Ref<Model::Service::Content::Item>& item);
    /// Gold, cash and tickets have no detail of their own.
    void ShowPackageItemDetailCurrency(const Ref<Model::Service::Content::Item>&) {}
    void RevealPurchasedBoxes(Model::Service::Content::ObtainingItem::GainReason reason);
    void StartReCollect();
    ShopInfo::PackageRow LookUp(PackageKind kind, const View::Content::Shop::PackageTouch& touch) const;

    static inline bool isOpend = false;
    bool isRefresh = false;
    Ref<ShopInfo> shopInfo;
    Handle<ShopView> shopView;
    int currentDetailIndex = -1;
    TaskHandle reCollecting;
    /// The boxes of the last purchase still waiting for their opening's answer.
    int pendingBoxes = 0;
};

}
