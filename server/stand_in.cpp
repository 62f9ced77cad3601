#include "server/stand_in.h"

#include <chrono>

#include "core/app/build_settings.h"
#include "engine/web/web_request.h"
#include "net/api_code.h"
#include "net/transport/spm_action.h"
#include "net/transport/wire_format.h"
#include "runtime/format.h"
#include "runtime/log.h"
#include "runtime/system/thread_start.h"
#include "runtime/system/file.h"
#include "runtime/time/clock.h"
#include "server/chat/chat_service.h"
#include "server/access_tokens.h"
#include "server/content_files.h"
#include "server/content_sheets.h"
#include "server/dispatcher.h"
#include "server/http_server.h"
#include "server/store/store.h"

namespace Program::Server {

namespace {

constexpr const char* Host = "127.0.0.1";
/// The longest body of a call or a chat action; a longer one is refused with the call's own error.
constexpr size_t LongestBody = 1 << 20;
/// Beyond this a body is refused without being read through.
constexpr size_t LongestReadBody = 16 * LongestBody;
/// A dropped call is let go after this, since the client has given up on it long before.
constexpr TimeSpan LongestDrop = TimeSpan(0, 10, 0);
/// How long a connection may keep quiet, before its request or in the middle of it, and how long its whole request may
/// take to arrive.
constexpr std::chrono::seconds Quiet{2};
constexpr std::chrono::seconds WholeRequest{5};
/// Calls served at once; more wait for one of them to end.
constexpr size_t MostCalls = 256;

}

struct StandIn::Listener {
    explicit Listener(StandIn& owner)
        : server({.serverName = ContentFiles::ServerName,
                  .longestBody = LongestBody,
                  .longestReadBody = LongestReadBody,
                  .quiet = Quiet,
                  .whole = WholeRequest,
                  .mostCalls = MostCalls,
                  .callerOf = [&owner](const HttpRequest& request) { return owner.CallerOf(request); }}) {}

