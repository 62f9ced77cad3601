/*
 * Supplies two paged leaderboards, the players' ranking and the cell trend, with their rows and
 * with the service steps that request a page, build its rows and report failures. Static calls on
 * the row classes forward to the singleton service. Each service keeps its rows in `hasList` by
 * owner or cell id and refills the row it finds there, so a row held elsewhere follows a refresh.
 * A player row reads its values from a shared user item, while a cell row stores its own.
 */
#include "features/ranking/model/rank_statistics.h"

#include "content/domain/code/config_code.h"
#include "content/services/config.h"
#include "core/analytics/client_error_log_handler.h"
#include "features/player/model/user_item.h"
#include "features/ranking/model/rank.h"
#include "net/api/rank_api.h"
#include "net/except_handler.h"

namespace Program::Model::Service::Content {

using Domain::Type::AnalystClientErrorCode;
namespace ConfigCode = Domain::Code::ConfigCode;
namespace RankApi = Api::Http::Rank;
using Implement::ClientErrorLogHandler;

namespace {

// Clears first, so that a missing season is the only code left marked as handled. The setting
// lives in `ExceptHandler`, which both boards share, so neither can count on codes it set before
// the other ran.
void HandleNoSeason() {
    Core::ExceptHandler::ClearHandledApiCodes();
    Core::ExceptHandler::SetHandledApiCode(ApiCode::NO_AVAILABLE_ONGOING_SEASON);
}

/// Critical failures end in the system error dialog, the rest in the log; both carry the cache's own numbers.
void Report(AnalystClientErrorCode code, int errorCode, bool isCritical, const Any& value1, const Any& value2) {
    if (isCritical) return Core::ExceptHandler::SystemExcept(code, true, errorCode, value1, value2);
    ClientErrorLogHandler::OnErrorLog(code, errorCode, value1, value2);
}

}

// The player leaderboard's rows.

bool RankStatistics::IsMine() const { return user && user->isMine(); }
// A row has no user until `Init` succeeds. Code, page and rank then read -1, but state, grade and
// point read 0, and since 0 is also a real grade, only the first three tell an empty row apart.
int64_t RankStatistics::Code() const { return user ? user->UserID() : -1; }
std::string RankStatistics::NickName() const { return user ? user->NickName() : std::string(); }
int32_t RankStatistics::State() const { return user ? user->Ranking().State() : 0; }
int32_t RankStatistics::Page() const { return user ? user->Ranking().Page() : -1; }
double RankStatistics::Rank() const { return user ? user->Ranking().Rank() : -1; }
int32_t RankStatistics::Grade() const { return user ? user->Ranking().Grade() : 0; }
int32_t RankStatistics::Point() const { return user ? user->Ranking().Point() : 0; }

void RankStatistics::SetRank(double rank) {
    if (user) user->Ranking().SetRank(rank, DisplaySize());
}

void RankStatistics::ClearPageInfo() {
    if (user) user->Ranking().ClearPageInfo();
}

void RankStatistics::Init(const Ref<Entity>& entity, int page, int index) {
    // Both early returns leave the user of an earlier fill in place.
    if (!entity) return ClientErrorLogHandler::OnErrorLog(AnalystClientErrorCode::RankStatistics_Init_Entity);
    if (!entity->ranker) return ClientErrorLogHandler::OnErrorLog(AnalystClientErrorCode::RankStatistics_Init_Manifest);
    // A profile that is already known is updated in place, so its other holders see the new
    // standing; one is created only for an unknown owner.
    Ref<UserItem> profile = UserItem::GetData(entity->ranker->owner);
    if (profile) profile->SetFromRanking(entity, page, index);
    else profile = UserItem::CreateUserItem(entity, page, index);
    // Needed after either branch: the place comes from the page and the index in it, together with
    // the page size.
    if (profile) profile->Ranking().SetRank(page, index, DisplaySize());
    user = profile;
}

// The new row is not entered in `hasList`, so a lookup by id still finds the real one.
Ref<RankStatistics> RankStatistics::CreateFakeItem() const {
    return user ? MakeRef<RankStatistics>(UserItem::CreateFakeUserItem(user)) : nullptr;
}

void RankStatistics::FillTopFakeGradeByData(const RankStatistics& mine) {
    if (user && mine.user) user->Ranking().FillTopFakeGradeByData(mine.user->Ranking());
}

void RankStatistics::FillSubFakeGradeByData(const RankStatistics& mine) {
    if (user && mine.user) user->Ranking().FillSubFakeGradeByData(mine.user->Ranking());
}

void RankStatistics::Clear() { Singleton().Clear(); }
// The fallback equals the default in `OpenSingleton`, so pages are counted alike before and after
// opening when the setting is missing.
int RankStatistics::DisplaySize() { return IsOpened() ? Singleton().DisplaySize() : 50; }

void RankStatistics::SetDirtyPageByRank(double rank) {
    if (!IsOpened()) return;
    // Places start at 1 and pages at 0: with 50 rows, place 50 gives 49 / 50 = page 0 and place 51
    // gives page 1. The division drops the fraction, so a share below 1 such as 0.4 gives -1 / 50
    // = 0, the first page.
    Singleton().SetDirtyPage((static_cast<int>(rank) - 1) / Singleton().DisplaySize());
}

bool RankStatistics::CheckNeedCall(int page) { return Singleton().CheckNeedCall(page); }
void RankStatistics::GetList(int page, ListCallback callback) { Singleton().GetList(page, std::move(callback)); }
void RankStatistics::GetNearList(int rank, int count, ListCallback callback) {
    Singleton().GetNearList(rank, count, std::move(callback));
}
void RankStatistics::GetMyNearList(ListCallback callback) {
    Singleton().GetMyNearList(Content::Rank::TopRankCondition(), std::move(callback));
}

void RankStatistics::Service::OpenSingleton() {
    // Page numbers are found by dividing by this size, so the setting must be above 0.
    displaySize = Config::GetInteger(ConfigCode::RANK_LIST_SIZE, 50);
    refreshIntervalMinutes = Config::GetInteger(ConfigCode::RANK_REFRESH_TIME, 10);
    nearListRetryCount = 1;
}

Ref<RankStatistics> RankStatistics::Service::MyItem() {
    // Without own data nothing is cached, so a later call tries again.
    if (myItem) return myItem;
    const Ref<UserItem> mine = UserItem::GetMyData();
    if (!mine) return nullptr;
    // Takes the row that a page has already made, or enters a new one under the same id for
    // `CreateItem` to find. Either way the player has one row object, whichever came first.
    myItem = hasList.GetOrDefault(mine->UserID());
    if (!myItem) {
        myItem = MakeRef<RankStatistics>(mine);
        hasList.Set(mine->UserID(), myItem);
    }
    return myItem;
}

int64_t RankStatistics::Service::GetEntityCode(const Ref<Entity>& entity) {
    return entity && entity->ranker ? entity->ranker->owner : -1;
}

Ref<RankStatistics> RankStatistics::Service::CreateItem(const Ref<Entity>& entity, int page, int index) {
    if (!entity) {
        ClientErrorLogHandler::OnErrorLog(AnalystClientErrorCode::RankStatistics_CreateItem_Null_Entity);
        return nullptr;
    }
    if (!entity->ranker) {
        ClientErrorLogHandler::OnErrorLog(AnalystClientErrorCode::RankStatistics_CreateItem_Null_Manifest);
        return nullptr;
    }
    const int64_t code = entity->ranker->owner;
    Ref<RankStatistics> item = hasList.GetOrDefault(code);
    if (!item) {
        // The row starts without a user and is entered before `Init` fills it. An owner who slips
        // from page 0 to page 1 between two requests keeps this one object, which then carries the
        // later position.
        item = MakeRef<RankStatistics>(nullptr);
        hasList.Set(code, item);
    }
    item->Init(entity, page, index);
    return item;
}

void RankStatistics::Service::HttpGetRanking(int offset, int count, ReplyCallback reply) {
    RankApi::GetRanking(offset, count, std::move(reply));
}

// Brings the player's own record in line with the board when the row is theirs. The item must not
// be null, as it is read unchecked. A row at place 120 with 50 to a page sets the final rank to
// 120 and marks page 119 / 50 = 2 as dirty.
void RankStatistics::Service::CheckSetMyData(const Ref<RankStatistics>& item) {
    const Ref<Content::Rank> record = Content::Rank::OnGoingData();
    if (!item->IsMine() || !record) return;
    record->SetFinalRank(item->Rank());
    SetDirtyPageByRank(item->Rank());
}

void RankStatistics::Service::SetHandleApiCodes() { HandleNoSeason(); }

void RankStatistics::Service::OnError(int errorCode, bool isCritical, const Any& value1, const Any& value2) {
    Report(AnalystClientErrorCode::RankStatistics_OnError, errorCode, isCritical, value1, value2);
}

Ref<RankStatistics> RankStatistics::Service::CreateFakeItem(const Ref<RankStatistics>& item) {
    return item ? item->CreateFakeItem() : nullptr;
}

void RankStatistics::Service::FillTopFakeItem(const Ref<RankStatistics>& fake) {
    // `MyItem` runs before the test, so even a null `fake` can create and enter the player's row.
    if (const Ref<RankStatistics> mine = MyItem(); fake && mine) fake->FillTopFakeGradeByData(*mine);
}

void RankStatistics::Service::FillSubFakeItem(const Ref<RankStatistics>& fake) {
    if (const Ref<RankStatistics> mine = MyItem(); fake && mine) fake->FillSubFakeGradeByData(*mine);
}

void RankStatistics::Service::HttpGetMyRank(Delegate<void(int)> callback) {
    // The result is passed on as a plain number, so receivers depend on the numeric values of
    // `HttpResult`.
    Content::Rank::HttpGetMyRank([callback](Content::Rank::HttpResult result) { callback(static_cast<int>(result)); });
}

// The cell trend.

void RankCellTrend::Init(const Ref<Entity>& entity, int newPage, int index) {
    // The entity is read unchecked; `CreateItem` turns null away first. The id is kept beside the
    // cell because the cell is null while the cell table is closed.
    cellId = entity->cellId;
    cell = Cell::IsOpened() ? Cell::GetData(cellId) : nullptr;
    rate = entity->rate;
    SetRank(newPage, index);
}

void RankCellTrend::SetRank(int newPage, int index) {
    page = newPage;
    // The index counts from 0 within the page and the place from 1 over the whole board: index 3
    // on page 2 with 10 rows gives 3 + 20 + 1 = 24.
    rank = index + newPage * DisplaySize() + 1;
}

void RankCellTrend::Dispose() {
    cell = nullptr;
    page = rank = -1;
    rate = -1;
}

void RankCellTrend::Clear() { Singleton().Clear(); }
int RankCellTrend::DisplaySize() { return IsOpened() ? Singleton().DisplaySize() : 10; }
bool RankCellTrend::CheckNeedCall(int page) { return Singleton().CheckNeedCall(page); }
void RankCellTrend::GetList(int page, ListCallback callback) { Singleton().GetList(page, std::move(callback)); }

void RankCellTrend::Service::OpenSingleton() {
    displaySize = Config::GetInteger(ConfigCode::CELL_TREND_LIST_SIZE, 10);
    // Fixed here, while the players' board reads its interval from the configuration.
    refreshIntervalMinutes = 60;
}

int64_t RankCellTrend::Service::GetEntityCode(const Ref<Entity>& entity) {
    if (entity) return entity->cellId;
    // `OnError` logs under one common code, so the exact cause travels as its number. It is not
    // critical, so it ends in the log without a dialog.
    OnError(static_cast<int>(AnalystClientErrorCode::RankCellTrend_GetEntityCode_Null_Entity), false, {}, {});
    return -1;
}

Ref<RankCellTrend> RankCellTrend::Service::CreateItem(const Ref<Entity>& entity, int page, int index) {
    if (!entity) {
        OnError(static_cast<int>(AnalystClientErrorCode::RankCellTrend_CreateItem_Null_Entity), false, {}, {});
        return nullptr;
    }
    // As on the players' board, a cell that changes its place keeps its row object and only gets
    // new values.
    Ref<RankCellTrend> item = hasList.GetOrDefault(entity->cellId);
    if (!item) {
        item = MakeRef<RankCellTrend>();
        hasList.Set(entity->cellId, item);
    }
    item->Init(entity, page, index);
    return item;
}

void RankCellTrend::Service::HttpGetRanking(int offset, int count, ReplyCallback reply) {
    RankApi::GetCellTrend(offset, count, std::move(reply));
}

void RankCellTrend::Service::SetHandleApiCodes() { HandleNoSeason(); }

void RankCellTrend::Service::OnError(int errorCode, bool isCritical, const Any& value1, const Any& value2) {
    Report(AnalystClientErrorCode::RankCellTrend_OnError, errorCode, isCritical, value1, value2);
}

}
