#pragma once

#include "features/shop/screens/view/shop_view_data.h"
#include "view/lists/base_list_view.h"

/// The shop's list and the base of its rows. A row reads what it shows from the shop view's parameters and reports
/// touches as the list's events; the list relays them to the shop view.
namespace Program::View::Content::Shop {

/// What the rows raise, and the list raises again with the row's argument.
enum class ListEvent {
    PackageExpired,
    ClickPackageDetail,
    ClickPackageClothesInfo,
    ClickPackageClothesPurchase,
    ClickPackageEventInfo,
    ClickPackageEventPurchase,
    ClickPackageChapterInfo,
    ClickPackageChapterPurchase,
    ClickPackageDailyInstallmentsInfo,
    ClickPackageDailyInstallmentsPurchase,
    ClickPackageEventCellGachaInfo,
    ClickCellEventCellGachaPurchase,
    ClickCellDailyPurchase,
    ClickCellStickerPackPurchase,
    ClickCurrencyGold = 15,
    ClickCurrencyTicket,
    ClickWithdrawalInfo,
    ClickItemProbability,
    DailyItemExpired,
    DailyItemRefreshFree,
    ClickFashionMallBannerInfo,
    FashionMallBannerExpired,
};

/// The argument of a package's buy and contents touches: its price type, its place in the collector's list of its
/// kind, and for a contents touch the content's place in the package.
struct PackageTouch {
    Model::Service::Content::PriceType priceType = Model::Service::Content::PriceType::Invalid;
    int32_t index = -1;
    int32_t content = -1;
};

class ItemView;

/// One row of the list.
struct ItemViewData : View::Common::BaseCellViewData {
    /// The tab whose package list a package row reads; None for every other row.
    Model::Domain::Type::ShopTabType locationType = Model::Domain::Type::ShopTabType::None;
    /// Package rows: the package's own index; fashion-mall rows: the banner's; -1 for titles and borders.
    int32_t shopDataIndex = 0;
    CellViewType kind = CellViewType::None;
    Handle<ItemView> cellViewPrefab;
    Ref<ShopViewParams> param;
};

using ItemViewDatas = View::Common::ViewDatas<Ref<ItemViewData>>;

/// A row of the shop list. The base shows its template as it stands: the empty tab, the empty mall page and the border.
class ItemView : public View::Common::BaseCellView {
    COMPONENT(ItemView, View::Common::BaseCellView);

public:
    /// Fills the row from its record; the base has nothing to fill.
    virtual void Refresh(const ItemViewData&) {}
    /// How tall a row made from this template stands at that place of the list: the template's height.
    virtual float CellHeight(int dataIndex) const;

protected:
    Ref<View::Common::CellController> OnCreateController() override;
};

/// The shop view's list: each row made from its kind's template, as tall as that template.
class ListView : public View::Common::BaseListView {
    COMPONENT(ListView, View::Common::BaseListView);

public:
    /// Shows the rows; with `resetScrollPosition` from the top, else where the list stood.
    void SetRows(Ref<ItemViewDatas> rows, bool resetScrollPosition);
    /// The header's height: the rows start below it.
    void SetTopPadding(int padding);
    /// Closes the package detail shown at that data index; nothing for a row off screen or of another kind.
    void SetOffDetailAtDataIndex(int index);
    /// The row's start and end along the list, and the content's length.
    float RowStart(int index) const;
    float RowEnd(int index) const;
    float ContentLength() const;

protected:
    Ref<View::Common::ListController> OnCreateController() override;
};

}
