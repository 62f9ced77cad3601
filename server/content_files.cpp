/*
 * Builds the manifest that points a client at the servers, and turns a requested path into a file
 * below the content root. Resolve checks the path as text, then again after links are followed;
 * ContentType names a file's type from its extension.
 */
#include "server/content_files.h"

#include "runtime/text/strings.h"

namespace Program::Server::ContentFiles {

Json Manifest(const std::string& address) {
    return Json::Object({{"api", address + "/api"},
                         {"cdn", address + "/content"},
                         {"not", ""},
                         {"ws", ""},
                         {"cdns", Json::Array({ServerName})}});
}

std::optional<std::filesystem::path> Resolve(const std::filesystem::path& root, std::string_view path) {
    namespace fs = std::filesystem;
    // The length is given because a plain literal would end at its first NUL and be empty.
    if (path.empty() || ContainsText(path, std::string_view("\0", 1))) return std::nullopt;
    const fs::path relative(path);
    // Joining an absolute path to the base would replace the base.
    if (relative.is_absolute() || relative.has_root_name()) return std::nullopt;
    for (const fs::path& piece : relative) {
        // Whole pieces are compared, so a name such as "a..b" passes.
        if (piece == "..") return std::nullopt;
    }
    std::error_code error;
    const fs::path base = fs::canonical(root, error);
    if (error) return std::nullopt;
    const fs::path file = fs::canonical(base / relative, error);
    if (error || !fs::is_regular_file(file, error)) return std::nullopt;
    // A link inside the tree may still point out of it.
    const auto [end, unused] = std::mismatch(base.begin(), base.end(), file.begin(), file.end());
    // The paths are compared piece by piece: "/srv/content-old/a" does not count as lying below
    // "/srv/content".
    if (end != base.end()) return std::nullopt;
    return file;
}

std::string ContentType(const std::filesystem::path& file) {
    const std::string extension = ToLower(file.extension().string());
    if (extension == ".json") return "application/json";
    if (extension == ".png") return "image/png";
    if (extension == ".jpg" || extension == ".jpeg") return "image/jpeg";
    if (extension == ".svg") return "image/svg+xml";
    if (extension == ".ogg") return "audio/ogg";
    if (extension == ".txt" || extension == ".csv") return "text/plain; charset=utf-8";
    if (extension == ".xml") return "application/xml";
    return "application/octet-stream";
}

}
