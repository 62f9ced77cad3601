#include <future>

#include <gtest/gtest.h>

#include "runtime/exception.h"
#include "runtime/system/busy.h"
#include "runtime/system/file.h"
#include "runtime/system/temporary_folder.h"
#include "runtime/system/thread_pool.h"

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

}