    HttpServer server;
};

struct StandIn::Exchange {
    const HttpRequest& request;
    HttpResponse& response;
};

namespace {

void SetJson(HttpResponse& response, const Json& reply) {
    response.body = reply.ToString();
    response.contentType = "application/json";
}

bool IsChat(std::string_view call) { return call.starts_with("Chat/"); }

/// The chat's replies have no result to lie in: the lie is the whole reply, as the text stands, so that a lie can
/// carry what a document cannot hold, such as a key given twice.
void SetChatLie(HttpResponse& response, const std::string& reply) {
    response.body = reply;
    response.contentType = "application/json";
}

}

StandIn::StandIn(Options given) : options(std::move(given)), port(options.port) {
    TakePort();
    // Reading every sheet and chart and opening the store take most of a second; a game that starts the stand-in
    // shows its first screens meanwhile, and its first calls wait.
    if (options.startThreads) StartThreads();
}

void StandIn::StartThreads() {
    StartReading();
    const std::lock_guard lock(mutex);
    if (listener) listener->server.Start();
}

void StandIn::StartReading() {
    if (ready.valid()) return;
    std::packaged_task<void()> read([this, key = Model::Service::BuildSettings::Current().SheetKey()] {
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
    });
    std::shared_future<void> done = read.get_future().share();
    reading = ThreadStart::Start<std::jthread>("stand-in", std::move(read));
    ready = std::move(done);
}

void StandIn::AwaitReady() const {
    if (!ready.valid()) throw InvalidOperationException("the stand-in has not started its threads");
    ready.get();
}

StandIn::~StandIn() { Down(); }

std::string StandIn::Address() const { return Format("http://{0}:{1}", Host, port.load()); }

void StandIn::Up() {
    TakePort();
    StartThreads();
}

void StandIn::TakePort() {
    const std::lock_guard lock(mutex);
    if (listener) return;
    auto next = std::make_unique<Listener>(*this);
    HttpServer& server = next->server;
    // A body that was not read whole is refused before anything is carried out, in each route's own form.
    server.Post("/api/{word}/{word}", [this](const HttpRequest& request, HttpResponse& response) {
        if (request.isBodyTooLong) return SetJson(response, Json::Object({{"status", ApiCode::BAD_REQUEST}}));
        Serve({request, response}, request.matches[1] + "/" + request.matches[2], &StandIn::ServeCall);
    });
    server.Post("/chat/{letters}", [this](const HttpRequest& request, HttpResponse& response) {
        if (request.isBodyTooLong) {
            const Json error = Json::Object({{"code", ChatService::BadRequest}, {"text", "the body is too long"}});
            return SetJson(response, Json::Object({{"error", error}}));
        }
        Serve({request, response}, "Chat/" + request.matches[1], &StandIn::ServeChat);
    });
    server.Get("/manifest/{segment}.json", [this](const HttpRequest&, HttpResponse& response) {
        Json manifest = ContentFiles::Manifest(Address());
        if (const std::string notice = Maintenance(); !notice.empty()) manifest.Set("not", notice);
        SetJson(response, manifest);
    });
    server.Get("/content/{rest}",
               [this](const HttpRequest& request, HttpResponse& response) { ServeContent({request, response}); });
    try {
        port = server.Bind(Host, port);
    } catch (const IOException& exception) {
        throw IOException(Format("the stand-in cannot listen on port {0} ({1})", port.load(), exception.Message()));
    }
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
    old->server.Stop();
}

bool StandIn::IsUp() const {
    const std::lock_guard lock(mutex);
    return listener && listener->server.IsStarted();
}

void StandIn::SetMaintenance(std::string notice) {
    const std::lock_guard lock(mutex);
    maintenance = std::move(notice);
}

std::string StandIn::Maintenance() const {
    const std::lock_guard lock(mutex);
    return maintenance;
}

void StandIn::EmptyContent(std::string path, int times) { faults.ReplaceContent(std::move(path), "{}", times); }

int StandIn::CarriedOut(std::string_view call) const {
    const std::lock_guard lock(mutex);
    const auto found = carriedOut.find(call);
    return found == carriedOut.end() ? 0 : found->second;
}

std::map<std::string, int, std::less<>> StandIn::CarriedOut() const {
    const std::lock_guard lock(mutex);
    return carriedOut;
}

int StandIn::Replayed(std::string_view call) const {
    const std::lock_guard lock(mutex);
    const auto found = replayed.find(call);
    return found == replayed.end() ? 0 : found->second;
}

LoadFigures StandIn::Load() const {
    const std::lock_guard lock(mutex);
    return load;
}

std::optional<uint64_t> StandIn::CallerOf(const HttpRequest& request) {
    const std::string token = request.Header(Core::Web::WireFormat::AccessTokenHeader);
    if (token.empty() || !ready.valid() || ready.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return std::nullopt;
    const std::lock_guard lock(tokensMutex);
    // A connection of its own, so that telling a caller apart waits for no call's turn; the store's journal lets it
    // read beside the one that writes.
    if (!tokens) tokens = std::make_unique<Database>(options.dataFolder / Server::Store::FileName);
    return AccessTokens::CallerOf(*tokens, token, clock.NowMs());
}

size_t StandIn::CallsOfGoneClients() const {
    const std::lock_guard lock(mutex);
    return listener ? listener->server.CallsOfGoneClients() : 0;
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
    const std::optional<Faults::Fault> fault = faults.Take(call);
    if (fault) {
        switch (fault->kind) {
            case Faults::Kind::Refuse: {
                // The chat speaks its own form of an error.
                const Json refusal = IsChat(call)
                                         ? Json::Object({{"error", Json::Object({{"code", fault->status}})}})
                                         : Json::Object({{"status", fault->status}});
                SetJson(exchange.response, refusal);
                return;
            }
            case Faults::Kind::Drop:
                HoldUntil(::Clock::Elapsed() + LongestDrop, downsBefore);
                exchange.response.status = 503;
                return;
            case Faults::Kind::Ban: {
                const Json restrict = Json::Object({{"endAt", fault->endAt}});
                const Json spm = Json::Object(
                    {{"action", SpmAction::ActionType::LoginRestrict}, {"params", Json::Array({restrict})}});
                SetJson(exchange.response, Json::Object({{"status", ApiCode::SUCCESS}, {"spms", Json::Array({spm})}}));
                return;
            }
            case Faults::Kind::Garbage:
                // Cut short and mangled on its way, as a broken proxy would hand it over.
                exchange.response.body = "\x1f\x8b\x08{\"status\":1\xff\xfe<html>";
                exchange.response.contentType = "application/json";
                return;
            case Faults::Kind::Delay:
                if (!HoldUntil(::Clock::Elapsed() + fault->delay, downsBefore)) {
                    exchange.response.status = 503;
                    return;
                }
                break;
            case Faults::Kind::BreakReply: break;
            case Faults::Kind::Lie:
                if (!fault->isCarriedOut) {
                    if (IsChat(call)) {
                        SetChatLie(exchange.response, fault->result);
                    } else {
                        SetJson(exchange.response,
                                Json::Object({{"status", ApiCode::SUCCESS}, {"result", Json::Parse(fault->result)}}));
                    }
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
    if (fault && fault->kind == Faults::Kind::BreakReply) Break(exchange.response, fault->breakage, downsBefore);
    if (fault && fault->kind == Faults::Kind::Lie) {
        if (IsChat(call)) {
            // The chat's own error stays one, as a refusal of a game call does.
            const std::optional<Json> reply = Json::TryParse(exchange.response.body);
            if (reply && !reply->Has("error")) SetChatLie(exchange.response, fault->result);
        } else {
            Lie(exchange.response, fault->result);
        }
    }
}

void StandIn::Lie(HttpResponse& response, std::string_view result) {
    // A refusal stays one: the lie is of what a success carries.
    std::optional<Json> reply = Json::TryParse(response.body);
    if (!reply || reply->Get<int32_t>("status") != ApiCode::SUCCESS) return;
    reply->Set("result", Json::Parse(result));
    SetJson(response, *reply);
}

void StandIn::Break(HttpResponse& response, Faults::Breakage breakage, int64_t downsBefore) const {
    using Breakage = Faults::Breakage;
    std::string& body = response.body;
    switch (breakage) {
        case Breakage::Cut: body.resize(body.size() / 2); break;
        case Breakage::Empty: body.clear(); break;
        case Breakage::NotJson:
            body = "<html><body>502 Bad Gateway</body></html>";
            response.contentType = "text/html";
            break;
        case Breakage::ServerError: response = {.status = 500}; break;
        case Breakage::LongerLength: response.claimedLength = body.size() * 2 + 16; break;
        case Breakage::ShorterLength: response.claimedLength = body.size() / 2; break;
        case Breakage::Closed: response.isWithheld = true; break;
        case Breakage::Lost:
            HoldUntil(::Clock::Elapsed() + LongestDrop, downsBefore);
            response = {.status = 503};
            break;
    }
}

void StandIn::ServeCall(const Exchange& exchange) {
    const HttpRequest& request = exchange.request;
    using Core::Web::WireFormat::AccessTokenHeader;
    using Core::Web::WireFormat::CallIdHeader;
    try {
        AwaitReady();
        const auto arrived = std::chrono::steady_clock::now();
        DispatchedReply reply = Dispatch(*store, rules, clock.NowMs(), request.matches[1], request.matches[2],
                                         request.body, request.Header(AccessTokenHeader), request.Header(CallIdHeader));
        exchange.response.body = std::move(reply.body);
        exchange.response.contentType = "application/json";
        const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - arrived;
        const std::string call = request.matches[1] + "/" + request.matches[2];
        const std::lock_guard lock(mutex);
        load.Add(call, took.count(), reply.status);
        if (reply.isReplayed) ++replayed[call];
    } catch (const std::exception& exception) {
        // A fault of the stand-in itself: the client sees an HTTP error and tries again later.
        Log::Exception(exception);
        exchange.response.status = 500;
    }
}

void StandIn::ServeChat(const Exchange& exchange) {
    const HttpRequest& request = exchange.request;
    try {
        AwaitReady();
        const Json reply = chat->Handle(request.matches[1], request.body, request.Header(ChatService::SessionHeader));
        SetJson(exchange.response, reply);
    } catch (const std::exception& exception) {
        Log::Exception(exception);
        exchange.response.status = 500;
    }
}

void StandIn::ServeContent(const Exchange& exchange) {
    if (std::optional<std::string> lie = faults.TakeContent(exchange.request.matches[1])) {
        exchange.response.body = std::move(*lie);
        exchange.response.contentType = ContentFiles::ContentType(std::string(exchange.request.matches[1]));
        return;
    }
    const std::optional<std::filesystem::path> file =
        options.contentFolder.empty() ? std::nullopt
                                      : ContentFiles::Resolve(options.contentFolder, exchange.request.matches[1]);
    const std::optional<std::string> content = file ? File::TryReadAll(*file) : std::nullopt;
    if (!content) {
        exchange.response.status = 404;
        return;
    }
    exchange.response.body = *content;
    exchange.response.contentType = ContentFiles::ContentType(*file);
}

}
