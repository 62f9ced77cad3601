#pragma once

#include <functional>

#include "core/events/global_event_manager.h"
#include "features/cells/model/cell_item.h"
#include "features/cells/screens/views/cell_view_data.h"
#include "runtime/ordered_set.h"
#include "runtime/task.h"

namespace Program::View::Content::CellInventory {
class CellInventoryView;
class CellStickerView;
}

namespace Program::Presents::Helper {

/// The logic of the cell inventory screen: the owned grid and the grid of cells still to find, their order, the focus
/// on one owned cell with its info and select buttons, and the choice of a cell for a deck card. It talks to the deck
/// presenter only through the event bus: it says which cell was chosen and which card touched, and the deck answers
/// with what entered and left it.
///
/// The records of the cells are shared by every inventory and survive a close that keeps them, so that the lobby's tab
/// opens again without reading every holding.
class CellInventory : public Object {
public:
    enum class State { Default, FocusingFoundedCell, FocusingFindingCell, Select_1, Select_2 };
    enum class SortType { Grade, Level, Family, Hp, Score };

    using ShareData = View::Content::CellInventory::CellViewShareData;
    using ViewData = View::Content::CellInventory::CellViewData;
    using Item = DynamicGridUI::Scroller::DynamicGridLayout::Item;
    using Check = Delegate<bool(int64_t)>;
    /// -1 when the first goes first, 1 when it goes after, 0 when they rank equal.
    using Comparison = int (*)(const ViewData&, const ViewData&);

    CellInventory();

    void Open(const Handle<View::Content::CellInventory::CellInventoryView>& view);
    /// For the hosts that show a deck panel, right after Open.
    void InitEquipEvents();
    /// Without `clearData` the shared records stay for the next inventory.
    void Close(bool clearData);
    bool IsOpend() const { return isOpend; }
    bool IsState(State s) const { return currentState == s; }
    State CurrentState() const { return currentState; }
    void SetIsFusion(bool value) { isFusion = value; }

    void SetState(State s);
    /// Leaves focusing or a choice and comes back to Default; with `playAction` the grids fade back in.
    void SetStateInit(bool playAction);

    void RegistCheckSelectable(const Check& check);
    void UnregistCheckSelectable(const Check& check);
    void RegistCheckUnfit(const Check& check);
    void UnregistCheckUnfit(const Check& check);
    bool CheckSelectable(int64_t code) const;
    void RefreshUnfit();

    void HideFoundedSticker(int64_t code, bool sortLayout);
    void HideFoundedStickers(const List<int64_t>& codes, bool sortLayout);
    void SeekFoundedSticker(int64_t code, bool sortLayout);
    void SeekFoundedStickers(const List<int64_t>& codes, bool sortLayout);

    bool HardRefresh(const List<int64_t>* codes);
    void SoftRefresh(const List<int64_t>* codes, bool setLayout);
    void Refresh();
    bool Refresh(const List<int64_t>& codes);
    void InitCellFounded();
    void InitCellFinding();

    static Ref<ShareData> CreateShareViewData(const Model::Service::Content::CellItem& cellItem, bool isOnlyInfo,
                                              bool createHasData);
    static Ref<ViewData> CreateViewData(const Model::Service::Content::CellItem& cellItem, bool isOnlyInfo,
                                        bool createHasData);
    /// Rewrites a placement from the cell's holding now; `unfit` decides its own mark.
    static void RefreshViewData(ViewData& viewData, bool unfit);
    static View::UILocale::Data GetFilterLocale(int32_t type);
    /// The comparison of a sort order, or none outside them.
    static Comparison ComparisonOf(int32_t sortType);
    static int SortByGrade(const ViewData& x, const ViewData& y);
    static int SortByLevel(const ViewData& x, const ViewData& y);
    static int SortByFamily(const ViewData& x, const ViewData& y);
    static int SortByHp(const ViewData& x, const ViewData& y);
    static int SortByScore(const ViewData& x, const ViewData& y);
    /// The comparison as a strict order for a sort: owned cells before the others, and a cell never before itself.
    static bool Less(Comparison comparison, const Item& x, const Item& y);

