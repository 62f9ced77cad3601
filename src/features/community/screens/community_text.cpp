#include "features/community/screens/community_text.h"

#include "content/services/locale.h"

namespace Program::View::Content::Community {

std::string ClubText(Model::Domain::TextId id, std::string_view fallback) {
    using Model::Service::Content::Locale;
    return Locale::IsOpened() ? Locale::Get(id, fallback) : std::string(fallback);
}

}
