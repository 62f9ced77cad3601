#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// How the sequencer and the mixer take the names of files.
namespace Native {

inline constexpr std::string_view FileScheme = "file://";

/// A text that was passed as a pointer and a length, up to its first zero byte.
std::string_view TextAt(const char* text, int32_t length);

/// What follows "file://", as it stands. A relative path lies in the package, which is the `assets` folder. Nothing for
/// an empty text or another scheme.
std::optional<std::string> PathOfUri(std::string_view uri);

std::optional<std::string> ReadUri(std::string_view uri);

}
