/*
 * Turns player and club standings into the rows of two leaderboards. Opening a board sets its page
 * size and options and then hands over to the shared base, which gets pages and near rows through
 * the list calls here. These go to the statistics caches through one common wrapper that handles
 * the busy indicator and failures. Items become view rows, and the player's own row is kept apart
 * in `myData`, which is rebuilt from the current season or club. Off season both boards get empty
 * data, and the own row is left as it was.
 */
#include "features/ranking/screens/helpers/rank_helpers.h"

#include "core/analytics/client_error_log_handler.h"
#include "features/community/model/community_item.h"
#include "features/community/model/community_statistics.h"
#include "features/dressroom/model/character_nuvo_helper.h"
#include "features/player/model/badges/badge.h"
#include "features/player/model/user_item.h"
#include "features/ranking/model/rank.h"
#include "features/ranking/model/rank_statistics.h"
#include "net/except_handler.h"
#include "runtime/format.h"

namespace Program::Presents::Helper {

using namespace Model::Service::Content;
using Model::Domain::Code::LocaleCode::Codes;
using View::UILocale;

namespace {

// A critical error goes to the exception handler, the rest to the client error log. `tag` names
// the board it came from.
void Report(AnalystClientErrorCode code, bool isCritical, const char* tag, const Any& value1, const Any& value2) {
    if (isCritical) Core::ExceptHandler::SystemExcept(code, true, std::string(tag), value1, value2);
    else Model::Service::Implement::ClientErrorLogHandler::OnErrorLog(code, std::string(tag), value1, value2);
}

/// A share of the entrants as a whole percentage.
UILocale::Data ShareText(double share) {
    // The share arrives as a fraction and is shown without decimals: 0.25 gives 25.
    return UILocale::Data::Formatted(Codes::RANKING_TXT_GRADE_N, Format("{0:0}", share * 100));
}

// An empty name stands for a player without a club and becomes the localized "none" text.
UILocale::Data ClubName(const std::string& name) {
    return name.empty() ? UILocale::Data(Codes::RANKING_TXT_FAMILY_NONE) : UILocale::Data(name);
}

/// Wraps a cache read: the busy indicator until it answers, a failure reported as critical with `failure`, and every
/// answer passed on, so that the board ends its load.
template <class Helper, class Result, class Items>
Delegate<void(Result, Ref<Items>)> Reading(Helper* helper, Delegate<void(int, Ref<Items>)> callback,
                                           AnalystClientErrorCode failure) {
    // The indicator goes up before the read starts and comes down first thing in the answer, so a
    // failed read does not leave it showing.
    View::SimpleIndicatorView::Show(1.5f);
    return {helper, [helper, callback, failure](Result result, Ref<Items> items) {
                View::SimpleIndicatorView::Hide(false);
                // Results come as a plain int from the players' cache and as an enum from the
                // clubs'; both are reduced to an int here, with 0 taken as success. After a
                // failure the callback still runs, with the non-zero code and whatever items came
                // along.
                const int code = static_cast<int>(result);
                if (code != 0) helper->ReportFailure(failure, true, code, {});
                callback.CallIfSet(code, std::move(items));
            }};
}

}

// The players' board.

void UserRankHelper::Open(const Handle<Engine::RecyclingList>& list, Delegate<void()> callback) {
    // The options are set before the base opens, so it starts with this board's values; the page
    // size also feeds the sum in IsPagingAble.
    isHorizontal = false;
    itemCountInPage = RankStatistics::DisplaySize();
    useAdditionalModifyViewData = true;
    hasTop3Platform = true;
    RankHelperExt::Open(list, std::move(callback));
}

void UserRankHelper::InitRankData(Delegate<void()> callback) {
    if (!Rank::IsSeason()) {
        // Fresh empty containers replace those of an earlier load, and the caller is answered at
        // once without going through the base's loading.
        rankData = MakeRef<ItemView::RankData>();
        hasPageSet = MakeRef<OrderedSet<int>>();
        callback.CallIfSet();
        return;
    }
    RankHelperExt::InitRankData(std::move(callback));
}

bool UserRankHelper::IsPagingAble() {
    if (!rankData || rankData->Count() == 0) return false;
    const Ref<ItemView::PageData> last = (*rankData)[rankData->Count() - 1];
    if (!last) return false;
    // Pages count from 0, so this is the number of places covered up to the last loaded page: at
    // 50 a page, a last page of 1 gives 100. Another page is wanted only while that is below both
    // the entrant count and the top condition; 100 entrants end the paging, 101 do not. The 64-bit
    // factor keeps the product from overflowing an int.
    const int64_t next = int64_t{itemCountInPage} * (last->Page() + 1);
    return next < Rank::CurrentEntryUserCount() && next < Rank::TopRankCondition();
}

bool UserRankHelper::CheckNeedCall(int page) { return RankStatistics::CheckNeedCall(page); }

void UserRankHelper::HttpGetList(int page, ItemsCallback callback) {
    RankStatistics::GetList(page, Reading<UserRankHelper, int>(
                                      this, std::move(callback), AnalystClientErrorCode::UserRankHelper_HttpGetList_Invalid_Result));
}

void UserRankHelper::HttpGetNearList(int rank, int count, ItemsCallback callback) {
    // Shares the wrapper with HttpGetList but passes its own error code, so that reports tell the
    // two reads apart.
    RankStatistics::GetNearList(rank, count,
                                Reading<UserRankHelper, int>(this, std::move(callback),
                                                             AnalystClientErrorCode::UserRankHelper_HttpNearGetList_Invalid_Result));
}

Ref<ItemView::ViewData> UserRankHelper::CreateViewData(const Ref<Item>& item) {
    if (!item) {
        // A missing item is logged as non-critical and yields no row.
        OnError(AnalystClientErrorCode::LobbyRanking_CreateRankViewData_Null_User, false, {}, {});
        return nullptr;
    }
    const auto row = MakeRef<ItemView::ViewData>();
    row->Code = item->Code();
    row->SetIsMine(item->IsMine());
    // Rows built from the list count as placed ones, so no share text is filled in for them.
    row->IsTopRank = true;
    row->NickName = item->NickName();
    // An item without a user gives an empty name, which ClubName turns into the "none" text.
    row->CommunityName = ClubName(item->User() ? item->User()->Community().Name() : std::string());
    row->SetRank(item->Rank());
    row->Grade = item->Grade();
    row->Point = item->Point();
    row->State = item->State();
    return row;
}

void UserRankHelper::AdditionalModifyViewData(const Ref<ItemView::ViewData>& data, Delegate<void()> callback) {
    // Only places 1 to 3 need the look for the podium; other rows, and a null one, are answered at
    // once without a request.
    if (!data || data->Rank() < 1 || data->Rank() > 3) return callback.CallIfSet();
    UserItem::GetData(data->Code, UserItem::State::ReceiveUserDetail,
                      {this, [data, callback](Ref<UserItem> user) {
                           // A player or outfit that could not be had leaves the row undressed,
                           // yet the callback runs either way, so the step after this one is not
                           // held up.
                           if (user && user->Coordi()) {
                               data->LookData = CharacterNuvoHelper::CreateLookData(true, *user->Coordi());
                           }
                           callback.CallIfSet();
                       }});
}

void UserRankHelper::InitMyViewData() {
    if (!Rank::IsSeason()) return;
    const Ref<Rank> season = Rank::OnGoingData();
    if (!season) return OnError(AnalystClientErrorCode::LobbyRanking_InitRankViewData_Mine_Null_Rank, false, {}, {});
    const Ref<UserItem> me = UserItem::GetMyData();
    const Ref<CommunityItem> club = CommunityItem::MyData();
    const double finalRank = season->FinalRank();
    // The final rank carries two kinds of value. From 1 up to the top condition it is a place, so
    // 7 shows as a number; otherwise it is treated as a share, so 0.25 becomes a text of 25.
    const bool top = finalRank >= 1 && finalRank <= Rank::TopRankCondition();
    // An existing own row is refilled in place rather than replaced, so whoever already holds it
    // sees the new values.
    const Ref<ItemView::ViewData> row = myData ? myData : MakeRef<ItemView::ViewData>();
    // Without player data the row gets the code -1 and an empty name, and its grade, point and
    // state are not touched.
    row->Code = me ? me->UserID() : -1;
    row->SetIsMine(true);
    row->IsTopRank = top;
    row->CdnSprite = club && club->Badge() ? club->Badge()->CdnSprite() : nullptr;
    row->NickName = me ? me->NickName() : std::string();
    row->CommunityName = club ? UILocale::Data(club->Name()) : UILocale::Data(Codes::RANKING_TXT_FAMILY_NONE);
    row->SetRank(finalRank);
    if (me) {
        row->Grade = me->Ranking().Grade();
        row->Point = me->Ranking().Point();
        row->State = me->Ranking().State();
    }
    if (!top) row->LocaleText = ShareText(finalRank);
    myData = row;
}

void UserRankHelper::RefreshOnlyMyRank(Delegate<void()> callback) {
    View::SimpleIndicatorView::Show(1.5f);
    Rank::HttpGetMyRank({this, [this, callback](Rank::HttpResult result) {
                             View::SimpleIndicatorView::Hide(false);
                             // The callback runs only on OK; another result is reported as
                             // critical, with its number as the first value. The own row is not
                             // rebuilt here.
                             if (result == Rank::HttpResult::OK) return callback.CallIfSet();
                             OnError(AnalystClientErrorCode::UserRankHelper_RefreshOnlyMyRank_Invalid_Result, true,
                                     static_cast<int>(result), {});
                         }});
}

void UserRankHelper::OnError(AnalystClientErrorCode errorCode, bool isCritical, const Any& value1, const Any& value2) {
    Report(errorCode, isCritical, "UserRankHelper", value1, value2);
}

// The clubs' board.

void CommunityRankHelper::Open(const Handle<Engine::RecyclingList>& list, Delegate<void()> callback) {
    isHorizontal = false;
    itemCountInPage = CommunityItem::RankDisplaySize();
    // Club rows are complete once CreateViewData has run, badge included, so the extra step that
    // dresses the players' podium is switched off.
    useAdditionalModifyViewData = false;
    hasTop3Platform = true;
    RankHelperExt::Open(list, std::move(callback));
}

void CommunityRankHelper::InitRankData(Delegate<void()> callback) {
    if (!Rank::IsSeason()) {
        rankData = MakeRef<CommunityItemView::RankData>();
        hasPageSet = MakeRef<OrderedSet<int>>();
        callback.CallIfSet();
        return;
    }
    RankHelperExt::InitRankData(std::move(callback));
}

bool CommunityRankHelper::IsPagingAble() {
    if (!rankData || rankData->Count() == 0) return false;
    const Ref<CommunityItemView::PageData> last = (*rankData)[rankData->Count() - 1];
    if (!last) return false;
    // Same sum as on the players' board: at 50 a page, a last page of 1 gives 100, so 100 known
    // clubs end the paging.
    const int64_t next = int64_t{itemCountInPage} * (last->Page() + 1);
    const int64_t entries = CommunityItem::CurrentEntryCommunityCount();
    // A count not known yet lets the board page up to the top condition.
    if (entries <= 0 || next < entries) return next < CommunityItem::RankTopCondition();
    return false;
}

bool CommunityRankHelper::CheckNeedCall(int page) { return CommunityItem::CheckNeedCall(page); }

void CommunityRankHelper::HttpGetList(int page, ItemsCallback callback) {
    CommunityItem::GetList(page, Reading<CommunityRankHelper, CommunityItem::Result>(
                                     this, std::move(callback),
                                     AnalystClientErrorCode::CommunityRankHelper_HttpGetList_Invalid_Result));
}

void CommunityRankHelper::HttpGetNearList(int rank, int count, ItemsCallback callback) {
    CommunityItem::GetNearList(rank, count,
                               Reading<CommunityRankHelper, CommunityItem::Result>(
                                   this, std::move(callback),
                                   AnalystClientErrorCode::CommunityRankHelper_HttpNearGetList_Invalid_Result));
}

Ref<CommunityItemView::ViewData> CommunityRankHelper::CreateViewData(const Ref<Item>& item) {
    if (!item) {
        OnError(AnalystClientErrorCode::CommunityRankHelper_CreateViewData_Null_Item, false, {}, {});
        return nullptr;
    }
    const auto row = MakeRef<CommunityItemView::ViewData>();
    row->Code = item->Code();
    row->SetIsMine(item->isMine());
    row->IsTopRank = true;
    row->CdnSprite = item->Badge() ? item->Badge()->CdnSprite() : nullptr;
    row->Name = item->CommunityName();
    row->SetRank(item->Rank());
    row->Point = item->RankPoint();
    row->State = item->State();
    return row;
}

Ref<CommunityItemView::ViewData> CommunityRankHelper::FindLoadedRow(double rank, int page) const {
    // The cut to a whole number turns a share such as 0.25 into place 0, which gives a negative
    // index below and so finds no row.
    const int place = static_cast<int>(rank);
    if (place >= 1 && place <= 3 && top3Data) {
        // The podium holds places 1 to 3 at indexes 0 to 2, and may be shorter when few clubs are
        // ranked.
        if (place > top3Data->Count()) return nullptr;
        const Ref<CommunityItemView::ViewData> row = (*top3Data)[place - 1];
        if (!row) {
            // The lookup is const but OnError is not, hence the cast; a gap within the podium is
            // logged, whereas a row that is just not loaded is not.
            const_cast<CommunityRankHelper*>(this)->OnError(
                AnalystClientErrorCode::LobbyRanking_InitCommunityViewData_Mine_ByExistingData_Null_TargetData, false,
                place, {});
        }
        return row;
    }
    if (!rankData || page < 0 || page >= rankData->Count()) return nullptr;
    const Ref<CommunityItemView::PageData> rows = (*rankData)[page];
    if (!rows) return nullptr;
    // Page 0 of the list starts at place 4.
    const int index = page == 0 ? place - 3 - 1 : place - page * CommunityItem::RankDisplaySize() - 1;
    // Place 4 on page 0 gives index 0; at 50 a page, place 53 on page 1 gives 53 - 50 - 1 = 2. A
    // rank and page that do not fit together fall outside the bounds and give none.
    return index >= 0 && index < rows->Count() ? (*rows)[index] : nullptr;
}

void CommunityRankHelper::InitMyViewData() {
    if (!Rank::IsSeason()) return;
    const Ref<CommunityItem> club = CommunityItem::MyData();
    if (!club) {
        // The own row may be the very object that the list or podium holds, so its mark is cleared
        // before the reference is dropped; else that row would go on showing as the player's.
        if (myData) myData->SetIsMine(false);
        myData = nullptr;
        return;
    }
    if (!myData) {
        // With no own row yet, a loaded row is adopted instead of copied. List and own row then
        // share one object, and a later call that refills `myData` changes both.
        if (const Ref<CommunityItemView::ViewData> loaded = FindLoadedRow(club->Rank(), club->Page())) {
            loaded->SetIsMine(true);
            myData = loaded;
            return;
        }
        myData = MakeRef<CommunityItemView::ViewData>();
    }
    // As for players, a value from 1 up to the top condition is a place, and another is shown as a
    // share.
    const bool top = club->Rank() >= 1 && club->Rank() <= CommunityItem::RankTopCondition();
    myData->Code = club->ObjectId();
    myData->SetIsMine(true);
    myData->IsTopRank = top;
    myData->CdnSprite = club->Badge() ? club->Badge()->CdnSprite() : nullptr;
    myData->Name = club->Name();
    myData->SetRank(club->Rank());
    myData->Point = club->RankPoint();
    myData->State = club->RankState();
    if (!top) myData->TextData = ShareText(club->Rank());
}

void CommunityRankHelper::RefreshOnlyMyRank(Delegate<void()> callback) {
    const Ref<CommunityItem> club = CommunityItem::MyData();
    // This check comes before the indicator is shown, so leaving here has nothing to hide; the
    // callback is not run.
    if (!club) return OnError(AnalystClientErrorCode::CommunityRankHelper_RefreshOnlyMyRank_Null_MyItem, true, {}, {});
    View::SimpleIndicatorView::Show(1.5f);
    club->SetDirtyStatus(CommunityItem::InfoType::Rank);
    CommunityItem::UpdateStatus status;
    status.Statistics = status.Rank = true;
    club->Update(status, {this, [this, callback](CommunityItem::Result result, Ref<CommunityItem>) {
                              View::SimpleIndicatorView::Hide(false);
                              // As on the players' board, only OK reaches the callback, and other
                              // results are reported as critical.
                              if (result == CommunityItem::Result::OK) return callback.CallIfSet();
                              OnError(AnalystClientErrorCode::CommunityRankHelper_RefreshOnlyMyRank_Invalid_Result,
                                      true, static_cast<int>(result), {});
                          }});
}

void CommunityRankHelper::OnError(AnalystClientErrorCode errorCode, bool isCritical, const Any& value1,
                                  const Any& value2) {
    Report(errorCode, isCritical, "CommunityRankHelper", value1, value2);
}

}
