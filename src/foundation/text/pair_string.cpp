#include "foundation/text/pair_string.h"

#include <tuple>

bool Extension::PairString::TryParse(std::string_view fullPath, std::string_view separator, std::string& head,
                                     std::string& body) {
    const size_t at = separator.empty() ? fullPath.npos : fullPath.find(separator);
    // Both pieces are made before either is stored, since `fullPath` may be a view of `head` or `body`.
    std::pair<std::string, std::string> pieces;
    if (at != fullPath.npos) pieces = std::pair(fullPath.substr(0, at), fullPath.substr(at + separator.size()));
    std::tie(head, body) = std::move(pieces);
    return at != fullPath.npos;
}
