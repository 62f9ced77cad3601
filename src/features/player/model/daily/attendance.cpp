/*
 * Mirrors the server's attendance board in a small per-player cache and answers the lobby's
 * questions from it. HttpGetBoard overwrites the cache with what the server reports, and
 * HttpAttend advances it by one step after a successful stamp. The day questions compare stored
 * moments with the game clock, while rewards and the period come from the sheet row that the
 * cached id names. Replies touch the cache only while the service is open.
 */
#include "features/player/model/daily/attendance.h"

#include "content/cdn/cdn_object.h"
#include "core/data/model.h"
#include "core/files/client_cache_file.h"
#include "features/player/model/item.h"
#include "features/player/model/user_item.h"
#include "foundation/time/time_extension.h"
#include "net/api/attendance_api.h"
#include "net/except_handler.h"
#include "net/net_time.h"
#include "runtime/log.h"

namespace Program::Model::Service::Content {

using Core::ExceptHandler;
using Core::NetTime;
using Domain::Asset::AttendanceData;
namespace TimeExtension = Extension::TimeExtension;

namespace {

const Core::ClientCacheFile CacheFile{"attendance_cache.json", "AttendanceCache"};

Attendance::HttpResult ToResult(int32_t status) {
    switch (status) {
        case ApiCode::SUCCESS: return Attendance::HttpResult::OK;
        case ApiCode::NO_AVAILABLE_ATTEND_BOARD: return Attendance::HttpResult::NO_AVAILABLE_ATTEND_BOARD;
        case ApiCode::NO_AVAILABLE_ATTEND_REWARD: return Attendance::HttpResult::NO_AVAILABLE_ATTEND_REWARD;
        default: return Attendance::HttpResult::EXCEPT;
    }
}

// Both requests declare the two codes that ToResult turns into results of their own; a further
// code needs an entry in both places.
void DeclareHandledCodes() {
    ExceptHandler::ClearHandledApiCodes();
    ExceptHandler::SetHandledApiCode(ApiCode::NO_AVAILABLE_ATTEND_BOARD);
    ExceptHandler::SetHandledApiCode(ApiCode::NO_AVAILABLE_ATTEND_REWARD);
}

// Whole days are compared, not elapsed time: 23:59 and 00:01 are two minutes apart but give
// different day numbers.
bool SameDay(DateTime a, DateTime b) { return a.Ticks() / TimeSpan::TicksPerDay == b.Ticks() / TimeSpan::TicksPerDay; }

/// The cached board, when the sheet has it.
Ref<AttendanceData> CachedBoard() { return Attendance::GetData(Attendance::Cache().AttendanceId()); }

}

// The cache.

DateTime Attendance::LocalCache::LastGetBoard() const { return TimeExtension::MsToDateTime(lastGetBoard); }

// Writes the file at once, as SetUpdatedAt does. SetStep and SetAttendanceId change memory alone
// and depend on a later save.
void Attendance::LocalCache::SetLastGetBoard(DateTime value) {
    lastGetBoard = TimeExtension::DateTimeToUnixTimeMs(value);
    Save();
}

DateTime Attendance::LocalCache::UpdatedAt() const { return TimeExtension::MsToDateTime(updatedAt); }

void Attendance::LocalCache::SetUpdatedAt(DateTime value) {
    updatedAt = TimeExtension::DateTimeToUnixTimeMs(value);
    Save();
}

void Attendance::LocalCache::Load() {
    const Json json = CacheFile.Load(UserItem::MyUserId());
    // Nothing usable was read, so the current values stay. In a file that was read, a missing id
    // becomes -1 and a missing step 0.
    if (json.IsNull()) return;
    const auto moment = [&json](const char* key) {
        return Core::ClientCacheFile::ReadMoment(json, key, "ATTENDANCE:CACHE:UNREADABLE_TIME");
    };
    lastGetBoard = moment("lastGetBoard");
    attendanceId = Core::JsonHelper::GetPropertyValue<int64_t>(json, "attendanceId", -1);
    step = Core::JsonHelper::GetPropertyValue<int32_t>(json, "step", 0);
    updatedAt = moment("updatedAt");
}

void Attendance::LocalCache::Save() const {
    // A failed write keeps the state in memory; the next save tries again.
    CacheFile.Save(UserItem::MyUserId(), Json::Object({{"lastGetBoard", lastGetBoard},
                                                       {"attendanceId", attendanceId},
                                                       {"step", step},
                                                       {"updatedAt", updatedAt}}));
}

// The board.

Ref<AttendanceData> Attendance::GetData(int64_t code) { return Singleton().attendances.GetOrDefault(code); }

int64_t Attendance::GetRewardItem(const AttendanceData& board, int32_t step) {
    const int64_t items[] = {board.rewardItem1, board.rewardItem2, board.rewardItem3, board.rewardItem4,
                             board.rewardItem5, board.rewardItem6, board.rewardItem7};
    // Steps count from 1 and the array from 0, so step 7 reads index 6. The range is checked
    // before the array is touched.
    return step >= 1 && step <= StepMax ? items[step - 1] : -1;
}

int32_t Attendance::GetRewardQuantity(const AttendanceData& board, int32_t step) {
    const int32_t quantities[] = {board.quantity1, board.quantity2, board.quantity3, board.quantity4,
                                  board.quantity5, board.quantity6, board.quantity7};
    // Outside the range the quantity is 0, where GetRewardItem gives -1.
    return step >= 1 && step <= StepMax ? quantities[step - 1] : 0;
}

Attendance::LocalCache& Attendance::Cache() { return Singleton().cache; }

bool Attendance::DidGetBoard() {
    const DateTime now = NetTime::Time();
    // The second moment covers reads of this run that the file deliberately leaves out.
    return SameDay(Cache().LastGetBoard(), now) || SameDay(Singleton().boardReadAt, now);
}

bool Attendance::IsTodayAttended() {
    // Reading an absent board sets the step to 0 and updatedAt to the time of the read. Without
    // this check such a day would pass for attended.
    if (Cache().Step() == 0) {
        Log::Warning("[IsTodayAttended] Step Zero");
        return false;
    }
    return SameDay(Cache().UpdatedAt(), NetTime::Time());
}

// Looks at the steps alone: step 6 still leaves one to take, step 7 none. Whether today is already
// stamped or the period is over is for IsTodayAttended and IsAttendancePeriod to say.
bool Attendance::IsAttendable() { return CachedBoard() && Cache().Step() < StepMax; }

bool Attendance::IsAttendancePeriod() {
    const Ref<AttendanceData> board = CachedBoard();
    if (!board) return false;
    const DateTime now = NetTime::Time();
    return TimeExtension::MsToDateTime(board->startAt) <= now && now <= TimeExtension::MsToDateTime(board->endAt);
}

// Goes through SetUpdatedAt, so the whole cache is written, including a step set just before.
void Attendance::AttendTimeUpdate() { Cache().SetUpdatedAt(NetTime::Time()); }

void Attendance::HttpGetBoard(Callback callback) {
    DeclareHandledCodes();
    Api::Http::Attendance::GetBoard([callback](Ref<HttpClient::Handler> handle,
                                               Ref<Domain::Entity::AttendanceEntity> board) {
        const HttpResult result = ToResult(handle->Status());
        if (result == HttpResult::OK && IsOpened()) {
            // Every value is set before the one write: a file that names the day of the read also holds the board
            // that was read then.
            LocalCache& cache = Cache();
            const DateTime now = NetTime::Time();
            const int64_t readAt = TimeExtension::DateTimeToUnixTimeMs(now);
            // With no board the id becomes -1 and the step 0, which clears what an earlier board
            // left behind.
            cache.attendanceId = board ? board->attendanceId : -1;
            cache.step = board ? board->step : 0;
            cache.updatedAt =
                board ? TimeExtension::DateTimeToUnixTimeMs(TimeExtension::MsToDateTime(board->updatedAt)) : readAt;
            // The file skips tomorrow's first read only for a board that bears today's stamp. A board that leaves the
            // day unstamped (none at all, one at its end, one that the sheet lacks) is read again after a restart, so
            // that a board told wrong once does not keep the player from her stamp until midnight.
            Singleton().boardReadAt = now;
            // A board at step 3 stamped today notes the read in the file. The same board stamped
            // yesterday leaves lastGetBoard at its older value, and just boardReadAt remembers the
            // read.
            if (cache.step > 0 && SameDay(cache.UpdatedAt(), now)) cache.lastGetBoard = readAt;
            cache.Save();
        }
        // Runs after the cache is updated, so the caller can query it at once. Failures are
        // reported here too, with the cache untouched.
        callback.CallIfSet(result, Any());
    });
}

void Attendance::HttpAttend(Callback callback) {
    DeclareHandledCodes();
    Api::Http::Attendance::Attend([callback](Ref<HttpClient::Handler> handle) {
        const HttpResult result = ToResult(handle->Status());
        if (result == HttpResult::OK && IsOpened()) {
            // The step is raised first because SetStep does not save; AttendTimeUpdate then writes
            // step and stamp together. In the opposite order the file would keep the old step
            // beside the new stamp.
            Cache().SetStep(Cache().Step() + 1);
            AttendTimeUpdate();
        }
        callback.CallIfSet(result, Any());
    });
}

// Gathers the sprites first and loads them afterwards, counting down in the service until the last
// load reports. Without a cached board in the sheet it calls back immediately.
void Attendance::CdnDownloadImages(Delegate<void()> onComplete) {
    const Ref<AttendanceData> board = CachedBoard();
    if (!board) return onComplete.CallIfSet();
    List<Ref<CdnHelper::CdnSprite>> sprites;
    for (int32_t step = 1; step <= StepMax; ++step) {
        const Ref<Item> item = Item::GetData(GetRewardItem(*board, step));
        // Steps whose item or picture is absent are passed over: if two of seven have none, five
        // loads are counted.
        if (const auto sprite = item ? item->GetCdnSprite() : nullptr) sprites.Add(sprite);
    }
    auto& service = Singleton();
    // The full count stands before the first Load, so a load that finishes within its own call
    // cannot bring it to zero early.
    service.spriteLoadCount = sprites.Count();
    // With nothing to load no countdown would run, so the callback has to be made here.
    if (sprites.IsEmpty()) return onComplete.CallIfSet();
    for (const auto& sprite : sprites) {
        sprite->Load({}, [onComplete](bool) {
            // The load's outcome is ignored, and a failed picture counts down like a loaded one.
            // If the service has closed meanwhile, the callback is dropped.
            if (!IsOpened() || --Singleton().spriteLoadCount != 0) return;
            onComplete.CallIfSet();
        });
    }
}

void Attendance::Service::OpenSingleton() {
    attendances.Clear();
    for (const Ref<AttendanceData>& row : MVC::Model<int64_t, AttendanceData>::Values()) {
        // The first row of a code is kept and later ones are ignored.
        if (row && !attendances.ContainsKey(row->code)) attendances.Set(row->code, row);
    }
    // The cache starts blank here; the file's values come in through Load.
    cache = LocalCache();
    boardReadAt = DateTime::MinValue;
}

void Attendance::Service::CloseSingleton() {
    attendances.Clear();
    // Clears the memory and leaves the file as it is, so one session's board does not carry over
    // into the next.
    cache = LocalCache();
    boardReadAt = DateTime::MinValue;
}

}
