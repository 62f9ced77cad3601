/*
 * Calls the analytics entry points and compares the JSON lines they write, which pins down field
 * order and spelling. The fixture empties the output file at each read, so a check sees only what
 * was written since the last one. Quit and Start in one test show which client errors come back
 * from disk.
 */
#include <thread>

#include <gmock/gmock.h>

#include "core/analytics/analyst.h"
#include "core/analytics/client_error_log_handler.h"
#include "core/app/game_clock.h"
#include "platform/analytics/analytics_client.h"
#include "runtime/system/file.h"
#include "runtime/text/strings.h"
#include "tests/support/app_test.h"

namespace {

using namespace Program::Model::Service;
using namespace Implement;
using testing::AllOf;
using testing::HasSubstr;
using testing::Not;

class AnalyticsTest : public AppTest {
protected:
    // Deletes the file after reading, so no line is returned twice. A missing file counts as empty
    // text and gives an empty list.
    List<std::string> TakeLines() const {
        const auto file = game.DataFolder() / "analytics.jsonl";
        const std::string text = File::TryReadAll(file).value_or("");
        std::filesystem::remove(file);
        return Split(text, '\n', EmptyPieces::Drop);
    }
    static int KeptErrors() { return ClientErrorLogHandler::GetInstance().Records().Count(); }
};

TEST_F(AnalyticsTest, AnEventReachesBothServicesWithItsArgumentsInOrder) {
    Start();
    // A fixed clock makes reg_date and reg_time exact.
    Program::Core::GameClock::SetSource([] { return DateTime(2024, 3, 15, 12); });
    Analyst::UseGold(AnalystSpentReason::ShopBuy_Gold, 300);
    List<std::string> lines = TakeLines();
    ASSERT_EQ(lines.Count(), 2);
    EXPECT_EQ(lines[0], R"({"event":"use_gold","parameters":{"reg_date":"20240315","reg_time":"20240315 12:00:00",)"
                        R"("user_id":-1,"app_ver":"0","reason":20201,"amount":300}})");
    EXPECT_THAT(lines[1], AllOf(HasSubstr("smpl14"), HasSubstr(R"("amount":"300")")));

    // The score leaves as event_id, so 900 must appear there and the word score nowhere.
    Analyst::IngameRadadudir({.hpSum = 1, .skillPointSum = 2, .score = 900}, 5, 10, 4.5, 1);
    EXPECT_THAT(TakeLines()[0], AllOf(HasSubstr(R"("song_id":5,"skillpoint_sum":2,"hp_sum":1,"cell_id_1")"),
                                      HasSubstr(R"("amount":1,"event_id":900})"), Not(HasSubstr("score"))));

    Analyst::ShopBuy_IAP(1, 2, 3, 4, 5, {.price = 1.5, .currency = "KRW", .transactionId = "t1"});
    lines = TakeLines();
    // A purchase puts a transaction line at index 1, which moves the attribution line to index 2.
    // The price 1.5 is the amount here and the revenue there.
    EXPECT_EQ(lines[1], R"({"transaction":"t1","amount":1.5,"currency":"KRW"})");
    EXPECT_THAT(lines[2], HasSubstr(R"("revenue":1.5)"));

    // No token exists for 40, so one line is written instead of two and the miss is logged.
    Analyst::ExecuteEvent(static_cast<Analyst::TokenType>(40));
    EXPECT_EQ(TakeLines().Count(), 1);
    EXPECT_EQ(TakeLog("Not exist token 40"), 1);
}

TEST_F(AnalyticsTest, AFailingServiceEndsTheEventQuietly) {
    struct Failing : Platform::AnalyticsClient {
        // Throws on the first call, so reaching either of the other two fails the test.
        void CustomEvent(const std::string&, const Json&) override { throw IOException("down"); }
        void Transaction(const std::string&, double, const std::string&) override { ADD_FAILURE(); }
        void TrackAttribution(const Platform::AttributionEvent&) override { ADD_FAILURE(); }
    };
    Analyst::SetWiring({.client = MakeRef<Failing>()});
    EXPECT_NO_THROW(Analyst::Invite(1));
}

TEST_F(AnalyticsTest, AClientErrorIsSentAtOnceAndAgainInTheNextRun) {
    Start();
    ClientErrorLogHandler::OnErrorLog(AnalystClientErrorCode::None);
    // The None report above sends nothing, so this one gives the first line. A comma becomes #C#,
    // a quote #Q# and the CR LF pair #N#; the number turns into text and the missing third cell
    // stays empty.
    ClientErrorLogHandler::OnErrorLog(AnalystClientErrorCode::Lobby_FocusingShop_Invalid_Values, "a,\"b\r\n", 12);
    EXPECT_THAT(TakeLines()[0], HasSubstr(R"("event_id":90001,"reason":-10001,"cell_id_1":"a#C##Q#b#N#",)"
                                          R"("cell_id_2":"12","cell_id_3":"",)"));
    // A frame's reports from workers are kept together and each is sent.
    std::jthread([] {
        Log::Exception(IOException("on a worker"));
        Log::Exception(IOException("on a worker"));
    }).join();
    // The join above guarantees that both reports exist before this frame runs. Their equal texts
    // must not merge into one.
    Step();
    EXPECT_EQ(TakeLog("on a worker"), 2);
    const List<std::string> sent = TakeLines();
    EXPECT_EQ(std::ranges::count_if(
                  sent, [](const std::string& line) { return ContainsText(line, R"("event_id":10000000)"); }),
              2);

    game.Quit();
    Start();
    // One direct report and two from the worker; None was not kept.
    EXPECT_EQ(KeptErrors(), 3);
    ClientErrorLogHandler::SendCachedList();
    EXPECT_THAT(TakeLines()[0], HasSubstr(R"("event_id":90001,"reason":-10002,"cell_id_1":"")"));
    // Once resent, the entries are gone from the file, so a later run does not send them again.
    EXPECT_EQ(File::ReadAll(game.DataFolder() / "data/error_codes.json").find("\"ec\""), std::string::npos);
}

// A reply of thousands of broken rows reports each of them: every report is sent, and the file keeps only the first.
TEST_F(AnalyticsTest, AFloodOfClientErrorsIsAllSentAndKeptInPart) {
    Start();
    // Going 50 past the cap means the 20 worker errors meet a list that is already full.
    constexpr int Reports = ClientErrorLogHandler::MostKept + 50;
    for (int index = 0; index < Reports; ++index) {
        ClientErrorLogHandler::OnErrorLog(AnalystClientErrorCode::ParcelBox_UseSlot_Invalid_Index, index);
    }
    std::jthread([] {
        for (int index = 0; index < 20; ++index) Log::Exception(IOException("on a worker"));
    }).join();
    Step();
    EXPECT_EQ(TakeLog("on a worker"), 20);
    // Each reaches both services.
    EXPECT_EQ(TakeLines().Count(), 2 * (Reports + 20));
    EXPECT_EQ(KeptErrors(), ClientErrorLogHandler::MostKept);
    game.Quit();
    Start();
    EXPECT_EQ(KeptErrors(), ClientErrorLogHandler::MostKept);
}

TEST_F(AnalyticsTest, OnlyProductionReportsErrorsAndAForeignFileIsIgnored) {
    File::WriteAtomic(game.DataFolder() / "data/error_codes.json", R"({"JsonID": "CE", "errorCodes": [{"ec": 1}]})");
    game.Build().releaseTarget = ReleaseTargetType::Development;
    Start();
    ClientErrorLogHandler::OnErrorLog(AnalystClientErrorCode::UnknownDeviceInfo);
    // Zero proves two things: the planted entry was not loaded and the new error was not recorded.
    EXPECT_EQ(KeptErrors(), 0);
    EXPECT_TRUE(TakeLines().IsEmpty());
}

}
