/*
 * Sends web requests to a small HTTP server on the local machine and checks their answers, errors
 * and waiting. The server runs on its own thread, while an answer normally reaches its request
 * when the test steps a frame. The path /slow answers only once the fixture is torn down, which
 * gives the tests a request that stays open. Two tests also measure how long AwaitQuickAnswer
 * blocks, on the virtual and on the real clock.
 */
#include "engine/web/web_request.h"

#include <future>

#include <httplib.h>

#include "runtime/system/busy.h"
#include "runtime/system/file.h"
#include "runtime/time/clock.h"
#include "tests/support/engine_test.h"

namespace {

using namespace Engine;
using namespace std::chrono_literals;

class WebRequestTest : public EngineTest {
protected:
    WebRequestTest() {
        // One request for each connection, so that no server thread stays behind on an idle one.
        server.set_keep_alive_max_count(1);
        server.Post("/echo", [](const httplib::Request& request, httplib::Response& response) {
            response.set_header("X-Seen",
                                request.get_header_value("X-Token") + " " + request.get_header_value("Content-Type"));
            response.set_content(request.body, "application/octet-stream");
        });
        // The future is shared because several requests may wait on it at the same time.
        server.Get("/slow", [released = release.get_future().share()](const auto&, auto&) { released.wait(); });
        server.Get("/away",
                   [](const auto&, httplib::Response& response) { response.set_redirect("file:///etc/hostname"); });
        // The system picks a free port, and binding before the thread starts makes the address
        // known here.
        address = "http://127.0.0.1:" + std::to_string(server.bind_to_any_port("127.0.0.1"));
        thread = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running()) std::this_thread::yield();
    }

    ~WebRequestTest() override {
        // The handlers of /slow have to be let go first: the server's thread ends only after they
        // do, and join would wait for ever.
        release.set_value();
        server.stop();
        thread.join();
    }

    static Ref<WebRequest> Finished(Ref<WebRequest> request) {
        EXPECT_TRUE(StepUntil([&] { return request->IsDone(); }));
        return request;
    }

    httplib::Server server;
    std::promise<void> release;
    std::thread thread;
    std::string address;
};

TEST_F(WebRequestTest, PostsARawBodyAndAnswersInTheNextFrame) {
    // The length is given because the body holds a zero byte, at which a plain literal would end.
    const std::string body("a\0b", 3);
    auto request = WebRequest::Post(address + "/echo", body, {{"X-Token", "t"}});
    ASSERT_TRUE(Busy::WaitUntilIdle(10s));
    // The transfer is over, but the request is done only when a frame takes the answer in.
    EXPECT_FALSE(request->IsDone());
    Step();
    ASSERT_TRUE(request->IsDone());
    EXPECT_EQ(request->Error(), "");
    EXPECT_EQ(request->Body(), body);
    // The server sent this header as X-Seen, so names are found whatever their case. The content
    // type is the one a post gets when none is given.
    EXPECT_EQ(request->ResponseHeaders().GetOrDefault("X-SEEN"), "t application/x-www-form-urlencoded");
    EXPECT_EQ(request->ResponseHeaders().GetOrDefault("STATUS"), "HTTP/1.1 200 OK");
}

TEST_F(WebRequestTest, ReadsFiles) {
    // The space and the # need escaping in the URL, where a bare # would begin a fragment.
    File::WriteAtomic(TempFolder() + "/a b#.txt", "content");
    EXPECT_EQ(Finished(WebRequest::Get(WebRequest::FileUrl(TempFolder() + "/a b#.txt")))->Body(), "content");
}

TEST_F(WebRequestTest, FailuresHaveAnErrorText) {
    EXPECT_EQ(Finished(WebRequest::Get(address + "/missing"))->Error(), "404 Not Found");
    for (std::string url : {address + "/away", WebRequest::FileUrl("/no/such/file"), std::string("ftp://127.0.0.1/"),
                            std::string("http://127.0.0.1:1/"), std::string()}) {
        EXPECT_NE(Finished(WebRequest::Get(url))->Error(), "") << url;
    }
    // A line break in a header's value would begin a header of its own, so such a request has to
    // fail.
    EXPECT_NE(Finished(WebRequest::Post(address + "/echo", "", {{"X-Token", "a\r\nB: c"}}))->Error(), "");
}

TEST_F(WebRequestTest, OnTheJourneysClockAQuickAnswerIsTakenAtOnceAndAHeldOneUntilItsHoldGoes) {
    VirtualClock::Install();
    const auto quick = WebRequest::Post(address + "/echo", "now");
    // No frame is stepped here: the wait itself takes the answer in.
    ASSERT_TRUE(quick->AwaitQuickAnswer());
    EXPECT_TRUE(quick->IsDone());
    EXPECT_EQ(quick->Body(), "now");

    // A server that keeps the answer for game time to pass lets go of the hold, and the wait ends with it.
    const auto held = WebRequest::Get(address + "/slow");
    // This local thread hides the fixture's server of the same name. It drops the hold after 50
    // ms, while the main thread is blocked in the wait below.
    std::thread server([] {
        std::this_thread::sleep_for(50ms);
        WebRequest::StopCountingAsBusy();
    });
    EXPECT_FALSE(held->AwaitQuickAnswer());
    server.join();
    EXPECT_FALSE(held->IsDone());
    // With the hold gone, a second wait returns too, though no thread is left to end it.
    EXPECT_FALSE(held->AwaitQuickAnswer());
    // The clock's source outlives the test, so it is put back for those that follow.
    Clock::SetSource(nullptr);
}

TEST_F(WebRequestTest, OnTheRealClockTheWaitsOfAFrameShareItsSlice) {
    using Steady = std::chrono::steady_clock;
    const auto held = WebRequest::Get(address + "/slow"), other = WebRequest::Get(address + "/slow");
    const auto timed = [](const Ref<WebRequest>& request) {
        const Steady::time_point began = Steady::now();
        EXPECT_FALSE(request->AwaitQuickAnswer());
        return Steady::now() - began;
    };
    const auto first = timed(held), second = timed(other);
    // The slice is cut to whole milliseconds, and one more is allowed for rounding.
    EXPECT_GE(first, std::chrono::milliseconds(WebRequest::AnswerSlice.Ticks() / TimeSpan::TicksPerMillisecond) - 1ms);
    EXPECT_LT(first, 5s);
    // The first wait has used up the frame's slice, so the second has next to nothing left, even
    // for another request.
    EXPECT_LT(second, first);
    // The next frame has a slice of its own.
    Step();
    EXPECT_GT(timed(other), second);
    EXPECT_FALSE(held->IsDone());
}

TEST_F(WebRequestTest, AnAbandonedRequestEndsAtOnceAndHoldsNothingUp) {
    auto abandoned = WebRequest::Get(address + "/slow"), dropped = WebRequest::Get(address + "/slow");
    abandoned->Abandon();
    // Letting go of the last reference has to free the wait just as Abandon does, although the
    // server still holds both answers.
    dropped = nullptr;
    EXPECT_TRUE(abandoned->IsDone());
    EXPECT_NE(abandoned->Error(), "");
    EXPECT_TRUE(Busy::WaitUntilIdle(10s));

    auto delayed = WebRequest::Get(address + "/slow");
    // Only the new request counts; the two given up have left nothing behind.
    EXPECT_EQ(Busy::Count(), 1);
    WebRequest::StopCountingAsBusy();
    EXPECT_EQ(Busy::Count(), 0);
}

}
