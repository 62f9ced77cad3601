#include <gmock/gmock.h>

#include <map>
#include <mutex>
#include <set>

#include "features/community/model/community_item.h"
#include "foundation/tasks/coroutine_task_manager.h"
#include "net/api_code.h"
#include "tests/driver/local_server_hook.h"
#include "tests/driver/session.h"
#include "tools/loadtest/stress_bot.h"

using Extension::Lumo3D::CoroutineTaskManager;
using Program::Model::Service::ReleaseTargetType;
using Program::Test::StressBot;
using Program::Test::StressBotOptions;
using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::IsEmpty;

namespace {

namespace Code = Program::ApiCode::Community;
using Routine = Task (StressBot::*)();

/// The bot's status lines, in the order they came.
class StatusTrail : public Object {
public:
    StatusTrail() { Log::AddHook({this, &StatusTrail::Keep}); }
    ~StatusTrail() override { Log::RemoveHook({this, &StatusTrail::Keep}); }

    /// The lines from `from` on, without their prefix.
    std::vector<std::string> Since(size_t from) const {
        const std::lock_guard lock(mutex);
        return {lines.begin() + static_cast<std::ptrdiff_t>(std::min(from, lines.size())), lines.end()};
    }
    size_t Count() const {
        const std::lock_guard lock(mutex);
        return lines.size();
    }

private:
    void Keep(const Log::Entry& entry) {
        static constexpr std::string_view Prefix = "BOT:STATUS:";
        if (!entry.message.starts_with(Prefix)) return;
        const std::lock_guard lock(mutex);
        lines.push_back(entry.message.substr(Prefix.size()));
    }

    mutable std::mutex mutex;
    std::vector<std::string> lines;
};

/// A bot whose first pass signed up and joined the sample's 별빛합창단 by the snipe flow; its runner is back on Ready,
/// and the tests run the club routines one at a time on that account.
class StressBotClubTest : public testing::Test {
protected:
    void Start(ReleaseTargetType release = ReleaseTargetType::QA) {
        StressBotOptions::Current() = {
            .flow = "OnlyCommunitySnipe", .seconds = 600, .snipeId = 1, .snipeName = "별빛합창단"};
        game.Build().releaseTarget = release;
        // A ranked season runs, which the club ranking needs.
        game.Time().SetUtcNow(game.Time().UtcNow() + TimeSpan::FromDays(664));
        game.Launch();
        bot = StressBot::Instance();
        game.WaitWhile([&] { return bot->HasEnded() ? "" : "the first pass runs"; });
    }

    /// Runs a routine by itself to its end and gives the lines it showed.
    std::vector<std::string> Run(Routine routine) {
        const size_t from = trail->Count();
        const TaskHandle task = CoroutineTaskManager::AddTask(((*bot).*routine)());
        game.WaitWhile([&] { return task ? "the routine runs" : ""; });
        return trail->Since(from);
    }

    /// Runs a routine until it shows `line` as its failure, checks that it goes on waiting there, and stops it. A
    /// model that answers a refusal with its own error dialog never calls back: the routine waits on `line`, its
    /// start line, and logs no error.
    void RunToFailure(Routine routine, const std::string& line, bool answered = true) {
        const TaskHandle task = CoroutineTaskManager::AddTask(((*bot).*routine)());
        const Regex error("^BOT:ERROR:" + Regex::Escape(line) + "$");
        if (answered) game.WaitWhile([&] { return game.Logged().Claim(error) ? "" : "not refused yet"; });
        game.Wait(answered ? 1 : 3);
        EXPECT_TRUE(task) << line << ": a refused call is not given up";
        EXPECT_EQ(bot->CurrentStatus(), line);
        CoroutineTaskManager::RemoveTask(task);
    }

    Program::Server::Faults& Faults() { return Driver::LocalServer(game).Faults(); }
    /// The club calls that reached the stand-in so far.
    int ClubCalls() {
        int count = 0;
        for (const auto& [call, times] : Driver::LocalServer(game).CarriedOut()) {
            if (call.starts_with("Community/")) count += times;
        }
        return count;
    }

