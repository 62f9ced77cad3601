#include "runtime/system/thread_pool.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "runtime/format.h"
#include "runtime/log.h"
#include "runtime/system/busy.h"
#include "runtime/system/thread_start.h"
#include "runtime/system/work_count.h"

struct ThreadPool::State {
    struct Job {
        Busy busy;
        std::function<void()> run;
        /// Empty for a job of the pool's own.
        std::shared_ptr<WorkCount> group;
    };

    static void RunJob(Job& job) {
        try {
            job.run();
        } catch (const std::exception& error) {
            Log::Error(Format("THREAD_POOL:JOB_EXCEPT:{0}", error));
        }
        // What the job captured, and its hold, go before its group hears that it has ended, so that a group that
        // has waited for it finds nothing of it left.
        job.run = nullptr;
        job.busy.Release();
        if (job.group) job.group->Done();
    }

    void Work() {
        while (true) {
            std::unique_lock lock(mutex);
            changed.wait(lock, [this] { return stopping || !jobs.empty(); });
            if (jobs.empty()) return;
            Job job = std::move(jobs.front());
            jobs.pop_front();
            lock.unlock();
            RunJob(job);
        }
    }

    /// Up to the count asked for; called with the mutex held. A pool that is short tries once for each time that the
    /// launch forgets what was missing, so a machine out of processes is not asked again for every job.
    void StartMissing() {
        if (static_cast<int>(threads.size()) >= wanted || triedIn == ThreadStart::Tries()) return;
        triedIn = ThreadStart::Tries();
        const int before = static_cast<int>(threads.size());
        try {
            while (static_cast<int>(threads.size()) < wanted) {
                threads.push_back(ThreadStart::Start(name, [this] { Work(); }));
            }
        } catch (const ThreadStartError& error) {
            if (threads.empty()) {
                ThreadStart::ReportMissing(error);
            } else if (before == 0) {
                ThreadStart::ReportShort(error, static_cast<int>(threads.size()), wanted);
            }
        }
    }

    /// False, dropping the job, when it belongs to a group and the pool is stopping: nothing may be left for its
    /// group to wait for. The pool's own jobs are still taken while its workers finish the queue. With no worker the
    /// job runs at once, on the caller.
    bool Add(Job job) {
        {
            std::unique_lock lock(mutex);
            if (stopping && job.group) return false;
            StartMissing();
            if (threads.empty()) {
                lock.unlock();
                RunJob(job);
                return true;
            }
            jobs.push_back(std::move(job));
        }
        changed.notify_one();
        return true;
    }

    /// The group's jobs that no worker has begun, taken out of the queue.
    std::vector<Job> TakeQueued(const WorkCount* group) {
        std::vector<Job> taken;
        std::deque<Job> kept;
        const std::lock_guard lock(mutex);
        for (Job& job : jobs) {
            if (job.group.get() == group) {
                taken.push_back(std::move(job));
            } else {
                kept.push_back(std::move(job));
            }
        }
        jobs = std::move(kept);
        return taken;
    }

    std::mutex mutex;
    std::condition_variable changed;
    std::deque<Job> jobs;
    bool stopping = false;
    std::string name;
    int wanted = 0;
    /// The round of ThreadStart's tries in which the missing threads were last asked for.
    int triedIn = -1;
    std::vector<std::thread> threads;
};

ThreadPool& ThreadPool::Shared() {
    static ThreadPool shared(3, "shared");
    return shared;
}

ThreadPool::ThreadPool(int threadCount, std::string_view name) : state(std::make_shared<State>()) {
    const std::lock_guard lock(state->mutex);
    state->name = name;
    state->wanted = threadCount;
    // So that a thread once started always finds its place.
    state->threads.reserve(static_cast<size_t>(std::max(0, threadCount)));
    state->StartMissing();
}

ThreadPool::~ThreadPool() {
    {
        std::lock_guard lock(state->mutex);
        state->stopping = true;
    }
    state->changed.notify_all();
    for (std::thread& thread : state->threads) thread.join();
}

void ThreadPool::Run(std::function<void()> job) { state->Add({Busy(), std::move(job), nullptr}); }

int ThreadPool::ThreadCount() const {
    const std::lock_guard lock(state->mutex);
    return static_cast<int>(state->threads.size());
}

JobGroup::JobGroup(ThreadPool& pool) : pool(pool.state), group(std::make_shared<WorkCount>()) {}

JobGroup::~JobGroup() { Cancel(); }

void JobGroup::Run(std::function<void()> job) {
    group->Add();
    if (!pool->Add({Busy(), std::move(job), group})) group->Done();
}

void JobGroup::Cancel() {
    std::vector<ThreadPool::State::Job> dropped = pool->TakeQueued(group.get());
    const int count = static_cast<int>(dropped.size());
    dropped.clear();
    group->Done(count);
    group->WaitUntilNone();
}

void JobGroup::Finish() { group->WaitUntilNone(); }

int JobGroup::Count() const { return group->Count(); }
