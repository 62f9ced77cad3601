#pragma once

#include <string>
#include <string_view>

#include "content/domain/type/text_id.h"

namespace Program::Presents::PopupController {

/// A text that the player reads, by id; the default while the id has none.
std::string PopText(Model::Domain::TextId id, std::string_view fallback = {});

/// One of the sounds that ship with the game, such as "normal_button.a".
void PlayPopSound(std::string_view builtInAudio);

}
