#include "server/stand_in.h"

#include <httplib.h>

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
#include "server/dispatcher.h"
#include "server/store/store.h"

namespace Program::Server {

namespace {

constexpr const char* Host = "127.0.0.1";
constexpr size_t LongestBody = 1 << 20;
/// A dropped call is let go after this, since the client has given up on it long before.
constexpr TimeSpan LongestDrop = TimeSpan(0, 10, 0);

}

struct StandIn::Listener {
    httplib::Server server;
    std::thread thread;
};

struct StandIn::Exchange {
    const httplib::Request& request;
    httplib::Response& response;
};

StandIn::StandIn(Options given)
    : options(std::move(given)), rules(GameRules::Read(options.contentFolder)), port(options.port) {
    store = std::make_unique<Server::Store>(options.dataFolder, rules);
    chat = std::make_unique<ChatService>(*store, rules, clock);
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
    server.set_payload_max_length(LongestBody);
    // A connection kept open would hold up Down for its whole keep-alive time, and outlive the outage.
    server.set_keep_alive_max_count(1);
    // Without the library's SO_REUSEPORT, so that a second stand-in on a taken port fails instead of sharing it.
    server.set_socket_options([](int socket) {
        const int yes = 1;
        setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
    });
    server.Post(R"(/api/([A-Za-z0-9_]+)/([A-Za-z0-9_]+))", [this](const httplib::Request& request,
                                                                  httplib::Response& response) {
        Serve({request, response}, request.matches[1].str() + "/" + request.matches[2].str(), &StandIn::ServeCall);
    });
    server.Post(R"(/chat/([A-Za-z]+))", [this](const httplib::Request& request, httplib::Response& response) {
        Serve({request, response}, "Chat/" + request.matches[1].str(), &StandIn::ServeChat);
    });
    server.Get(R"(/manifest/[^/]+\.json)", [this](const httplib::Request&, httplib::Response& response) {
        Json manifest = ContentFiles::Manifest(Address());
        if (const std::string notice = Maintenance(); !notice.empty()) manifest.Set("not", notice);
        response.set_content(manifest.ToString(), "application/json");
    });
    server.Get(R"(/content/(.+))", [this](const httplib::Request& request, httplib::Response& response) {
        ServeContent({request, response});
    });
    server.set_post_routing_handler([](const httplib::Request&, httplib::Response& response) {
        response.set_header("Server", ContentFiles::ServerName);
    });
    const int wanted = port;
    const int bound = wanted == 0 ? server.bind_to_any_port(Host) : (server.bind_to_port(Host, wanted) ? wanted : -1);
    if (bound <= 0) throw IOException(Format("the stand-in cannot listen on port {0}", wanted));
    port = bound;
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
        const Json reply = Dispatch(*store, rules, clock.NowMs(), request.matches[1].str(), request.matches[2].str(),
                                    request.body, request.get_header_value(Core::Web::WireFormat::AccessTokenHeader));
        exchange.response.set_content(reply.ToString(), "application/json");
    } catch (const std::exception& exception) {
        // A fault of the stand-in itself: the client sees an HTTP error and tries again later.
        Log::Exception(exception);
        exchange.response.status = 500;
    }
}

void StandIn::ServeChat(const Exchange& exchange) {
    const httplib::Request& request = exchange.request;
    try {
        const Json reply =
            chat->Handle(request.matches[1].str(), request.body, request.get_header_value(ChatService::SessionHeader));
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
