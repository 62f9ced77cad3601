/*
 * Keeps the loaded pages of a leaderboard and decides, from scroll and wheel events, when to ask
 * for another. Page requests pass through GetList, which has CreatePageData make the rows and
 * hands them to PagingEnd for a new page or to RefreshEnd for a known one; these update the cache
 * and redraw. funcPaging and funcRefresh keep scrolling from starting a second request and must be
 * cleared on every way out. RankHelperExt hooks into the same path to keep the own row and the top
 * three in step with the pages.
 */
#pragma once

#include <cmath>

#include "content/domain/type/analyst_client_error_code.h"
#include "engine/ui/controls/recycling_list.h"
#include "runtime/any.h"
#include "runtime/delegate.h"
#include "runtime/format.h"
#include "runtime/list.h"
#include "runtime/object.h"
#include "runtime/ordered_set.h"
#include "view/lists/view_datas.h"
#include "view/overlays/simple_indicator_view.h"

/// Between a leaderboard's paged cache and its recycling list: page 0 on opening, the next (or the previous) page when
/// the player pulls the list past its end (or start), and a stale page fetched again when the visible rows move into it.
namespace Program::Core::Rank {

using Model::Domain::Type::AnalystClientErrorCode;

/// What every page of rows knows of itself.
class PageDataBase {
public:
    virtual ~PageDataBase() = default;
    virtual int Page() const = 0;
    virtual void SetPage(int page) = 0;
};

/// What the own-row helpers read of a row.
class ViewDataBase {
public:
    virtual ~ViewDataBase() = default;
    // RankHelperExt takes 1 to 3 as the top three and works out the row's page from this value.
    virtual double Rank() const = 0;
    virtual bool IsMine() const = 0;
};

/// `RankData` is a ViewDatas of Ref<PageData>, `PageData` a ViewDatas of Ref<ViewData> and a PageDataBase.
template <class RankData, class PageData, class ViewData, class Item>
class RankHelper : public Object {
public:
    using Items = List<Ref<Item>>;
    using PageList = List<Ref<PageData>>;
    /// None when the request produced nothing; else the page, and for a top-three helper the top three after it.
    using CallbackWithList = Delegate<void(Ref<PageList>)>;
    /// 0 and the items; any other result is a failure that the supplied read has already reported.
    using ItemsCallback = Delegate<void(int, Ref<Items>)>;

    // How far past an end the list must be pulled before a page is asked for.
    static constexpr float CommendSensitiveDistance = 180;
    static constexpr float MinSensitiveVelocity = 7.5f;

    bool IsOpend() const { return isOpend; }
    const Ref<RankData>& GetRankData() const { return rankData; }
    int CurrentPage() const { return currentPage; }
    bool IsLoading() const { return funcPaging || funcRefresh; }

    void SetActionRefreshRankView(Delegate<void(Ref<RankData>)> action) { actionRefreshRankView = std::move(action); }

    // isOpend turns true only once page 0 has been answered, even by a failure. The refresh
    // actions do nothing before that, so the first drawing is up to `callback`. Without a list the
    // error is reported and `callback` is not called.
    virtual void Open(const Handle<Engine::RecyclingList>& list, Delegate<void()> callback) {
        if (!list) {
            OnError(AnalystClientErrorCode::RankHelper_Open_Null_Scroller, true, {}, {});
            return;
        }
        // Raised before InitRankData asks for page 0, because GetList notes the current number
        // with each request.
        ++generation;
        list->OnScrolled().Add({this, &RankHelper::OnListValueChanged});
        if (const auto view = list->GetScrollView()) view->OnWheelPastEnd().Add({this, &RankHelper::OnListWheelPastEnd});
        scroller = list;
        InitRankData({this, [this, callback] {
                          isOpend = true;
                          callback.CallIfSet();
                      }});
    }

