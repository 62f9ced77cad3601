#pragma once

#include <filesystem>
#include <map>
#include <memory>

#include <fluidsynth.h>

#include "pack/music/render/audio.h"
#include "pack/music/score/arrangement.h"

namespace Pack::Music {

/// Plays one voice at a time through FluidSynth, dry. Keep one for all the sounds of a score: it holds on to the
/// samples that it has unpacked. Not for use by two threads at once.
class Synth {
public:
    static const std::filesystem::path SoundFont;

    Synth();

    /// Overwrites `stem`, keeping its length. Each note is started early by the time that its sample takes to speak,
    /// so that it is heard on its tick.
    void Render(const Arrangement& arrangement, int voice, Audio& stem);

private:
    size_t AttackDelay(int channel, const Voice& voice, int pitch);
    void Silence(int channel);
    void Write(Frame* frames, size_t count);

    std::unique_ptr<fluid_settings_t, void (*)(fluid_settings_t*)> settings;
    std::unique_ptr<fluid_synth_t, void (*)(fluid_synth_t*)> synth;
    int font = 0;
    /// By bank, program and pitch.
    std::map<std::tuple<int, int, int>, size_t> attackDelays;
};

}
