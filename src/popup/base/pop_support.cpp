#include "popup/base/pop_support.h"

#include "audio/builtin/built_in_audio.h"
#include "content/services/locale.h"

namespace Program::Presents::PopupController {

using namespace Model::Service::Content;

std::string PopText(Model::Domain::TextId id, std::string_view fallback) {
    // An id whose text is empty falls back as well.
    std::string text = Locale::IsOpened() ? Locale::Get(id, "") : "";
    return text.empty() ? std::string(fallback) : text;
}

void PlayPopSound(std::string_view builtInAudio) { BuiltInAudio::Play(builtInAudio); }

}
