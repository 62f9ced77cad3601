#pragma once

#include <filesystem>
#include <optional>
#include <vector>

#include "tests/driver/verb.h"

namespace Driver {

/// The steps of a journey file, with those of the files that it includes. docs/journeys.md describes the format.
class Journey {
public:
    /// Throws Failure, with the file and the line, for an unknown verb and for an include that is missing or circular.
    explicit Journey(const std::filesystem::path& file);

    /// Whether the game quits after the last step, or goes on for whoever plays more steps on it (a benchmark).
    enum class End { Quit, KeepRunning };

    /// Nothing when every step passed. Otherwise a report: the line, what went wrong, the visible tree and a shot. A
    /// game that is running already plays on.
    std::optional<std::string> Play(Session& game, End end = End::Quit) const;

private:
    struct Step {
        /// "file:line".
        std::string place;
        std::string line;
        const Verb* verb = nullptr;

        Arguments Rest() const { return Arguments(std::string_view(line).substr(verb->name.size())); }
    };

    void Read(const std::filesystem::path& file, std::vector<std::filesystem::path> including);
    /// Throws for a logged problem that no step from this one on expects.
    void CheckLog(Session& game, size_t nextStep) const;

    std::vector<Step> steps;
};

}