    /// Works also while page 0 is on its way: its answer is then dropped.
    virtual void Close() {
        ++generation;
        // Must run while isOpend is still true, since Clear does nothing otherwise. Emptying the
        // cache before letting go of it also shows no rows to a view that still holds rankData.
        if (isOpend) Clear();
        if (scroller) {
            scroller->OnScrolled().Remove({this, &RankHelper::OnListValueChanged});
            if (const auto view = scroller->GetScrollView()) {
                view->OnWheelPastEnd().Remove({this, &RankHelper::OnListWheelPastEnd});
            }
        }
        scroller = nullptr;
        rankData = nullptr;
        hasPageSet = nullptr;
        funcPaging = funcRefresh = false;
        isOpend = false;
    }

    // Empties the cache but leaves the helper open and bound to its list.
    virtual void Clear() {
        if (!isOpend) return;
        if (rankData) rankData->Clear();
        if (hasPageSet) hasPageSet->Clear();
        currentPage = 0;
        funcPaging = funcRefresh = false;
    }

    virtual void InitRankData(Delegate<void()> callback) {
        rankData = MakeRef<RankData>();
        hasPageSet = MakeRef<OrderedSet<int>>();
        GetList(0, {this, [this, callback](Ref<PageList> pages) {
                        // If page 0 fails the cache stays empty, yet the callback below still
                        // runs, so opening always comes to an end.
                        if (pages && !pages->IsEmpty() && (*pages)[0]) {
                            rankData->Add((*pages)[0]);
                            hasPageSet->Add(0);
                        }
                        callback.CallIfSet();
                    }});
    }

    virtual void RefreshRankView() {
        if (isOpend && actionRefreshRankView) actionRefreshRankView(rankData);
    }

    // With 50 rows a page, page 1 covers the indices 50 to 99.
    virtual int FirstIndexOfCurrentPage() const { return itemCountInPage * currentPage; }
    virtual int LastIndexOfCurrentPage() const { return itemCountInPage * (currentPage + 1) - 1; }

    /// Fetches the current page again when it is stale; true when it did.
    void RefreshCurrentPage(Delegate<void(bool)> callback) {
        if (!CheckNeedCall(currentPage)) {
            callback.CallIfSet(false);
            return;
        }
        funcRefresh = true;
        // Noted now, because currentPage may change before the reply comes, for instance through
        // Clear.
        const int target = currentPage;
        GetList(target, {this, [this, target, callback](Ref<PageList> pages) {
                             RefreshEnd(target, pages);
                             callback.CallIfSet(true);
                         }});
    }

    /// Bound to the list's scrolled event.
    void OnListValueChanged(Engine::RecyclingList& list, Vector2 normalized, float scrollPosition) {
        // The sign is turned for a horizontal list, so that on both axes a negative velocity means
        // moving towards the start.
        const float velocity = isHorizontal ? -list.Velocity().x : list.Velocity().y;
        // Along the axis, 1 is the start edge and 0 the end edge; beyond them the list is pulled past an end.
        const float position = isHorizontal ? 1 - normalized.x : normalized.y;
        // Slow movement, such as a list coming to rest, asks for nothing.
        if (std::abs(velocity) < MinSensitiveVelocity) return;
        if (funcPaging || funcRefresh) return;
        if (!rankData || rankData->Count() == 0 || list.NumberOfCells() == 0) return;
        if (velocity < 0) {
            if (position > 1) {
                if (std::abs(scrollPosition) >= CommendSensitiveDistance) {
                    // Set before the call, because the reply may come at once and clears the flag
                    // itself.
                    funcPaging = true;
                    PagingRankList(true);
                }
            } else if (list.StartDataIndex() <= FirstIndexOfCurrentPage()) {
                // The first visible row has reached the start of the current page, so the page
                // before it is looked at.
                funcRefresh = true;
                RefreshRankList(true);
            }
            return;
        }
        if (position < 0) {
            // With a scroll size of 4000, a position of 4200 is 200 past the end and asks for the
            // next page; 4100 is only 100 past it and does nothing.
            const float over = scrollPosition - list.ScrollSize();
            if (std::abs(over) >= CommendSensitiveDistance) {
                funcPaging = true;
                PagingRankList(false);
            }
        } else if (list.EndDataIndex() >= LastIndexOfCurrentPage()) {
            // On page 0 of 50 rows this begins when index 49 comes into view.
            funcRefresh = true;
            RefreshRankList(false);
        }
    }

