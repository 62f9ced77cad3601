/*
 * Hands an effect's file name to the sound effect player, under the path type for built-in audio.
 */
#include "audio/builtin/built_in_audio.h"

#include "audio/players/sound_fx_nuvo.h"
#include "content/domain/type/audio_path_type.h"

namespace Program::Model::Service::Content {

void BuiltInAudio::Play(std::string_view builtInAudio) {
    Vorl::Wrapper::SoundFx_NUVO::Play(static_cast<int>(Domain::Type::AudioPathType::Builtin), builtInAudio);
}

}
