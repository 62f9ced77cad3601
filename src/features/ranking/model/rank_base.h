/*
 * Serves leaderboard rows in pages and reuses a page until it is marked dirty or the shared
 * refresh time runs out. GetList either answers from the cache or sends a request whose reply
 * updates known items, creates new ones, stores the page and marks the pages that rows moved from.
 * GetNearList fetches rows around a place without storing them, but still marks pages that no
 * longer match. RankBaseExt builds on it: it refreshes the player's place, fetches three rows and
 * returns them as they are or as staged copies. Derived classes supply the requests and the items.
 */
#pragma once

#include <memory>
#include <optional>

#include "content/domain/type/analyst_client_error_code.h"
#include "net/api_code.h"
#include "net/net_time.h"
#include "net/transport/http_client.h"
#include "runtime/any.h"
#include "runtime/delegate.h"
#include "runtime/ordered_map.h"
#include "runtime/time/date_time.h"

/// The paged cache that every leaderboard reads through: the pages fetched so far, one item per ranked entry that lives
/// across pages and refreshes, and when a cached page must be fetched again.
namespace Program::Core::Rank {

using ::Any;

/// One cached page.
template <class Item>
class RankBasePageData : public Object {
public:
    const Ref<::List<Ref<Item>>>& List() const { return list; }
    bool IsDirty() const { return isDirty; }
    // Keeps the rows and only flags them, so the old list stays in place until a new one arrives.
    void SetDirty() { isDirty = true; }
    // New rows are current by definition, so setting them also lifts the dirty mark.
    void SetList(Ref<::List<Ref<Item>>> value) {
        list = std::move(value);
        isDirty = false;
    }

private:
    Ref<::List<Ref<Item>>> list;
    bool isDirty = false;
};

/// Whether a place that moved from `oldRank` to `newRank` entered or climbed the top `topCondition` places. A share of
/// the field (below 1) is no place, as -1 is: a climb from it into the top is an entry.
inline bool EntersTopRanks(double oldRank, double newRank, int topCondition) {
    // With a top of 100: 0.3 to 40 is an entry, 40 to 35 is a climb, while 40 to 40, 35 to 40 and
    // 90 to 101 all give false.
    if (newRank < 1 || newRank > topCondition) return false;
    return oldRank < 1 || newRank < oldRank;
}

// Holds two views of the same items: pages by number and hasList by entry code. An item is updated
// in place when its entry appears on another page, so a screen that holds it sees the new values.
// This template only looks items up in hasList and clears it; an entry is found again only if the
// derived class has stored its item there.
template <class PageData, class Item, class Entity>
class RankBase {
public:
    // Replies under way hold only a weak pointer to this flag, so they see that the cache is gone
    // without touching it.
    virtual ~RankBase() { *alive = false; }

    using Items = List<Ref<Item>>;
    /// 0 and the rows, or 0 and none for an empty reply; another number is a failure.
    using ResultCallback = Delegate<void(int, Ref<Items>)>;
    using ReplyCallback = Delegate<void(Ref<Web::HttpHandler>, Ref<List<Ref<Entity>>>)>;

    // These two go to OnError as its first value, next to the server status; the result callback
    // does not receive them.
    static constexpr int ErrorCode_GetRanking_Invalid_Result = -10;
    static constexpr int ErrorCode_GetNearRanking_Invalid_Result = -20;

    int DisplaySize() const { return displaySize; }

