#pragma once

#include "core/events/global_event_manager.h"
#include "core/services/contents_singleton.h"
#include "runtime/delegate.h"
#include "runtime/task.h"
#include "runtime/time/date_time.h"

namespace Program::Model::Service::Content {

/// Runs what the screens registered each time the game clock reports a new day, and tells when all have finished.
/// An action gets a completion to call once its work is done; the foremost ones are called first, in the same step.
class DailyRefresher : public Core::ContentsSingleton<DailyRefresher> {
public:
    using RefreshAction = Delegate<void(Delegate<void()>)>;

    /// False when the action is there already, or the service is closed. Actions of the same owner and method are one.
    static bool Regist(bool isForemost, RefreshAction action);
    static bool Unregist(bool isForemost, const RefreshAction& action);
    /// While locked no refresh starts; unlocking looks again.
    static bool IsLock();
    static void SetIsLock(bool value);
    static bool IsProceeding();
    /// The game clock at the end of the last refresh; MinValue before the first.
    static DateTime LastRefreshTime();
    /// Starts a refresh when the game clock is past the last one and none runs.
    static void Refresh();

private:
    friend InternalSingleton;
    class Service;
};

class DailyRefresher::Service : public Core::ISingleton {
public:
    /// The foremost actions, then the ordinary ones.
    List<RefreshAction> hasActionList[2];
    bool isLock = false;
    DateTime lastRefreshTime = DateTime::MinValue;
    TaskHandle refresh;

    /// One refresh: every action, then the frames until all have completed.
    Task Run();

private:
    struct Pending : Object {
        int32_t count = 0;
    };

    void OpenSingleton() override;
    void CloseSingleton() override;
    void OnDayPassed(const Core::EventValues& values);
};

}
