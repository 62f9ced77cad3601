/*
 * Feeds the season's leaderboard to the shared ranking helper, which runs the list and calls back
 * into the overrides here. They supply the page size, fetch pages and near places from the season
 * service, and turn each item into a row. The player's own row is built from the season instead,
 * but through the same CreateRow, so both kinds look alike. Failures go through OnError, which
 * either logs them or, for a first page, leaves the mode.
 */
#include "features/season/screens/concert/radadudir_rank_helper.h"

#include "content/domain/code/locale_code.h"
#include "core/analytics/client_error_log_handler.h"
#include "features/season/model/radadudir.h"
#include "features/season/screens/concert/radadudir_concert.h"

namespace Program::Presents::Helper {

using namespace Model::Service::Content;
using Model::Domain::Code::LocaleCode::Codes;
using View::UILocale;
using View::Content::Radadudir::ItemView;

namespace {

constexpr const char* Tag = "RadadudirRankHelper";

}

void RadadudirRankHelper::Open(const Handle<Engine::RecyclingList>& list, Delegate<void()> callback) {
    // The layout and the page size are set before the base opens, so that it starts with them in
    // place.
    isHorizontal = false;
    useAdditionalModifyViewData = false;
    hasTop3Platform = false;
    // With the service closed, the page size stays at what it was.
    itemCountInPage = Radadudir::IsOpened() ? Radadudir::DisplaySize() : itemCountInPage;
    RankHelperExt::Open(list, std::move(callback));
}

void RadadudirRankHelper::InitRankData(Delegate<void()> callback) {
    if (!Radadudir::IsOpened() || !Radadudir::IsSeason()) {
        // Outside a season the board is empty rather than null, and the callback still runs, so
        // whoever waits for the load can go on. An empty board also makes IsPagingAble answer
        // false.
        rankData = MakeRef<ItemView::RankData>();
        hasPageSet = MakeRef<OrderedSet<int>>();
        callback.CallIfSet();
        return;
    }
    RankHelperExt::InitRankData(std::move(callback));
}

void RadadudirRankHelper::InitMyViewData() {
    // Returns without touching myData, so a row built earlier stays.
    if (!Radadudir::IsOpened() || !Radadudir::IsSeason()) return;
    myData = CreateMyViewData();
}

Ref<RadadudirRankHelper::ViewData> RadadudirRankHelper::CreateMyViewData() {
    const Ref<Radadudir> season = Radadudir::OnGoingSeason();
    // The service can be open with no running season; that is logged as not critical, and the
    // caller gets a null row.
    if (!season) {
        OnError(AnalystClientErrorCode::RadadudirRankHelper_CreateViewData_Null_Item, false, {}, {});
        return nullptr;
    }
    return CreateRow(season->Code(), true, season->Nickname(), season->CommunityName(), season->Rank(),
                     season->TotalScore(), season->State());
}

Ref<RadadudirRankHelper::ViewData> RadadudirRankHelper::CreateRow(int64_t code, bool isMine, const std::string& nickname,
                                                                  const std::string& club, double rank, int32_t totalScore,
                                                                  int32_t state) {
    const auto row = MakeRef<ViewData>();
    row->Code = code;
    row->SetIsMine(isMine);
    // With the service closed the limit is 0, and no rank is both at least 1 and at most 0, so no
    // row counts as top.
    row->IsTopRank = rank >= 1 && rank <= (Radadudir::IsOpened() ? Radadudir::TopRankCondition() : 0);
    // A place's parity shades the rows; a share or no place is never odd.
    row->IsOdd = rank >= 1 && static_cast<int64_t>(rank) % 2 == 1;
    row->NickName = nickname;
    // An empty name becomes the localized text for having none, so the field is not left blank.
    row->CommunityName = club.empty() ? UILocale::Data(Codes::RANKING_TXT_FAMILY_NONE) : UILocale::Data(club);
    row->SetRank(rank);
    row->TotalScore = totalScore;
    row->State = state;
    return row;
}

bool RadadudirRankHelper::IsPagingAble() {
    if (!rankData || rankData->Count() == 0) return false;
    const Ref<ItemView::PageData> last = (*rankData)[rankData->Count() - 1];
    if (!last) return false;
    // The number of places covered once the last page is loaded, with pages counted from 0: at 50
    // a page and last page 1, 50 * 2 = 100. Widening first keeps the product from overflowing an
    // int.
    const int64_t next = int64_t{itemCountInPage} * (last->Page() + 1);
    // Both limits are strict: with exactly 100 entrants, 100 < 100 fails and no empty page is
    // requested. A lower top rank limit ends the paging sooner.
    return next < Radadudir::OnGoingEntryUserCount() && next < Radadudir::TopRankCondition();
}

bool RadadudirRankHelper::CheckNeedCall(int page) { return Radadudir::CheckNeedCall(page); }

void RadadudirRankHelper::HttpGetList(int page, ItemsCallback callback) {
    // Read when the request goes out, not in the answer, since the helper may have finished
    // opening by then.
    const bool first = !isOpend;
    Radadudir::GetList(page, {this, [this, page, first, callback](int result, Ref<Items> items) {
                                  if (result != 0) {
                                      // A failed first page is critical, as there is no board to
                                      // show yet; a later page that fails is merely logged and the
                                      // rows already loaded stay.
                                      OnError(AnalystClientErrorCode::RadadudirRankHelper_HttpGetList_Invalid_Result,
                                              first, result, page);
                                      if (first) firstPageFailed = true;
                                  }
                                  // The base helper ends its load on every answer, failures included.
                                  callback.CallIfSet(result, std::move(items));
                              }});
}

// Failure here is never critical, and the callback gets the result either way.
void RadadudirRankHelper::HttpGetNearList(int rank, int count, ItemsCallback callback) {
    Radadudir::GetNearList(rank, count, {this, [this, callback](int result, Ref<Items> items) {
                                             if (result != 0) {
                                                 OnError(AnalystClientErrorCode::RadadudirRankHelper_HttpGetNearList_Invalid_Result,
                                                         false, result, {});
                                             }
                                             callback.CallIfSet(result, std::move(items));
                                         }});
}

Ref<RadadudirRankHelper::ViewData> RadadudirRankHelper::CreateViewData(const Ref<Item>& item) {
    if (!item) {
        OnError(AnalystClientErrorCode::RadadudirRankHelper_CreateViewData_Null_Item, false, {}, {});
        return nullptr;
    }
    return CreateRow(item->Code(), item->IsMine(), item->Nickname(), item->CommunityName(), item->Rank(),
                     item->TotalScore(), item->State());
}

void RadadudirRankHelper::RefreshOnlyMyRank(Delegate<void()> callback) {
    View::SimpleIndicatorView::Show(1.5f);
    Radadudir::HttpGetMyRank({this, [this, callback](Radadudir::HttpResult result) {
                                  View::SimpleIndicatorView::Hide(false);
                                  // The callback runs on success alone, unlike those of the list
                                  // requests; a failure is logged, and the caller hears nothing.
                                  // The indicator is hidden before either path.
                                  if (result == Radadudir::HttpResult::OK) return callback.CallIfSet();
                                  OnError(AnalystClientErrorCode::RadadudirRankHelper_HttpGetMyRank_Invalid_Result, false,
                                          static_cast<int>(result), {});
                              }});
}

void RadadudirRankHelper::OnError(AnalystClientErrorCode errorCode, bool isCritical, const Any& value1, const Any& value2) {
    // The tag takes the first of SystemExcept's three values, which leaves two for the caller.
    // This path shows the error dialog that leads to the lobby, so the log line below is not
    // reached.
    if (isCritical) return RadadudirConcert::SystemExcept(errorCode, std::string(Tag), value1, value2);
    Model::Service::Implement::ClientErrorLogHandler::OnErrorLog(errorCode, std::string(Tag), value1, value2);
}

}
