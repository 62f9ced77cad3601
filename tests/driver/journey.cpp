/*
 * Reads a journey file into one flat list of steps and plays them in order against a session.
 * Reading puts the steps of an include in its place and looks up the verb of each line, so a
 * mistake in the file shows before anything is played. Playing hands each step's arguments to its
 * verb and checks the log after each step. An exception on the way ends the play and becomes the
 * returned report.
 */
#include "tests/driver/journey.h"

#include <fmt/format.h>

#include "runtime/system/file.h"
#include "runtime/text/strings.h"
#include "tests/driver/sight.h"

namespace Driver {

namespace {

constexpr std::string_view Include = "include ";

/// A '#' inside a word, as in a text id, starts no comment.
std::string WithoutComment(std::string_view line) {
    static const Regex comment(R"(^\s*#.*|\s#(\s.*)?$)");
    return Trim(comment.Replace(line, ""));
}

std::string Evidence(Session& game) {
    if (!game.IsRunning()) return {};
    std::string evidence = "\nOn screen:\n" + Sight::Tree();
    try {
        return evidence + fmt::format("Shot: {}\n", game.Shot("failure").string());
    } catch (const std::exception& exception) {
        return evidence + fmt::format("No shot: {}\n", exception.what());
    }
}

}

Journey::Journey(const std::filesystem::path& file) {
    if (!File::Exists(file)) throw Failure(fmt::format("there is no journey {}", file.string()));
    Read(file, {});
}

// The chain is passed by value, so it holds just the files that this one is nested in. A file may
// therefore include the same one twice in a row; only a file that leads back to itself fails.
// Canonical paths make two spellings of one file compare equal.
void Journey::Read(const std::filesystem::path& file, std::vector<std::filesystem::path> including) {
    including.push_back(std::filesystem::canonical(file));
    int number = 0;
    for (const std::string& written : Split(File::ReadAllText(file), '\n')) {
        const std::string place = fmt::format("{}:{}", file.string(), ++number);
        const std::string line = WithoutComment(written);
        if (line.empty()) continue;
        if (line.starts_with(Include)) {
            const std::filesystem::path other = file.parent_path() / (Trim(line.substr(Include.size())) + ".journey");
            if (!File::Exists(other)) throw Failure(fmt::format("{}: there is no journey {}", place, other.string()));
            if (std::ranges::count(including, std::filesystem::canonical(other)) > 0) {
                throw Failure(fmt::format("{}: {} includes itself", place, other.string()));
            }
            Read(other, including);
        } else if (const Verb* verb = Verb::For(line)) {
            steps.push_back({place, line, verb});
        } else {
            throw Failure(fmt::format("{}: \"{}\" starts with no known verb", place, line));
        }
    }
}

// An entry passes as long as a later `expect log` step matches it. Otherwise the step that causes
// a problem would fail before the step that expects it had its turn.
void Journey::CheckLog(Session& game, size_t nextStep) const {
    for (const Log::Entry& entry : game.Logged().Unexpected()) {
        const auto expects = [&](const Step& step) {
            return step.verb->name == "expect log" && step.Rest().Pattern().IsMatch(entry.message);
        };
        if (std::none_of(steps.begin() + nextStep, steps.end(), expects)) {
            throw Failure(Trim(fmt::format("unexpected in the log: {} {}", entry.message, entry.origin)));
        }
    }
}

std::optional<std::string> Journey::Play(Session& game, End end) const {
    std::string doing;
    try {
        bool hasLaunched = false;
        for (size_t index = 0; index < steps.size(); ++index) {
            const Step& step = steps[index];
            doing = fmt::format("{}: {}", step.place, step.line);
            if (step.verb->needs == Verb::Needs::Game) {
                // The launch waits for the first step that needs the game, so steps before it can
                // still prepare the session. The flag allows this launch once: a game that has
                // quit since is not started again here, and the step fails.
                if (!std::exchange(hasLaunched, true) && !game.IsRunning()) game.Launch();
                if (!game.IsRunning()) throw Failure("the game has quit");
            }
            Arguments arguments = step.Rest();
            step.verb->action(game, arguments);
            // The action takes its arguments out of the list, so whatever is left is one too many.
            if (!arguments.IsEmpty()) {
                throw Failure(fmt::format("too many arguments for: {} {}", step.verb->name, step.verb->usage));
            }
            CheckLog(game, index + 1);
            if (game.IsDone()) break;
        }
        if (end == End::Quit) {
            doing = "quitting after the last step";
            game.Quit();
            CheckLog(game, steps.size());
        }
        return std::nullopt;
    } catch (const std::exception& exception) {
        return fmt::format("{}\n  {}\n{}", doing, exception.what(), Evidence(game));
    }
}

}
