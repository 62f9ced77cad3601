/*
 * Feeds command lines to the launch options parser and checks the values it stores, the lines it
 * refuses and the runs it counts as tool runs. An empty result means the arguments were taken; a
 * nonzero one means they were refused. Tool runs are held to a manifest server on this machine,
 * while the game may name a remote one.
 */
#include "app/launch_options.h"

#include <gtest/gtest.h>

namespace {

// Puts a program name in front, as in a real argv, so "--size 450x800" arrives with a count of 3.
std::optional<int> Parse(LaunchOptions& options, std::vector<const char*> arguments) {
    arguments.insert(arguments.begin(), "nuvo");
    return options.Parse(static_cast<int>(arguments.size()), arguments.data());
}

}

TEST(LaunchOptions, ReadsASizeAndALinkAndRefusesNonsense) {
    LaunchOptions options;
    EXPECT_FALSE(Parse(options, {"--size", "450x800", "nuvo://gift", "--data-dir", "saves"}));
    EXPECT_EQ(options.windowWidth, 450);
    EXPECT_EQ(options.windowHeight, 800);
    EXPECT_EQ(options.link, "nuvo://gift");
    for (const char* size : {"450", "0x0", "450x", "axb", "450x800x2", "450x99999999999"}) {
        // An empty result becomes 0 here, so arguments that were wrongly taken fail the check just
        // as a result of 0 does.
        EXPECT_NE(Parse(options, {"--size", size}).value_or(0), 0) << size;
    }
}

TEST(LaunchOptions, ADeveloperScenePlaysOnlyAgainstThisMachine) {
    struct Case {
        const char* url;
        bool taken;
    };
    // 127.0.0.1.example.com starts with the loopback address but names another host, so matching
    // the prefix alone would let it through.
    for (const Case& test : {Case{"", true}, Case{"http://127.0.0.1:8888", true}, Case{"http://127.0.0.1/", true},
                             Case{"http://127.0.0.1.example.com", false}, Case{"https://game.example.com", false}}) {
        LaunchOptions options;
        std::vector<const char*> arguments{"--scene", "ScriptSequencer"};
        // The empty row leaves the option out altogether, which tests the scene with the default
        // server.
        if (*test.url) arguments.insert(arguments.end(), {"--manifest-url", test.url});
        EXPECT_EQ(!Parse(options, arguments).has_value(), test.taken) << test.url;
        if (test.taken) EXPECT_TRUE(options.IsToolRun());
    }
    // The game itself may be pointed anywhere.
    LaunchOptions game;
    EXPECT_FALSE(Parse(game, {"--manifest-url", "https://game.example.com"}));
    EXPECT_FALSE(game.IsToolRun());
}

TEST(LaunchOptions, TheDeveloperPagesAreToolRunsAndThePlayersPagesAreNot) {
    struct Case {
        const char* page;
        bool isTool;
    };
    // The lower-case devpresent is still parsed but is not a tool page, so the match depends on
    // case.
    for (const Case& test : {Case{"DevPresent", true}, Case{"OptionTest", true}, Case{"StageExt", true},
                             Case{"MemoryCheck", true}, Case{"ScratchTest", true}, Case{"Gallery", false},
                             Case{"Lobby", false}, Case{"devpresent", false}}) {
        LaunchOptions options;
        EXPECT_FALSE(Parse(options, {"--page", test.page}));
        EXPECT_EQ(options.IsToolRun(), test.isTool) << test.page;
        LaunchOptions remote;
        // With a remote server the same page must be refused exactly when it is a tool.
        EXPECT_EQ(!Parse(remote, {"--page", test.page, "--manifest-url", "https://game.example.com"}).has_value(),
                  !test.isTool)
            << test.page;
    }
}

TEST(LaunchOptions, TheBotSceneTakesItsFlowAndBoundsWithinLimits) {
    LaunchOptions plain;
    EXPECT_FALSE(Parse(plain, {"--scene", "StressBot"}));
    EXPECT_EQ(plain.bot.options.flow, "OnlyRanking");
    EXPECT_EQ(plain.bot.options.passes, 1);
    EXPECT_EQ(plain.bot.options.seconds, 120);

    LaunchOptions told;
    EXPECT_FALSE(Parse(told, {"--scene", "StressBot", "--flow", "OnlyRaduv", "--passes", "3", "--time", "90s",
                              "--timed", "--snipe-id", "1", "--snipe-name", "별빛합창단"}));
    EXPECT_EQ(told.bot.options.flow, "OnlyRaduv");
    EXPECT_EQ(told.bot.options.passes, 3);
    EXPECT_EQ(told.bot.options.seconds, 90);
    EXPECT_TRUE(told.bot.options.timed);
    EXPECT_EQ(told.bot.options.snipeId, 1);
    EXPECT_EQ(told.bot.options.snipeName, "별빛합창단");

    // Passes of 101 and 0 fall outside the limits on either side, and 61m would be 3660 seconds.
    // The last two rows give bot options without the bot scene, which is refused even though the
    // values themselves are fine.
    const std::vector<std::vector<const char*>> wrong = {
        {"--scene", "StressBot", "--passes", "101"}, {"--scene", "StressBot", "--passes", "0"},
        {"--scene", "StressBot", "--time", "61m"},   {"--scene", "StressBot", "--time", "5x"},
        {"--scene", "StressBot", "--flow", "Nope"},  {"--flow", "OnlyRaduv"},
        {"--scene", "ScriptSequencer", "--passes", "2"}};
    for (const std::vector<const char*>& arguments : wrong) {
        LaunchOptions options;
        EXPECT_NE(Parse(options, arguments).value_or(0), 0) << arguments.back();
    }
}