    // A page needs a call when it is missing, too old or dirty. The age is that of the last page
    // fetch of all, not of this page: with 10 minutes, page 0 fetched at minute 0 and page 1 at
    // minute 9 both stay valid until minute 19.
    bool CheckNeedCall(int page) const {
        const Ref<PageData> data = pages.GetOrDefault(page);
        if (!data) return true;
        if (lastRefreshMs + int64_t{refreshIntervalMinutes} * 60'000 < NetTime::TimeMs()) return true;
        return data->IsDirty();
    }

    void GetList(int page, ResultCallback callback) {
        // A cached page is answered within this call, a fetched one later, so callers must be
        // ready for both. The lookup below cannot be null, because CheckNeedCall asks for a fetch
        // when the page is missing.
        if (CheckNeedCall(page)) return GetRanking(page, std::move(callback));
        if (callback) callback(0, pages.GetOrDefault(page)->List());
    }

    /// `count` rows centred on `rank`, always from the server, not kept as a page.
    void GetNearList(int rank, int count, ResultCallback callback) {
        if (count <= 0) {
            if (callback) callback(0, nullptr);
            return;
        }
        // Turns a place, counted from 1, into the first row to ask for, counted from 0. Place 10
        // with 3 rows gives 10 - 1 - 1 = 8, which is places 9 to 11. Place 1 gives -1 and is
        // raised to 0, so the list starts at the top and is no longer centred. With an even count
        // the extra row lies below.
        int offset = std::max(rank, 1) - (count - 1) / 2 - 1;
        if (offset < 1) offset = 0;
        GetNearRanking(offset, count, std::move(callback));
    }

    void SetDirtyPage(int page) {
        // A page that is not cached needs no mark, since it is fetched anyway.
        if (const Ref<PageData> data = pages.GetOrDefault(page)) data->SetDirty();
    }
    void SetDirtyPageBetweenA2B(int pageA, int pageB) {
        // Both ends are included; when A is greater than B nothing is marked.
        for (int page = pageA; page <= pageB; ++page) SetDirtyPage(page);
    }
    static bool IsSuccess(const Ref<Web::HttpHandler>& handle) {
        return handle && handle->Status() == ApiCode::SUCCESS;
    }

    /// Forgets every page and item; everything is stale.
    virtual void Clear() {
        // The lists were handed to callers by reference, so emptying them here also empties the
        // ones that callers still hold.
        for (const auto& [page, data] : pages) {
            if (data->List()) data->List()->Clear();
        }
        pages.Clear();
        hasList.Clear();
        // Far enough in the past to count as expired, and halved so that the interval can be added
        // and differences taken without overflow.
        lastRefreshMs = std::numeric_limits<int64_t>::min() / 2;
    }
    virtual void Dispose() {
        // Clear alone lets replies under way fill the cache again; the flag set after it is what
        // shuts them out.
        Clear();
        *alive = false;
    }

protected:
    // A negative code marks a row without a usable entry; it becomes a null row, so the rows after
    // it keep their positions.
    virtual int64_t GetEntityCode(const Ref<Entity>& entity) = 0;
    // May return null, in which case the row stays empty.
    virtual Ref<Item> CreateItem(const Ref<Entity>& entity, int page, int index) = 0;
    virtual void HttpGetRanking(int offset, int count, ReplyCallback reply) = 0;
    // Called for new and reused items alike, each time one turns up in a reply.
    virtual void CheckSetMyData(const Ref<Item>&) {}
    virtual void SetHandleApiCodes() {}
    virtual void OnError(int errorCode, bool isCritical, const Any& value1, const Any& value2) = 0;

    void GetRanking(int page, ResultCallback resultCallback) {
        SetHandleApiCodes();
        // The request counts rows, not pages: page 2 with 50 rows a page starts at row 100.
        HttpGetRanking(page * displaySize, displaySize,
                       [this, live = Alive(), page, resultCallback](Ref<Web::HttpHandler> handle,
                                                                   Ref<List<Ref<Entity>>> entities) {
                           if (IsAlive(live)) OnRanking(page, handle, entities, resultCallback);
                       });
    }

    void GetNearRanking(int offset, int count, ResultCallback resultCallback) {
        SetHandleApiCodes();
        HttpGetRanking(offset, count,
                       [this, live = Alive(), offset, resultCallback](Ref<Web::HttpHandler> handle,
                                                                     Ref<List<Ref<Entity>>> entities) {
                           if (IsAlive(live)) OnNearRanking(offset, handle, entities, resultCallback);
                       });
    }

    // Puts new rows into a page. When the page was cached, codes lists the entries of the new
    // reply, and an item missing from it loses its page info, so that it no longer claims a place
    // on this page.
    void AddPage(int page, Ref<Items> list, const std::optional<OrderedMap<int64_t, bool>>& codes) {
        Ref<PageData> data = pages.GetOrDefault(page);
        if (!data) {
            data = MakeRef<PageData>();
            data->SetList(std::move(list));
            pages.Set(page, data);
            return;
        }
        if (const Ref<Items>& old = data->List()) {
            if (codes) {
                for (const Ref<Item>& item : *old) {
                    if (item && !codes->ContainsKey(item->Code())) item->ClearPageInfo();
                }
            }
            // Comes after the loop above, which still needs the old rows.
            old->Clear();
        }
        data->SetList(std::move(list));
    }

    // Also the divisor that turns a row into a page number, so it must be above 0. Cached pages
    // are cut to this size and do not fit after a change.
    int displaySize = 50;
    int refreshIntervalMinutes = 10;
    OrderedMap<int, Ref<PageData>> pages;
    // Items by entry code; they outlive the page they were first seen on, until Clear.
    OrderedMap<int64_t, Ref<Item>> hasList;
    int64_t lastRefreshMs = std::numeric_limits<int64_t>::min() / 2;

    /// A reply that arrives after Dispose, or after the cache is gone, is dropped.
    std::weak_ptr<bool> Alive() const { return alive; }
    // The lock fails once the cache is destroyed; the value is false once it is disposed. Both
    // must be tested.
    static bool IsAlive(const std::weak_ptr<bool>& live) {
        const std::shared_ptr<bool> flag = live.lock();
        return flag && *flag;
    }

private:
    // The only owning pointer to the flag, so that the weak copies expire with the cache.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);

    /// Reports a failed reply as critical, with no callback, and answers an empty one with none; true when there are
    /// rows to read.
    bool HasRows(const Ref<Web::HttpHandler>& handle, const Ref<List<Ref<Entity>>>& entities, int failure,
                 const ResultCallback& resultCallback) {
        if (!IsSuccess(handle)) {
            // A missing handle is reported as status -1.
            OnError(handle ? handle->Status() : -1, true, failure, Any());
            return false;
        }
        if (!entities || entities->IsEmpty()) {
            if (resultCallback) resultCallback(0, nullptr);
            return false;
        }
        return true;
    }

    // Turns a reply into the stored page and works out which other pages it made stale. An empty
    // or failed reply ends at the first line, so the cached page and the refresh time stay as they
    // were.
    void OnRanking(int page, const Ref<Web::HttpHandler>& handle, const Ref<List<Ref<Entity>>>& entities,
                   const ResultCallback& resultCallback) {
        if (!HasRows(handle, entities, ErrorCode_GetRanking_Invalid_Result, resultCallback)) return;
        const auto list = MakeRef<Items>();
        const bool wasCached = pages.ContainsKey(page);
        std::optional<OrderedMap<int64_t, bool>> codes;
        // Needed only to compare with old rows; a page seen for the first time has none.
        if (wasCached) codes.emplace();
        int low = page, high = page;
        bool moved = false;
        for (int index = 0; index < entities->Count(); ++index) {
            const Ref<Entity>& entity = (*entities)[index];
            const int64_t code = GetEntityCode(entity);
            if (code < 0) {
                list->Add(nullptr);
                continue;
            }
            if (codes) codes->Set(code, true);
            Ref<Item> item = hasList.GetOrDefault(code);
            if (item) {
                // The old page has to be read before Init overwrites it. An item with page -1 was
                // on no page, so it is treated as coming from this one and marks nothing.
                int old = item->Page();
                item->Init(entity, page, index);
                if (old == -1) old = page;
                if (old != page) {
                    moved = true;
                    if (old < low) low = old;
                    else high = std::max(high, old);
                }
            } else {
                item = CreateItem(entity, page, index);
            }
            if (item) CheckSetMyData(item);
            list->Add(item);
        }
        AddPage(page, list, codes);
        // Restarts the age of every cached page, not just this one.
        lastRefreshMs = NetTime::TimeMs();
        if (moved) {
            // Entries that came from other pages make those pages be fetched again before they show.
            const int from = low == page ? page + 1 : low;
            const int to = low == page ? high : high == page ? page - 1 : high;
            SetDirtyPageBetweenA2B(from, to);
        }
        if (resultCallback) resultCallback(0, list);
    }

    // The rows are returned without being stored, and the refresh time is left alone. Since they
    // may contradict cached pages, the reply is used to find the pages that must be fetched again.
    void OnNearRanking(int offset, const Ref<Web::HttpHandler>& handle, const Ref<List<Ref<Entity>>>& entities,
                       const ResultCallback& resultCallback) {
        if (!HasRows(handle, entities, ErrorCode_GetNearRanking_Invalid_Result, resultCallback)) return;
        const auto list = MakeRef<Items>();
        // The range starts at the page of the first row, so that page is always marked when
        // something changed. With first page 1 and an item that was on page 3, pages 1 to 3 are
        // marked.
        const int first = offset / displaySize;
        int low = first, high = first;
        bool changed = false;
        const auto widen = [&](int page) {
            low = std::min(low, page);
            high = std::max(high, page);
        };
        for (int index = 0; index < entities->Count(); ++index) {
            const Ref<Entity>& entity = (*entities)[index];
            const int64_t code = GetEntityCode(entity);
            if (code < 0) {
                list->Add(nullptr);
                continue;
            }
            const int row = offset + index;
            // Three rows can straddle two pages. With 50 rows a page, offset 98 and index 2 give
            // row 100, which is page 2, position 0, and place 101.
            const int page = row / displaySize;
            const int inPage = row - page * displaySize;
            Ref<Item> item = hasList.GetOrDefault(code);
            if (item) {
                int old = item->Page();
                if (old == -1) old = first;
                // Read before Init, which replaces the rank.
                const double oldRank = item->Rank();
                item->Init(entity, page, inPage);
                // Ranks count from 1 and rows from 0, hence the added 1. A change of place within
                // the same page counts too.
                if (old != page || oldRank != row + 1) {
                    changed = true;
                    widen(old);
                }
            } else {
                item = CreateItem(entity, page, inPage);
                changed = true;
                widen(page);
            }
            if (item) CheckSetMyData(item);
            list->Add(item);
        }
        if (changed) SetDirtyPageBetweenA2B(low, high);
        if (resultCallback) resultCallback(0, list);
    }
};

/// Adds the rows just around the player's own rank, real or staged, for the rank-change display.
template <class PageData, class Item, class Entity>
class RankBaseExt : public RankBase<PageData, Item, Entity> {
    using Base = RankBase<PageData, Item, Entity>;

public:
    using typename Base::Items;
    using typename Base::ResultCallback;

