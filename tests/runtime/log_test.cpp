#include "runtime/log.h"

#include <functional>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/failing_allocation.h"

namespace {

/// Logging answers failures, often from a catch block: memory that runs out while an entry is made must not turn the
/// answer into a failure of its own. Such an entry is printed, and reaches no hook; the next one reaches them again.
TEST(Log, AnEntryThatFindsNoMemoryNeverThrowsAndTheHooksHearTheNext) {
    const auto heard = std::make_shared<std::vector<std::string>>();
    const Log::Hook hook = [heard](const Log::Entry& entry) { heard->push_back(entry.message); };
    heard->reserve(4);
    Log::AddHook(hook);
    const std::string longer(200, 'x');
    const std::vector<std::function<void()>> writes = {
        [&] { Log::Info(longer); },
        [&] { Log::Warning(longer); },
        [&] { Log::Error(longer); },
        [] { Log::Exception(std::bad_alloc()); },
    };
    for (const auto& write : writes) {
        FailingAllocation::FailOnThisThread(1);
        EXPECT_NO_THROW(write());
        EXPECT_TRUE(FailingAllocation::HasFailed());
        FailingAllocation::FailOnThisThread(0);
    }
    EXPECT_TRUE(heard->empty());
    Log::Error("next");
    Log::RemoveHook(hook);
    EXPECT_EQ(*heard, std::vector<std::string>{"next"});
}

}
