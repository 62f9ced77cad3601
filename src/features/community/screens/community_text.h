#pragma once

#include <string>
#include <string_view>

#include "content/domain/type/text_id.h"

namespace Program::View::Content::Community {

/// A club screen's text by id, or `fallback` when the sheet lacks it or the texts are not loaded yet.
std::string ClubText(Model::Domain::TextId id, std::string_view fallback = {});

}
