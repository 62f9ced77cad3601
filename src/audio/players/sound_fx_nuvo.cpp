/*
 * Passes plays on to SoundFx while the switch is on, and otherwise answers -1 without calling it.
 */
#include "audio/players/sound_fx_nuvo.h"

#include "audio/players/sound_fx.h"

namespace Vorl::Wrapper {

int SoundFx_NUVO::Play(int pathType, std::string_view name) { return turnOn ? SoundFx::Play(pathType, name, 1, 0) : -1; }

}
