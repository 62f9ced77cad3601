#include "foundation/text/make_file_uri.h"

#include "runtime/text/strings.h"

namespace Extension::MakeFileUri {
namespace {

constexpr std::string_view FilePrefix = "file://";
/// A separator that starts at this place or later is part of the path.
constexpr size_t SeparatorLimit = 10;

}

bool IsFileUri(std::string_view text) { return StartsWithIgnoreCase(text, FilePrefix); }

bool IsApkUri(std::string_view text) { return StartsWithIgnoreCase(text, "jar:"); }

bool IsExistScheme(std::string_view text, int& next) {
    const size_t at = text.find(Scheme);
    next = IsApkUri(text) ? APK_URI_START : at < SeparatorLimit ? static_cast<int>(at + Scheme.size()) : 0;
    return next != 0;
}

bool IsUrl(std::string_view text) {
    int next = 0;
    return IsExistScheme(text, next);
}

bool IsExistWindowsDriver(std::string_view text, int& driverNameIdx, int& next) {
    driverNameIdx = next = 0;
    const size_t at = text.find(WindowsScheme);
    if (at == 0 || at >= SeparatorLimit) return false;
    const size_t after = at + WindowsScheme.size();
    if (after == text.size() || text[after] == '/') return false;
    driverNameIdx = static_cast<int>(text.rfind('/', at) + 1);
    next = static_cast<int>(after);
    return true;
}

std::string Rebuild(std::string_view text) {
    if (IsUrl(text)) return std::string(text);
    int driverNameIdx = 0, next = 0;
    if (IsExistWindowsDriver(text, driverNameIdx, next)) text.remove_prefix(driverNameIdx);
    return std::string(FilePrefix).append(text.starts_with('/') ? "" : "/").append(text);
}

std::string RebuildWithoutRootSlash(std::string_view text) {
    return std::string(IsUrl(text) ? "" : FilePrefix).append(text);
}

std::string ExtractPath(std::string_view uri, const List<std::string>& additional) {
    const size_t at = uri.find(Scheme);
    if (at == uri.npos) return Combine(uri, additional);
    size_t start = at + Scheme.size();
    if (uri.substr(start).starts_with('/') && uri.find(WindowsScheme, start) < SeparatorLimit) ++start;
    return std::string(uri.substr(start)) + Join("", additional);
}

std::string Combine(std::string_view origin, const List<std::string>& additional) {
    return origin.empty() ? "" : std::string(origin) + Join("", additional);
}

}
