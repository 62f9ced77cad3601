#pragma once

#include <string>
#include <string_view>

#include "content/domain/type/text_id.h"

namespace Program::View::Texts {

/// The text of an id in the player's language, or `fallback` when there is none. The one place where the views look
/// texts up, so that a language change reaches them all alike.
std::string Get(Model::Domain::TextId code, std::string_view fallback);

}
