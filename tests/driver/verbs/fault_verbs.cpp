#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <array>
#include <ranges>

#include "core/pages/present.h"
#include "engine/assets/resources.h"
#include "features/player/model/account.h"
#include "features/player/model/user_item.h"
#include "net/sign_in/auth_provider_file.h"
#include "runtime/system/fault_point.h"
#include "runtime/text/strings.h"
#include "server/players.h"
#include "server/store/store.h"
#include "tests/driver/local_server_hook.h"
#include "tests/driver/sight.h"
#include "tests/driver/verb.h"

namespace Driver {

namespace {

using Program::Model::Service::Content::Account;
using Program::Model::Service::Content::UserItem;

/// From here on, a system dialog whose title matches is answered with its main button whenever the journey waits,
/// wherever the journey is, and its title is logged as "DRIVER:ANSWERED:TITLE" for `expect log`. A fault of the
/// network strikes at a moment that the journey does not know; this is the player who reads the dialog and goes on.
const Verb answerDialogs(
    "answer dialogs", "PATTERN",
    [](Session& game, Arguments& arguments) {
        const auto pattern = std::make_shared<const Regex>(arguments.Pattern());
        // The dialog that was answered last, until it has gone: it stays in sight while it eases out.
        auto answered = std::make_shared<Handle<Engine::Node>>();
        game.SetInterlude([pattern, answered](Session& game) {
            const List<Handle<Engine::Node>> titles = Sight::Find("SystemPopView/panel/title");
            if (!titles.Contains(*answered)) *answered = nullptr;
            for (const Handle<Engine::Node>& title : titles) {
                const std::optional<std::string> text = Sight::TextOf(*title);
                if (title == *answered || !text || !pattern->IsMatch(*text)) continue;
                if (Sight::Find("SystemPopView/yesBtn").FindAll(Sight::TouchPoint).IsEmpty()) continue;
                Log::Info("DRIVER:ANSWERED:" + *text);
                *answered = title;
                game.Tap("SystemPopView/yesBtn");
                return;
            }
        });
    },
    Verb::Needs::Nothing);

/// The signed-in player's five balances are the same on the device and in the stand-in, and where they are given, they
/// are those.
const Verb expectBalances("expect balances", "[CASH GOLD COUPONS TICKETS RANKTICKETS]", [](Session& game,
                                                                                     Arguments& arguments) {
    namespace Server = Program::Server;
    std::optional<std::array<int32_t, 5>> wanted;
    if (!arguments.IsEmpty()) {
        wanted.emplace();
        for (int32_t& balance : *wanted) balance = arguments.Integer();
    }
    game.WaitWhile([&]() -> std::string {
        if (!Account::IsOpened() || !Account::IsLoggedIn()) return "nobody is signed in";
        Server::StandIn& server = LocalServer(game);
        const int64_t player = UserItem::MyUserId();
        // The stand-in charges tickets when it is next asked; ask it now, as the client's own count already has.
        const auto held = server.Store().InTransaction([&](Server::Database& database) {
            Server::Players::ChargeTickets(database, server.Rules(), player, server.Clock().NowMs());
            return Server::Players::Self(database, player);
        });
        const std::array<std::pair<int32_t, int32_t>, 5> pairs{{{Account::Cash(), held->cash},
                                                                 {Account::Gold(), held->gold},
                                                                 {Account::FashionCoupon(), held->fashionToken},
                                                                 {Account::Ticket(), held->ticket},
                                                                 {Account::RankTicket(), held->rankTicket}}};
        const auto differs = [](const auto& pair) { return pair.first != pair.second; };
        const bool asWanted = !wanted || std::ranges::equal(*wanted, pairs | std::views::keys);
        if (asWanted && std::ranges::none_of(pairs, differs)) return "";
        return fmt::format("player {} has cash, gold, coupons, tickets and rank tickets of {} on the device and {} "
                           "in the stand-in",
                           player, fmt::join(pairs | std::views::keys, " "),
                           fmt::join(pairs | std::views::values, " ")) +
               (wanted ? fmt::format(", not {}", fmt::join(*wanted, " ")) : "");
    });
});

/// Starts the game on the files that it left, as after its process was killed: a login that was saved must sign in by
/// itself, and without one the game must offer the choice of a login.
const Verb expectStart(
    "expect start", "",
    [](Session& game, Arguments&) {
        if (game.IsRunning()) throw Failure("the game must not have started yet");
        Program::Model::Service::AuthProviderFile logins;
        logins.LoadAuthFromFile();
        const bool saved = !logins.Auths().IsEmpty();
        game.Launch();
        game.WaitWhile([&]() -> std::string {
            if (Account::IsOpened() && Account::IsLoggedIn()) return "";
            if (saved) return "the saved login has not signed in";
            return Sight::Find("guestBtn").IsEmpty() ? "there is no choice of a login" : "";
        });
    },
    Verb::Needs::Nothing);

/// The steps of a play's start that can fail short of the server's start call, in the order in which the start takes
/// them: the chart, the song's file, its decoder, the two buffers that hold the decoded song (the decoder's and the
/// mixer's copy), the song's clip, the play screen's scene, the chart's sequencer, the play's screen and GL's copies of
/// its pictures. Each fails as it would under a low memory limit or with a part of the screen that cannot be made.
const std::array<std::string_view, 10> PlayStartSteps{"chart",          "song file",    "decoder",
                                                      "decoded buffer", "mixer buffer", "clip",
                                                      "play scene",     "sequencer",    "play screen",
                                                      "play pictures"};

/// The name that the step's place in the game asks for: the scene's load knows the scene, not the play.
std::string_view FaultName(std::string_view step) { return step == "play scene" ? "scene InGame" : step; }

/// The fault point of a step of a play's start, of `scene PAGE` (the page's scene is never built, as when memory runs
/// out while its pictures are drawn) or of `template PATH` (the next load of that template cannot make it: a popup's,
/// such as `popup/lobby/ingame_mode_select_pop_view`, or one that a scene names).
std::string FaultOf(const std::string& step) {
    const auto named = [&](std::string_view kind) {
        return step.starts_with(kind) && step.size() > kind.size() ? step.substr(kind.size()) : std::string();
    };
    if (const std::string page = named("scene "); !page.empty()) {
        if (!Program::Core::PresentType::Find(page)) throw Failure(fmt::format("no page is called \"{}\"", page));
        return step;
    }
    if (const std::string path = named("template "); !path.empty()) {
        if (!Engine::Resources::Locate(path, {".xml"})) throw Failure(fmt::format("there is no template {}", path));
        return "template " + ToLower(path);
    }
    if (std::ranges::find(PlayStartSteps, step) == PlayStartSteps.end()) {
        throw Failure(
            fmt::format("no step of a play's start is called \"{}\": the steps are {}, scene PAGE and "
                        "template PATH",
                        step, fmt::join(PlayStartSteps, ", ")));
    }
    return std::string(FaultName(step));
}

/// That step fails the next TIMES times it is taken (once by default), or each time from now on.
const Verb failStep(
    "fail", "STEP [TIMES|always]",
    [](Session&, Arguments& arguments) {
        std::string step;
        while (!arguments.IsEmpty() && arguments.Peek() != "always" &&
               arguments.Peek().find_first_not_of("0123456789") != std::string::npos) {
            step += (step.empty() ? "" : " ") + arguments.Word();
        }
        const std::string fault = FaultOf(step);
        int times = 1;
        if (arguments.Peek() == "always") {
            arguments.Word();
            times = FaultPoint::ForGood;
        } else if (!arguments.IsEmpty()) {
            times = arguments.Integer();
            if (times < 1) throw Failure("a step fails at least once");
        }
        FaultPoint::Arm(fault, times);
    },
    Verb::Needs::Nothing);

/// A journey's faults end with it.
const SessionHook disarmFaults(SessionHook::Moment::Close, [](Session&) { FaultPoint::DisarmAll(); });
}

}
