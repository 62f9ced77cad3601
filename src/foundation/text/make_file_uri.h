#pragma once

#include <string>
#include <string_view>

#include "runtime/list.h"

/// Between local paths and "file://" addresses.
namespace Extension::MakeFileUri {

inline constexpr int FILE_URI_START = 7;
inline constexpr int APK_URI_START = 4;
inline constexpr std::string_view Scheme = "://";
inline constexpr std::string_view WindowsScheme = ":/";

bool IsFileUri(std::string_view text);
/// An address inside the app's package.
bool IsApkUri(std::string_view text);
/// `next` is where the text goes on after the scheme, or 0.
bool IsExistScheme(std::string_view text, int& next);
bool IsUrl(std::string_view text);
bool IsExistWindowsDriver(std::string_view text, int& driverNameIdx, int& next);

/// "data/a.bin" gives "file:///data/a.bin". A text that has a scheme stays as it is.
std::string Rebuild(std::string_view text);
/// "data/a.bin" gives "file://data/a.bin".
std::string RebuildWithoutRootSlash(std::string_view text);

/// The address without its scheme, followed by the additional texts.
std::string ExtractPath(std::string_view uri, const List<std::string>& additional = {});
/// Joins without a separator. An empty origin stays empty.
std::string Combine(std::string_view origin, const List<std::string>& additional);

}