    /// Bound to the wheel turning on past an end, which pages as a pull past that end does.
    void OnListWheelPastEnd(Vector2 direction) {
        if (funcPaging || funcRefresh) return;
        if (!rankData || rankData->Count() == 0 || !scroller || scroller->NumberOfCells() == 0) return;
        // As for a pull: above 0 past the start, below 0 past the end.
        const float along = isHorizontal ? -direction.x : direction.y;
        if (along == 0) return;
        // A wheel turn has no pull distance to measure, so one event is enough.
        funcPaging = true;
        PagingRankList(along > 0);
    }

protected:
    // Asked only when paging forward; paging back stops at page 0 instead.
    virtual bool IsPagingAble() = 0;
    // True when the page must be fetched again; false lets RefreshRankList move on to it with the
    // rows it has.
    virtual bool CheckNeedCall(int targetPage) = 0;
    /// Answers every request once, failures included (they are reported here first), unless the helper closed.
    virtual void HttpGetList(int page, ItemsCallback callback) = 0;
    /// None when no row can be made of the item.
    virtual Ref<ViewData> CreateViewData(const Ref<Item>& item) = 0;
    virtual void OnError(AnalystClientErrorCode errorCode, bool isCritical, const Any& value1, const Any& value2) = 0;

    virtual void PagingEnd(int targetPage, bool isReverse, const Ref<PageList>& pageList) {
        if (pageList && !pageList->IsEmpty()) AddPagedPage(targetPage, isReverse, (*pageList)[0]);
        // Cleared after the redraw, so that scroll events the redraw sets off cannot start another
        // page in the middle of it.
        funcPaging = false;
    }

    virtual void RefreshEnd(int targetPage, const Ref<PageList>& pageList) {
        if (pageList && !pageList->IsEmpty() && (*pageList)[0]) {
            ReplacePage(targetPage, (*pageList)[0]);
        } else {
            // A failed refresh leaves the old rows and currentPage as they were.
            OnError(AnalystClientErrorCode::RankHelper_RefreshEnd_Null_RankData, false, targetPage, {});
        }
        funcRefresh = false;
    }

    virtual void CreatePageData(int page, const Ref<Items>& list, CallbackWithList callback) {
        // No list means a failed read and hands on none; an empty list still makes an empty page.
        if (!list) {
            callback.CallIfSet(nullptr);
            return;
        }
        const auto data = MakeRef<PageData>();
        data->SetPage(page);
        // An item that gives no row is added as a null row, so the rows after it keep their index.
        for (const Ref<Item>& item : *list) data->Add(MakeRow(item, AnalystClientErrorCode::RankHelper_CreatePageData_Null_Item,
                                                              AnalystClientErrorCode::RankHelper_CreatePageData_Null_ViewData));
        callback.CallIfSet(MakeRef<PageList>(PageList{data}));
    }

    /// The row of an item, or none after reporting why.
    Ref<ViewData> MakeRow(const Ref<Item>& item, AnalystClientErrorCode nullItem, AnalystClientErrorCode nullRow) {
        if (!item) {
            OnError(nullItem, false, {}, {});
            return nullptr;
        }
        Ref<ViewData> row = CreateViewData(item);
        if (!row) OnError(nullRow, false, {}, {});
        return row;
    }

