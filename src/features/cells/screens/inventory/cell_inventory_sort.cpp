/*
 * Turns a cell's holding into the records the views draw and ranks those records for the grids. A
 * share record is filled once from the holding, wrapped in a placement, and later rewritten in
 * place by RefreshViewData. A sort takes its comparison from ComparisonOf and hands it to Less,
 * which makes a strict order of it. The comparisons read the record and not the holding, so a
 * record must be refreshed before a sort can see a change.
 */
#include "features/cells/screens/inventory/cell_inventory.h"

#include "content/domain/type/analyst_client_error_code.h"
#include "core/analytics/client_error_log_handler.h"
#include "features/stage/model/chapter_item.h"
#include "play/rules/skill.h"

// How a holding becomes what the cell views show, and the inventory's five orders.

namespace Program::Presents::Helper {

using namespace Model::Service::Content;
using Model::Domain::TextId;
using Model::Domain::Type::AnalystClientErrorCode;
using Model::Service::Implement::ClientErrorLogHandler;
using View::UILocale;

namespace {

constexpr TextId AmountText = 40003001, AmountMaxText = 40003002, DailyNotOwnedText = 120005005,
                 UnfoundText = 40011001, ChapterText = 40011002, ShopText = 40011003;
// Indexed by sort type, in the same order as the cases of ComparisonOf; slot 0 also serves types
// outside the range.
constexpr TextId SortLabels[] = {40005001, 40005002, 40005003, 40005004, 40005005};

/// The status line of a cell: its copies when owned, else where it is to be found.
UILocale::Data StatusLine(const CellItem& item, bool isOnlyInfo, int32_t lastChapter) {
    // Goes before the plain owned test, because a maxed cell is owned too and would get the count
    // line.
    if (item.IsOwned() && item.IsMaxLevel()) return UILocale::Data(AmountMaxText);
    if (item.IsOwned()) return UILocale::Data::Formatted(AmountText, item.Count(), item.GetMaterial());
    if (isOnlyInfo) return UILocale::Data(DailyNotOwnedText);
    // A row that leaves its unlock text out reads 0, which is no text either.
    if (item.UnlockLocaleCode() != -1 && item.UnlockLocaleCode() != 0) return UILocale::Data(item.UnlockLocaleCode());
    // Must come before the chapter test: with no chapter data lastChapter is -1, and -1 < 0 would
    // print a line for chapter 0.
    if (item.UnlockChapter() == 0) return UILocale::Data(ShopText);
    // With last chapter 3, a cell of chapter 5 names its chapter, while one of chapter 3 falls
    // through to the unfound text.
    if (lastChapter < item.UnlockChapter()) return UILocale::Data::Formatted(ChapterText, item.UnlockChapter());
    return UILocale::Data(UnfoundText);
}

template <class T>
int Descending(T x, T y) {
    // The larger value goes first: 5 against 3 gives -1.
    return x > y ? -1 : x < y ? 1 : 0;
}

template <class T>
int Ascending(T x, T y) {
    return x < y ? -1 : x > y ? 1 : 0;
}

/// The last key: the lower code first, and equal codes never rank equal.
int ByCode(int64_t x, int64_t y) { return x < y ? -1 : 1; }

/// The first of the keys that differ decides.
int FirstOf(std::initializer_list<int> keys) {
    // The keys are all computed before the call, in order of weight: {0, 1, -1} gives 1, and the
    // last key is not looked at.
    for (const int key : keys) {
        if (key != 0) return key;
    }
    return 0;
}

// The part every order has in common, run before its own keys. Owned pairs are split by unfit and
// then by new; unowned pairs by findable, by having a chapter, and by the lower chapter. The
// order's keys decide what is still level.
int Rules(const CellInventory::ViewData& x, const CellInventory::ViewData& y, int (*keys)(const View::Content::CellInventory::CellViewShareData&,
                                                                                            const View::Content::CellInventory::CellViewShareData&)) {
    const View::Content::CellInventory::CellViewShareData &a = x.Share(), &b = y.Share();
    if (a.IsOwned && b.IsOwned) {
        // Unfit outweighs new, so a new cell that is unfit still goes after an old one that fits.
        if (x.IsUnfit != y.IsUnfit) return x.IsUnfit ? 1 : -1;
        if (a.IsNew != b.IsNew) return a.IsNew ? -1 : 1;
        return keys(a, b);
    }
    // A mixed pair has no rank here; Less settles it before it calls a comparison.
    if (a.IsOwned != b.IsOwned) return 0;
    if (a.IsFindable != b.IsFindable) return a.IsFindable ? -1 : 1;
    // Puts cells without a chapter last; the ascending test below would put their 0 first.
    if ((a.UnlockChapter != 0) != (b.UnlockChapter != 0)) return a.UnlockChapter != 0 ? -1 : 1;
    if (a.UnlockChapter != b.UnlockChapter) return Ascending(a.UnlockChapter, b.UnlockChapter);
    return keys(a, b);
}

}

using View::Content::CellInventory::CellViewShareData;

Ref<CellViewShareData> CellInventory::CreateShareViewData(const CellItem& cellItem, bool isOnlyInfo,
                                                          bool createHasData) {
    // Without chapter data -1 stands below any real chapter, so no cell with a chapter reads as
    // findable.
    const int32_t lastChapter = ChapterItem::IsOpened() ? ChapterItem::AccessibleLastChapterNumber() : -1;
    auto share = MakeRef<CellViewShareData>();
    share->CellCode = cellItem.Code();
    share->IconSmall = cellItem.CdnSpriteSmall();
    share->IconLarge = cellItem.CdnSpriteLarge();
    share->GradeType = cellItem.GradeType();
    share->SpecialType = cellItem.SpecialType();
    share->FamilyType = cellItem.FamilyType();
    share->Level = cellItem.Level();
    share->Count = cellItem.Count();
    share->Hp = cellItem.GetHp();
    share->Score = cellItem.GetScore();
    share->NeedUpgradeCount = cellItem.GetMaterial();
    share->NeedUpgradeCost = cellItem.GetCost();
    share->UnlockChapter = cellItem.UnlockChapter();
    share->IsNew = cellItem.IsNew();
    share->IsOwned = cellItem.IsOwned();
    share->IsOnlyInfo = isOnlyInfo;
    // With last chapter 3, a cell of chapter 2 is findable; a cell of chapter 0 is not, whatever
    // the player has reached.
    share->IsFindable = lastChapter >= cellItem.UnlockChapter() && cellItem.UnlockChapter() != 0;
    share->IsMaxLevel = cellItem.IsMaxLevel();
    if (createHasData) share->HasData = StatusLine(cellItem, isOnlyInfo, lastChapter);
    return share;
}

Ref<CellInventory::ViewData> CellInventory::CreateViewData(const CellItem& cellItem, bool isOnlyInfo,
                                                           bool createHasData) {
    return MakeRef<ViewData>(CreateShareViewData(cellItem, isOnlyInfo, createHasData));
}

// Writes through to the share record, so each placement that holds the same record sees the new
// numbers; the unfit mark alone belongs to the placement. Code, icons, grade, family and unlock
// chapter stay as created. If the holding is gone, the error is logged and the record keeps its
// old values.
void CellInventory::RefreshViewData(ViewData& viewData, bool unfit) {
    const Ref<CellItem> item = CellItem::IsOpened() ? CellItem::GetData(viewData.CellCode()) : nullptr;
    if (!item) {
        return ClientErrorLogHandler::OnErrorLog(AnalystClientErrorCode::CellInventory_RefreshViewData_Null_CellItem,
                                                 viewData.CellCode());
    }
    const int32_t lastChapter = ChapterItem::IsOpened() ? ChapterItem::AccessibleLastChapterNumber() : -1;
    CellViewShareData& share = viewData.Share();
    const bool max = item->IsMaxLevel();
    share.Level = item->Level();
    share.Count = item->Count();
    share.Hp = item->GetHp();
    share.Score = item->GetScore();
    // At max level cost and material read -1, where CreateShareViewData copies the holding's own
    // figures.
    share.NeedUpgradeCost = max ? -1 : item->GetCost();
    share.NeedUpgradeCount = max ? -1 : item->GetMaterial();
    viewData.IsUnfit = unfit;
    share.IsNew = item->IsNew();
    share.IsOwned = item->IsOwned();
    share.IsOnlyInfo = false;
    // Unlike a new record, a cell without a chapter counts as findable from here on.
    share.IsFindable = lastChapter >= share.UnlockChapter;
    share.IsMaxLevel = max;
    share.HasData = StatusLine(*item, false, lastChapter);
}

UILocale::Data CellInventory::GetFilterLocale(int32_t type) {
    // Type 3 takes slot 3; 0, 7 or -1 all take slot 0.
    return UILocale::Data(type >= 1 && type <= 4 ? SortLabels[type] : SortLabels[0]);
}

int CellInventory::SortByGrade(const ViewData& x, const ViewData& y) {
    // The lambda may capture nothing, because Rules takes a plain function pointer.
    return Rules(x, y, [](const CellViewShareData& a, const CellViewShareData& b) {
        return FirstOf({Descending(a.GradeType, b.GradeType), Ascending(a.SpecialType, b.SpecialType),
                        Descending(a.Level, b.Level), Descending(a.Count, b.Count), Ascending(a.FamilyType, b.FamilyType),
                        ByCode(a.CellCode, b.CellCode)});
    });
}

// Level outweighs grade: level 5 of grade 1 goes before level 4 of grade 3.
int CellInventory::SortByLevel(const ViewData& x, const ViewData& y) {
    return Rules(x, y, [](const CellViewShareData& a, const CellViewShareData& b) {
        return FirstOf({Descending(a.Level, b.Level), Descending(a.GradeType, b.GradeType), Descending(a.Count, b.Count),
                        Ascending(a.FamilyType, b.FamilyType), ByCode(a.CellCode, b.CellCode)});
    });
}

int CellInventory::SortByFamily(const ViewData& x, const ViewData& y) {
    return Rules(x, y, [](const CellViewShareData& a, const CellViewShareData& b) {
        return FirstOf({Ascending(a.FamilyType, b.FamilyType), Descending(a.GradeType, b.GradeType),
                        Descending(a.Level, b.Level), Descending(a.Count, b.Count), ByCode(a.CellCode, b.CellCode)});
    });
}

int CellInventory::SortByHp(const ViewData& x, const ViewData& y) {
    return Rules(x, y, [](const CellViewShareData& a, const CellViewShareData& b) {
        return FirstOf({Descending(a.Hp, b.Hp), Descending(a.GradeType, b.GradeType), Descending(a.Level, b.Level),
                        Descending(a.Count, b.Count), Ascending(a.FamilyType, b.FamilyType),
                        ByCode(a.CellCode, b.CellCode)});
    });
}

int CellInventory::SortByScore(const ViewData& x, const ViewData& y) {
    return Rules(x, y, [](const CellViewShareData& a, const CellViewShareData& b) {
        return FirstOf({Descending(a.Score, b.Score), Descending(a.GradeType, b.GradeType), Descending(a.Level, b.Level),
                        Descending(a.Count, b.Count), Ascending(a.FamilyType, b.FamilyType),
                        ByCode(a.CellCode, b.CellCode)});
    });
}

// Less calls the result unchecked, so a caller must test for null first.
CellInventory::Comparison CellInventory::ComparisonOf(int32_t sortType) {
    switch (sortType) {
    case 0: return &SortByGrade;
    case 1: return &SortByLevel;
    case 2: return &SortByFamily;
    case 3: return &SortByHp;
    case 4: return &SortByScore;
    default: return nullptr;
    }
}

bool CellInventory::Less(Comparison comparison, const Item& x, const Item& y) {
    // The comparisons rank an owned and an unowned cell equal and never call two cells equal, which a sort cannot
    // take: owned cells go first here, and a cell is never before itself.
    const Ref<ViewData> a = x.As<ViewData>(), b = y.As<ViewData>();
    // Items that are not placements are before nothing, and nothing is before them.
    if (!a || !b || a == b) return false;
    if (a->Share().IsOwned != b->Share().IsOwned) return a->Share().IsOwned;
    return comparison(*a, *b) < 0;
}

}
