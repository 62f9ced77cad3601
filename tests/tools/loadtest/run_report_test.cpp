#include <gmock/gmock.h>

#include "tools/loadtest/run_report.h"

using Program::Test::RunReport;
using Program::Test::StressBotOptions;
using testing::ElementsAre;

TEST(StressBotOptionsTest, RefusesWhatLiesOutsideTheBounds) {
    struct Case {
        StressBotOptions options;
        std::string wrong;
    };
    const Case cases[] = {
        {{}, ""},
        {{.flow = "Seventh"}, "there is no flow Seventh"},
        {{.passes = 0}, "a run makes 1 to 100 passes"},
        {{.passes = 101}, "a run makes 1 to 100 passes"},
        {{.passes = 100, .seconds = 3600}, ""},
        {{.seconds = 3601}, "a run lasts at most an hour"},
        {{.seconds = 0}, "a run lasts at most an hour"},
    };
    for (const Case& each : cases) EXPECT_EQ(each.options.Check(), each.wrong) << each.options.flow;
}

TEST(RunReportTest, OnlyALoopbackAddressIsOurs) {
    EXPECT_TRUE(RunReport::IsLoopback("http://127.0.0.1"));
    EXPECT_TRUE(RunReport::IsLoopback("http://127.0.0.1:8080/manifest"));
    EXPECT_FALSE(RunReport::IsLoopback("http://127.0.0.10"));
    EXPECT_FALSE(RunReport::IsLoopback("http://127.0.0.1.example.com"));
    EXPECT_FALSE(RunReport::IsLoopback("https://127.0.0.1"));
    EXPECT_FALSE(RunReport::IsLoopback("http://192.168.0.2"));
}

// What the bots printed becomes the summary; a bot that never said it ended was lost, and the run is clean only when
// every bot made all its passes without a park.
TEST(RunReportTest, SumsWhatTheBotsToldAndNamesEachPark) {
    RunReport report(3, {.passes = 2}, "http://127.0.0.1:5000");
    EXPECT_EQ(report.Heading(), "nuvo-bot: 3 bots, flow OnlyRanking, 120 s, http://127.0.0.1:5000");
    report.Hear(1, RunReport::EndLine(2));
    report.Hear(2, "something else the bot printed");
    report.Hear(2, RunReport::ParkedLine("at 41 s on \"Rank.Start 1 Start\""));
    report.Hear(2, RunReport::EndLine(2));
    report.SetLoad("load: 20 calls");
    EXPECT_THAT(report.Summary(), ElementsAre("passes 4 of 6, accounts 4, parked 1, lost 1",
                                              "parked: bot 2 at 41 s on \"Rank.Start 1 Start\"",
                                              "load: 20 calls"));
    EXPECT_FALSE(report.IsClean());

    RunReport clean(1, {}, "http://127.0.0.1:5000");
    clean.Hear(1, RunReport::EndLine(1));
    EXPECT_TRUE(clean.IsClean());
}
