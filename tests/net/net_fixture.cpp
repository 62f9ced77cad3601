/*
 * Serves scripted answers over real HTTP on a thread of the test process and connects HttpClient
 * to them. The server's handlers and the test thread share the answers, the calls seen and the
 * counters, so both sides take the same mutex. NetTest opens the client on the server's address
 * and moves it on frame by frame, with a clock that only Advance pushes forward here.
 */
#include "tests/net/net_fixture.h"

#include "engine/web/web_request.h"
#include "runtime/crypto/encoding.h"

namespace Program::Core::Web {

Loopback::Loopback() {
    server.set_keep_alive_max_count(1);
    server.Post(R"(/(\w+)/(\w+))", [this](const httplib::Request& request, httplib::Response& response) {
        const std::string call = request.matches[1].str() + "/" + request.matches[2].str();
        std::unique_lock lock(mutex);
        seen.Add({call, Crypto::FromBase64(request.body), request.get_header_value("X-Quarrow-AccessToken"),
                  request.get_header_value("X-Nuvo-Call-Id")});
        // Counted before any waiting. The wait below gives up the mutex, so another call can come
        // in while one is held and raise the maximum.
        mostAtOnce = std::max(mostAtOnce, ++inFlight);
        const Answer answer = answers.GetOrDefault(call);
        if (answer.held) {
            // As the stand-in does: the game must not wait for an answer that frames or time are to bring.
            Engine::WebRequest::StopCountingAsBusy();
            released.wait(lock, [this] { return isReleased; });
        }
        --inFlight;
        response.status = answer.httpStatus;
        response.set_content(answer.body, "application/json");
    });
    server.Get(R"(/manifest/.*)", [this](const httplib::Request&, httplib::Response& response) {
        const std::lock_guard lock(mutex);
        const Answer answer = answers.GetOrDefault("manifest");
        response.status = answer.httpStatus;
        response.set_content(answer.body, "application/json");
    });
    port = server.bind_to_any_port("127.0.0.1");
    address = "http://127.0.0.1:" + std::to_string(port);
    thread = std::thread([this] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::yield();
}

Loopback::~Loopback() {
    // Comes before Down: a handler still waiting on a held answer would keep the server thread
    // from ending, and the join would hang.
    Release();
    Down();
}

void Loopback::Down() {
    if (!thread.joinable()) return;
    server.stop();
    thread.join();
}

void Loopback::Up() {
    // Takes the same port again, so the address that the client was given stays valid.
    if (thread.joinable() || !server.bind_to_port("127.0.0.1", port)) return;
    thread = std::thread([this] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::yield();
}

void Loopback::Set(const std::string& call, Answer answer) {
    const std::lock_guard lock(mutex);
    answers.Set(call, std::move(answer));
}

void Loopback::Release() {
    {
        // Set under the mutex, so a handler cannot miss it between its test and its sleep. It
        // stays set: later held answers are not held.
        const std::lock_guard lock(mutex);
        isReleased = true;
    }
    released.notify_all();
}

List<Loopback::Seen> Loopback::Calls() {
    const std::lock_guard lock(mutex);
    return seen;
}

int Loopback::MostAtOnce() {
    const std::lock_guard lock(mutex);
    return mostAtOnce;
}

NetTest::NetTest() {
    Load("<Node name='host'><CoroutineTaskManager/></Node>");
    HttpClient::Open();
    HttpClient::SetApiAddress(server.Address());
}

NetTest::~NetTest() {
    // The requests hold the callbacks that hold the list.
    handles->Clear();
    HttpClient::Close();
    server.Release();
    Step();
    Clock::SetSource(nullptr);
}

void NetTest::Finish(const Ref<HttpClient::Handler>& handle) {
    EXPECT_TRUE(StepUntil([&] { return handle->IsDone(); })) << handle->ToString();
}

void NetTest::Advance(float seconds) {
    // Time passes in whole frames, and the clock moves before the step so that each frame sees its
    // new time.
    for (int frame = 0; frame < RoundToInt(seconds / FrameSeconds); ++frame) {
        clock->Advance(TimeSpan::FromSeconds(FrameSeconds));
        eachFrame();
        Step();
    }
}

}
