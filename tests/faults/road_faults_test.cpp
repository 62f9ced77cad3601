#include <gmock/gmock.h>

#include "runtime/format.h"
#include "runtime/system/file.h"
#include "runtime/system/program_folder.h"
#include "runtime/system/temporary_folder.h"
#include "tests/driver/journey.h"
#include "tests/driver/local_server_hook.h"

// Each server call of a new player's road, from the first start to the first stage's result and the lobby, fails once
// in each way a network can fail it, before the server carries it out or after. The player must meet the dialog or the quiet retry that the failure calls for, go
// on from it to the lobby, and find the same balances on the device and on the server, before and after the next
// start. A few rows run with every check; NUVO_ROAD_FAULTS=all runs the whole table (about an hour on three cores):
//
//     NUVO_ROAD_FAULTS=all ctest --test-dir build/check -j3 -R RoadFaults

namespace {

struct Fault {
    std::string_view name;
    /// The journey's line that makes the stand-in fail the call "{0}" once.
    std::string_view line;
    /// The title of the dialog that the player must see; empty where a quiet retry is the answer.
    std::string_view dialog;
};

// The title's check of the server tells its own failures by the state of the check (NS:5, an error of the call).
constexpr Fault Faults[] = {
    // No answer at all: the wait runs out three times, the third time past the point where the call is sent anew.
    {"Dropped", "server drop {0} 1", "연결이 불안정해요 \\((-1000[13]|NS:5)\\)"},
    // The answer comes once the wait has run out, while the player reads the dialog.
    {"Delayed", "server delay {0} 35s 1", "연결이 불안정해요 \\((-1000[13]|NS:5)\\)"},
    // A busy server is asked again a second later, without a word.
    {"Refused", "server refuse {0} -102 1", ""},
    {"Garbage", "server garbage {0} 1", "연결이 불안정해요 \\((-101|NS:5)\\)"},
};

// The call is carried out, and then its reply breaks on the way, in one of these ways by the call's place in the road,
// so that each way meets several calls. The resend must be answered with the first reply, not carried out again.
constexpr Fault Breakages[] = {
    {"Broken", "server break {0} empty 1", "연결이 불안정해요 \\((-101|NS:5)\\)"},
    {"Broken", "server break {0} lost 1", "연결이 불안정해요 \\((-1000[13]|NS:5)\\)"},
    {"Broken", "server break {0} notjson 1", "연결이 불안정해요 \\((-101|NS:5)\\)"},
    {"Broken", "server break {0} cut 1", "연결이 불안정해요 \\((-101|NS:5)\\)"},
    // A failed exchange is sent again a second later, without a word.
    {"Broken", "server break {0} longer 1", ""},
    {"Broken", "server break {0} 500 1", ""},
    {"Broken", "server break {0} shorter 1", "연결이 불안정해요 \\((-101|NS:5)\\)"},
    {"Broken", "server break {0} closed 1", ""},
};

/// The calls of the road: the server's clock, the sign-up, the login and what it loads, the tutorial's steps, the
/// stage page, the lobby's guides (a cell equipped and one upgraded) and what the lobby loads (the club tab's
/// recommended clubs, and its shop tab's daily slots and purchase counts among them), the first stage and its trophy.
constexpr std::string_view Calls[] = {
    "Platform/getTimestamp",   "Account/create",         "Account/login",        "Account/getUserDetail",
    "CellDeck/getCells",       "CellDeck/getDecks",      "CellDeck/equip",       "CellDeck/upgrade",
    "Dressroom/getClothes",    "Dressroom/getCoordiBooks", "Parcel/getBoxes",    "Parcel/getFreeOpenCount",
    "Community/getMyUser",     "Community/search",       "Rank/getRankStatus",     "Rank/getPastRankStatus", "Account/setTutorialStep",
    "Achieve/getDaily",        "Achieve/getLimited",     "Achieve/renewLimited", "Attendance/getBoard",
    "Messenger/getMessages",   "Stage/getLastChapterIndex", "Stage/getScores",   "Stage/getTrophyCount",
    "Stage/start",             "Stage/complete",         "Stage/takeTrophyReward", "Store/getDailyItemSlots",
    "Store/getPurchaseStatus",
};

/// Cash, gold, coupons, tickets and rank tickets at the road's end, as the road without a fault leaves them: a failure
/// must neither lose a reward nor give it twice.
constexpr std::string_view RoadBalances = "30 2100 0 9 10";

/// The rows that run with every check.
constexpr std::pair<std::string_view, std::string_view> Everyday[] = {
    {"Account/create", "Garbage"},
    {"Stage/complete", "Dropped"},
    {"Stage/start", "Delayed"},
    // A failure in the middle of a lobby guide, whose dialog must lie above the guide's blinds.
    {"CellDeck/upgrade", "Garbage"},
    // The equip guide ends on the tap that sends the equip: its late answer must not close what the upgrade guide
    // has the player open.
    {"CellDeck/equip", "Delayed"},
    // Those that pay or give, each with its reply lost, cut and closed on the way.
    {"Stage/start", "Broken"},
    {"Stage/takeTrophyReward", "Broken"},
    {"CellDeck/upgrade", "Broken"},
};

std::filesystem::path SourceFolder() { return std::filesystem::canonical(ProgramFolder() / "assets").parent_path(); }

/// The road to the lobby, after `before`, then `onRoad`, then the checks that the server and the device agree.
std::string Road(const std::string& before, const std::string& onRoad = "") {
    return before + Format(R"(
include {0}/tests/faults/road
{2}
expect log Login Successe
restart
expect log Login Successe
expect balances {1}
)",
                           SourceFolder().string(), RoadBalances, onRoad);
}