    // Reported to OnError as not critical. Fail also passes the code to the callback, so the
    // callback sees a number other than 0.
    enum ErrorCode {
        GetMyNearRanking_Null_MyItem = 1000,
        GetMyNearRanking_Invalid_Result1 = 1001,
        GetMyNearRanking_Invalid_Result2 = 1002,
        GetMyNearRanking_Retry_Exhausted = 1003,
        CreateMyNearList_Invalid_List = 1010,
        CreateMyNearList_Null_Item = 1011,
        CreateRealList_Null_MyItem = 1020,
        CreateMyNearList_Invalid_Index1 = 1021,
        CreateMyNearList_Null_Fake1List = 1022,
        CreateMyNearList_Invalid_Index2 = 1023,
        CreateMyNearList_Null_Fake2List = 1024,
        CreateRealList_Invalid_Index = 1025,
        CreateFake1List_Null_MyItem = 1030,
        CreateFake1List_Invalid_Index = 1031,
        CreateFake2List_Invalid_Index = 1040,
        CreateFake2List_Null_Item = 1041,
    };

    /// The three rows around the player's place, when the player is ranked within `topRankCondition` at a new or
    /// better place; (0, none) otherwise. Always answers once.
    void GetMyNearList(int topRankCondition, ResultCallback callback) {
        Attempt(nearListRetryCount, topRankCondition, std::move(callback));
    }

protected:
    virtual Ref<Item> MyItem() = 0;
    // Returns a stand-alone item: the staged lists set ranks on it, which must not reach the
    // cached one.
    virtual Ref<Item> CreateFakeItem(const Ref<Item>& item) = 0;
    virtual void FillTopFakeItem(const Ref<Item>& fake) = 0;
    virtual void FillSubFakeItem(const Ref<Item>& fake) = 0;
    // Answers 0 on success. By then the item from MyItem must carry the new rank, since Attempt
    // reads it again from there.
    virtual void HttpGetMyRank(Delegate<void(int)> callback) = 0;

