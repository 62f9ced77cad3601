#pragma once

#include <memory>
#include <string>

#include "content/domain/asset/word_filter_data.h"
#include "runtime/list.h"

namespace Program::Server {

/// The names and greetings that players may not give: a text holds a bad word when any pattern of the bad-word sheet
/// matches anywhere in it, ignoring case. A pattern is the row's text without its "*" marks, read as a regular
/// expression; one that is no valid expression counts as a match, as on the client, so a broken row refuses rather
/// than lets through.
class WordFilter {
public:
    WordFilter() = default;
    explicit WordFilter(const List<Ref<Model::Domain::Asset::BadWordData>>& rows);

    bool HasBadWord(const std::string& text) const;

private:
    struct Patterns;
    std::shared_ptr<const Patterns> patterns;
};

}
