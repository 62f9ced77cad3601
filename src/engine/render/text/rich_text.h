#pragma once

#include "engine/render/text/text_layout.h"

namespace Engine {

/// Replaces `characters` with those of the text, not yet measured or placed. Whatever only looks like a tag, such as
/// "<3" or an end without its start, stays in the text; broken UTF-8 becomes U+FFFD.
void ReadRichText(std::string_view text, const TextStyle& style, std::vector<StyledCharacter>& characters);

}