    // Counts attempts, not repeats: with 1 the rows are fetched once, and a mismatch then ends in
    // GetMyNearRanking_Retry_Exhausted.
    int nearListRetryCount = 1;

private:
    void Fail(const ResultCallback& callback, int code, const Any& value = {}) {
        this->OnError(code, false, value, Any());
        if (callback) callback(code, nullptr);
    }

    // One pass of two requests: first the player's place, then the rows around it. The two replies
    // can disagree when the board moves in between, and that is what the further tries are for.
    void Attempt(int tries, int topRankCondition, ResultCallback callback) {
        const Ref<Item> mine = MyItem();
        if (!mine) return Fail(callback, GetMyNearRanking_Null_MyItem);
        if (tries < 1) {
            if (callback) callback(GetMyNearRanking_Retry_Exhausted, nullptr);
            return;
        }
        // Taken before the request, because the reply updates this same item.
        const double previous = mine->Rank();
        HttpGetMyRank([self = this, live = this->Alive(), tries, topRankCondition, previous, mine,
                       callback](int result) {
            if (!Base::IsAlive(live)) return;
            if (result != 0) return self->Fail(callback, GetMyNearRanking_Invalid_Result1, result);
            const double current = mine->Rank();
            if (!EntersTopRanks(previous, current, topRankCondition)) {
                if (callback) callback(0, nullptr);
                return;
            }
            // The check above has ensured a place of at least 1, so the cast loses no share of the
            // field.
            self->GetNearList(static_cast<int>(current), 3,
                              [self, live, tries, topRankCondition, current, callback](int near, Ref<Items> list) {
                                  if (!Base::IsAlive(live)) return;
                                  if (near != 0) return self->Fail(callback, GetMyNearRanking_Invalid_Result2, near);
                                  if (!self->CreateMyNearList(current, list, callback)) {
                                      self->Attempt(tries - 1, topRankCondition, callback);
                                  }
                              });
        });
    }