    /// The page after the last loaded one, or the one before the first.
    void PagingRankList(bool isReverse) {
        // The callers have checked that at least one page is there.
        const Ref<PageData> first = (*rankData)[0];
        const Ref<PageData> last = (*rankData)[rankData->Count() - 1];
        if (!first || !last) {
            OnError(first ? AnalystClientErrorCode::RankHelper_PagingRankList_Null_LastPage
                          : AnalystClientErrorCode::RankHelper_PagingRankList_Null_FirstPage,
                    false, Format("Current Data Count : {0}", rankData->Count()), {});
            funcPaging = false;
            rankData->RemoveAt(first ? rankData->Count() - 1 : 0);
            return;
        }
        bool allowed = false;
        int target = 0;
        if (!isReverse) {
            allowed = IsPagingAble();
            // With pages 0 to 2 loaded, paging forward aims at 3; paging back is refused, as the
            // first page is already 0.
            target = last->Page() + 1;
        } else {
            allowed = first->Page() != 0;
            target = first->Page() - 1;
        }
        // A page number already recorded is not asked for again.
        if (!allowed || hasPageSet->Contains(target)) {
            funcPaging = false;
            return;
        }
        GetList(target, {this, [this, target, isReverse](Ref<PageList> pages) { PagingEnd(target, isReverse, pages); }});
    }

    void RefreshRankList(bool isReverse) {
        const int target = isReverse ? currentPage - 1 : currentPage + 1;
        // The page number is also used as the index into rankData, which holds as long as the
        // pages start at 0 and have no gaps.
        if (target >= 0 && hasPageSet->Contains(target) && target < rankData->Count()) {
            if (CheckNeedCall(target)) {
                // currentPage is not moved here; ReplacePage does that once the new rows are in.
                GetList(target, {this, [this, target](Ref<PageList> pages) { RefreshEnd(target, pages); }});
                return;
            }
            // A fresh page needs no request, so only the current page moves, by one for each
            // event. From page 0 it becomes 1, and the last index looked for rises from 49 to 99.
            currentPage = target;
        }
        funcRefresh = false;
    }

    /// Reads a page's items and makes its rows. A failed read answers with none; an answer that comes after Close is
    /// dropped.
    void GetList(int page, CallbackWithList callback) {
        View::SimpleIndicatorView::Show(1.5f);
        // The generation is copied at the time of asking. A request sent under 1 and answered
        // after Close has raised it to 2 is dropped.
        HttpGetList(page, {this, [this, page, callback, asked = generation](int result, Ref<Items> items) {
                               // Comes before the generation test, so that a dropped reply still
                               // takes down the indicator it put up.
                               View::SimpleIndicatorView::Hide(false);
                               if (asked != generation) return;
                               if (result != 0) {
                                   // Cleared here for whichever kind of request failed, so that
                                   // scrolling can ask again.
                                   funcPaging = funcRefresh = false;
                                   callback.CallIfSet(nullptr);
                                   return;
                               }
                               CreatePageData(page, items, callback);
                           }});
    }

    void AddPagedPage(int targetPage, bool isReverse, const Ref<PageData>& page) {
        if (!hasPageSet) return OnError(AnalystClientErrorCode::RankHelper_PagingEnd_Null_HasPageSet, true, {}, {});
        hasPageSet->Add(targetPage);
        if (!page) return;
        if (!rankData) return OnError(AnalystClientErrorCode::RankHelper_PagingEnd_Null_RankData, true, {}, {});
        // Put in front, so that the list stays in page order.
        if (isReverse) rankData->GetList().Insert(0, page);
        else rankData->Add(page);
        // An empty page is kept in the cache but gives no reason to redraw.
        if (page->Count() > 0) RefreshRankView();
        AfterPaged();
        currentPage = targetPage;
    }

    /// The page's old object takes the new rows, so that views holding it see them.
    void ReplacePage(int targetPage, const Ref<PageData>& page) {
        if (rankData && targetPage < rankData->Count()) {
            // When the slot is empty there is no old object to keep, and the new page takes its
            // place.
            if (const Ref<PageData> old = (*rankData)[targetPage]) old->Reset(page->AsReadOnlyList());
            else rankData->GetList()[targetPage] = page;
        } else if (rankData) {
            // A page past the loaded ones goes to the end; the minimum keeps the insert position
            // in range.
            rankData->GetList().Insert(std::min(targetPage, rankData->Count()), page);
        }
        // Runs before the redraw, so that the top three are already up to date when the list is
        // drawn.
        BeforeRefreshedRedraw();
        RefreshRankView();
        currentPage = targetPage;
    }

