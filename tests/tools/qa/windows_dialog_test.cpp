/*
 * Checks the filter text for a file dialog, the run of an external dialog program, and a callback
 * that sets a global assertion flag. The dialog tests put a shell script named zenity first on
 * PATH, call Show, then compare the returned path with the script's answer and the recorded words
 * with the expected arguments. PATH and the assertion flag belong to the whole process, so the
 * fixtures put them back when a test ends.
 */
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "core/app/assert.h"
#include "runtime/exception.h"
#include "runtime/system/temporary_folder.h"
#include "tests/support/engine_test.h"
#include "tools/qa/platform_api_callback_manager.h"
#include "tools/qa/windows_dialog.h"

namespace Program::Core::Util {
namespace {

using Filter = WindowsDialog::Filter;
using namespace std::string_literals;

TEST(WindowsDialogTest, TheFilterTextListsEachFilterAsANameAndAPatternInTheGivenOrder) {
    EXPECT_EQ(WindowsDialog::GetFilterString({}), "");
    // The s suffix keeps the whole literal with its embedded NULs; as a plain C string it would
    // end after "SEQ (*.seq)".
    EXPECT_EQ(WindowsDialog::GetFilterString({Filter::seq, Filter::mfx}),
              "SEQ (*.seq)\0*.seq\0MiniaudioFx (*.mfx)\0*.mfx\0"s);
    EXPECT_EQ(WindowsDialog::GetFilterString({Filter::jpg, Filter::all, Filter::txt, Filter::png}),
              "Jpeg (*.jpg)\0*.jpg\0All\0*.all\0Text (*.txt)\0*.txt\0PNG (*.png)\0*.png\0"s);
}

/// A dialog program of our own on PATH, which writes down its words and answers as it is told.
class WindowsDialogShowTest : public testing::Test {
protected:
    // getenv gives null for an unset variable, and a std::string must not be built from null.
    WindowsDialogShowTest() : oldPath(std::getenv("PATH") ? std::getenv("PATH") : "") {}
    ~WindowsDialogShowTest() override { setenv("PATH", oldPath.c_str(), 1); }

    // The answer is placed between single quotes in the script, so it must not contain one itself.
    // The unnamed stream closes at the end of its statement, so the script is complete before it
    // is made executable and run.
    void InstallDialog(const std::string& answer, int code) {
        const std::filesystem::path script = folder.Path() / "zenity";
        std::ofstream(script) << "#!/bin/sh\nfor word in \"$@\"; do printf '%s\\n' \"$word\"; done > '"
                              << Words().string() << "'\n"
                              << (answer.empty() ? "" : "echo '" + answer + "'\n") << "exit " << code << "\n";
        std::filesystem::permissions(script, std::filesystem::perms::owner_all);
        // Our folder goes first so that this script wins over an installed zenity.
        setenv("PATH", (folder.Path().string() + ":" + oldPath).c_str(), 1);
    }
    std::filesystem::path Words() const { return folder.Path() / "words.txt"; }
    std::string WordsGiven() const {
        std::stringstream text;
        text << std::ifstream(Words()).rdbuf();
        return text.str();
    }

    TemporaryFolder folder;
    std::string oldPath;
};

TEST_F(WindowsDialogShowTest, AChosenFileComesBackWithoutTheLineEndAndTheDialogIsToldTheDefaultsAndFilters) {
    InstallDialog("/home/me/songs/first song.seq", 0);
    EXPECT_EQ(WindowsDialog::Show(WindowsDialog::WindowStyle::Save, {Filter::seq, Filter::mfx}, "/home/me/songs",
                                  "new.seq"),
              "/home/me/songs/first song.seq");
    EXPECT_EQ(WordsGiven(),
              "--file-selection\n--save\n--filename=/home/me/songs/new.seq\n"
              "--file-filter=SEQ (*.seq) | *.seq\n--file-filter=MiniaudioFx (*.mfx) | *.mfx\n");

    // Opening asks for no save, and with no defaults and no filters for nothing more.
    EXPECT_EQ(WindowsDialog::Show(WindowsDialog::WindowStyle::Open, {}, "", ""), "/home/me/songs/first song.seq");
    // The script's > empties the word file on each run, so the words of the save call are gone.
    EXPECT_EQ(WordsGiven(), "--file-selection\n");
}

TEST_F(WindowsDialogShowTest, ACancelGivesNothingEvenWithADefaultFileName) {
    InstallDialog("", 1);
    EXPECT_EQ(WindowsDialog::Show(WindowsDialog::WindowStyle::Open, {Filter::png}, "/tmp/", "picture.png"), "");
    EXPECT_EQ(WordsGiven(), "--file-selection\n--filename=/tmp/picture.png\n--file-filter=PNG (*.png) | *.png\n");
}

TEST_F(WindowsDialogShowTest, WithoutADialogProgramTheCallThrows) {
    // PATH is now just the empty folder, so an installed zenity cannot be found either.
    setenv("PATH", folder.Path().c_str(), 1);
    EXPECT_THROW(WindowsDialog::Show(WindowsDialog::WindowStyle::Open, {Filter::all}, "", ""), NotSupportedException);
}

class PlatformApiCallbackManagerTest : public EngineTest {
protected:
    ~PlatformApiCallbackManagerTest() override { Assert::isBreaked = false; }
};

TEST_F(PlatformApiCallbackManagerTest, OnlyTheMessageOneTurnsTheAssertionBoxesOff) {
    auto manager = Load<PlatformApiCallbackManager>(R"(<Node name="bridge"><PlatformApiCallbackManager/></Node>)");
    Assert::isBreaked = false;
    // "11" and " 1" would pass a prefix test or a trimmed number, so the match has to be exact.
    for (const char* other : {"0", "", "11", " 1"}) {
        manager->HandleCallbacks(other);
        EXPECT_FALSE(Assert::isBreaked) << other;
    }
    manager->HandleCallbacks("1");
    EXPECT_TRUE(Assert::isBreaked);
    // The flag latches: a later "0" does not clear it.
    manager->HandleCallbacks("0");
    EXPECT_TRUE(Assert::isBreaked);
}

}
}
