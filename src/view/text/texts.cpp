/*
 * Looks a text up in Locale, or copies the fallback while Locale is not open.
 */
#include "view/text/texts.h"

#include "content/services/locale.h"

namespace Program::View::Texts {

std::string Get(Model::Domain::TextId code, std::string_view fallback) {
    using Model::Service::Content::Locale;
    return Locale::IsOpened() ? Locale::Get(code, fallback) : std::string(fallback);
}

}