    /// Hooks of the own-row helper.
    virtual void AfterPaged() {}
    virtual void BeforeRefreshedRedraw() {}

    Ref<RankData> rankData;
    // The numbers of the pages recorded as loaded, used to avoid asking for one twice.
    Ref<OrderedSet<int>> hasPageSet;
    bool isHorizontal = false;
    int itemCountInPage = 50;
    // The page around which scrolling looks for neighbours; it follows the visible rows and the
    // latest loaded or refreshed page.
    int currentPage = 0;
    // Scroll and wheel events are ignored while this or funcRefresh is set, so a flag left
    // standing would stop all loading.
    bool funcPaging = false;
    bool funcRefresh = false;
    bool isOpend = false;
    Handle<Engine::RecyclingList> scroller;
    Delegate<void(Ref<RankData>)> actionRefreshRankView;
    /// Rises at each Open and Close; a reply asked for under an older one is dropped.
    int generation = 0;
};

/// Adds the player's own row, pinned apart, the top three shown outside the list, a per-row completion before a page
/// is handed on, and refreshes of only the top three or only the own row.
template <class RankData, class PageData, class ViewData, class Item>
class RankHelperExt : public RankHelper<RankData, PageData, ViewData, Item> {
    using Base = RankHelper<RankData, PageData, ViewData, Item>;

public:
    using typename Base::CallbackWithList;
    using typename Base::Items;
    using typename Base::ItemsCallback;
    using typename Base::PageList;

    const Ref<ViewData>& MyData() const { return myData; }
    const Ref<PageData>& Top3Data() const { return top3Data; }
    void SetActionRefreshMyView(Delegate<void(Ref<ViewData>)> action) { actionRefreshMyView = std::move(action); }
    void SetActionRefreshTop3View(Delegate<void(Ref<PageData>)> action) { actionRefreshTop3View = std::move(action); }

    void Close() override {
        // Noted first, because Base::Close resets isOpend.
        const bool wasOpen = this->isOpend;
        Base::Close();
        if (wasOpen) top3Data = nullptr;
    }

    void Clear() override {
        if (!this->isOpend) return;
        // Emptied in place for views that still hold it, while the own row is simply let go.
        if (top3Data) top3Data->Clear();
        myData = nullptr;
        Base::Clear();
    }

    // Replaces the base version to take the top three from the second page of the answer and to
    // make sure of an own row, whether or not page 0 arrived.
    void InitRankData(Delegate<void()> callback) override {
        this->rankData = MakeRef<RankData>();
        this->hasPageSet = MakeRef<OrderedSet<int>>();
        this->GetList(0, {this, [this, callback](Ref<PageList> pages) {
                              if (pages && !pages->IsEmpty()) {
                                  if ((*pages)[0]) {
                                      this->rankData->Add((*pages)[0]);
                                      this->hasPageSet->Add(0);
                                  }
                                  if (hasTop3Platform && pages->Count() > 1 && (*pages)[1]) top3Data = (*pages)[1];
                                  // CreatePageData has already set myData if the own row was on
                                  // page 0; otherwise it has to be found another way.
                                  if (!myData) InitMyViewData();
                              } else {
                                  InitMyViewData();
                              }
                              callback.CallIfSet();
                          }});
    }

    int FirstIndexOfCurrentPage() const override {
        if (!hasTop3Platform) return Base::FirstIndexOfCurrentPage();
        // Page 0 gives three of its rows to the top-three view, so all later indices move up by
        // three: page 1 starts at 50 - 3 = 47.
        return this->currentPage == 0 ? 0 : this->currentPage * this->itemCountInPage - 3;
    }
    int LastIndexOfCurrentPage() const override {
        if (!hasTop3Platform) return Base::LastIndexOfCurrentPage();
        // Page 0 then ends at 50 - 4 = 46, right before the start of page 1.
        return this->itemCountInPage * (this->currentPage + 1) - 4;
    }

    virtual void InitMyViewData() = 0;

