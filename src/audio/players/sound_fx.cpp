/*
 * Turns a path type and a name into a URI and hands it to MiniAudio, which does the playing. The
 * base paths are the only state and serve as the open flag. No record of plays is kept, so a
 * caller needs the returned id to stop one.
 */
#include "audio/players/sound_fx.h"

namespace Vorl::Wrapper {
namespace {

Ref<BasePaths> paths;

}

void SoundFx::Open(List<Wrapper::BasePaths::Element> basePaths) {
    paths = MakeRef<Wrapper::BasePaths>(std::move(basePaths));
}

// Sounds already started are not stopped here, and Stop refuses their ids until the next Open.
void SoundFx::Close() { paths = nullptr; }

bool SoundFx::IsCreated() { return static_cast<bool>(paths); }

Ref<BasePaths> SoundFx::BasePaths() { return paths; }

std::string SoundFx::ToUri(int pathType, std::string_view name) {
    return paths ? paths->ToFilename(pathType, name) : "";
}

int SoundFx::Play(int pathType, std::string_view name, float vol, float offset) {
    const std::string uri = ToUri(pathType, name);
    return uri.empty() ? INVALID_ID : MiniAudio::PlayOneshotStreaming(uri, vol, 0, offset, 0);
}

bool SoundFx::Stop(int playId) { return paths && MiniAudio::Stop(playId); }

Ref<MiniAudio> SoundFx::Optimize(int pathType, std::string_view name, bool streaming, float streamingLength) {
    const std::string uri = ToUri(pathType, name);
    return uri.empty() ? nullptr : MiniAudio::OpenOneshot(uri, streaming, streamingLength);
}

}
