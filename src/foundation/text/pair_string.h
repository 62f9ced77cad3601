#pragma once

#include <string>
#include <string_view>

namespace Extension::PairString {

/// Splits at the first `separator`. When there is none, both results are empty.
bool TryParse(std::string_view fullPath, std::string_view separator, std::string& head, std::string& body);

}