    void RefreshMyView() {
        // A missing own row is passed on as null, so the action must be able to show that there is
        // none.
        if (this->isOpend && actionRefreshMyView) actionRefreshMyView(myData);
    }
    void RefreshTop3View() {
        if (this->isOpend && actionRefreshTop3View) actionRefreshTop3View(top3Data);
    }

    void RefreshOnlyTop3Data() {
        if (!hasTop3Platform) return;
        View::SimpleIndicatorView::Show(1.5f);
        GetNearList(1, 3, {this, [this](Ref<PageData> page) {
                               View::SimpleIndicatorView::Hide(false);
                               top3Data = page;
                               RefreshTop3View();
                           }});
    }

    void RefreshOnlyMyDataWithMyRank() {
        View::SimpleIndicatorView::Show(1.5f);
        // The rank is refreshed first, since InitMyViewData builds the row afterwards, and only
        // then is the row drawn.
        RefreshOnlyMyRank({this, [this] {
                               View::SimpleIndicatorView::Hide(false);
                               InitMyViewData();
                               RefreshMyView();
                           }});
    }

    // Reads `count` rows from `rank` on, apart from the page cache: rankData, currentPage and the
    // loading flags are left alone. A reply from before a Close is dropped as in GetList.
    void GetNearList(int rank, int count, Delegate<void(Ref<PageData>)> callback) {
        View::SimpleIndicatorView::Show(1.5f);
        HttpGetNearList(rank, count, {this, [this, callback, asked = this->generation](int result, Ref<Items> items) {
                                          View::SimpleIndicatorView::Hide(false);
                                          if (asked != this->generation || result != 0) return;
                                          CreateTempPageData(items, callback);
                                      }});
    }

protected:
    /// Does nothing; a helper with the top three reads its cache's near list. Answers like HttpGetList.
    virtual void HttpGetNearList(int /*rank*/, int /*count*/, ItemsCallback /*callback*/) {}
    // An override must call `callback` exactly once for each row, now or later; CreatePageData
    // counts these calls and holds the page back until the last one.
    virtual void AdditionalModifyViewData(const Ref<ViewData>& /*data*/, Delegate<void()> callback) { callback.CallIfSet(); }
    virtual void RefreshOnlyMyRank(Delegate<void()> callback) = 0;

    void CreateTempPageData(const Ref<Items>& list, Delegate<void(Ref<PageData>)> callback) {
        // Gets no page number, as it never enters rankData.
        const auto page = MakeRef<PageData>();
        if (list) {
            for (const Ref<Item>& item : *list) {
                page->Add(this->MakeRow(item, AnalystClientErrorCode::RankHelperExt_CreateTempPageViewData_Null_Item,
                                        AnalystClientErrorCode::RankHelperExt_CreateTempPageViewData_Null_ViewData));
            }
        }
        callback.CallIfSet(page);
    }