    Ref<StatusTrail> trail = MakeRef<StatusTrail>();
    Driver::Session game{{.firstScene = "StressBot"}};
    Handle<StressBot> bot;
};

TEST_F(StressBotClubTest, TheSnipePassJoinsTheChosenClubAndShowsItsName) {
    Start();
    const std::vector<std::string> lines = trail->Since(0);
    const auto from = std::ranges::find(lines, "Community.Search Keyward");
    ASSERT_NE(from, lines.end());
    EXPECT_THAT(std::vector(from, from + 7),
                ElementsAre("Community.Search Keyward", "Community.Search Keyward Complete", "Community.Join",
                            "Community.Join Complete", "Community.MyDetail Start", "Community.MyDetail End", "Exit"));
    EXPECT_EQ(game.TextOf("panel/community"), "Community : None") << "the label is cleared between passes";

    // A member's routines, then leaving, which clears the label.
    EXPECT_THAT(Run(&StressBot::CommunityGetMyRequestTicket),
                ElementsAre("Community.GetMyRequestTicket", "Community.GetMyRequestTicket ReadOnly Start",
                            "Community.GetMyRequestTicket ReadOnly Complete", "Community.GetMyRequestTicket Start",
                            "Community.GetMyRequestTicket Complete"));
    const std::vector<std::string> points = Run(&StressBot::CommunityUpdateSendMessagePoint);
    ASSERT_GE(points.size(), 4u);
    EXPECT_LE(points.size(), 2u + 2 * 21);
    EXPECT_EQ(points.back(), "Community.UpdateSendMessagePoint Complete");
    EXPECT_THAT(Run(&StressBot::CommunityOff),
                ElementsAre("Community.Off", "Community.GetPastSeasons Start", "Community.GetPastSeasons Complete",
                            "Community.Off Complete"));
    // The sample's six clubs all have room: fewer of them are read than the page holds.
    const std::vector<std::string> details = Run(&StressBot::CommunityOtherDetail);
    const auto reads = std::ranges::count_if(details, [](const std::string& line) {
        return line.starts_with("Community.OtherDetail ") && line.ends_with(" Complete") &&
               line != "Community.OtherDetail Search Recommend Complete" && line != "Community.OtherDetail Complete";
    });
    EXPECT_GE(reads, 1);
    EXPECT_LE(reads, 5);
    EXPECT_EQ(details.back(), "Community.OtherDetail Complete");

    const std::vector<std::string> ranking = Run(&StressBot::CommunityGetRanking);
    ASSERT_FALSE(ranking.empty());
    EXPECT_EQ(ranking.front(), "Community.GetRanking");
    EXPECT_EQ(ranking.back(), "Community.GetRanking Complete");
    // Pages are asked by offset, and the second asked comes back empty.
    EXPECT_THAT(ranking, testing::Contains("Community.GetRanking 0 Complete"));

    EXPECT_THAT(Run(&StressBot::CommunityLeave), ElementsAre("Community.Leave", "Community.Leave Start",
                                                             "Community.Leave Complete", "Community.Leave Complete"));
    EXPECT_EQ(game.TextOf("panel/community"), "Community : None");
}

// A routine that finds nothing to do shows at most its name line and completes without a call.
TEST_F(StressBotClubTest, EachRoutineCompletesAtOnceWhereItHasNothingToDo) {
    Start();
    struct Case {
        Routine routine;
        std::vector<std::string> lines;
    };
    // In a QA build the chat's likes and shares end without a line.
    const Case member[] = {
        {&StressBot::CommunityLike, {}},
        {&StressBot::CommunityShareCoordi, {}},
        {&StressBot::CommunityCreate, {"Community.Create"}},
        {&StressBot::CommunityJoin, {"Community.Join"}},
        {&StressBot::CommunityJoinSnipe, {"Community.Join"}},
        // A member who is not the master edits nothing.
        {&StressBot::CommunityEdit, {"Community.Edit"}},
    };
    const Case freeman[] = {
        {&StressBot::CommunityLeave, {"Community.Leave"}},
        {&StressBot::CommunityOff, {}},
        {&StressBot::CommunityGetMyRequestTicket, {"Community.GetMyRequestTicket"}},
        {&StressBot::CommunityUpdateSendMessagePoint, {"Community.UpdateSendMessagePoint"}},
        {&StressBot::CommunityEdit, {"Community.Edit"}},
        {&StressBot::CommunityLike, {}},
    };
    const auto check = [&](const Case& c) {
        const int before = ClubCalls();
        EXPECT_THAT(Run(c.routine), ElementsAreArray(c.lines));
        EXPECT_EQ(ClubCalls(), before) << testing::PrintToString(c.lines);
    };
    for (const Case& c : member) check(c);
    Run(&StressBot::CommunityLeave);
    for (const Case& c : freeman) check(c);
}

// Without a ranked season the club ranking is not walked, and says nothing.
TEST_F(StressBotClubTest, TheClubRankingWaitsForARankedSeason) {
    StressBotOptions::Current() = {
        .flow = "OnlyCommunitySnipe", .seconds = 600, .snipeId = 1, .snipeName = "별빛합창단"};
    game.Build().releaseTarget = ReleaseTargetType::QA;
    game.Launch();
    bot = StressBot::Instance();
    game.WaitWhile([&] { return bot->HasEnded() ? "" : "the first pass runs"; });
    EXPECT_THAT(Run(&StressBot::CommunityGetRanking), IsEmpty());
}

// A refused call is neither retried nor passed over: the bot stays on the routine's failure line.
TEST_F(StressBotClubTest, EachRoutineStaysOnItsLineWhenTheStandInRefusesIt) {
    Start(ReleaseTargetType::Production);
    struct Case {
        Routine routine;
        std::string call;
        int32_t status;
        std::string line;
        bool answered = true;
    };
    const Case member[] = {
        {&StressBot::CommunitySearchRecommend, "Community/search", Code::NOT_EXISTS_COMMUNITY_GROUP,
         "Community.Search Recommend 1 Except"},
        {&StressBot::CommunitySearchKeyward, "Community/search", Code::NOT_EXISTS_COMMUNITY_GROUP,
         "Community.Search Keyward 1 Except"},
        {&StressBot::CommunitySearchOptional, "Community/search", Code::NOT_EXISTS_COMMUNITY_GROUP,
         "Community.Search Optional 1 Except"},
        {&StressBot::CommunitySearchKeywardSnipe, "Community/search", Code::NOT_EXISTS_COMMUNITY_GROUP,
         "Community.Search Keyward Except"},
        {&StressBot::CommunityOtherDetail, "Community/search", Code::NOT_EXISTS_COMMUNITY_GROUP,
         "Community.OtherDetail Search Recommend Except"},
        {&StressBot::CommunityGetRanking, "Community/getGroupRanking", Code::NOT_EXISTS_COMMUNITY_GROUP,
         "Community.GetRanking 0 Start", false},
        {&StressBot::CommunityOff, "Community/getPastSeasons", Code::NOT_JOINED_COMMUNITY,
         "Community.GetPastSeasons Start", false},
        {&StressBot::CommunityGetMyRequestTicket, "Community/getMyRequestTicket", Code::NOT_JOINED_COMMUNITY,
         "Community.GetMyRequestTicket ReadOnly Except"},
        {&StressBot::CommunityUpdateSendMessagePoint, "Community/updateSendMessagePoint", Code::NOT_JOINED_COMMUNITY,
         "Community.UpdateSendMessagePoint 1 Except"},
        // A production build likes and shares in the chat, whose messages the stand-in does not have.
        {&StressBot::CommunityLike, "", 0, "Community.Like Except"},
        {&StressBot::CommunityShareCoordi, "", 0, "Community.ShareCoordi Except"},
        {&StressBot::CommunityLeave, "Community/leave", Code::NOT_JOINED_COMMUNITY, "Community.Leave Except"},
    };
    for (const Case& c : member) {
        if (!c.call.empty()) Faults().Refuse(c.call, c.status, 1);
        RunToFailure(c.routine, c.line, c.answered);
    }
    Run(&StressBot::CommunityLeave);
    // A club that is full, or the snipe target that the search did not bring in, is not worked around.
    Faults().Refuse("Community/join", Code::EXCEED_MAX_COMMUNITY_MEMBER, 1);
    RunToFailure(&StressBot::CommunityJoin, "Community.Join Except");
    RunToFailure(&StressBot::CommunityJoinSnipe, "Community.Join Except");
    Faults().Refuse("Community/create", Code::IS_NOT_FREEMAN, 1);
    RunToFailure(&StressBot::CommunityCreate, "Community.Create Except");
}

// A taken club name and a join refused for leaving too often are tried again, with new draws, as long as it takes.
TEST_F(StressBotClubTest, ATakenNameAndAJoinRefusedForLeavingOftenAreTriedAgain) {
    Start();
    Run(&StressBot::CommunityLeave);
    Faults().Refuse("Community/join", Code::FREQUENT_LEAVE_RESTRICT_JOIN, 2);
    const std::vector<std::string> join = Run(&StressBot::CommunityJoin);
    const std::vector<std::string> attempt = {"Community.Join Search Recommend Start",
                                              "Community.Join Search Recommend Complete", "Community.Join Start",
                                              "Community.Join Complete"};
    std::vector<std::string> expected = {"Community.Join"};
    for (int time = 0; time < 3; ++time) expected.insert(expected.end(), attempt.begin(), attempt.end());
    // The pick may be a closed club, which takes an application and gives no club to read.
    if (Program::Model::Service::Content::CommunityItem::MyData()) {
        expected.insert(expected.end(), {"Community.MyDetail Start", "Community.MyDetail End"});
        EXPECT_NE(game.TextOf("panel/community"), "Community : None");
    }
    EXPECT_THAT(join, ElementsAreArray(expected));

    Run(&StressBot::CommunityLeave);
    Faults().Refuse("Community/create", Code::DUPLICATE_COMMUNITY_NAME, 1);
    EXPECT_THAT(Run(&StressBot::CommunityCreate),
                ElementsAre("Community.Create", "Community.Create Start", "Community.Create Retry",
                            "Community.Create Start", "Community.Create Complete", "Community.MyDetail Start",
                            "Community.MyDetail End", "Community.Create Complete"));
    const std::string founded = game.TextOf("panel/community");
    EXPECT_NE(founded, "Community : None");

    // The founder edits the club.
    const std::vector<std::string> edits = Run(&StressBot::CommunityEdit);
    ASSERT_GE(edits.size(), 4u);
    EXPECT_EQ(edits.front(), "Community.Edit");
    EXPECT_EQ(edits.back(), "Community.Edit Complete");
}

// With the sample's start the new account founds one club: short of gold for a second, the club model sends nothing,
// and the bot stays on the start line.
TEST_F(StressBotClubTest, ACreationThatTheClubModelDeclinesHoldsOnItsStartLine) {
    Start();
    Run(&StressBot::CommunityLeave);
    Run(&StressBot::CommunityCreate);
    Run(&StressBot::CommunityLeave);
    const int before = ClubCalls();
    const TaskHandle task = CoroutineTaskManager::AddTask(bot->CommunityCreate());
    game.Wait(5);
    EXPECT_TRUE(task);
    EXPECT_EQ(bot->CurrentStatus(), "Community.Create Start");
    EXPECT_EQ(ClubCalls(), before);
    CoroutineTaskManager::RemoveTask(task);
}

// The default target is a closed club by another name: the search does not bring it in, and the join fails at once.
TEST(StressBotSnipeTest, TheDefaultTargetStopsOnAFailedJoin) {
    StressBotOptions::Current() = {.flow = "OnlyCommunitySnipe", .seconds = 600};
    Driver::Session game({.firstScene = "StressBot"});
    game.Launch();
    game.WaitWhile([&] { return game.Logged().Claim(Regex("^BOT:ERROR:Community\\.Join Except$")) ? "" : "joining"; });
    game.Wait(2);
    EXPECT_EQ(StressBot::Instance()->CurrentStatus(), "Community.Join Except");
    EXPECT_EQ(StressBot::Instance()->Passes(), 1);
}

TEST(StressBotTextsTest, RandomTextsComeFromTheirListsAndAreNeverEmpty) {
    StressBotOptions::Current() = {};
    Driver::Session game({.firstScene = "StressBot", .build = {.manifestBaseUrl = "http://localhost:9/"}});
    game.Launch();
    const Handle<StressBot> bot = StressBot::Instance();
    std::map<std::string, int> descriptions;
    std::set<std::string> keywords;
    for (int draw = 0; draw < 2000; ++draw) {
        ++descriptions[bot->GetRandomDesc()];
        keywords.insert(bot->GetRandomKeyward());
    }
    EXPECT_EQ(descriptions.size(), 10u);
    for (const auto& [text, count] : descriptions) EXPECT_NEAR(count, 200, 70) << text;
    EXPECT_TRUE(descriptions.contains("여긴 그대가 올 곳이 아닐세!"));
    EXPECT_EQ(keywords.size(), 35u);
    EXPECT_FALSE(keywords.contains(""));
}

}
