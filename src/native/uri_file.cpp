/*
 * Turns a text or URI from a C caller into a file path and reads that file, giving an empty
 * optional where no path can be made.
 */
#include "native/uri_file.h"

#include <cstring>

#include "runtime/system/file.h"
#include "runtime/system/program_folder.h"

namespace Native {

std::string_view TextAt(const char* text, int32_t length) {
    if (!text || length <= 0) return {};
    return {text, strnlen(text, length)};
}

std::optional<std::string> PathOfUri(std::string_view uri) {
    if (uri.starts_with(FileScheme)) return std::string(uri.substr(FileScheme.size()));
    if (uri.empty() || uri.find("://") != uri.npos) return std::nullopt;
    if (uri.starts_with('/')) return std::string(uri);
    return (ProgramFolder() / "assets" / uri).string();
}

std::optional<std::string> ReadUri(std::string_view uri) {
    const auto path = PathOfUri(uri);
    return path ? File::TryReadAll(*path) : std::nullopt;
}

}
