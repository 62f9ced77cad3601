#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>

#include <zlib.h>

#include "app/local_server.h"
#include "engine/assets/bundle.h"
#include "features/title_lobby/screens/popups/user_ban_pop.h"
#include "runtime/format.h"
#include "runtime/system/file.h"
#include "runtime/text/strings.h"
#include "tests/driver/full_screen_drawing.h"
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

/// Until the stand-in has carried out that call N times since it started, so that a journey knows which of them a lie
/// told (a lie `done` is carried out first); more than N fails, since then the journey's count is wrong.
const Verb expectServed(
    "expect served", "CALL N",
    [](Session& game, Arguments& arguments) {
        const std::string call = arguments.Word();
        const int wanted = arguments.Integer();
        game.WaitWhile([&]() -> std::string {
            const int served = LocalServer(game).CarriedOut(call);
            if (served > wanted) throw Failure(Format("{0} was carried out {1} times, not {2}", call, served, wanted));
            return served == wanted ? "" : Format("{0} was carried out {1} times", call, served);
        });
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

/// The files that a content path names: the file, or each file below a folder.
std::vector<std::filesystem::path> ContentFilesAt(const std::filesystem::path& target) {
    if (!std::filesystem::exists(target)) throw Failure("the content has no " + target.string());
    if (!std::filesystem::is_directory(target)) return {target};
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(target)) {
        if (entry.is_regular_file()) files.push_back(entry.path());
    }
    std::ranges::sort(files);
    return files;
}

/// A well-formed PNG of that size, all black, as small as such a picture can be: one bit a pixel, deflated row by row,
/// so that 30000 by 30000 pixels make some hundred kilobytes. Its image data goes on past its rows for `padding` bytes
/// of zeros, which take about a thousandth of that in the file.
std::string BlankPng(uint32_t width, uint32_t height, uint64_t padding = 0, size_t endBytes = 12) {
    const auto big = [](std::string& out, uint32_t value) {
        for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>(value >> shift & 0xFF);
    };
    const auto chunk = [&big](std::string& file, const char* type, const std::string& data) {
        big(file, static_cast<uint32_t>(data.size()));
        const std::string body = type + data;
        file += body;
        big(file, static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(body.data()), body.size())));
    };
    std::string header;
    big(header, width);
    big(header, height);
    header += std::string("\x01\x00\x00\x00\x00", 5); // one bit of grey, deflate, no filter method, no interlace
    const std::vector<uint8_t> row(1 + (width + 7) / 8, 0);
    const std::vector<uint8_t> zeros(1 << 16, 0);
    std::string packed;
    z_stream stream{};
    if (deflateInit(&stream, Z_BEST_COMPRESSION) != Z_OK) throw Failure("no picture could be made");
    std::vector<uint8_t> out(1 << 16);
    const auto deflateMore = [&](const std::vector<uint8_t>& bytes, size_t count, bool isLast) {
        stream.next_in = const_cast<Bytef*>(bytes.data());
        stream.avail_in = static_cast<uInt>(count);
        int result = Z_OK;
        do {
            stream.next_out = out.data();
            stream.avail_out = static_cast<uInt>(out.size());
            result = deflate(&stream, isLast ? Z_FINISH : Z_NO_FLUSH);
            packed.append(reinterpret_cast<const char*>(out.data()), out.size() - stream.avail_out);
        } while (stream.avail_out == 0 || (isLast && result != Z_STREAM_END));
    };
    for (uint32_t y = 0; y < height; ++y) deflateMore(row, row.size(), false);
    for (uint64_t left = padding; left > 0;) {
        const size_t count = std::min<uint64_t>(left, zeros.size());
        deflateMore(zeros, count, false);
        left -= count;
    }
    deflateMore(row, 0, true);
    deflateEnd(&stream);
    std::string file("\x89PNG\r\n\x1A\n", 8);
    chunk(file, "IHDR", header);
    chunk(file, "IDAT", packed);
    chunk(file, "IEND", {});
    file.resize(file.size() - 12 + std::min<size_t>(endBytes, 12));
    return file;
}

/// The drawing of a bundle's file `name` and `count - 1` others like it, each told apart by a comment with its number
/// and shown by a copy of each picture that shows the first, so that the bundle's story draws them all.
void ServeDrawings(std::map<std::string, std::string>& files, const std::string& name, const std::string& drawing,
                   int count) {
    files[name] = drawing;
    const size_t dot = name.rfind('.');
    const std::string stem = name.substr(0, dot), extension = dot == std::string::npos ? "" : name.substr(dot);
    const std::string shown = "sprite=\"" + stem + "\"";
    const size_t svgAt = drawing.find("<svg");
    const size_t inside = svgAt == std::string::npos ? std::string::npos : drawing.find('>', svgAt);
    if (count > 1 && inside == std::string::npos) throw Failure("the drawing has no <svg> to number");
    for (int i = 1; i < count; ++i) {
        files[stem + std::to_string(i) + extension] = std::string(drawing).insert(inside + 1, Format("<!--{0}-->", i));
    }
    for (auto& [path, content] : files) {
        if (!path.ends_with(".xml")) continue;
        for (size_t at = content.find(shown); at != std::string::npos && count > 1; at = content.find(shown, at)) {
            const size_t start = content.rfind('<', at), end = content.find("/>", at);
            if (start == std::string::npos || end == std::string::npos) throw Failure(path + " shows " + stem + " oddly");
            const std::string picture = content.substr(start, end + 2 - start);
            std::string copies;
            for (int i = 1; i < count; ++i) {
                const std::string numbered = std::to_string(i);
                std::string copy = Replace(picture, shown, "sprite=\"" + stem + numbered + "\"");
                if (const size_t named = copy.find(" name=\""); named != std::string::npos) {
                    copy.insert(copy.find('"', named + 7), numbered);
                }
                copies += "\n" + copy;
            }
            content.insert(end + 2, copies);
            at = end + 2 + copies.size();
        }
    }
}

