/*
 * Checks that stored values keep their type when the world closes, and that an unreadable file is
 * kept under another name while saving goes on.
 */
#include "engine/preferences.h"

#include "engine/application.h"
#include "engine/scene/world.h"
#include "runtime/system/file.h"
#include "tests/support/engine_test.h"

namespace {

using namespace Engine;
using PreferencesTest = EngineTest;

TEST_F(PreferencesTest, ValuesOutliveTheWorldWithTheirTypes) {
    Preferences::SetInt("count", 3);
    Preferences::SetFloat("volume", 1);
    Preferences::SetString("name", "누보");
    Preferences::SetInt("gone", 1);
    Preferences::DeleteKey("gone");
    World::Close();

    EXPECT_EQ(Preferences::GetInt("count"), 3);
    EXPECT_EQ(Preferences::GetFloat("volume"), 1);
    // A number stored as a float is not converted: asked for as an int, it gives the fallback,
    // though 1 would fit.
    EXPECT_EQ(Preferences::GetInt("volume", -1), -1);
    EXPECT_EQ(Preferences::GetString("name"), "누보");
    EXPECT_FALSE(Preferences::HasKey("gone"));
}

TEST_F(PreferencesTest, ABrokenFileIsSetAsideRatherThanOverwritten) {
    const std::string path = Application::DataFolder() + "/engine_preferences.json";
    File::WriteAtomic(path, "{\"cut");
    Preferences::SetInt("count", 1);
    EXPECT_TRUE(Preferences::Save());
    EXPECT_EQ(File::ReadAll(path + ".broken"), "{\"cut");
    // Setting and saving together report the broken file once.
    EXPECT_EQ(TakeLog("set aside"), 1);
}

}
