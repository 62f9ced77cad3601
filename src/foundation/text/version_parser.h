#pragma once

#include <cstdint>
#include <string_view>

#include "runtime/list.h"

/// Dotted versions such as "1.12.3". A part that is no number counts as 0.
namespace Extension::VersionParser {

List<int32_t> Parse(std::string_view version);

/// A version with fewer parts gives its last.
int32_t ParseAt(std::string_view version, int at);
inline int32_t ParseMajor(std::string_view version) { return ParseAt(version, 0); }
inline int32_t ParseMinor(std::string_view version) { return ParseAt(version, 1); }

/// Mind the sign: +1 when the right version is the higher, -1 when the left is. Missing parts count as 0.
int Compare(const List<int32_t>& versionL, const List<int32_t>& versionR);
int Compare(std::string_view versionL, std::string_view versionR);
int Compare(std::string_view versionL, const List<int32_t>& versionR);
int Compare(const List<int32_t>& versionL, std::string_view versionR);

}
