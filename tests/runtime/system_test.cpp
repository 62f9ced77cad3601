#include <future>
#include <mutex>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "runtime/exception.h"
#include "runtime/system/busy.h"
#include "runtime/system/file.h"
#include "runtime/system/temporary_folder.h"
#include "runtime/log.h"
#include "runtime/system/thread_pool.h"
#include "runtime/system/thread_start.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

TEST(File, AtomicWriteReplacesTheFileWithItsMode) {
    const TemporaryFolder folder;
    const fs::path path = folder.Path() / "data/logins";
    EXPECT_FALSE(File::TryReadAll(path));
    EXPECT_THROW(File::ReadAll(path), IOException);

    File::WriteAtomic(path, "the longer first content");
    const std::string content(100'000, '\0');
    File::WriteAtomic(path, content, File::Mode::Private);
    EXPECT_EQ(File::ReadAll(path), content);
    EXPECT_EQ(fs::status(path).permissions(), fs::perms::owner_read | fs::perms::owner_write);
}

TEST(File, FailedWriteLeavesNothingBehind) {
    const TemporaryFolder folder;
    File::Append(folder.Path() / "taken/file", "kept");
    EXPECT_THROW(File::WriteAtomic(folder.Path() / "taken", "lost"), IOException);
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path()), {}), 1);
}

TEST(ThreadPool, IsBusyUntilEveryJobHasEndedAndSurvivesAFailure) {
    std::promise<void> gate;
    std::atomic<bool> finished = false;
    ThreadPool pool(1);
    pool.Run([&] { gate.get_future().wait(); });
    pool.Run([] { throw IOException("expected by the test"); });
    pool.Run([&] { finished = true; });
    EXPECT_FALSE(Busy::WaitUntilIdle(1ms));
    gate.set_value();
    EXPECT_TRUE(Busy::WaitUntilIdle(30s));
    EXPECT_TRUE(finished);
}

/// Something that the main thread owns and has its workers read, as a font or a table is.
struct Owner {
    explicit Owner(ThreadPool& pool) : jobs(pool) {}

    std::string name = "owner";
    JobGroup jobs;
};

TEST(JobGroup, WorkQueuedForAnOwnerThatIsThenDestroyedNeitherRunsOnItNorLeaks) {
    ThreadPool pool(1);
    std::promise<void> gate;
    pool.Run([opened = gate.get_future().share()] { opened.wait(); });

    std::atomic<int> ran = 0;
    auto owner = std::make_unique<Owner>(pool);
    const auto captured = std::make_shared<std::string>("what the job holds");
    const std::weak_ptr<std::string> held = captured;
    for (int i = 0; i < 3; ++i) {
        // Reads its owner as a glyph reads its font: a run after the owner has gone is what the sanitizers catch.
        owner->jobs.Run([&ran, reading = owner.get(), captured] { ran += static_cast<int>(!reading->name.empty()); });
    }
    EXPECT_EQ(owner->jobs.Count(), 3);
    // Destroyed while its jobs wait behind another's: they go with it, with what they captured, and never run.
    owner.reset();
    EXPECT_EQ(held.use_count(), 1);
    gate.set_value();
    EXPECT_TRUE(Busy::WaitUntilIdle(30s));
    EXPECT_EQ(ran, 0);
}

TEST(JobGroup, CancelWaitsForTheJobThatRunsAndTheGroupGoesOn) {
    ThreadPool pool(2);
    JobGroup group(pool);
    std::promise<void> release;
    std::atomic<bool> begun = false, ended = false;
    group.Run([&, released = release.get_future().share()] {
        begun = true;
        released.wait();
        ended = true;
    });
    while (!begun) std::this_thread::yield();
    auto cancelling = std::async(std::launch::async, [&] {
        group.Cancel();
        return ended.load();
    });
    EXPECT_EQ(cancelling.wait_for(50ms), std::future_status::timeout) << "a running job is waited for, not abandoned";
    release.set_value();
    EXPECT_TRUE(cancelling.get());
    EXPECT_EQ(group.Count(), 0);

    // It takes work again, and Finish waits for all of it.
    std::atomic<int> done = 0;
    for (int i = 0; i < 20; ++i) group.Run([&] { ++done; });
    group.Finish();
    EXPECT_EQ(done, 20);
}