/// The report of the failure; empty when the journey passes.
std::string Play(const std::string& steps, const std::function<void(Driver::Session&)>& after = {}) {
    const TemporaryFolder folder;
    File::WriteAtomic(folder.Path() / "road.journey", steps);
    try {
        const Driver::Journey journey(folder.Path() / "road.journey");
        Driver::Session game({.dataFolder = folder.Path() / "data"});
        std::string report = journey.Play(game).value_or("");
        if (report.empty() && after) after(game);
        return report;
    } catch (const Driver::Failure& failure) {
        return failure.what();
    }
}

std::string RowName(std::string_view call, std::string_view fault) {
    std::string name = std::string(call) + "_" + std::string(fault);
    std::ranges::replace(name, '/', '_');
    return name;
}

}

// The table names every call that the road makes, so that a call added to the road joins the table.
TEST(RoadTest, TheFaultTableNamesEveryCallOfTheRoad) {
    std::vector<std::string> made;
    EXPECT_EQ(Play(Road(""),
                   [&](Driver::Session& game) {
                       for (const auto& [call, count] : Driver::LocalServer(game).CarriedOut()) made.push_back(call);
                   }),
              "");
    EXPECT_THAT(made, testing::UnorderedElementsAreArray(std::vector<std::string>(std::begin(Calls), std::end(Calls))));
}

class RoadFaultsTest : public testing::TestWithParam<std::pair<std::string_view, Fault>> {};

TEST_P(RoadFaultsTest, ThePlayerGoesOnAndTheBalancesAgree) {
    const auto [call, fault] = GetParam();
    const bool everyday = std::ranges::count(Everyday, std::pair(call, fault.name)) > 0;
    const char* all = std::getenv("NUVO_ROAD_FAULTS");
    if (!everyday && (all == nullptr || std::string_view(all) != "all")) GTEST_SKIP() << "NUVO_ROAD_FAULTS=all runs it";

    std::string before = "patience 5m\nanswer dialogs ^연결이 불안정해요\nallow log ^HTTP:RESPONSE:UNREADABLE\n"
                         "allow log ^NETSTAT_TESTCALL_ERROR\n" +
                         Format(std::string(fault.line), call) + "\n";
    // The dialog comes before the next start: a call at the road's end, as the lobby's, fails while the player is
    // still there.
    const std::string answered = fault.dialog.empty() ? "" : Format("expect log ^DRIVER:ANSWERED:{0}", fault.dialog);
    EXPECT_EQ(Play(Road(before, answered)), "");
}

INSTANTIATE_TEST_SUITE_P(
    , RoadFaultsTest,
    testing::ValuesIn([] {
        std::vector<std::pair<std::string_view, Fault>> rows;
        for (size_t place = 0; place < std::size(Calls); ++place) {
            for (const Fault& fault : Faults) rows.emplace_back(Calls[place], fault);
            rows.emplace_back(Calls[place], Breakages[place % std::size(Breakages)]);
        }
        return rows;
    }()),
    [](const auto& info) { return RowName(info.param.first, info.param.second.name); });
