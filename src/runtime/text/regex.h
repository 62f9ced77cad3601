#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/list.h"

/// A compiled regular expression over UTF-8 text. Copies share the compiled form, and any thread may match.
///
/// Patterns can come from sheets and texts from players, so a match that needs too many steps throws
/// InvalidOperationException instead of stalling the frame.
class Regex {
public:
    enum class Case { Sensitive, Ignore };

    struct Match {
        /// In bytes.
        size_t position = 0;
        /// The whole match and then each group; a group that took no part is empty.
        List<std::string> groups;

        const std::string& Value() const { return groups[0]; }
    };

    /// Throws ArgumentException for a pattern that is not valid.
    explicit Regex(std::string_view pattern, Case letterCase = Case::Sensitive);

    /// A pattern that matches exactly this text.
    static std::string Escape(std::string_view text);

    /// Whether the pattern matches anywhere in the text.
    bool IsMatch(std::string_view text) const { return Find(text).has_value(); }
    std::optional<Match> Find(std::string_view text, size_t from = 0) const;
    List<Match> FindAll(std::string_view text) const;

    /// Replaces every match. The replacement is plain text.
    std::string Replace(std::string_view text, std::string_view replacement) const;

private:
    struct Compiled;
    std::shared_ptr<const Compiled> compiled;
};
