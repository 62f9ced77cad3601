#pragma once

#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "server/faults.h"
#include "server/game_rules.h"
#include "server/load_figures.h"
#include "server/server_clock.h"

namespace Program::Server {

class Store;
class ChatService;
class Database;
struct HttpRequest;
struct HttpResponse;

/// The stand-in for the game's servers, on loopback: the manifest, the content tree as files, and the game calls,
/// which it carries out on a SQLite store in its data folder.
///
///     StandIn server({.dataFolder = folder});
///     Versions::SetManifestBaseUrl(server.Address());
///     server.Faults().Refuse("Stage/start", ApiCode::NOT_ENOUGH_RANK_TICKET);
///
/// Its clock, its faults, Down and Up are for tests; the program sets none of them.
class StandIn {
public:
    struct Options {
        /// 0 for any free one.
        int port = 0;
        std::filesystem::path dataFolder;
        /// Served as it is, whatever it holds. Empty for no content.
        std::filesystem::path contentFolder;
        /// Added to what every new account starts with. A load test's bots buy without looking at their balance,
        /// and the sample's start would run out within one pass.
        int32_t startCashBonus = 0;
        int32_t startGoldBonus = 0;
        /// False to take the port alone, so that its address is known before any thread is asked for: it refuses
        /// connections, as a server that is down, until StartThreads.
        bool startThreads = true;
    };

    /// Listens once it returns, and meanwhile reads its content and opens its store, for which calls wait. Throws
    /// when the port cannot be had, and ThreadStartError when its threads cannot start.
    explicit StandIn(Options options);
    StandIn(const StandIn&) = delete;
    StandIn& operator=(const StandIn&) = delete;
    ~StandIn();

    int Port() const { return port; }
    /// "http://127.0.0.1:PORT", which is also the base of the manifest's address.
    std::string Address() const;
    /// The base of the calls' addresses, as the manifest gives it.
    std::string ApiAddress() const { return Address() + "/api"; }

    ServerClock& Clock() { return clock; }
    Server::Faults& Faults() { return faults; }
    /// Starts those of its threads that do not run yet: the one that reads its content and opens its store, then the
    /// listener's, which takes connections from then on. Throws ThreadStartError, named "stand-in", for the first that
    /// cannot start; those that started run on.
    void StartThreads();
    /// Until the content is read and the store is open; throws what kept them from it, or that it never began.
    void AwaitReady() const;
    /// What the stand-in holds, for tests that compare it with what the client shows.
    Server::Store& Store() {
        AwaitReady();
        return *store;
    }
    const GameRules& Rules() const {
        AwaitReady();
        return rules;
    }

    /// Stops listening, so that calls cannot connect, and lets go of the calls that it keeps waiting.
    void Down();
    /// Listens again, on the same port. Throws ThreadStartError as StartThreads does.
    void Up();
    /// Whether it takes connections: false while it only holds its port, waiting for its threads.
    bool IsUp() const;
    /// The manifest's maintenance notice: a text, or JSON with the text's id "L" and its values "P"; empty for none.
    void SetMaintenance(std::string notice);
    std::string Maintenance() const;
    /// Answers `{}` in place of the content file at `path`, such as "bundle/common.json", the next `times` times that
    /// it is asked for.
    void EmptyContent(std::string path, int times);

    /// How many calls of that name reached the store, whatever their outcome. Those that a fault took do not count;
    /// a resend answered with its first reply does.
    int CarriedOut(std::string_view call) const;
    /// How many resends of that name were answered with their call's first reply, and not carried out again.
    int Replayed(std::string_view call) const;
    /// Every call that reached the store so far, by name.
    std::map<std::string, int, std::less<>> CarriedOut() const;
    /// How the game calls that reached the store were carried: their times, refusals and late answers.
    LoadFigures Load() const;
    /// The calls let go unanswered since it last came up, because their clients had gone before or while they were
    /// carried out.
    size_t CallsOfGoneClients() const;

private:
    struct Listener;
    struct Exchange;

    /// Reads the rules and opens the store on a thread of its own, which `ready` waits for.
    void StartReading();
    /// Takes the port, once more after Down, with its routes; connections are refused until its thread starts.
    void TakePort();

    /// Lets the faults of `call` strike, then carries the exchange out.
    void Serve(const Exchange& exchange, const std::string& call, void (StandIn::*carryOut)(const Exchange&));
    void ServeCall(const Exchange& exchange);
    void ServeContent(const Exchange& exchange);
    void ServeChat(const Exchange& exchange);
    /// Spoils the reply that the call was given, as its fault says.
    void Break(HttpResponse& response, Faults::Breakage breakage, int64_t downsBefore) const;
    /// Puts `result`, JSON text, in place of the result of a successful reply.
    static void Lie(HttpResponse& response, std::string_view result);
    /// Whose turns the request's live token takes, by whom the server shares out its threads and places: its player,
    /// or the caller that a flood's accounts share (`AccessTokens::CallerOf`); the address tells nobody apart. None
    /// for a request without one, and until the store is open.
    std::optional<uint64_t> CallerOf(const HttpRequest& request);
    /// Until the program's clock reaches `until`; false when the stand-in went down first.
    bool HoldUntil(TimeSpan until, int64_t downs) const;

    Options options;
    std::unique_ptr<Server::Store> store;
    GameRules rules;
    std::unique_ptr<ChatService> chat;
    ServerClock clock;
    Server::Faults faults;
    std::atomic<int> port = 0;

    mutable std::mutex mutex;
    mutable std::condition_variable wentDown;
    std::unique_ptr<Listener> listener;
    int64_t downs = 0;
    std::string maintenance;
    std::map<std::string, int, std::less<>> carriedOut;
    std::map<std::string, int, std::less<>> replayed;
    LoadFigures load;
    /// Read on the server's reading thread alone, for its callers.
    std::mutex tokensMutex;
    std::unique_ptr<Database> tokens;
    /// Invalid until the reading has started.
    std::shared_future<void> ready;
    /// Last, so that it is the first to go and waits for the reading before what it fills goes.
    std::jthread reading;
};

}
