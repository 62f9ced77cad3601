#include "server/stand_in.h"

#include <charconv>
#include <chrono>
#include <deque>
#include <list>

#include <arpa/inet.h>
#include <httplib.h>
#include <sys/socket.h>

#include "core/app/build_settings.h"
#include "engine/web/web_request.h"
#include "net/api_code.h"
#include "net/transport/spm_action.h"
#include "net/transport/wire_format.h"
#include "runtime/format.h"
#include "runtime/log.h"
#include "runtime/system/file.h"
#include "runtime/time/clock.h"
#include "server/chat/chat_service.h"
#include "server/content_files.h"
#include "server/content_sheets.h"
#include "server/dispatcher.h"
#include "server/store/store.h"

namespace Program::Server {

namespace {

constexpr const char* Host = "127.0.0.1";
/// The longest body of a call or a chat action; a longer one is refused with the call's own error.
constexpr size_t LongestBody = 1 << 20;
/// Beyond this the library refuses a body on its own, without reading it through.
constexpr size_t LongestReadBody = 16 * LongestBody;
/// A dropped call is let go after this, since the client has given up on it long before.
constexpr TimeSpan LongestDrop = TimeSpan(0, 10, 0);
/// How long a connection may keep quiet, before its request or in the middle of it.
constexpr time_t QuietSeconds = 2;
/// Connections served at once; more wait for one of them to end.
constexpr size_t MostConnections = 256;

/// A thread for each connection, so that clients which open a connection and send nothing, or half a request, hold up
/// no one else's call. Threads are made as connections come and end with them.
class ConnectionThreads : public httplib::TaskQueue {
public:
    void enqueue(std::function<void()> serve) override {
        const std::lock_guard lock(mutex);
        if (threads.size() - ended.size() >= MostConnections) {
            waiting.push_back(std::move(serve));
            return;
        }
        JoinEnded();
        threads.emplace_back();
        const auto place = std::prev(threads.end());
        *place = std::thread([this, place, serve = std::move(serve)]() mutable { Run(std::move(serve), place); });
    }

    void shutdown() override {
        std::list<std::thread> all;
        {
            const std::lock_guard lock(mutex);
            isShutDown = true;
            all = std::move(threads);
        }
        for (std::thread& thread : all) thread.join();
    }

private:
    using Place = std::list<std::thread>::iterator;

    void Run(std::function<void()> serve, Place place) {
        while (serve) {
            serve();
            serve = nullptr;
            const std::lock_guard lock(mutex);
            if (!waiting.empty()) {
                serve = std::move(waiting.front());
                waiting.pop_front();
            } else if (!isShutDown) {
                ended.push_back(place);
            }
        }
    }

    /// With the lock held.
    void JoinEnded() {
        for (const Place place : ended) {
            place->join();
            threads.erase(place);
        }
        ended.clear();
    }

    std::mutex mutex;
    std::list<std::thread> threads;
    std::vector<Place> ended;
    std::deque<std::function<void()>> waiting;
    bool isShutDown = false;
};

/// The library listens with room for five connections that wait to be accepted, so that each client of a burst beyond
/// them waits a second for its connection to be tried again. Linux lets a listening socket take a longer queue.
void LengthenTheQueue(int port) {
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        const std::string name = entry.path().filename().string();
        int socket = -1;
        if (std::from_chars(name.data(), name.data() + name.size(), socket).ec != std::errc()) continue;
        int listening = 0;
        socklen_t size = sizeof listening;
        sockaddr_in address{};
        socklen_t addressSize = sizeof address;
        if (getsockopt(socket, SOL_SOCKET, SO_ACCEPTCONN, &listening, &size) == 0 && listening &&
            getsockname(socket, reinterpret_cast<sockaddr*>(&address), &addressSize) == 0 &&
            address.sin_family == AF_INET && ntohs(address.sin_port) == port) {
            ::listen(socket, SOMAXCONN);
        }
    }
}

/// The body, read through; nothing when it is over the limit, so that the client is still there to be told.
std::optional<std::string> ReadBody(const httplib::ContentReader& read) {
    std::string body;
    bool isTooLong = false;
    read([&](const char* bytes, size_t count) {
        isTooLong = isTooLong || body.size() + count > LongestBody;
        if (!isTooLong) body.append(bytes, count);
        return true;
    });
    return isTooLong ? std::nullopt : std::optional(std::move(body));
}

}

struct StandIn::Listener {
    httplib::Server server;
    std::thread thread;
};

struct StandIn::Exchange {
    const httplib::Request& request;
    httplib::Response& response;
    std::string body;
};

