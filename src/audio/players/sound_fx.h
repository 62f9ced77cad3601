#pragma once

#include "audio/players/base_paths.h"
#include "audio/sound/mini_audio.h"

namespace Vorl::Wrapper {

/// Plays sound effects by name, each as a stream that cleans up after itself. While closed it answers with -1, false
/// or nothing.
class SoundFx {
public:
    static void Open(List<Wrapper::BasePaths::Element> basePaths);
    static void Close();
    static bool IsCreated();
    static Ref<Wrapper::BasePaths> BasePaths();

    /// Empty for a path that BasePaths refuses.
    static std::string ToUri(int pathType, std::string_view name);
    /// The play id, or a negative code. `offset` is in seconds.
    static int Play(int pathType, std::string_view name, float vol = 1, float offset = 0);
    static bool Stop(int playId);
    /// Loads a sound for repeated plays; the caller closes it.
    static Ref<MiniAudio> Optimize(int pathType, std::string_view name, bool streaming, float streamingLength);
};

}
