#include "view/text/texts.h"

namespace Program::View::Texts {

std::string Get(Model::Domain::TextId, std::string_view fallback) {
    // TODO(locale): Locale::Get(code, fallback)
    return std::string(fallback);
}

}
