#include "net/transport/wire_format.h"

#include <chrono>

#include <gtest/gtest.h>

#include "runtime/format.h"
#include "tests/support/cpu_time.h"

namespace Program::Core::Web {
namespace {

TEST(WireFormat, AReplyOfManyKeysIsMadeFitForTheLogAtOnceAndKeepsHidingItsSecrets) {
    // From a hostile server: hiding its secrets must not take longer with every key than with the one before.
    Json many = Json::Object();
    for (int key = 0; key < 100'000; ++key) many.SetNew(Format("k{0}", key), key);
    many.Set("accessToken", "abc");
    const auto start = ProcessCpuTime();
    const Json shown = WireFormat::WithoutSecrets(many);
    EXPECT_LT(ProcessCpuTime() - start, std::chrono::seconds(5));
    EXPECT_EQ(shown.Count(), 100'001);
    EXPECT_EQ(shown["k99999"].As<int>(), 99'999);
    EXPECT_NE(shown["accessToken"].As<std::string>(), "abc");
}

}
}