    /// What this inventory shows; for tests and the hosts.
    const OrderedSet<Item>& FoundedShown() const { return foundedStickerShowDataSet; }
    const OrderedSet<Item>& FoundedHidden() const { return foundedStickerHideDataSet; }
    const OrderedSet<Item>& FindingShown() const { return findingStickerShowDataSet; }
    Ref<ViewData> GetData(int64_t code) const;

private:
    // The class-wide records, one set for every inventory of an app generation.
    struct Shared {
        OrderedSet<Ref<ShareData>> foundedDataSet;
        OrderedSet<Ref<ShareData>> findingDataSet;
        OrderedMap<int64_t, Ref<ShareData>> shareDataMap;
        int32_t foundedBonusCount = 0;
        int32_t findingBonusCount = 0;
        bool hasRemainData = false;
    };
    static Shared& Records();
    friend class CellInventoryManager;
    static void ForgetRecords();

    bool IsUnfit(int64_t code) const;
    void InitData();
    void SetInventorySettings();
    void SortLayout(const Handle<DynamicGridUI::Scroller::DynamicGridLayout>& grid, int32_t sortType, int updateType);
    void SortFounded(int updateType);
    void RelayFounded(int shownBefore);
    void RefreshFoundedView(const Ref<ViewData>& placement);
    void RefreshFindingView(const Ref<ViewData>& placement);
    void RebindFounded(const Ref<ViewData>& placement);
    void BindStickers(const Handle<DynamicGridUI::Scroller::DynamicGridLayout>& grid, bool founded);
    void RegistPopupEvents();
    void UnregistPopupEvents();
    void UnregistEquipEvents();

    // Touch side.
    void OnTouchFounded(const Handle<View::Content::CellInventory::CellStickerView>& sticker);
    void OnTouchFinding(const Handle<View::Content::CellInventory::CellStickerView>& sticker);
    void OnTouchFocusingSticker();
    void OnFocusingInfo();
    void OnFocusingSelect();
    void OnTouchSelectedSticker();
    void OnTouchCancel();
    void OnTouchMix();
    void OnTouchAlignment(int32_t current);
    void OnFoundedResize();
    void SetFocusing(const Handle<View::Content::CellInventory::CellStickerView>& sticker, bool upgradable);
    void SetFocusingOff();
    void EnterFocusing();
    void SetStateSelect1();
    void SetStateSelect2();
    Vector2 GetSelectCellPoint() const;
    void MoveContents(Vector2 delta);
    Task MoveContentsTask(Vector2 delta);
    Task SelectAnimation(bool select, bool moveSticker, State state);
    void StartSelectAnimation(bool select, State state);
    void RefreshGridWindows(bool forward);
    bool CheckSelectableForEquip(int64_t code);

    // Event bus handlers.
    void OnCellInfoSelect(const Core::EventValues& values);
    void OnCellInfoUpgrade(const Core::EventValues& values);
    void OnCellInfoHide(const Core::EventValues& values);
    void OnCellInfoSwap(const Core::EventValues& values);
    void OnShopOpen(const Core::EventValues& values);
    void OnAppSettingShow(const Core::EventValues& values);
    void OnEquipTouchDeck(const Core::EventValues& values);
    void OnEquipHideSticker(const Core::EventValues& values);
    void OnEquipSeekSticker(const Core::EventValues& values);
    void OnEquipChangeDeckData(const Core::EventValues& values);
    void OnEquipTouchCard(const Core::EventValues& values);
    void OnEquipEnd(const Core::EventValues& values);
    void OnEquipSwapEnd(const Core::EventValues& values);

    Handle<View::Content::CellInventory::CellInventoryView> view;
    State currentState = State::Default;
    bool isOpend = false;
    bool isFusion = false;
    bool equipEvents = false;
    OrderedSet<Item> foundedStickerShowDataSet;
    OrderedSet<Item> foundedStickerHideDataSet;
    OrderedSet<Item> findingStickerShowDataSet;
    OrderedMap<int64_t, Ref<ViewData>> dataMap;
    Handle<View::Content::CellInventory::CellStickerView> currentFocusingSticker;
    std::optional<List<Check>> checkSelectableFuncs;
    std::optional<List<Check>> checkUnfitFuncs;
    TaskHandle moveContents;
    TaskHandle selectAnimation;
};

/// The inventories that are open: it brings them all up to date when the player's cells change, and closes them all on
/// an app reset.
class CellInventoryManager {
public:
    /// Called by the title before the lobby opens, and again after every reset.
    static void OnInitialize();
    static void OnFinalize(const Core::EventValues& values);
    static void Regist(const Ref<CellInventory>& inven);
    static void Unregist(const Ref<CellInventory>& inven);
    static void Refresh(const Core::EventValues& values);
    static bool IsInitialized() { return static_cast<bool>(registeredInvens); }
    static int Count() { return registeredInvens ? registeredInvens->Count() : 0; }

private:
    static inline std::optional<List<Ref<CellInventory>>> registeredInvens;
};

}
