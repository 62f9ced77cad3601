// A text with markup, as a sheet or the server gives it, read for a label.
#include "engine/render/text/rich_text.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Setup();
    std::vector<Engine::StyledCharacter> characters;
    Engine::TextStyle style;
    Engine::ReadRichText(Fuzz::Bytes(data, size), style, characters);
    style.richText = false;
    Engine::ReadRichText(Fuzz::Bytes(data, size), style, characters);
    return 0;
}
