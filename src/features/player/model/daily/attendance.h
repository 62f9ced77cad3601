#pragma once

#include "content/domain/asset/mission_data.h"
#include "core/services/contents_singleton.h"
#include "runtime/any.h"
#include "runtime/delegate.h"
#include "runtime/enum_names.h"
#include "runtime/ordered_map.h"
#include "runtime/time/date_time.h"

namespace Program::Model::Service::Content {

/// The daily attendance board: seven rewards, one step a day. The server keeps the truth; a small cache file tells the
/// lobby, without a call, whether the board was read today and whether today's attendance is done.
class Attendance : public Core::ContentsSingleton<Attendance> {
public:
    NUVO_NESTED_ENUM(HttpResult, OK, EXCEPT, NO_AVAILABLE_ATTEND_BOARD, NO_AVAILABLE_ATTEND_REWARD)
    using Callback = Delegate<void(HttpResult, Any)>;

    static constexpr int32_t StepMax = 7;

    /// The server's state as last read, kept in "data/attendance_cache.json" for the signed-in player.
    class LocalCache {
    public:
        DateTime LastGetBoard() const;
        void SetLastGetBoard(DateTime value);
        DateTime UpdatedAt() const;
        void SetUpdatedAt(DateTime value);
        int64_t AttendanceId() const { return attendanceId; }
        void SetAttendanceId(int64_t value) { attendanceId = value; }
        int32_t Step() const { return step; }
        void SetStep(int32_t value) { step = value; }

        /// Takes the file's values unless it is missing, damaged or another player's.
        void Load();
        void Save() const;

    private:
        /// A board read sets every value and then saves once.
        friend Attendance;

        int64_t lastGetBoard = 0;
        int64_t attendanceId = -1;
        int32_t step = 0;
        int64_t updatedAt = 0;
    };

    /// None for a code that the sheet lacks.
    static Ref<Domain::Asset::AttendanceData> GetData(int64_t code);
    /// The reward item of step 1 to 7; -1 for any other step.
    static int64_t GetRewardItem(const Domain::Asset::AttendanceData& board, int32_t step);
    static int32_t GetRewardQuantity(const Domain::Asset::AttendanceData& board, int32_t step);
    static LocalCache& Cache();

    /// The board was read on the game clock's current day. A read counts in the file, and so after a restart, only
    /// once today's stamp is on the board; before that, only for this run.
    static bool DidGetBoard();
    static bool IsTodayAttended();
    /// The cached board is in the sheet and has steps left.
    static bool IsAttendable();
    /// The cached board is in the sheet and the game clock lies in its period, both ends included.
    static bool IsAttendancePeriod();
    /// Notes the game clock as the last attendance.
    static void AttendTimeUpdate();

    static void HttpGetBoard(Callback callback);
    /// The step's reward goes to the mailbox.
    static void HttpAttend(Callback callback);
    /// Loads the pictures of the cached board's rewards, then calls back, failed loads included.
    static void CdnDownloadImages(Delegate<void()> onComplete);

private:
    friend InternalSingleton;
    class Service;
};

class Attendance::Service : public Core::ISingleton {
public:
    OrderedMap<int64_t, Ref<Domain::Asset::AttendanceData>> attendances;
    LocalCache cache;
    int32_t spriteLoadCount = 0;
    /// The last read of this run, also one that the file does not note.
    DateTime boardReadAt = DateTime::MinValue;

private:
    void OpenSingleton() override;
    void CloseSingleton() override;
};

}
