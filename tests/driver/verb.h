#pragma once

#include <string>
#include <string_view>

#include "tests/driver/session.h"

namespace Driver {

/// What follows a verb on its line, read from left to right. A missing or malformed argument throws Failure.
class Arguments {
public:
    explicit Arguments(std::string_view text);

    bool IsEmpty() const { return rest.empty(); }
    /// The next word, without taking it; empty at the end.
    std::string Peek() const { return rest.substr(0, rest.find_first_of(" \t")); }

    std::string Word();
    float Number();
    int Integer();
    /// In seconds, from "250ms", "2s", "5m", "3h" or "1d", with a sign or without.
    double Duration();
    /// All that is left, as it stands. Double quotes around it are dropped, and "\n" is a line break.
    std::string Text();
    /// All that is left, as a regular expression.
    Regex Pattern();

private:
    std::string rest;
};

/// A word that journeys can use. Define it at file scope in any file below tests/driver/:
///
///     const Verb waitPage("wait page", "PAGE", [](Session& game, Arguments& arguments) { ... });
///
/// Of the names that fit a line the longest is taken, so "wait page" needs no change to "wait".
class Verb {
public:
    using Action = void (*)(Session& game, Arguments& arguments);

    /// The game is launched for the first step that needs it, so the others can prepare its start.
    enum class Needs { Game, Nothing };

    Verb(std::string_view name, std::string_view usage, Action action, Needs needs = Needs::Game);

    /// Null when the line starts with no verb.
    static const Verb* For(std::string_view line);
    /// Every verb with its arguments, one a line.
    static std::string Summary();

    const std::string_view name;
    const std::string_view usage;
    const Action action;
    const Needs needs;
};

}