StandIn::StandIn(Options given)
    : options(std::move(given)), port(options.port) {
    // Reading every sheet and chart and opening the store take most of a second; a game that starts the stand-in
    // shows its first screens meanwhile, and its first calls wait.
    ready = std::async(std::launch::async, [this, key = Model::Service::BuildSettings::Current().SheetKey()] {
                try {
                    const ContentSheets::KeyScope scope(key);
                    rules = GameRules::Read(options.contentFolder);
                    rules.initCash += options.startCashBonus;
                    rules.initGold += options.startGoldBonus;
                    store = std::make_unique<Server::Store>(options.dataFolder, rules);
                    chat = std::make_unique<ChatService>(*store, rules, clock);
                } catch (const std::exception& exception) {
                    Log::Exception(exception);
                    throw;
                }
            }).share();
    Up();
}

StandIn::~StandIn() { Down(); }

std::string StandIn::Address() const { return Format("http://{0}:{1}", Host, port.load()); }

void StandIn::Up() {
    const std::lock_guard lock(mutex);
    if (listener) return;
    auto next = std::make_unique<Listener>();
    httplib::Server& server = next->server;
    // Without it each small reply waits for the client's delayed acknowledgement.
    server.set_tcp_nodelay(true);
    server.set_payload_max_length(LongestReadBody);
    server.new_task_queue = [] { return new ConnectionThreads(); };
    server.set_read_timeout(QuietSeconds);
    server.set_keep_alive_timeout(QuietSeconds);
    // A connection kept open would hold up Down for its whole keep-alive time, and outlive the outage.
    server.set_keep_alive_max_count(1);
    // Without the library's SO_REUSEPORT, so that a second stand-in on a taken port fails instead of sharing it.
    server.set_socket_options([](int socket) {
        const int yes = 1;
        setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
    });
    // The bodies are read here rather than by the library, which holds a form's body to 8 kB, and the game's
    // transport calls its Base64 body a form.
    server.Post(
        R"(/api/([A-Za-z0-9_]+)/([A-Za-z0-9_]+))",
        [this](const httplib::Request& request, httplib::Response& response, const httplib::ContentReader& read) {
            std::optional<std::string> body = ReadBody(read);
            if (!body) {
                response.set_content(Json::Object({{"status", ApiCode::BAD_REQUEST}}).ToString(), "application/json");
                return;
            }
            Serve({request, response, std::move(*body)}, request.matches[1].str() + "/" + request.matches[2].str(),
                  &StandIn::ServeCall);
        });
    server.Post(R"(/chat/([A-Za-z]+))", [this](const httplib::Request& request, httplib::Response& response,
                                               const httplib::ContentReader& read) {
        std::optional<std::string> body = ReadBody(read);
        if (!body) {
            const Json error = Json::Object({{"code", ChatService::BadRequest}, {"text", "the body is too long"}});
            response.set_content(Json::Object({{"error", error}}).ToString(), "application/json");
            return;
        }
        Serve({request, response, std::move(*body)}, "Chat/" + request.matches[1].str(), &StandIn::ServeChat);
    });
    server.Get(R"(/manifest/[^/]+\.json)", [this](const httplib::Request&, httplib::Response& response) {
        Json manifest = ContentFiles::Manifest(Address());
        if (const std::string notice = Maintenance(); !notice.empty()) manifest.Set("not", notice);
        response.set_content(manifest.ToString(), "application/json");
    });
    server.Get(R"(/content/(.+))", [this](const httplib::Request& request, httplib::Response& response) {
        ServeContent({request, response, {}});
    });
    server.set_post_routing_handler([](const httplib::Request&, httplib::Response& response) {
        response.set_header("Server", ContentFiles::ServerName);
    });
    const int wanted = port;
    const int bound = wanted == 0 ? server.bind_to_any_port(Host) : (server.bind_to_port(Host, wanted) ? wanted : -1);
    if (bound <= 0) throw IOException(Format("the stand-in cannot listen on port {0}", wanted));
    port = bound;
    LengthenTheQueue(bound);
    next->thread = std::thread([&server] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::yield();
    listener = std::move(next);
}

void StandIn::Down() {
    std::unique_ptr<Listener> old;
    {
        const std::lock_guard lock(mutex);
        old = std::move(listener);
        ++downs;
    }
    wentDown.notify_all();
    if (!old) return;
    old->server.stop();
    old->thread.join();
}

bool StandIn::IsUp() const {
    const std::lock_guard lock(mutex);
    return static_cast<bool>(listener);
}

void StandIn::SetMaintenance(std::string notice) {
    const std::lock_guard lock(mutex);
    maintenance = std::move(notice);
}

std::string StandIn::Maintenance() const {
    const std::lock_guard lock(mutex);
    return maintenance;
}

int StandIn::CarriedOut(std::string_view call) const {
    const std::lock_guard lock(mutex);
    const auto found = carriedOut.find(call);
    return found == carriedOut.end() ? 0 : found->second;
}

std::map<std::string, int, std::less<>> StandIn::CarriedOut() const {
    const std::lock_guard lock(mutex);
    return carriedOut;
}

LoadFigures StandIn::Load() const {
    const std::lock_guard lock(mutex);
    return load;
}

bool StandIn::HoldUntil(TimeSpan until, int64_t downsBefore) const {
    // The client's request must not keep the game's virtual clock from moving while the stand-in waits for it.
    Engine::WebRequest::StopCountingAsBusy();
    std::unique_lock lock(mutex);
    while (::Clock::Elapsed() < until) {
        if (wentDown.wait_for(lock, std::chrono::milliseconds(2), [&] { return downs != downsBefore; })) return false;
    }
    return true;
}

void StandIn::Serve(const Exchange& exchange, const std::string& call, void (StandIn::*carryOut)(const Exchange&)) {
    const int64_t downsBefore = [&] {
        const std::lock_guard lock(mutex);
        return downs;
    }();
    if (const std::optional<Faults::Fault> fault = faults.Take(call)) {
        switch (fault->kind) {
            case Faults::Kind::Refuse: {
                // The chat speaks its own form of an error.
                const Json refusal = call.starts_with("Chat/")
                                         ? Json::Object({{"error", Json::Object({{"code", fault->status}})}})
                                         : Json::Object({{"status", fault->status}});
                exchange.response.set_content(refusal.ToString(), "application/json");
                return;
            }
            case Faults::Kind::Drop:
                HoldUntil(::Clock::Elapsed() + LongestDrop, downsBefore);
                exchange.response.status = 503;
                return;
            case Faults::Kind::Ban: {
                const Json restrict = Json::Object({{"endAt", fault->endAt}});
                const Json spm = Json::Object({{"action", SpmAction::ActionType::LoginRestrict},
                                               {"params", Json::Array({restrict})}});
                exchange.response.set_content(
                    Json::Object({{"status", ApiCode::SUCCESS}, {"spms", Json::Array({spm})}}).ToString(),
                    "application/json");
                return;
            }
            case Faults::Kind::Garbage:
                // Cut short and mangled on its way, as a broken proxy would hand it over.
                exchange.response.set_content("\x1f\x8b\x08{\"status\":1\xff\xfe<html>", "application/json");
                return;
            case Faults::Kind::Delay:
                if (!HoldUntil(::Clock::Elapsed() + fault->delay, downsBefore)) {
                    exchange.response.status = 503;
                    return;
                }
                break;
        }
    }
    {
        const std::lock_guard lock(mutex);
        ++carriedOut[call];
    }
    (this->*carryOut)(exchange);
}

void StandIn::ServeCall(const Exchange& exchange) {
    const httplib::Request& request = exchange.request;
    try {
        AwaitReady();
        const auto arrived = std::chrono::steady_clock::now();
        const Json reply = Dispatch(*store, rules, clock.NowMs(), request.matches[1].str(), request.matches[2].str(),
                                    exchange.body, request.get_header_value(Core::Web::WireFormat::AccessTokenHeader));
        exchange.response.set_content(reply.ToString(), "application/json");
        const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - arrived;
        const std::lock_guard lock(mutex);
        load.Add(request.matches[1].str() + "/" + request.matches[2].str(), took.count(),
                 static_cast<int32_t>(reply.Get<int64_t>("status", ApiCode::SUCCESS)));
    } catch (const std::exception& exception) {
        // A fault of the stand-in itself: the client sees an HTTP error and tries again later.
        Log::Exception(exception);
        exchange.response.status = 500;
    }
}

void StandIn::ServeChat(const Exchange& exchange) {
    const httplib::Request& request = exchange.request;
    try {
        AwaitReady();
        const Json reply =
            chat->Handle(request.matches[1].str(), exchange.body, request.get_header_value(ChatService::SessionHeader));
        exchange.response.set_content(reply.ToString(), "application/json");
    } catch (const std::exception& exception) {
        Log::Exception(exception);
        exchange.response.status = 500;
    }
}

void StandIn::ServeContent(const Exchange& exchange) {
    const std::optional<std::filesystem::path> file =
        options.contentFolder.empty() ? std::nullopt
                                      : ContentFiles::Resolve(options.contentFolder, exchange.request.matches[1].str());
    const std::optional<std::string> content = file ? File::TryReadAll(*file) : std::nullopt;
    if (!content) {
        exchange.response.status = 404;
        return;
    }
    exchange.response.set_content(*content, ContentFiles::ContentType(*file));
}

}
