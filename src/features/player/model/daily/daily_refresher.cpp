/*
 * Runs registered callbacks when the day changes or a caller asks, one run at a time. Refresh
 * checks the lock, the running task and the clock, then hands a coroutine to the task manager. The
 * coroutine calls the callbacks, waits frame by frame until their completions have come in and
 * stamps the time, which in turn decides whether a later Refresh starts anything. The state lives
 * in the singleton service, so the static entry points return a default or do nothing while it is
 * closed.
 */
#include "features/player/model/daily/daily_refresher.h"

#include "foundation/tasks/coroutine_task_manager.h"
#include "net/net_time.h"
#include "runtime/wait.h"

namespace Program::Model::Service::Content {

using Core::GlobalEvents::Category;
using Core::GlobalEvents::SystemType;

bool DailyRefresher::Regist(bool isForemost, RefreshAction action) {
    if (!IsOpened() || !action) return false;
    List<RefreshAction>& actions = Singleton().hasActionList[isForemost ? 0 : 1];
    if (actions.Contains(action)) return false;
    actions.Add(std::move(action));
    return true;
}

bool DailyRefresher::Unregist(bool isForemost, const RefreshAction& action) {
    if (!IsOpened()) return false;
    return Singleton().hasActionList[isForemost ? 0 : 1].Remove(action);
}

bool DailyRefresher::IsLock() { return IsOpened() && Singleton().isLock; }

void DailyRefresher::SetIsLock(bool value) {
    if (!IsOpened()) return;
    Singleton().isLock = value;
    Refresh();
}

bool DailyRefresher::IsProceeding() { return IsOpened() && static_cast<bool>(Singleton().refresh); }

DateTime DailyRefresher::LastRefreshTime() { return IsOpened() ? Singleton().lastRefreshTime : DateTime::MinValue; }

void DailyRefresher::Refresh() {
    if (!IsOpened()) return;
    auto& service = Singleton();
    if (service.isLock || service.refresh) return;
    // The test is on the moment, not on the date: a direct call may refresh again within the same
    // day.
    const DateTime now = Core::NetTime::Time();
    // Before the clock is synchronised it reads MinValue, which is never past the last refresh.
    if (!(now > service.lastRefreshTime)) return;
    // The handle doubles as the running flag: Run clears it at its end, and until then further
    // calls return above.
    service.refresh = Extension::Lumo3D::CoroutineTaskManager::AddTask(service.Run());
}

Task DailyRefresher::Service::Run() {
    // Shared with the completion, so a completion called in a later frame still has a live counter
    // to decrement.
    const auto pending = MakeRef<Pending>();
    // Taken before the first call, since an action may complete at once. Two foremost and three
    // ordinary actions start it at 5.
    pending->count = hasActionList[0].Count() + hasActionList[1].Count();
    const Delegate<void()> done = [pending] { --pending->count; };
    for (const List<RefreshAction>& actions : hasActionList) {
        // A copy, so that an action may register or unregister while the others are called.
        for (const RefreshAction& action : List<RefreshAction>(actions)) {
            if (action) {
                action(done);
            } else {
                // An empty entry was counted too, so it is completed here; otherwise the wait
                // below would not end.
                done();
            }
        }
    }
    while (pending->count > 0) co_await NextFrame();
    lastRefreshTime = Core::NetTime::Time();
    refresh = nullptr;
}

void DailyRefresher::Service::OpenSingleton() {
    for (List<RefreshAction>& actions : hasActionList) actions.Clear();
    Core::GlobalEventManager::Regist(Category::System, SystemType::DayPassed, {this, &Service::OnDayPassed});
}

void DailyRefresher::Service::CloseSingleton() {
    for (List<RefreshAction>& actions : hasActionList) actions.Clear();
    lastRefreshTime = DateTime::MinValue;
    Core::GlobalEventManager::Unregist(Category::System, SystemType::DayPassed, {this, &Service::OnDayPassed});
}

void DailyRefresher::Service::OnDayPassed(const Core::EventValues&) { Refresh(); }

}
