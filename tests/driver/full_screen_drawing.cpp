/*
 * Builds an SVG text: a gradient background and then circles at pseudo-random places, laid out on
 * a 1080 by 1920 design and scaled to the requested size. The number goes only into an XML
 * comment, so the text differs while the picture stays the same.
 */
#include "tests/driver/full_screen_drawing.h"

#include <cstdint>

#include "runtime/format.h"

namespace Driver {

std::string FullScreenDrawing(int number, int circles, int width, int height) {
    constexpr int Width = 1080, Height = 1920;
    std::string svg = Format(R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="{0}" height="{1}"><!--{2}-->)svg"
                             R"svg(<defs><linearGradient id="sky" x1="0%" y1="0%" x2="100%" y2="100%">)svg"
                             R"svg(<stop offset="0" stop-color="#7B5CFF"/><stop offset="0.5" stop-color="#FF5C8A"/>)svg"
                             R"svg(<stop offset="1" stop-color="#FFC23C"/></linearGradient></defs>)svg"
                             R"svg(<rect width="{0}" height="{1}" fill="url(#sky)"/>)svg",
                             width, height, number);
    // The same scattering for every number, so that every drawing costs the same.
    uint32_t state = 2463534242u;
    // A xorshift generator. Its state must not start at zero, because shifts and xors would keep
    // it there.
    const auto next = [&](uint32_t below) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state % below;
    };
    for (int i = 0; i < circles; ++i) {
        // Always drawn from the design's ranges, so any size gets the same picture. Multiplying
        // before dividing keeps precision: x 540 at width 2160 gives 1080. The radius, 40 to 169,
        // follows the width alone.
        const uint32_t x = next(Width), y = next(Height), radius = 40 + next(130);
        svg += Format(R"svg(<circle cx="{0}" cy="{1}" r="{2}" fill="url(#sky)" fill-opacity="0.5"/>)svg",
                      x * width / Width, y * height / Height, radius * width / Width);
    }
    return svg + "</svg>";
}

}
