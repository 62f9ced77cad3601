#pragma once

#include <string>
#include <string_view>

namespace Crypto {

/// The standard alphabet, with padding and without line breaks.
std::string ToBase64(std::string_view bytes);
/// Skips white space. Anything else that is not Base64, and missing padding, throws FormatException.
std::string FromBase64(std::string_view text);

/// Two lower-case digits a byte.
std::string ToHex(std::string_view bytes);

}
