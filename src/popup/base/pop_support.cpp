#include "popup/base/pop_support.h"

namespace Program::Presents::PopupController {

std::string PopText(Model::Domain::TextId, std::string_view fallback) {
    // TODO(locale): Locale::Get(id, fallback), once the text service has its definitions
    return std::string(fallback);
}

void PlayPopSound(std::string_view) {
    // TODO(built-in sounds): BuiltInAudio::Play(builtInAudio), once the built-in sounds play
}

}
