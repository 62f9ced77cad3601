/*
 * Provides random draws, text filters, an in-memory stream and packed colours. The draws come in
 * two parallel sets, each with its own generator, so seeding or drawing from one does not move the
 * other. The filters rest on IndexOfSafe or a plain comparison, and the colour functions all end
 * in the integer ToHexRGBA.
 */
#include "foundation/system_extension.h"

#include <sstream>

#include "runtime/format.h"
#include "runtime/random.h"

namespace Extension::SystemExtension {
namespace {

// C++ guarantees that threads racing to the first call still construct a single generator.
Random& SafeSource() {
    static Random source;
    return source;
}

int32_t Draw(Random& source, int32_t min, int32_t max) {
    if (max < min) throw ArgumentOutOfRangeException(Format("The range from {0} to {1} is reversed.", min, max));
    return source.Range(min, max);
}

// Truncation means that 0.5, which scales to 127.5, gives 127.
int Channel(float value) { return TruncateToInt<uint8_t>(value * 255); }

}

int32_t RandomRange(int32_t min, int32_t max) { return Draw(Random::Shared(), min, max); }
double RandomValue() { return Random::Shared().Value(); }
void RandomSeed(int32_t seed) { Random::Shared().Seed(seed); }

int32_t RandomRangeSafe(int32_t min, int32_t max) { return Draw(SafeSource(), min, max); }
double RandomValueSafe() { return SafeSource().Value(); }
void RandomSeedSafe(int32_t seed) { SafeSource().Seed(seed); }

int IndexOfSafe(std::string_view data, std::string_view keyword, bool inv) {
    // An empty search text is found at 0, so Contains with an empty keyword accepts any data.
    const size_t at = inv ? keyword.find(data) : data.find(keyword);
    return at == data.npos ? -1 : static_cast<int>(at);
}

bool ToFilter(std::string_view data, std::string_view keyword, Filter filter) {
    switch (filter) {
        case Filter::Contains: return IndexOfSafe(data, keyword) >= 0;
        case Filter::NotContains: return IndexOfSafe(data, keyword) < 0;
        case Filter::ContainsInv: return IndexOfSafe(data, keyword, true) >= 0;
        case Filter::NotContainsInv: return IndexOfSafe(data, keyword, true) < 0;
        case Filter::Equals: return data == keyword;
        case Filter::NotEquals: return data != keyword;
    }
    // Reached only by a value outside the enumeration, such as one cast from an integer.
    return false;
}

std::unique_ptr<std::istream> ToStream(std::string bytes) {
    return std::make_unique<std::istringstream>(std::move(bytes));
}

// The leading zero moves the colours down one byte: 0x12, 0x34 and 0x56 pack to 0x00123456.
uint32_t ToHexRGB(int r, int g, int b) { return ToHexRGBA(0, r, g, b); }
// The zero must be a float here, since an int beside three floats would make the overload
// ambiguous.
uint32_t ToHexRGB(float r, float g, float b) { return ToHexRGBA(0.0f, r, g, b); }

uint32_t ToHexRGBA(int r, int g, int b, int a) {
    uint32_t packed = 0;
    // The cast keeps the low byte, so 256 becomes 0 and -1 becomes 255 without spilling into the
    // neighbouring channels.
    for (const int channel : {r, g, b, a}) packed = packed << 8 | static_cast<uint8_t>(channel);
    return packed;
}

uint32_t ToHexRGBA(float r, float g, float b, float a) {
    return ToHexRGBA(Channel(r), Channel(g), Channel(b), Channel(a));
}

}
