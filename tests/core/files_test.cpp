/*
 * Pins down two storage rules: names that would climb out of a base folder are refused, and a
 * cache file gives its content back only to the same service name and player number. A value of
 * the wrong kind yields the caller's default, and a damaged file reads as null instead of
 * throwing.
 */
#include "core/files/app_storage.h"
#include "core/files/client_cache_file.h"
#include "runtime/system/file.h"
#include "tests/support/engine_test.h"

namespace Program::Core {
namespace {

using LocalFiles = EngineTest;

enum class Shelf { Low, High };

TEST_F(LocalFiles, ANameCannotLeaveItsFolder) {
    const AppStorage::FolderData folder("/base");
    EXPECT_EQ(folder.GetFilename("img/", std::string("a/../b..c"), "", ".p"), "/base/img/a/../b..c.p");
    for (std::string name : {"../x", "a/../../x", "/./..", "a\\b/../../x"}) {
        EXPECT_THROW(folder.GetFilename(name), ArgumentException) << name;
    }
    // The check must see the joined text: "." followed by "./x" becomes "../x", though neither
    // part climbs by itself.
    EXPECT_THROW(folder.GetFilename(".", "./x"), ArgumentException);
}

TEST_F(LocalFiles, ACacheIsReadOnlyByItsOwnServiceAndPlayer) {
    const ClientCacheFile cache = {"test.json", "TestCache"}, other = {"test.json", "OtherCache"};
    Json values = Json::Object({{"count", "many"}, {"numbered", 1}});
    JsonHelper::AddEnum(values, "shelf", Shelf::High);
    ASSERT_TRUE(cache.Save(7, values));

    const Json read = cache.Load(7);
    EXPECT_EQ(JsonHelper::GetEnum(read, "shelf", Shelf::Low), Shelf::High);
    // High has the value 1, yet a stored 1 gives the default: a bare number is not taken for an
    // enum.
    EXPECT_EQ(JsonHelper::GetEnum(read, "numbered", Shelf::Low), Shelf::Low);
    EXPECT_EQ(JsonHelper::GetPropertyValue(read, "count", 5), 5);
    EXPECT_TRUE(JsonHelper::GetArray(read, "count").Items().empty());
    EXPECT_TRUE(cache.Load(8).IsNull());
    EXPECT_TRUE(other.Load(7).IsNull());

    for (const char* damaged : {"", "{\"name\":", "[]"}) {
        File::WriteAtomic(cache.Path(), damaged);
        EXPECT_TRUE(JsonHelper::LoadFromFile(cache.Path()).IsNull()) << damaged;
    }
}

}
}
