#include "runtime/system/thread_pool.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "runtime/format.h"
#include "runtime/log.h"
#include "runtime/system/busy.h"

struct ThreadPool::State {
    struct Job {
        Busy busy;
        std::function<void()> run;
    };

    void Work() {
        while (true) {
            std::unique_lock lock(mutex);
            changed.wait(lock, [this] { return stopping || !jobs.empty(); });
            if (jobs.empty()) return;
            const Job job = std::move(jobs.front());
            jobs.pop_front();
            lock.unlock();
            try {
                job.run();
            } catch (const std::exception& error) {
                Log::Error(Format("THREAD_POOL:JOB_EXCEPT:{0}", error));
            }
        }
    }

    std::mutex mutex;
    std::condition_variable changed;
    std::deque<Job> jobs;
    bool stopping = false;
    std::vector<std::thread> threads;
};

ThreadPool& ThreadPool::Shared() {
    static ThreadPool shared(3);
    return shared;
}

ThreadPool::ThreadPool(int threadCount) : state(std::make_unique<State>()) {
    for (int i = 0; i < threadCount; ++i) state->threads.emplace_back(&State::Work, state.get());
}

ThreadPool::~ThreadPool() {
    {
        std::lock_guard lock(state->mutex);
        state->stopping = true;
    }
    state->changed.notify_all();
    for (std::thread& thread : state->threads) thread.join();
}

void ThreadPool::Run(std::function<void()> job) {
    {
        std::lock_guard lock(state->mutex);
        state->jobs.push_back({Busy(), std::move(job)});
    }
    state->changed.notify_one();
}
