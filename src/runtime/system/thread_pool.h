#pragma once

#include <functional>
#include <memory>

/// A few worker threads for jobs that would stall a frame. Each job counts as Busy from Run until it has ended.
///
/// Objects belong to the main thread: a job captures plain values, and leaves its result in state that it shares
/// through a std::shared_ptr for the main thread to poll.
class ThreadPool {
public:
    static ThreadPool& Shared();

    explicit ThreadPool(int threadCount);
    /// Finishes the jobs that wait, since they may be writing a player's data.
    ~ThreadPool();

    /// Jobs start in the order given. An exception that escapes one is logged.
    void Run(std::function<void()> job);

private:
    struct State;
    std::unique_ptr<State> state;
};
