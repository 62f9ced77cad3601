#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/texture.h"

namespace Engine {

namespace {

/// The old pixels that one new pixel covers along an axis, and how much of each: the first, and a weight for each
/// from it on. The weights of one new pixel add up to 1.
struct Span {
    int first = 0;
    std::vector<float> weights;
};

std::vector<Span> Spans(int from, int to) {
    std::vector<Span> spans(static_cast<size_t>(to));
    const double step = static_cast<double>(from) / to;
    for (int index = 0; index < to; ++index) {
        const double start = index * step, end = std::min((index + 1) * step, static_cast<double>(from));
        Span& span = spans[static_cast<size_t>(index)];
        span.first = static_cast<int>(start);
        for (int old = span.first; old < end; ++old) {
            const double covered = std::min<double>(old + 1, end) - std::max<double>(old, start);
            span.weights.push_back(static_cast<float>(covered / step));
        }
    }
    return spans;
}

}

PixelBuffer Texture::ScaledToFit(PixelBuffer pixels, int side) {
    if (pixels.IsEmpty() || side < 1 || (pixels.width <= side && pixels.height <= side)) return pixels;
    const double scale = static_cast<double>(side) / std::max(pixels.width, pixels.height);
    const int width = std::clamp(static_cast<int>(std::lround(pixels.width * scale)), 1, side);
    const int height = std::clamp(static_cast<int>(std::lround(pixels.height * scale)), 1, side);
    const std::vector<Span> columns = Spans(pixels.width, width), rows = Spans(pixels.height, height);

    // Across first, into premultiplied colours that are as tall as the old picture and as wide as the new one; then
    // down. Only the narrow middle copy is made besides the result.
    std::vector<float> across(static_cast<size_t>(width) * pixels.height * 4);
    for (int y = 0; y < pixels.height; ++y) {
        const uint8_t* row = &pixels.bytes[static_cast<size_t>(y) * pixels.width * 4];
        float* out = &across[static_cast<size_t>(y) * width * 4];
        for (int x = 0; x < width; ++x, out += 4) {
            const Span& span = columns[static_cast<size_t>(x)];
            for (size_t at = 0; at < span.weights.size(); ++at) {
                const uint8_t* pixel = &row[(static_cast<size_t>(span.first) + at) * 4];
                const float alpha = span.weights[at] * pixel[3];
                out[0] += alpha * pixel[0];
                out[1] += alpha * pixel[1];
                out[2] += alpha * pixel[2];
                out[3] += alpha;
            }
        }
    }
    PixelBuffer scaled{.width = width, .height = height};
    scaled.bytes.resize(static_cast<size_t>(width) * height * 4);
    std::vector<float> sum(static_cast<size_t>(width) * 4);
    for (int y = 0; y < height; ++y) {
        std::ranges::fill(sum, 0.0f);
        const Span& span = rows[static_cast<size_t>(y)];
        for (size_t at = 0; at < span.weights.size(); ++at) {
            const float* row = &across[(static_cast<size_t>(span.first) + at) * width * 4];
            for (size_t i = 0; i < sum.size(); ++i) sum[i] += span.weights[at] * row[i];
        }
        uint8_t* out = &scaled.bytes[static_cast<size_t>(y) * width * 4];
        for (int x = 0; x < width; ++x) {
            const float* pixel = &sum[static_cast<size_t>(x) * 4];
            const float alpha = pixel[3];
            for (int channel = 0; channel < 3; ++channel) {
                const float value = alpha > 0 ? pixel[channel] / alpha : 0.0f;
                out[x * 4 + channel] = static_cast<uint8_t>(std::clamp(std::lround(value), 0L, 255L));
            }
            out[x * 4 + 3] = static_cast<uint8_t>(std::clamp(std::lround(alpha), 0L, 255L));
        }
    }
    return scaled;
}

}
