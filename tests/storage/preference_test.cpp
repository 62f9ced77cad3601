/*
 * Checks the preference store against the exact JSON text it keeps in one file of the data folder.
 * Values set or deleted by key stay in memory until a save writes them, and opening the store
 * again replaces what is in memory with what the file holds. The fixture opens the file layer
 * before the store and closes the two in reverse.
 */
#include "engine/application.h"
#include "runtime/system/file.h"
#include "storage/files/storage.h"
#include "storage/preferences/cached_value.h"
#include "tests/support/engine_test.h"

namespace {

using namespace STORAGE;

class PreferenceTest : public EngineTest {
protected:
    PreferenceTest() {
        Storage::Open();
        Preference::Open();
    }
    ~PreferenceTest() override {
        Preference::Close();
        Storage::Close();
    }

    const std::string path = Engine::Application::DataFolder() + "/preference";
};

TEST_F(PreferenceTest, SavedValuesComeBackWithTheirKinds) {
    const CachedBoolean vibration("on", true);
    EXPECT_TRUE(vibration.Value());
    vibration.SetValue(false);
    Preference::SetFloat("speed", 2);
    Engine::Preferences::SetString("name", "누보");
    EXPECT_FALSE(File::Exists(path));
    ASSERT_TRUE(Preference::Save());
    // A boolean is stored as 0 or 1. A whole float keeps its ".0", so that it comes back as a
    // float and not as an integer.
    EXPECT_EQ(File::ReadAll(path), R"({"on":0,"speed":2.0,"name":"누보"})");

    Preference::SetInt("unsaved", 1);
    Preference::Open();
    EXPECT_FALSE(Preference::HasKey("unsaved"));
    EXPECT_EQ(vibration.ToString(), "False");
    // The key holds a float, so a read as an integer gives the fallback.
    EXPECT_EQ(Preference::GetInt("speed", 7), 7);
    EXPECT_EQ(CachedFloat("speed").Value(), 2);
    EXPECT_EQ(CachedString("name").Value(), "누보");
}

TEST_F(PreferenceTest, WhatIsDeletedStaysDeleted) {
    Preference::SetInt("a", 1);
    Preference::SetInt("b", 2);
    Preference::Save();
    Preference::DeleteKey("a");
    Preference::Save();
    EXPECT_EQ(File::ReadAll(path), R"({"b":2})");

    Preference::DeleteAll();
    // Unlike the deletion of one key, this removes the file without a save.
    EXPECT_FALSE(File::Exists(path));
    Preference::SetInt("c", 3);
    Preference::Save();
    EXPECT_EQ(File::ReadAll(path), R"({"c":3})");
}

TEST_F(PreferenceTest, AnUnusableFileGivesAnEmptyStoreAndIsLeftAlone) {
    // One bad entry discards the whole file: "a" is well formed in the first two texts and is
    // still not read. 3000000000 is above the 32-bit maximum of 2147483647.
    for (const char* text : {R"({"a":1,"b":[]})", R"({"a":1,"b":3000000000})", R"({"a":1)", "[1]"}) {
        File::WriteAtomic(path, text);
        Preference::Open();
        EXPECT_FALSE(Preference::HasKey("a")) << text;
        // Nothing has changed since the opening, so the save succeeds without overwriting the
        // text.
        EXPECT_TRUE(Preference::Save());
        EXPECT_EQ(File::ReadAll(path), text);
    }
}

TEST_F(PreferenceTest, AFailedSaveIsTriedAgain) {
    // A folder in the file's place makes the write fail. The value stays pending, and the second
    // save writes it without another set.
    std::filesystem::create_directory(path);
    Preference::SetInt("a", 1);
    EXPECT_FALSE(Preference::Save());
    std::filesystem::remove(path);
    EXPECT_TRUE(Preference::Save());
    EXPECT_EQ(File::ReadAll(path), R"({"a":1})");
}

}
