#include <fstream>

#include "app/local_server.h"
#include "features/title_lobby/screens/popups/user_ban_pop.h"
#include "runtime/system/file.h"
#include "runtime/text/strings.h"
#include "tests/driver/local_server_hook.h"
#include "tests/driver/verb.h"

namespace Driver {

namespace {

using Program::Server::StandIn;

/// Where the sheet of that name keeps its hash in a content tree.
std::filesystem::path SheetHash(const std::filesystem::path& content, const std::string& sheet) {
    const std::filesystem::path sheets = content / "data/client/common";
    if (std::filesystem::is_directory(sheets)) {
        for (const auto& version : std::filesystem::directory_iterator(sheets)) {
            const std::filesystem::path hash = version.path() / (sheet + ".hash");
            if (std::filesystem::exists(hash)) return hash;
        }
    }
    throw Failure("the content has no sheet " + sheet);
}

/// How many calls a fault strikes: all of them unless the line says.
int Times(Arguments& arguments) { return arguments.IsEmpty() ? Program::Server::Faults::Always : arguments.Integer(); }

const Verb down("server down", "", [](Session& game, Arguments&) { LocalServer(game).Down(); }, Verb::Needs::Nothing);

const Verb up("server up", "", [](Session& game, Arguments&) { LocalServer(game).Up(); }, Verb::Needs::Nothing);

const Verb refuse(
    "server refuse", "CALL STATUS [TIMES]",
    [](Session& game, Arguments& arguments) {
        const std::string call = arguments.Word();
        const int status = arguments.Integer();
        LocalServer(game).Faults().Refuse(call, status, Times(arguments));
    },
    Verb::Needs::Nothing);

const Verb drop(
    "server drop", "CALL [TIMES]",
    [](Session& game, Arguments& arguments) {
        const std::string call = arguments.Word();
        LocalServer(game).Faults().Drop(call, Times(arguments));
    },
    Verb::Needs::Nothing);

const Verb delay(
    "server delay", "CALL DURATION [TIMES]",
    [](Session& game, Arguments& arguments) {
        const std::string call = arguments.Word();
        const TimeSpan delay = TimeSpan::FromSeconds(arguments.Duration());
        LocalServer(game).Faults().Delay(call, delay, Times(arguments));
    },
    Verb::Needs::Nothing);

const Verb garbage(
    "server garbage", "CALL [TIMES]",
    [](Session& game, Arguments& arguments) {
        const std::string call = arguments.Word();
        LocalServer(game).Faults().Garbage(call, Times(arguments));
    },
    Verb::Needs::Nothing);

/// The ways a reply can break, by the names that a journey gives them.
using Breakage = Program::Server::Faults::Breakage;
constexpr std::pair<std::string_view, Breakage> Breakages[] = {
    {"cut", Breakage::Cut},         {"empty", Breakage::Empty},         {"notjson", Breakage::NotJson},
    {"500", Breakage::ServerError}, {"longer", Breakage::LongerLength}, {"shorter", Breakage::ShorterLength},
    {"closed", Breakage::Closed},   {"lost", Breakage::Lost},
};

const Verb breakReply(
    "server break", "CALL cut|empty|notjson|500|longer|shorter|closed|lost [TIMES]",
    [](Session& game, Arguments& arguments) {
        const std::string call = arguments.Word();
        const std::string how = arguments.Word();
        const auto named = std::ranges::find(Breakages, how, &std::pair<std::string_view, Breakage>::first);
        if (named == std::end(Breakages)) throw Failure("no way to break a reply is called " + how);
        LocalServer(game).Faults().BreakReply(call, named->second, Times(arguments));
    },
    Verb::Needs::Nothing);

/// The result that a lie puts in a reply: the JSON text, or a list of that many rows of it, where each `#` in a row is
/// the row's number from 1.
std::string LieResult(Arguments& arguments) {
    if (arguments.Peek() != "rows") return arguments.Text();
    arguments.Word();
    const int rows = arguments.Integer();
    const std::string row = arguments.Text();
    std::string result = "[";
    for (int number = 1; number <= rows; ++number) {
        if (number > 1) result += ',';
        result += Replace(row, "#", std::to_string(number));
    }
    return result + "]";
}

const Verb lie(
    "server lie", "CALL done|undone TIMES [rows N] JSON",
    [](Session& game, Arguments& arguments) {
        const std::string call = arguments.Word();
        const std::string done = arguments.Word();
        if (done != "done" && done != "undone") throw Failure("a lie is of a call done or undone, not " + done);
        const int times = arguments.Integer();
        const std::string result = LieResult(arguments);
        if (!Json::TryParse(result)) throw Failure("the lie is no JSON: " + result);
        LocalServer(game).Faults().Lie(call, result, done == "done", times);
    },
    Verb::Needs::Nothing);

const Verb ban(
    "server ban", "CALL DURATION | forever",
    [](Session& game, Arguments& arguments) {
        const std::string call = arguments.Word();
        StandIn& server = LocalServer(game);
        const int64_t endAt = arguments.Peek() == "forever"
                                  ? Program::Presents::PopupController::UserBanPop::ForeverEndAt
                                  : server.Clock().NowMs() + static_cast<int64_t>(arguments.Duration() * 1000);
        server.Faults().Ban(call, endAt);
    },
    Verb::Needs::Nothing);

const Verb clear(
    "server clear", "[CALL]",
    [](Session& game, Arguments& arguments) {
        if (arguments.IsEmpty()) return LocalServer(game).Faults().ClearAll();
        LocalServer(game).Faults().Clear(arguments.Word());
    },
    Verb::Needs::Nothing);

const Verb maintenance(
    "server maintenance", "[NOTICE]",
    [](Session& game, Arguments& arguments) {
        const std::string notice = arguments.IsEmpty() ? std::string() : arguments.Text();
        LocalServer(game).SetMaintenance(notice.empty() ? "{\"L\": -1}" : notice);
    },
    Verb::Needs::Nothing);

const Verb open(
    "server open", "", [](Session& game, Arguments&) { LocalServer(game).SetMaintenance({}); }, Verb::Needs::Nothing);

const Verb damageSheet(
    "server damage sheet", "NAME",
    [](Session& game, Arguments& arguments) {
        if (HasLocalServer() && OwnContent(game).empty()) throw Failure("damage the content before the game starts");
        const std::filesystem::path hash = SheetHash(OwnContent(game), arguments.Word());
        File::WriteAtomic(hash, "0000000000000000000000000000000000000000000000000000000000000000");
    },
    Verb::Needs::Nothing);

const Verb mendSheet(
    "server mend sheet", "NAME",
    [](Session& game, Arguments& arguments) {
        const std::string sheet = arguments.Word();
        const std::filesystem::path packed = SheetHash(Program::LocalServer::PackedContent(), sheet);
        std::filesystem::copy_file(packed, SheetHash(OwnContent(game), sheet),
                                   std::filesystem::copy_options::overwrite_existing);
    },
    Verb::Needs::Nothing);

const Verb emptyLists(
    "server empty lists", "[TIMES]",
    [](Session& game, Arguments& arguments) {
        const int times = arguments.IsEmpty() ? 1 : arguments.Integer();
        const std::filesystem::path bundles = Program::LocalServer::PackedContent() / "bundle";
        if (!std::filesystem::is_directory(bundles)) throw Failure("the content has no sheet lists");
        for (const auto& entry : std::filesystem::directory_iterator(bundles)) {
            if (entry.path().extension() == ".json") {
                LocalServer(game).EmptyContent("bundle/" + entry.path().filename().string(), times);
            }
        }
    },
    Verb::Needs::Nothing);

const Verb damageContent(
    "server damage content", "PATH",
    [](Session& game, Arguments& arguments) {
        if (HasLocalServer() && OwnContent(game).empty()) throw Failure("damage the content before the game starts");
        const std::filesystem::path target = OwnContent(game) / arguments.Word();
        if (!std::filesystem::exists(target)) throw Failure("the content has no " + target.string());
        // A folder has each of its files damaged.
        std::vector<std::filesystem::path> files = {target};
        if (std::filesystem::is_directory(target)) {
            files.clear();
            for (const auto& entry : std::filesystem::recursive_directory_iterator(target)) {
                if (entry.is_regular_file()) files.push_back(entry.path());
            }
        }
        for (const std::filesystem::path& file : files) File::WriteAtomic(file, "not what was drawn here");
    },
    Verb::Needs::Nothing);

const Verb damageFile(
    "damage file", "PATH",
    [](Session& game, Arguments& arguments) {
        const std::filesystem::path file = game.DataFolder() / arguments.Word();
        std::filesystem::create_directories(file.parent_path());
        File::WriteAtomic(file, "not what was written here");
    },
    Verb::Needs::Nothing);

}

}
