#include <gmock/gmock.h>

#include "engine/render/screen.h"
#include "runtime/system/file.h"
#include "runtime/system/program_folder.h"
#include "runtime/text/strings.h"
#include "tests/driver/session.h"
#include "tests/support/process.h"

using namespace Engine;
using namespace std::chrono_literals;

namespace {

/// The real program, in a window that is half the design size and fills its display.
class ProgramTest : public testing::Test {
protected:
    ProgramTest() {
        for (const char* name : Changed) {
            if (const char* value = std::getenv(name)) before.emplace_back(name, value);
        }
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER", "XMODIFIERS"}) unsetenv(name);
        setenv("XDG_RUNTIME_DIR", folder.Path().c_str(), 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    /// The tests after this one run in the same process, and its display and folder are gone.
    ~ProgramTest() override {
        for (const char* name : Changed) unsetenv(name);
        for (const auto& [name, value] : before) setenv(name.c_str(), value.c_str(), 1);
    }

    std::vector<std::string> GameCommand() const {
        return {
            ProgramFolder() / "nuvo", "--data-dir", folder.Path() / "data", "--size", "540x960", "--page", "Gallery"};
    }
    std::string Output(const char* name) const { return File::TryReadAll(folder.Path() / name).value_or(""); }

    static void Click(Vector2 screenPoint) {
        const std::string x = std::to_string(int(screenPoint.x / 2));
        const std::string y = std::to_string(int((Screen::DesignHeight - screenPoint.y) / 2));
        Process({"xdotool", "mousemove", x, y, "click", "1", "sleep", "0.5"}).Wait();
    }

    static constexpr const char* Changed[] = {"DISPLAY",    "WAYLAND_DISPLAY", "SDL_VIDEODRIVER",
                                              "XMODIFIERS", "XDG_RUNTIME_DIR", "SDL_AUDIODRIVER"};
    TemporaryFolder folder;
    std::vector<std::pair<std::string, std::string>> before;
};

}

TEST_F(ProgramTest, SaysSoWhenThereIsNoDisplay) {
    EXPECT_EQ(Process(GameCommand(), folder.Path() / "game").Wait(), 1);
    EXPECT_THAT(Output("game"), testing::HasSubstr("no display"));
}

TEST_F(ProgramTest, TakesClicksAndKeysInItsWindowAndQuitsCleanly) {
    Vector2 tab, field;
    {
        Driver::Session rehearsal({.firstPage = "Gallery"});
        rehearsal.Launch();
        rehearsal.TapAt(tab = rehearsal.Reach("inputsTab"));
        field = rehearsal.Reach("nameField");
    }

    Process display({"Xvfb", "-displayfd", "1", "-screen", "0", "540x960x24", "-noreset"}, folder.Path() / "display");
    std::optional<Regex::Match> number;
    ASSERT_TRUE(Eventually([&] { return bool(number = Regex(R"((?m)^\d+\n)").Find(Output("display"))); }))
        << Output("display");
    setenv("DISPLAY", (":" + Trim(number->Value())).c_str(), 1);

    Process game(GameCommand(), folder.Path() / "game");
    ASSERT_TRUE(Eventually([] {
        return Process({"xdotool", "search", "--onlyvisible", "--name", "^Nuvo$", "windowfocus"}).Wait() == 0;
    })) << Output("game");

    // The clipboard is the one place where another program can read what the field received. It is read by another
    // program too: this one's video may already run offscreen, for the pictures of an earlier test.
    const auto clipboard = [&] {
        std::filesystem::remove(folder.Path() / "clipboard");
        Process({"xclip", "-selection", "clipboard", "-out"}, folder.Path() / "clipboard").Wait();
        return Output("clipboard");
    };
    EXPECT_TRUE(Eventually([&] {
        Click(tab);
        Click(field);
        Process({"xdotool", "key", "ctrl+a", "n", "u", "v", "o", "ctrl+a", "ctrl+c", "sleep", "0.5"}).Wait();
        return clipboard() == "nuvo";
    })) << clipboard();

    EXPECT_EQ(game.Stop(), 0) << Output("game");
}
