#pragma once

#include <condition_variable>
#include <mutex>
#include <thread>

#include <httplib.h>

#include "foundation/tasks/coroutine_task_manager.h"
#include "net/transport/http_client.h"
#include "runtime/time/clock.h"
#include "tests/support/engine_test.h"

namespace Program::Core::Web {

/// A server on loopback that answers each call, "Class/method", as the test tells it, and notes what it was sent.
class Loopback {
public:
    struct Answer {
        std::string body = R"({"status":100})";
        int httpStatus = 200;
        /// Kept waiting until `Release`.
        bool held = false;
    };

    struct Seen {
        std::string call;
        std::string body;
        std::string token;
        std::string callId;
    };

    Loopback();
    ~Loopback();

    std::string Address() const { return address; }
    /// Unknown calls get the default answer.
    void Set(const std::string& call, Answer answer);
    void Release();
    /// Stops listening, so that a call finds its connection refused, and listens again on the same port.
    void Down();
    void Up();

    List<Seen> Calls();
    /// The most calls that were ever in flight at once.
    int MostAtOnce();

private:
    httplib::Server server;
    std::thread thread;
    std::string address;
    int port = 0;
    std::mutex mutex;
    std::condition_variable released;
    bool isReleased = false;
    OrderedMap<std::string, Answer> answers;
    List<Seen> seen;
    int inFlight = 0;
    int mostAtOnce = 0;
};

/// The transport, open on a loopback server, with a task host and a virtual clock.
class NetTest : public EngineTest {
protected:
    NetTest();
    ~NetTest() override;

    /// Steps frames until the handle has finished, with real time for the server and no game time passing.
    void Finish(const Ref<HttpClient::Handler>& handle);
    /// Moves the virtual clock and the game along, a frame at a time, running `eachFrame` before each.
    void Advance(float seconds);

    /// A callback that notes the handles that it gets.
    HttpClient::Callback Note() const {
        return [handles = handles](Ref<HttpClient::Handler> handle) { handles->Add(handle); };
    }

    std::function<void()> eachFrame = [] {};
    std::shared_ptr<VirtualClock> clock = VirtualClock::Install();
    Loopback server;
    Ref<List<Ref<HttpClient::Handler>>> handles = MakeRef<List<Ref<HttpClient::Handler>>>();
};

}
