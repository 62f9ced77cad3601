/*
 * Renders the voices one after another, levels each by its measured loudness, sums them with a
 * shared reverb and brings the result to its target under the peak ceiling. Songs and loops settle
 * their tails before they are measured, so that the measure covers what is heard. Effects are
 * mastered first, because their end is found by comparing with a fixed level.
 */
#include "pack/music/render/mixdown.h"

#include "pack/music/render/effects.h"
#include "pack/music/render/loudness.h"

namespace Pack::Music {

namespace {

/// Where a voice of level 0 sits before the whole mix is brought to its loudness.
constexpr double VoiceLoudness = -20;

Audio MixVoices(Synth& synth, const Arrangement& arrangement, double tailSeconds) {
    const size_t length = FrameAt(arrangement.Seconds(arrangement.length) + tailSeconds);
    Audio mix(length), stem(length);
    std::vector<float> send(length);
    for (int index = 0; index < std::ssize(arrangement.voices); ++index) {
        // A voice without notes would measure as Silence, and the levelling below would ask for a
        // boost of some 80 dB.
        if (std::ranges::find(arrangement.notes, index, &Note::voice) == arrangement.notes.end()) continue;
        const Voice& voice = arrangement.voices[index];
        synth.Render(arrangement, index, stem);
        // Measured before the echo, so that adding repeats does not turn the voice itself down.
        const double loudness = Loudness(stem).Integrated();
        if (voice.echo) {
            // Three quarters of a beat: 0.375 s at 120 bpm. The last tempo serves for the whole
            // arrangement; there is one, since the voice has notes and these come from a section.
            const double dottedEighth = 0.75 * 60 / arrangement.tempos.back().bpm;
            AddEcho(stem, FrameAt(dottedEighth), voice.echo / 100.f);
        }

        const float gain = GainOf(VoiceLoudness + voice.level - loudness);
        // The divisor covers both the percentage and the averaging of two sides: a `reverb` of 100
        // sends (left + right) / 2 at the voice's own gain.
        const float sendGain = gain * voice.reverb / 200;
        Frame* sum = mix.data();
        float* sent = send.data();
        for (const Frame& frame : stem) {
            const float left = frame.left, right = frame.right;
            *sum = {sum->left + left * gain, sum->right + right * gain};
            *sent++ += (left + right) * sendGain;
            ++sum;
        }
    }
    AddReverb(send, mix);
    return mix;
}

// `decibels` is target minus measured loudness, so a song at -18 gets +3. Peaks that are then held
// back leave the result a little under its target.
void Master(Audio& mix, double decibels, bool loops) { Limit(mix, GainOf(decibels), GainOf(PeakCeiling), loops); }

}

Audio MixSong(Synth& synth, const Arrangement& arrangement) {
    Audio mix = MixVoices(synth, arrangement, SongTailSeconds);
    FadeOut(mix, FrameAt(SongTailSeconds / 2));
    Master(mix, SongLoudness - Loudness(mix).Integrated(), false);
    return mix;
}

Audio MixLoop(Synth& synth, const Arrangement& arrangement) {
    constexpr double TailSeconds = 3;
    Audio mix = MixVoices(synth, arrangement, TailSeconds);
    FadeOut(mix, FrameAt(TailSeconds / 2));
    const size_t length = FrameAt(arrangement.Seconds(arrangement.length));
    // The remainder lets a tail longer than the loop wrap more than once. Frames are read only
    // from `length` on and added only before it, so nothing is counted twice.
    for (size_t index = length; index < mix.size(); ++index) {
        mix[index % length].left += mix[index].left;
        mix[index % length].right += mix[index].right;
    }
    mix.resize(length);
    Master(mix, LoopLoudness - Loudness(mix).Integrated(), true);
    return mix;
}

Audio MixEffect(Synth& synth, const Arrangement& arrangement, double level) {
    constexpr double TailSeconds = 0.8;
    constexpr double Inaudible = -46;
    Audio mix = MixVoices(synth, arrangement, TailSeconds);
    Master(mix, EffectLoudness + level - Loudness(mix).Loudest(), false);
    const float floor = GainOf(Inaudible);
    while (!mix.empty() && mix.back().Peak() < floor) mix.pop_back();
    // The fade hides the cut made by the trimming and scales with what is left. An empty mix
    // passes through unchanged.
    FadeOut(mix, mix.size() / 4);
    return mix;
}

}
