/*
 * Feeds two paged rankings, one of songs and one of users, by turning rank items into row data for
 * a list. Both set their page size on opening, decide whether more can be loaded from the place
 * after the last loaded page, and fetch through one shared wrapper that handles the busy indicator
 * and failures. Faults of either helper end in one reporter, which separates critical from merely
 * logged ones. The song helper can also look up a row by its place in the chart, while the user
 * helper builds the own row from the running season and keeps the top three apart from the pages.
 */
#include "features/season/screens/helpers/raduv_rank_helpers.h"

#include "content/services/locale.h"
#include "core/analytics/client_error_log_handler.h"
#include "features/season/model/raduv.h"
#include "features/season/model/raduv_music_rank_item.h"
#include "features/season/model/raduv_user_rank_item.h"
#include "features/season/screens/page/raduv.h"
#include "features/stage/model/music.h"
#include "runtime/format.h"

namespace Program::Presents::Helper {

using Model::Service::Content::Locale;
using Model::Service::Content::RaduvMusicRankItem;
using Model::Service::Content::RaduvUserRankItem;
using View::UILocale;
using View::Content::Raduv::UserRank::RankValueStyle;
using RaduvModel = Model::Service::Content::Raduv;

namespace {

// A critical fault takes the page's exception path, whose callback leads back to the lobby; any
// other is only logged and the screen stays as it is.
void Report(AnalystClientErrorCode code, bool isCritical, const char* tag, const Any& value1, const Any& value2) {
    if (isCritical) Raduv::SystemExcept(code, std::string(tag), value1, value2);
    else Model::Service::Implement::ClientErrorLogHandler::OnErrorLog(code, std::string(tag), value1, value2);
}

/// Wraps a cache read: the busy indicator until it answers, a failure reported as critical with `failure`, and every
/// answer passed on, so that the list ends its load.
template <class Helper, class Items>
Delegate<void(int, Ref<Items>)> Reading(Helper* helper, Delegate<void(int, Ref<Items>)> callback,
                                        AnalystClientErrorCode failure) {
    // Shown before the request is made, so that the answer's Hide has something to pair with even
    // if it comes at once.
    View::SimpleIndicatorView::Show(1.5f);
    return {helper, [helper, callback, failure](int result, Ref<Items> items) {
                View::SimpleIndicatorView::Hide(false);
                // OnError is protected and out of reach for this free function, so the helpers
                // offer ReportFailure as a public way to it.
                if (result != 0) helper->ReportFailure(failure, true, result, {});
                callback.CallIfSet(result, std::move(items));
            }};
}

/// The place after the last loaded page, or -1 while none is.
template <class RankData>
int64_t NextIndex(const Ref<RankData>& rankData, int itemCountInPage) {
    // Callers test for a result of at least 0, so -1 means that there is nothing to continue from,
    // not that the list starts at 0.
    if (!rankData || rankData->Count() == 0) return -1;
    const auto last = (*rankData)[rankData->Count() - 1];
    if (!last) return -1;
    // Pages count from 0. With 20 rows to a page and page 2 loaded last, the result is 20 * 3 =
    // 60, the zero-based place of the first row not yet loaded. The product is formed in 64 bits,
    // so a large page number does not overflow it.
    return int64_t{itemCountInPage} * (last->Page() + 1);
}

}

// The song chart.

void MusicRankHelper::Open(const Handle<Engine::RecyclingList>& list, Delegate<void()> callback) {
    isHorizontal = false;
    useAdditionalModifyViewData = false;
    hasTop3Platform = false;
    // GetData divides by this size and paging multiplies by it, so it has to be set before either
    // is used; the flags above are likewise in place before the base opens.
    itemCountInPage = RaduvMusicRankItem::DisplaySize();
    RankHelperExt::Open(list, std::move(callback));
}

bool MusicRankHelper::IsPagingAble() {
    const int64_t next = NextIndex(rankData, itemCountInPage);
    // The place is zero-based, so the comparison is strict: with 60 places loaded, 61 entries
    // allow another page and 60 do not.
    return next >= 0 && next < RaduvMusicRankItem::OnGoingEntryMusicCount();
}

bool MusicRankHelper::CheckNeedCall(int page) { return RaduvMusicRankItem::CheckNeedCall(page); }

void MusicRankHelper::HttpGetList(int page, ItemsCallback callback) {
    RaduvMusicRankItem::GetList(page, Reading<MusicRankHelper, Items>(this, std::move(callback),
                                                                      AnalystClientErrorCode::MusicRankHelper_HttpGetList_Invalid_Result));
}

Ref<MusicRankHelper::RowData> MusicRankHelper::CreateViewData(const Ref<Item>& item) {
    if (!item) {
        OnError(AnalystClientErrorCode::MusicRankHelper_CreateViewData_Null_Item, false, {}, {});
        return nullptr;
    }
    const Ref<Item> mine = RaduvMusicRankItem::MyItem();
    const auto row = MakeRef<RowData>();
    // The own row is found by song code, not by object identity; without a picked song no row is
    // marked.
    row->SetIsMine(mine && mine->Code() == item->Code());
    row->IsJoined = item->Point() > 0;
    // Rank 0 would pass the upper bound alone, so the lower one keeps songs without a place out of
    // the top.
    row->IsTopRank = item->Rank() > 0 && item->Rank() <= RaduvMusicRankItem::TopRankCondition;
    row->State = item->State();
    const auto rank = static_cast<int32_t>(item->Rank());
    row->SetRank(rank);
    row->Point = static_cast<uint32_t>(item->Point());
    const Ref<Model::Service::Content::RaduvMusic>& song = item->GetRaduvMusic();
    // A song that cannot be found gets text id -1 for its title and artist, so the row is still
    // built with its rank and points.
    row->MusicName = UILocale::Data(song ? song->MusicTitleLocale() : Model::Domain::TextId{-1});
    row->ArtistName = UILocale::Data(song && song->GetMusic() ? song->GetMusic()->ArtistLocale() : Model::Domain::TextId{-1});
    // The stripe follows the place, not the position in the page, so it runs on evenly across page
    // borders: place 20 is even and 21 odd.
    row->IsOdd = (rank & 1) != 0;
    row->MusicCode = item->Code();
    return row;
}

void MusicRankHelper::InitMyViewData() {
    const Ref<Item> mine = RaduvMusicRankItem::MyItem();
    // Tested here so that CreateViewData is not called with null, which would log the same fault a
    // second time. A missing item also drops the old own row.
    myData = mine ? CreateViewData(mine) : nullptr;
    if (!mine) OnError(AnalystClientErrorCode::MusicRankHelper_CreateViewData_Null_Item, false, {}, {});
}

Ref<MusicRankHelper::RowData> MusicRankHelper::GetData(int index) {
    if (!rankData) return nullptr;
    // TotalCount is the number of rows over all pages, while Count below is the number of pages.
    const int total = rankData->TotalCount();
    if (index < 0 || index >= total) {
        OnError(AnalystClientErrorCode::MusicRankHelper_GetData_Invalid_Index, false, Format("TotalCount : {0}", total),
                Format("Index : {0}", index));
        return nullptr;
    }
    // Place 47 with 20 rows to a page is page 2, row 47 - 40 = 7. This holds only while the pages
    // stand in order from page 0 without gaps and each one before the last is full.
    const int page = index / itemCountInPage;
    // A lambda, so that the texts are formatted only on a failing path and not for every row read.
    const auto pageTexts = [&] {
        return std::pair{Format("PageCount : {0}", rankData->Count()), Format("Page Index: {0}", page)};
    };
    if (page >= rankData->Count()) {
        const auto [count, at] = pageTexts();
        OnError(AnalystClientErrorCode::MusicRankHelper_GetData_Invalid_PageIndex, false, count, at);
        return nullptr;
    }
    const Ref<View::Content::Raduv::Selecting::RankPageData> rows = (*rankData)[page];
    if (!rows) {
        const auto [count, at] = pageTexts();
        OnError(AnalystClientErrorCode::MuiscRankHelper_GetData_Null_Page, false, count, at);
        return nullptr;
    }
    const int row = index - page * itemCountInPage;
    // A page can hold fewer rows than the page size, so a valid page does not yet make the row
    // valid.
    if (row < 0 || row >= rows->Count()) {
        OnError(AnalystClientErrorCode::MusicRankHelper_GetData_Invalid_DataIndex, false,
                Format("DataCount : {0}", rows->Count()), Format("Data Index: {0}", row));
        return nullptr;
    }
    const Ref<RowData> found = (*rows)[row];
    // Only logged: the null itself is returned below, and callers have to test for it.
    if (!found) {
        OnError(AnalystClientErrorCode::MusicRankHelper_GetData_Null_Data, false, Format("DataCount : {0}", rows->Count()),
                Format("Data Index: {0}", row));
    }
    return found;
}

void MusicRankHelper::RefreshOnlyMyRank(Delegate<void()> callback) {
    View::SimpleIndicatorView::Show(1.5f);
    RaduvMusicRankItem::HttpGetMyMusicRank({this, [this, callback](RaduvMusicRankItem::HttpResult result) {
                                                View::SimpleIndicatorView::Hide(false);
                                                // On failure the callback is not run, unlike in the
                                                // paged reads, which pass every answer on; the
                                                // critical report takes its place.
                                                if (result != RaduvMusicRankItem::HttpResult::OK) {
                                                    return OnError(AnalystClientErrorCode::MusicRankHelper_RefreshOnlyMyDataWithMyRank_Invalid_Result,
                                                                   true, {}, {});
                                                }
                                                callback.CallIfSet();
                                            }});
}

void MusicRankHelper::OnError(AnalystClientErrorCode errorCode, bool isCritical, const Any& value1, const Any& value2) {
    Report(errorCode, isCritical, "MusicRankHelper", value1, value2);
}

// The fan ranking.

void RaduvUserRankHelper::Open(const Handle<Engine::RecyclingList>& list, Delegate<void()> callback) {
    isHorizontal = false;
    useAdditionalModifyViewData = false;
    hasTop3Platform = true;
    // Read by IsPagingAble for the place of the next page, so it is set before the base opens.
    itemCountInPage = RaduvUserRankItem::DisplaySize();
    RankHelperExt::Open(list, std::move(callback));
}

void RaduvUserRankHelper::Clear() {
    // A helper that is not open is left untouched, including its own row and current page.
    if (!isOpend) return;
    if (rankData) {
        // Pages are emptied before the references are dropped, so another holder of the same
        // objects is not left with the old rows.
        for (const Ref<View::Content::Raduv::UserRank::PageData>& page : rankData->AsReadOnlyList()) {
            if (page) page->Clear();
        }
        rankData->Clear();
    }
    if (hasPageSet) hasPageSet->Clear();
    if (top3Data) top3Data->Clear();
    rankData = nullptr;
    hasPageSet = nullptr;
    top3Data = nullptr;
    myData = nullptr;
    // A later refresh of the current page would otherwise ask for a page of the old list, out of place in the new one.
    currentPage = 0;
    funcPaging = funcRefresh = false;
}

bool RaduvUserRankHelper::IsPagingAble() {
    const int64_t next = NextIndex(rankData, itemCountInPage);
    // Two limits apply, the number of entrants and the length of the top list. If 100 places are
    // loaded and the top list ends at 100, paging stops even with 500 entrants.
    return next >= 0 && next < RaduvUserRankItem::OnGoingEntryUserCount() && next < RaduvUserRankItem::TopRankCondition();
}

bool RaduvUserRankHelper::CheckNeedCall(int page) { return RaduvUserRankItem::CheckNeedCall(page); }

void RaduvUserRankHelper::HttpGetList(int page, ItemsCallback callback) {
    RaduvUserRankItem::GetList(page, Reading<RaduvUserRankHelper, Items>(
                                         this, std::move(callback), AnalystClientErrorCode::RaduvUserRankHelper_HttpGetList_Invalid_Result));
}

void RaduvUserRankHelper::HttpGetNearList(int rank, int count, ItemsCallback callback) {
    RaduvUserRankItem::GetNearList(rank, count, Reading<RaduvUserRankHelper, Items>(
                                                    this, std::move(callback),
                                                    AnalystClientErrorCode::RaduvUserRankHelper_HttpGetNearList_Invalid_Result));
}

Ref<RaduvUserRankHelper::RowData> RaduvUserRankHelper::CreateViewData(const Ref<Item>& item) {
    if (!item) {
        OnError(AnalystClientErrorCode::RaduvUserRankHelper_CreateItemViewData_Null_Item, false, {}, {});
        return nullptr;
    }
    const auto row = MakeRef<RowData>();
    row->SetIsMine(item->IsMine());
    row->UserId = item->Code();
    row->UserName = item->NickName();
    row->CommunityName = item->CommunityName();
    row->Point = item->Point();
    row->State = item->State();
    // A user without points gets a row but no visible place, although the rank is still stored
    // below.
    row->RankStyle = item->Point() >= 1 ? RankValueStyle::Number : RankValueStyle::None;
    row->SetRank(item->Rank());
    return row;
}

void RaduvUserRankHelper::InitMyViewData() {
    const Ref<Model::Service::Content::RaduvSeason> season = RaduvModel::OnGoingSeason();
    // Without a season or an own user the row cannot be built, and both count as critical here,
    // while the song chart only logs a missing own song.
    if (!season) return OnError(AnalystClientErrorCode::RaduvUserRankHelper_InitMyViewData_Null_OnGoingSeason, true, {}, {});
    const Ref<Item> mine = RaduvUserRankItem::MyItem();
    if (!mine) return OnError(AnalystClientErrorCode::RaduvUserRankHelper_InitMyViewData_Null_MyUser, true, {}, {});
    // An existing row is updated in place, so whoever already holds it sees the new values.
    const Ref<RowData> row = myData ? myData : MakeRef<RowData>();
    row->SetIsMine(true);
    row->UserId = mine->Code();
    row->UserName = mine->NickName();
    row->CommunityName = mine->CommunityName();
    // Users without a community get a stock text, but only once the texts are open; before that
    // the name stays empty.
    if (row->CommunityName.empty() && Locale::IsOpened()) row->CommunityName = Locale::Get(80001003, "");
    // Points and rank come from the season and not from the user item, which supplies only
    // identity and names.
    row->Point = season->Point();
    row->State = 0;
    const double rank = season->Rank();
    // The test for -1 comes first, because -1 is also below 1 and would otherwise show as a
    // percentage. A rank of 0.25 gives Percent with 25, a rank of 57 gives Number with 57. The
    // cast below cuts off decimals, so 0.129 shows as 12.
    if (rank == -1 || season->Point() <= 0) row->RankStyle = RankValueStyle::None;
    else if (rank < 1) row->RankStyle = RankValueStyle::Percent;
    else row->RankStyle = RankValueStyle::Number;
    // A share beyond the top list shows as a whole percentage of the fans.
    row->SetRank(static_cast<int32_t>(rank < 1 ? rank * 100 : rank));
    myData = row;
}

void RaduvUserRankHelper::RefreshEmptyRankView() {
    if (!actionRefreshEmptyRankView) return;
    bool isMyRankTop = false;
    // The top three are held apart from the pages, so they are added below: no loaded rows and two
    // in the top three give 2.
    int count = rankData ? rankData->TotalCount() : 0;
    if (top3Data) {
        for (const Ref<RowData>& row : top3Data->AsReadOnlyList()) {
            // An own row in the top three without points does not count as being at the top.
            if (row && row->IsMine() && row->Point > 0) isMyRankTop = true;
        }
        count += top3Data->Count();
    }
    actionRefreshEmptyRankView(isMyRankTop, count);
}

void RaduvUserRankHelper::RefreshOnlyMyRank(Delegate<void()> callback) {
    View::SimpleIndicatorView::Show(1.5f);
    RaduvUserRankItem::HttpGetMyRank({this, [this, callback](RaduvUserRankItem::HttpResult result) {
                                          View::SimpleIndicatorView::Hide(false);
                                          // As in the song chart, a failure ends in the critical
                                          // report and the caller's callback is left out.
                                          if (result != RaduvUserRankItem::HttpResult::OK) {
                                              return OnError(AnalystClientErrorCode::RaduvUserRankHelper_RefreshOnlyMyDataWithMyRank_Invalid_Result,
                                                             true, {}, {});
                                          }
                                          callback.CallIfSet();
                                      }});
}

void RaduvUserRankHelper::OnError(AnalystClientErrorCode errorCode, bool isCritical, const Any& value1, const Any& value2) {
    Report(errorCode, isCritical, "RaduvUserRankHelper", value1, value2);
}

}
