/*
 * Turns colour codes, as numbers or hexadecimal text, into Color32 and writes a Color back as
 * text. Text is parsed to a number first, and a code without alpha is extended to one with alpha,
 * so both kinds end in the same unpacking by bytes.
 */
#include "foundation/pictures/color_codes.h"

#include "runtime/format.h"
#include "runtime/text/parse_number.h"
#include "runtime/text/strings.h"

namespace Extension::Lumo3D::LumoExtension {

namespace {

uint32_t ParseCode(std::string_view hex) {
    const std::optional<uint64_t> code = TryParseHex(Trim(hex));
    if (!code) throw FormatException(Format("\"{0}\" is no hexadecimal colour.", hex));
    // The parser yields 64 bits, so a code of nine significant digits is caught here instead of
    // losing its top digits in the cast.
    if (*code > UINT32_MAX) throw OverflowException(Format("\"{0}\" is too long for a colour.", hex));
    return static_cast<uint32_t>(*code);
}

std::string_view WithoutHash(std::string_view hex) { return hex.substr(hex.starts_with('#') ? 1 : 0); }

}

Color32 ToColor32(uint32_t code) { return Color32(code >> 24, code >> 16 & 0xFF, code >> 8 & 0xFF, code & 0xFF); }
Color32 ToColor32(std::string_view hex) { return ToColor32(ParseCode(hex)); }
Color32 ToColor32Safe(std::string_view hex) { return ToColor32(WithoutHash(hex)); }

// Makes room for an opaque alpha: 0xFF8000 becomes 0xFF8000FF. Bits above the lowest 24 are
// shifted out.
Color32 ToColor24(uint32_t code) { return ToColor32(code << 8 | 0xFF); }
Color32 ToColor24(std::string_view hex) { return ToColor24(ParseCode(hex)); }
Color32 ToColor24Safe(std::string_view hex) { return ToColor24(WithoutHash(hex)); }

std::string ToHexString(Color color) {
    // A channel of 0.5 gives 127.5, which is cut to 127 and written as 7F.
    const auto byte = [](float channel) { return TruncateToInt(channel * 255); };
    return Format("{0:X2}{1:X2}{2:X2}{3:X2}", byte(color.r), byte(color.g), byte(color.b), byte(color.a));
}

}
