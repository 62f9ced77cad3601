#pragma once

#include <functional>
#include <memory>
#include <string_view>

class WorkCount;

/// A few worker threads for jobs that would stall a frame. Each job counts as Busy from Run until it has ended.
///
/// Objects belong to the main thread: a job captures plain values, and leaves its result in state that it shares
/// through a std::shared_ptr for the main thread to poll. A job that reads what its owner keeps alive (a font, a
/// table) is run through the owner's JobGroup instead, so that it cannot outlive what it reads.
class ThreadPool {
public:
    static ThreadPool& Shared();

    /// Starts as many of the threads as the machine gives, and goes on with those. One that gets none is reported
    /// under its name (ThreadStart::Missing) and runs each job on the thread that gives it, so that nothing waits for
    /// ever; after ThreadStart::ForgetMissing its next job tries to start the missing threads again.
    explicit ThreadPool(int threadCount, std::string_view name = "pool");
    /// Finishes the jobs that wait, since they may be writing a player's data.
    ~ThreadPool();

    /// Jobs start in the order given. An exception that escapes one is logged.
    void Run(std::function<void()> job);
    /// The threads that run its jobs.
    int ThreadCount() const;

private:
    friend class JobGroup;
    struct State;

    std::shared_ptr<State> state;
};

/// The jobs that one owner queues on a pool. Cancel, which the destructor calls, drops the jobs that have not begun,
/// freeing what they captured at once, and waits for those that run; Finish waits for all of them. So an owner that
/// cancels its group in its Close or destructor knows that no job of it is left to read what it is about to free.
/// The group may take new jobs after either. Neither may be called from one of the group's own jobs.
class JobGroup {
public:
    explicit JobGroup(ThreadPool& pool = ThreadPool::Shared());
    ~JobGroup();
    JobGroup(const JobGroup&) = delete;
    JobGroup& operator=(const JobGroup&) = delete;

    /// As ThreadPool::Run. After the pool has gone the job is dropped.
    void Run(std::function<void()> job);
    void Cancel();
    void Finish();
    /// Queued or running.
    int Count() const;

private:
    std::shared_ptr<ThreadPool::State> pool;
    std::shared_ptr<WorkCount> group;
};
