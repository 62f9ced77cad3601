/*
 * Checks the summary of recorded calls, first with none added, then with 103 whose times and
 * outcomes are fixed beforehand.
 */
#include "server/load_figures.h"

#include <gtest/gtest.h>

#include "net/api_code.h"
#include "runtime/format.h"

using Program::Server::LoadFigures;

TEST(LoadFiguresTest, GivesTheRoundTripsRefusalsAndLateAnswers) {
    LoadFigures load;
    EXPECT_EQ(load.Line(10), "load: 0 calls, 0.0 calls a second, round trip p50 0.0 ms, p99 0.0 ms, max 0.0 ms, "
                             "refusals none, time-outs 0");
    for (int ms = 1; ms <= 100; ++ms) load.Add("Rank/start", ms, Program::ApiCode::SUCCESS);
    load.Add("Rank/start", 2, Program::ApiCode::NOT_ENOUGH_RANK_TICKET);
    load.Add("Rank/start", 3, Program::ApiCode::NOT_ENOUGH_RANK_TICKET);
    // One millisecond past the client's wait, so this call counts both as a refusal and as the
    // only time-out.
    load.Add("Store/purchase", LoadFigures::ClientWaitMs + 1, Program::ApiCode::NO_AVAILABLE_SHOP_ITEM);
    EXPECT_EQ(load.Calls(), 103);
    // The two extra short trips make 50 the 52nd of 103 sorted times, the middle, and 100 the
    // 102nd, so p99 stays below the 20001 ms call.
    EXPECT_EQ(load.Percentile(0.5), 50);
    EXPECT_EQ(load.Percentile(0.99), 100);
    EXPECT_EQ(load.Longest(), LoadFigures::ClientWaitMs + 1);
    EXPECT_EQ(load.TimeOuts(), 1);
    // 103 calls over 103 seconds give the rate of 1.0.
    EXPECT_EQ(load.Line(103), Format("load: 103 calls, 1.0 calls a second, round trip p50 50.0 ms, p99 100.0 ms, "
                                     "max 20001.0 ms, refusals Rank/start {0} x2, Store/purchase {1} x1, time-outs 1",
                                     Program::ApiCode::NOT_ENOUGH_RANK_TICKET,
                                     Program::ApiCode::NO_AVAILABLE_SHOP_ITEM));
}
