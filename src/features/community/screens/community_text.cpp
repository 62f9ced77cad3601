/*
 * Gives club screens their localized text, or a fallback, and words a date's age in days.
 */
#include "features/community/screens/community_text.h"

#include "content/services/locale.h"
#include "runtime/format.h"

namespace Program::View::Content::Community {

std::string ClubText(Model::Domain::TextId id, std::string_view fallback) {
    using Model::Service::Content::Locale;
    return Locale::IsOpened() ? Locale::Get(id, fallback) : std::string(fallback);
}

std::string DaysAgoText(DateTime date, DateTime now) {
    const double days = (now - date).TotalDays();
    // A date later than `now` gives a negative count and so reads as today too.
    if (days < 1) return "오늘";
    if (days < 2) return "어제";
    return Format("{0}일 전", static_cast<int64_t>(days));
}

}