    // False for an index outside the list and for a null row, so neighbours can be asked for
    // without a check first.
    static bool Present(const Ref<Items>& list, int index) {
        return index >= 0 && index < list->Count() && (*list)[index];
    }

    // Returns true when the callback has been answered, with rows or with an error, and false when
    // no row has the expected rank; the caller then tries again, so false must not go with an
    // answer.
    bool CreateMyNearList(double rank, const Ref<Items>& list, const ResultCallback& callback) {
        if (!list || list->IsEmpty()) {
            Fail(callback, CreateMyNearList_Invalid_List);
            return true;
        }
        int myIndex = -1, originalIndex = -1;
        for (int index = 0; index < list->Count(); ++index) {
            const Ref<Item>& row = (*list)[index];
            if (!row) {
                this->OnError(CreateMyNearList_Null_Item, false, index, Any());
                continue;
            }
            // Two positions are sought: the row that is the player's, and the row at the place the
            // server gave. Whether they agree decides between real and staged rows.
            if (row->IsMine()) myIndex = index;
            if (row->Rank() == rank) originalIndex = index;
        }
        if (originalIndex < 0 || originalIndex >= list->Count()) {
            this->OnError(CreateMyNearList_Invalid_Index1, false, originalIndex, Any());
            return false;
        }
        if (myIndex < 0) {
            // The player is not among the rows yet, so the player's own item is staged at the
            // expected place.
            const Ref<Items> staged = CreateFake1List(originalIndex, rank, list);
            if (staged && !staged->IsEmpty()) callback(0, staged);
            else Fail(callback, CreateMyNearList_Null_Fake1List);
            return true;
        }
        if (myIndex == originalIndex) {
            callback(0, CreateRealList(myIndex, list));
            return true;
        }
        // The player is in the list but at another place, so the two rows trade places.
        const Ref<Items> staged = CreateFake2List(originalIndex, myIndex, list);
        if (staged) callback(0, staged);
        else Fail(callback, CreateMyNearList_Null_Fake2List);
        return true;
    }

