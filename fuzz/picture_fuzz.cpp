// A downloaded picture, as a download's worker reads it: its declared size, the walk of its segments or chunks that
// bounds what it may cost, and then the decoder itself, for PNG and JPEG alike.
#include "engine/render/texture.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool isSetUp = [] {
        Fuzz::Setup();
        return true;
    }();
    (void)isSetUp;
    const std::string_view bytes = Fuzz::Bytes(data, size);
    (void)Engine::Texture::DeclaredSize(bytes);
    const Engine::PixelBuffer pixels = Engine::Texture::DecodePixels(bytes);
    // What the decoder gives is what the size reader declared, or nothing.
    if (!pixels.IsEmpty() && pixels.bytes.size() != static_cast<size_t>(pixels.width) * pixels.height * 4)
        __builtin_trap();
    return 0;
}
