#pragma once

#include <memory>
#include <string>

#include "content/domain/asset/word_filter_data.h"
#include "runtime/list.h"

namespace Program::Server {

/// The names and greetings that players may not give: a text holds a bad word when any pattern of the bad-word sheet
/// matches anywhere in it, ignoring case. A pattern is the row's text without its "*" marks, read as a regular
/// expression of the client's own dialect; one that is no valid expression counts as a match, as on the client, so a
/// broken row refuses rather than lets through.
///
/// The patterns come from a sheet and the texts from players, so a match keeps to a bounded number of steps on the
/// heap, never on the stack, and one that runs out of steps also counts as a match. Callers hold a text to its own
/// length first; a text longer than `LongestText` bytes, which no length rule lets through, counts as a match
/// without being read.
class WordFilter {
public:
    static constexpr size_t LongestText = 4 * 1024;

    WordFilter() = default;
    explicit WordFilter(const List<Ref<Model::Domain::Asset::BadWordData>>& rows);

    bool HasBadWord(const std::string& text) const;

private:
    struct Patterns;
    std::shared_ptr<const Patterns> patterns;
};

}