    Ref<Items> CreateRealList(int myIndex, const Ref<Items>& list) {
        if (myIndex < 0 || myIndex >= list->Count()) {
            this->OnError(CreateRealList_Invalid_Index, false, myIndex, Any());
            return nullptr;
        }
        if (!(*list)[myIndex]) {
            this->OnError(CreateRealList_Null_MyItem, false, Any(), Any());
            return nullptr;
        }
        const auto result = MakeRef<Items>();
        // A neighbour that is missing is left out, so the first place yields two rows instead of
        // three.
        if (Present(list, myIndex - 1)) result->Add((*list)[myIndex - 1]);
        result->Add((*list)[myIndex]);
        if (Present(list, myIndex + 1)) result->Add((*list)[myIndex + 1]);
        return result;
    }

    // Builds the rows as if the player already stood at the given rank. The entry found there is
    // replaced, not moved: for places 9, 10 and 11 with rank 10, the result is a copy of 9, the
    // player at 10 and a copy of 11.
    Ref<Items> CreateFake1List(int originalIndex, double rank, const Ref<Items>& list) {
        const Ref<Item> mine = MyItem();
        if (!mine) {
            this->OnError(CreateFake1List_Null_MyItem, false, Any(), Any());
            return nullptr;
        }
        if (originalIndex < 0 || originalIndex >= list->Count()) {
            this->OnError(CreateFake1List_Invalid_Index, false, originalIndex, Any());
            return nullptr;
        }
        const Ref<Item> myCopy = CreateFakeItem(mine);
        myCopy->SetRank(rank);
        const auto result = MakeRef<Items>();
        if (Present(list, originalIndex - 1)) {
            const Ref<Item> above = CreateFakeItem((*list)[originalIndex - 1]);
            FillTopFakeItem(above);
            result->Add(above);
        }
        result->Add(myCopy);
        if (Present(list, originalIndex + 1)) {
            const Ref<Item> below = CreateFakeItem((*list)[originalIndex + 1]);
            FillSubFakeItem(below);
            result->Add(below);
        }
        return result;
    }

    // Swaps the ranks of the player and of the entry at the expected place, on copies. With places
    // 9, 10 and 11, expected place 10 and the player found at 11, the result is 9, the player as
    // 10 and the other as 11. Found at 9, the other becomes 9, the player 10, and 11 follows.
    Ref<Items> CreateFake2List(int originalIndex, int myIndex, const Ref<Items>& list) {
        const int count = list->Count();
        if (originalIndex < 0 || originalIndex >= count || myIndex < 0 || myIndex >= count) {
            this->OnError(CreateFake2List_Invalid_Index, false, originalIndex, myIndex);
            return nullptr;
        }
        if (!(*list)[originalIndex] || !(*list)[myIndex]) {
            this->OnError(CreateFake2List_Null_Item, false, !(*list)[originalIndex], !(*list)[myIndex]);
            return nullptr;
        }
        const Ref<Item> other = CreateFakeItem((*list)[originalIndex]);
        const Ref<Item> myCopy = CreateFakeItem((*list)[myIndex]);
        // Kept aside, because the next line overwrites it before the player's copy needs it.
        const double otherRank = other->Rank();
        other->SetRank(myCopy->Rank());
        myCopy->SetRank(otherRank);
        const auto result = MakeRef<Items>();
        // The player moves down the list here, so the other entry comes first; in the other branch
        // it comes last. Either way the rows stay in order of rank.
        if (myIndex < originalIndex) {
            FillTopFakeItem(other);
            result->Add(other);
            result->Add(myCopy);
            if (Present(list, originalIndex + 1)) result->Add((*list)[originalIndex + 1]);
        } else {
            FillSubFakeItem(other);
            if (Present(list, originalIndex - 1)) result->Add((*list)[originalIndex - 1]);
            result->Add(myCopy);
            result->Add(other);
        }
        return result;
    }
};

}