TEST(JobGroup, AJobGivenAfterThePoolHasGoneIsDropped) {
    auto pool = std::make_unique<ThreadPool>(1);
    JobGroup group(*pool);
    pool.reset();
    const auto captured = std::make_shared<int>(1);
    group.Run([captured] { ADD_FAILURE() << "no worker is left to run it"; });
    EXPECT_EQ(captured.use_count(), 1);
    EXPECT_EQ(group.Count(), 0);
    EXPECT_TRUE(Busy::WaitUntilIdle(1ms));
}

/// A machine that starts only some of the threads asked for, with what the log heard meanwhile.
class ThreadsShort : public testing::Test {
protected:
    ThreadsShort() { Log::AddHook(hook); }
    ~ThreadsShort() override {
        Log::RemoveHook(hook);
        ThreadStart::FailForTests(0);
        ThreadStart::ForgetMissing();
    }

    std::vector<std::string> Heard() {
        const std::lock_guard lock(mutex);
        return heard;
    }

    std::mutex mutex;
    std::vector<std::string> heard;
    Log::Hook hook = [this](const Log::Entry& entry) {
        if (entry.level == Log::Level::Info) return;
        const std::lock_guard lock(mutex);
        heard.push_back(entry.message);
    };
};

TEST_F(ThreadsShort, APoolWorksWithTheThreadsItGotAndTellsWhenItGotNone) {
    struct Case {
        int started;
        /// What the log says, in full; empty when it says nothing.
        std::string heard;
    };
    const Case cases[] = {
        {3, ""},
        {1, "THREAD:START_FAILED:writers: Resource temporarily unavailable (1 of 3 started)"},
        {0, "THREAD:START_FAILED:writers: Resource temporarily unavailable"},
    };
    for (const Case& given : cases) {
        SCOPED_TRACE(given.started);
        ThreadStart::ForgetMissing();
        ThreadStart::FailForTests(3 - given.started, given.started);
        const auto before = Heard().size();
        ThreadPool pool(3, "writers");
        EXPECT_EQ(pool.ThreadCount(), given.started);

        // Every job runs and is waited for, also those that no worker could take: they run on the caller.
        JobGroup group(pool);
        std::mutex ranOnMutex;
        std::vector<std::thread::id> ranOn;
        for (int i = 0; i < 30; ++i) {
            group.Run([&] {
                const std::lock_guard lock(ranOnMutex);
                ranOn.push_back(std::this_thread::get_id());
            });
        }
        group.Finish();
        EXPECT_EQ(ranOn.size(), 30u);
        EXPECT_EQ(std::ranges::count(ranOn, std::this_thread::get_id()) == 30, given.started == 0);
        EXPECT_TRUE(Busy::WaitUntilIdle(30s));

        const std::vector<std::string> heard = Heard();
        const std::vector<std::string> said(heard.begin() + static_cast<std::ptrdiff_t>(before), heard.end());
        EXPECT_EQ(said, given.heard.empty() ? std::vector<std::string>{} : std::vector{given.heard});
        // Only a pool with nothing to run its jobs holds the launch up.
        EXPECT_EQ(ThreadStart::Missing(), given.started == 0 ? std::vector<std::string>{"writers"}
                                                             : std::vector<std::string>{});
    }
}

TEST_F(ThreadsShort, APoolWithoutThreadsStartsThemWhenTheLaunchTriesAgain) {
    ThreadStart::FailForTests(1000);
    ThreadPool pool(2, "pictures");
    pool.Run([] {});
    pool.Run([] {});
    // Asked once a round, and told once: a machine out of processes is not asked again for every job.
    EXPECT_EQ(Heard(), std::vector<std::string>{"THREAD:START_FAILED:pictures: Resource temporarily unavailable"});
    EXPECT_EQ(pool.ThreadCount(), 0);

    ThreadStart::FailForTests(0);
    pool.Run([] {});
    EXPECT_EQ(pool.ThreadCount(), 0) << "not before the launch tries again";
    ThreadStart::ForgetMissing();
    std::promise<std::thread::id> ranOn;
    pool.Run([&] { ranOn.set_value(std::this_thread::get_id()); });
    EXPECT_NE(ranOn.get_future().get(), std::this_thread::get_id());
    EXPECT_EQ(pool.ThreadCount(), 2);
    EXPECT_TRUE(ThreadStart::Missing().empty());
}

}
