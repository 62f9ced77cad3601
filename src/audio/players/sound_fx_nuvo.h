#pragma once

#include <string_view>

namespace Vorl::Wrapper {

/// The player's sound-effect switch, in front of SoundFx. Screens play their effects through it.
class SoundFx_NUVO {
public:
    static bool TurnOn() { return turnOn; }
    static void SetTurnOn(bool value) { turnOn = value; }

    /// At full volume from the start. The play id, or -1 while the switch is off.
    static int Play(int pathType, std::string_view name);

private:
    static inline bool turnOn = true;
};

}
