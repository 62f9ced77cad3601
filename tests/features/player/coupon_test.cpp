/*
 * Checks how Coupon::Use limits its own calls and turns the server's replies into results, against
 * a loopback server and a synchronised clock. The fixture brings the clock up before the coupon
 * service, and its Use helper drives one attempt through to its answer. Sent counts the requests
 * that reached the server, which is how a test tells a refusal made on the spot from one that was
 * sent.
 */
#include <gtest/gtest.h>

#include "features/player/model/coupon.h"
#include "net/except_handler.h"
#include "net/net_time.h"
#include "tests/net/net_fixture.h"

namespace Program::Model::Service::Content {

using Result = Coupon::Result;

class Coupons : public Core::Web::NetTest {
protected:
    Coupons() {
        Core::ExceptHandler::Open();
        Core::NetTime::Open();
        server.Set("Platform/getTimestamp", {R"({"status":100,"result":1710471600000})"});
        Finish(Core::NetTime::Resync({}));
        Coupon::Open();
    }
    ~Coupons() override {
        Coupon::Close();
        Core::NetTime::Close();
        Core::ExceptHandler::Close();
    }

    // Empty when no answer came. The pending call is finished first, then at most ten frames of
    // 0.02 s, 0.2 s in all, wait for a later answer; a use that sent nothing skips those frames.
    std::optional<Result> Use(const std::string& serial) {
        // Shared with the callback, so a late answer still has somewhere to go after this method
        // has returned.
        const auto answer = std::make_shared<std::optional<Result>>();
        const int before = Sent();
        Coupon::Use(serial, [answer](Result result) { *answer = result; });
        if (HttpClient::LastCall() && !answer->has_value()) Finish(HttpClient::LastCall());
        for (int frame = 0; frame < 10 && !answer->has_value() && Sent() > before; ++frame) Advance(0.02f);
        return *answer;
    }

    int Sent() {
        int count = 0;
        for (const auto& call : server.Calls()) count += call.call == "Coupon/use";
        return count;
    }
};

TEST_F(Coupons, TheTenthAttemptWithinAMinuteSendsNothing) {
    for (int attempt = 0; attempt < 9; ++attempt) EXPECT_EQ(Use("SERIAL"), Result::OK) << attempt;
    EXPECT_EQ(Sent(), 9);
    EXPECT_EQ(Use("SERIAL"), Result::COOLTIME);
    EXPECT_EQ(Sent(), 9);
    // The refused attempt counts too, so half a minute later the latest ten still lie within one.
    Advance(20);
    EXPECT_EQ(Use("SERIAL"), Result::COOLTIME);
    Advance(60);
    EXPECT_EQ(Use("SERIAL"), Result::OK);
}

TEST_F(Coupons, RepliesMapToResultsAndAPushedCampaignRefusalOverridesSuccess) {
    struct Case {
        std::string body;
        Result result;
    };
    for (const Case& c : {
             // Status 101 is expected back as its own number. The last body carries the success
             // status 100, yet its pushed -1301 decides the result.
             Case{R"({"status":-1302})", Result::NOT_EXISTS_COUPON},
             Case{R"({"status":-1300})", Result::ALREADY_USED_COUPON},
             Case{R"({"status":-1303})", Result::COUPON_EXPIRED},
             Case{R"({"status":101})", static_cast<Result>(101)},
             Case{R"({"status":100,"spms":[{"action":4,"params":[-1301]}]})", Result::ALREADY_APPLICANT_CAMPAIGN},
         }) {
        server.Set("Coupon/use", {c.body});
        EXPECT_EQ(Use("SERIAL"), c.result) << c.body;
        Advance(61); // out of the cool time
    }
}

}
