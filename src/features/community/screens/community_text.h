#pragma once

#include <string>
#include <string_view>

#include "content/domain/type/text_id.h"
#include "runtime/time/date_time.h"

namespace Program::View::Content::Community {

/// A club screen's text by id, or `fallback` when the sheet lacks it or the texts are not loaded yet.
std::string ClubText(Model::Domain::TextId id, std::string_view fallback = {});

/// "오늘" within a day of `now`, "어제" within two, else "{0}일 전" with the whole days.
std::string DaysAgoText(DateTime date, DateTime now);

}