/// `full-screen [WxH] [CIRCLES]`: an honest background that fills the screen (full_screen_drawing.h), of the design
/// size and 150 circles unless the words say otherwise.
std::string FullScreenDrawingOf(const std::string& words) {
    int width = 1080, height = 1920, circles = 150;
    std::istringstream rest(words.substr(std::string_view("full-screen").size()));
    for (std::string word; rest >> word;) {
        unsigned w = 0, h = 0;
        char by = 0, after = 0;
        if (std::sscanf(word.c_str(), "%u%c%u%c", &w, &by, &h, &after) == 3 && by == 'x' && w && h) {
            width = static_cast<int>(w);
            height = static_cast<int>(h);
        } else if (word.find_first_not_of("0123456789") == std::string::npos && word.size() < 6) {
            circles = std::stoi(word);
        } else {
            throw Failure("a full-screen drawing takes a size WIDTHxHEIGHT and a number of circles, not " + word);
        }
    }
    return FullScreenDrawing(0, circles, width, height);
}

/// `drawing NAME [TIMES] TEXT` serves a bundle with its drawing NAME, such as story/room.svg, replaced by the text;
/// `drawings COUNT NAME [TIMES] TEXT` with COUNT different drawings of that text, all shown where NAME is. The text
/// `full-screen [WxH] [CIRCLES]` stands for an honest background that fills the screen (full_screen_drawing.h).
/// With no way named, the files are damaged for good. `cut` serves the first half of each, under a length that
/// matches; `picture WxH` a well-formed PNG of that size in place of each, whose image data goes on for that many MB of
/// zeros past its rows with `padded MB`, and whose end chunk keeps only that many of its 12 bytes with `end BYTES`;
/// both as many times as the line says, once unless it says, and then the file as it is.
const Verb damageContent(
    "server damage content",
    "PATH [cut|picture WxH [padded MB] [end BYTES] [TIMES]|drawing NAME [TIMES] TEXT|drawings COUNT NAME [TIMES] TEXT]",
    [](Session& game, Arguments& arguments) {
        const std::string path = arguments.Word();
        if (arguments.IsEmpty()) {
            if (HasLocalServer() && OwnContent(game).empty()) {
                throw Failure("damage the content before the game starts");
            }
            for (const std::filesystem::path& file : ContentFilesAt(OwnContent(game) / path)) {
                File::WriteAtomic(file, "not what was drawn here");
            }
            return;
        }
        const std::string how = arguments.Word();
        if (how == "drawing" || how == "drawings") {
            const int count = how == "drawings" ? arguments.Integer() : 1;
            if (count < 1) throw Failure("a bundle is served with one drawing or more");
            const std::string name = arguments.Word();
            const bool hasTimes = !arguments.Peek().empty() && arguments.Peek().find_first_not_of("0123456789") ==
                                                                    std::string::npos;
            const int times = hasTimes ? arguments.Integer() : 1;
            std::string drawing = arguments.Text();
            if (drawing.starts_with("full-screen")) drawing = FullScreenDrawingOf(drawing);
            const std::filesystem::path root = OwnContent(game).empty() ? Program::LocalServer::PackedContent()
                                                                        : OwnContent(game);
            auto files = Engine::Bundle::Unpack(File::ReadAll(root / path), path);
            if (!files.contains(name)) throw Failure(path + " has no " + name);
            ServeDrawings(files, name, drawing, count);
            LocalServer(game).Faults().ReplaceContent(path, Engine::Bundle::Pack(files), times);
            return;
        }
        std::optional<std::string> picture;
        if (how == "picture") {
            const std::string size = arguments.Word();
            unsigned width = 0, height = 0;
            char by = 0;
            if (std::sscanf(size.c_str(), "%u%c%u", &width, &by, &height) != 3 || by != 'x' || !width || !height) {
                throw Failure("a picture's size is WIDTHxHEIGHT, not " + size);
            }
            uint64_t padding = 0;
            if (arguments.Peek() == "padded") {
                arguments.Word();
                const int megabytes = arguments.Integer();
                if (megabytes < 0) throw Failure("padded takes megabytes, not " + std::to_string(megabytes));
                padding = static_cast<uint64_t>(megabytes) << 20;
            }
            size_t endBytes = 12;
            if (arguments.Peek() == "end") {
                arguments.Word();
                const int bytes = arguments.Integer();
                if (bytes < 0 || bytes > 12) {
                    throw Failure("an end chunk has 0 to 12 bytes, not " + std::to_string(bytes));
                }
                endBytes = static_cast<size_t>(bytes);
            }
            picture = BlankPng(width, height, padding, endBytes);
        } else if (how != "cut") {
            throw Failure("no way to damage content is called " + how);
        }
        const int times = arguments.IsEmpty() ? 1 : arguments.Integer();
        const std::filesystem::path root = OwnContent(game).empty() ? Program::LocalServer::PackedContent()
                                                                    : OwnContent(game);
        for (const std::filesystem::path& file : ContentFilesAt(root / path)) {
            const std::string name = file.lexically_relative(root).generic_string();
            std::string body = picture ? *picture : File::ReadAll(file);
            if (!picture) body.resize(body.size() / 2);
            LocalServer(game).Faults().ReplaceContent(name, std::move(body), times);
        }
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