    // Sorts the rows into the main page and, on page 0 with a top three, a second page, and picks
    // out the own row on the way. If the own row was expected on this page but is gone, it is
    // fetched separately. The answer waits for the per-row completions when they are in use.
    void CreatePageData(int page, const Ref<Items>& list, CallbackWithList callback) override {
        if (!list) {
            callback.CallIfSet(nullptr);
            return;
        }
        const auto main = MakeRef<PageData>();
        main->SetPage(page);
        Ref<PageData> top;
        if (page == 0 && hasTop3Platform) top = MakeRef<PageData>();
        // An unranked own row (-1) and a share both count as page 0.
        const int myPage = myData ? static_cast<int>(myData->Rank() - 1) / this->itemCountInPage : -1;
        const auto answer = MakeRef<PageList>();
        // Completions may come at once or later; the page is handed on after the last of them.
        struct Progress {
            int pending = 0;
            bool complete = false;
        };
        const auto progress = std::make_shared<Progress>();
        progress->pending = list->Count();
        const Delegate<void()> whenModified{this, [progress, answer, callback] {
                                                 // `complete` stays false during the loop, so that
                                                 // rows completed at once cannot hand on a
                                                 // half-filled page.
                                                 if (--progress->pending == 0 && progress->complete) callback.CallIfSet(answer);
                                             }};
        bool foundMine = false;
        if (list->IsEmpty()) {
            // An empty page cannot hold the own row that was expected on it.
            if (page == myPage) RefreshOnlyMyDataWithMyRank();
        } else {
            bool top3Changed = false;
            for (const Ref<Item>& item : *list) {
                const Ref<ViewData> row = this->MakeRow(item, AnalystClientErrorCode::RankHelper_CreatePageData_Null_Item,
                                                        AnalystClientErrorCode::RankHelper_CreatePageData_Null_ViewData);
                if (!row) {
                    main->Add(nullptr);
                    // A null row gets no completion, so it is counted off here; otherwise the page
                    // would wait for ever.
                    --progress->pending;
                    continue;
                }
                if (useAdditionalModifyViewData) AdditionalModifyViewData(row, whenModified);
                if (row->IsMine()) {
                    // The own row was among the top three but now turns up on a later page, say at
                    // 57 instead of 2, so the top three on show are out of date. The test must
                    // come before myData is replaced.
                    if (hasTop3Platform && myData && page != 0 && myData->Rank() >= 1 && myData->Rank() <= 3 &&
                        myData->Rank() != row->Rank()) {
                        top3Changed = true;
                    }
                    myData = row;
                    foundMine = true;
                }
                // Rows outside the first three, and the first three when there is no separate top
                // page, stay in the main page.
                if (top && row->Rank() >= 1 && row->Rank() <= 3) top->Add(row);
                else main->Add(row);
            }
            if (top3Changed) RefreshOnlyTop3Data();
            // myPage comes from the old rank, so this finds an own row that has moved away from
            // the page it used to be on.
            if (page == myPage && !foundMine) RefreshOnlyMyDataWithMyRank();
        }
        // Has no effect while opening, as isOpend is not yet true.
        if (foundMine) RefreshMyView();
        answer->Add(main);
        // Order matters: readers take the main page from index 0 and the top three from index 1.
        if (top) answer->Add(top);
        if (useAdditionalModifyViewData) {
            progress->complete = true;
            // With three rows, one of them null and two completed at once, pending is already 0
            // here and the page is handed on now; otherwise the last completion does it.
            if (progress->pending == 0) callback.CallIfSet(answer);
            return;
        }
        callback.CallIfSet(answer);
    }

    void PagingEnd(int targetPage, bool isReverse, const Ref<PageList>& pageList) override {
        // Kept in a member only for the length of the base call, because the AfterPaged hook takes
        // no arguments.
        pagingTop3 = pageList && pageList->Count() > 1 ? (*pageList)[1] : nullptr;
        Base::PagingEnd(targetPage, isReverse, pageList);
        pagingTop3 = nullptr;
    }

    void RefreshEnd(int targetPage, const Ref<PageList>& pageList) override {
        // Read by BeforeRefreshedRedraw during the base call; only an answer for page 0 can carry
        // a second page.
        pagingTop3 = pageList && pageList->Count() > 1 ? (*pageList)[1] : nullptr;
        Base::RefreshEnd(targetPage, pageList);
        pagingTop3 = nullptr;
    }

    void AfterPaged() override { TakeTop3(); }
    void BeforeRefreshedRedraw() override { TakeTop3(); }

    // When false, the page is handed on at once and AdditionalModifyViewData is not called.
    bool useAdditionalModifyViewData = false;
    bool hasTop3Platform = false;
    Ref<PageData> top3Data;
    // When found in a page, this is the same object as the row added there, not a copy.
    Ref<ViewData> myData;
    Delegate<void(Ref<ViewData>)> actionRefreshMyView;
    Delegate<void(Ref<PageData>)> actionRefreshTop3View;

private:
    void TakeTop3() {
        // A missing or empty top three leaves the one on show in place.
        if (!pagingTop3 || pagingTop3->Count() == 0) return;
        top3Data = pagingTop3;
        RefreshTop3View();
    }

    /// The second page of the answer being handed in.
    Ref<PageData> pagingTop3;
};

}
