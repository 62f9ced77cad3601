/*
 * Plays one voice by turning its notes into events sorted by block, then alternating between
 * writing audio up to an event and sending it. The voices share one FluidSynth instance, so Render
 * ends by silencing its channel. AttackDelay sounds its probe notes on that same instance, which
 * is why all events are gathered before the stem is written. Write is called so that each render,
 * probe and silence adds up to whole blocks, which keeps events on block borders.
 */
#include "pack/music/render/synth.h"

#include <mutex>
#include <stdexcept>

#include <fmt/format.h>

namespace Pack::Music {

namespace {

/// FluidSynth acts on events only between blocks of this many frames.
constexpr size_t BlockSize = 64;
// The wheel runs from 0 to 16383, so a full bend upwards is the centre plus 8191.
constexpr int BendCentre = 8192;
// Semitones that a full bend covers in either direction. A glide has to stay within them.
constexpr int BendRange = 24;
constexpr int PanController = 10;

// `value` is the wheel position for a Bend and the velocity for an On. `block` and then `kind`
// make up the sorting key, so reordering the kinds changes the playback.
struct Event {
    /// In the order that they must have within one block.
    enum class Kind { Off, Bend, On };

    size_t block = 0;
    Kind kind = Kind::On;
    int pitch = 0;
    int value = 0;
};

// One bend for each block strictly between `from` and `to`, in a straight line; Render itself sets
// the centre at `from`. For 12 semitones from block 10 to 20, block 15 gets 8192 + int(0.25 *
// 8191) = 10239.
void AddGlide(std::vector<Event>& events, int semitones, size_t from, size_t to) {
    for (size_t block = from + 1; block < to; ++block) {
        const double bend = double(semitones) / BendRange * double(block - from) / double(to - from);
        events.push_back({block, Event::Kind::Bend, 0, BendCentre + static_cast<int>(bend * (BendCentre - 1))});
    }
}

}

const std::filesystem::path Synth::SoundFont = "/usr/share/sounds/sf3/FluidR3Mono_GM.sf3";

Synth::Synth() : settings(nullptr, delete_fluid_settings), synth(nullptr, delete_fluid_synth) {
    // The first synth fills tables that all share, without a lock of its own.
    static std::mutex creation;
    const std::lock_guard lock(creation);

    // The synth uses the settings as long as it lives. They are made first and, being declared
    // first in the class, destroyed last.
    settings.reset(new_fluid_settings());
    fluid_settings_setnum(settings.get(), "synth.sample-rate", SampleRate);
    fluid_settings_setnum(settings.get(), "synth.gain", 1);
    // Unpacking the whole font takes seconds; a score needs a few presets.
    fluid_settings_setint(settings.get(), "synth.dynamic-sample-loading", 1);
    for (const char* feature :
         {"synth.reverb.active", "synth.chorus.active", "synth.lock-memory", "synth.threadsafe-api"})
        fluid_settings_setint(settings.get(), feature, 0);
    synth.reset(new_fluid_synth(settings.get()));
    // A synth that could not be created is reported in the same way as a font that does not load.
    font = synth ? fluid_synth_sfload(synth.get(), SoundFont.c_str(), 0) : FLUID_FAILED;
    if (font == FLUID_FAILED) throw std::runtime_error("cannot load the sound font " + SoundFont.string());
}

void Synth::Render(const Arrangement& arrangement, int voice, Audio& stem) {
    const Voice& player = arrangement.voices[voice];
    // A channel for each voice keeps the program, pan and bend of one voice from touching another.
    const int channel = voice;
    if (fluid_synth_program_select(synth.get(), channel, font, player.instrument.bank, player.instrument.program) !=
        FLUID_OK)
        throw std::runtime_error("the sound font lacks the instrument of '" + player.name + "'");
    // Maps -100 to 100 onto 1 to 127, with 64 in the middle: a pan of 50 gives 95.
    fluid_synth_cc(synth.get(), channel, PanController, 64 + player.pan * 63 / 100);
    fluid_synth_pitch_wheel_sens(synth.get(), channel, BendRange);

    std::vector<Event> events;
    std::map<int, size_t> lastOff;
    for (const Note& note : arrangement.notes) {
        if (note.voice != voice) continue;
        const size_t start = FrameAt(arrangement.Seconds(note.tick));
        // A note near the start can be moved forward no further than frame 0; the sizes are
        // unsigned and would wrap.
        const size_t early = std::min(start, AttackDelay(channel, player, note.pitch));
        // Rounds to the nearest block: a start of 1000 that is 100 early gives (900 + 32) / 64 =
        // 14, which is frame 896.
        const size_t on = (start - early + BlockSize / 2) / BlockSize;
        const size_t end = FrameAt(arrangement.Seconds(note.tick + note.length * player.gate / 100));
        // The end moves forward with the start. At least one block lies between them, because an
        // Off sorts before an On of the same block and would miss its own note.
        const size_t off = std::max(on + 1, (end - std::min(end, early)) / BlockSize);
        // The wheel acts on the whole channel, so each note first undoes what an earlier glide has
        // left.
        events.push_back({on, Event::Kind::Bend, 0, BendCentre});
        events.push_back({on, Event::Kind::On, note.pitch, note.velocity});
        if (note.glide) AddGlide(events, note.glide, on, off);
        // Kit notes get no release and ring out by themselves.
        if (player.instrument.IsKit()) continue;

        // The release of a note that still rings would cut off this one.
        if (const auto last = lastOff.find(note.pitch); last != lastOff.end())
            events[last->second].block = std::min(events[last->second].block, on);
        // An index rather than a pointer, as the vector may move when it grows. It is taken just
        // before the Off is added, so it names that event.
        lastOff[note.pitch] = events.size();
        events.push_back({off, Event::Kind::Off, note.pitch});
    }
    // Stable, so that where a glide's bend and the next note's return to centre share a block, the
    // return comes last and holds.
    std::ranges::stable_sort(events, {}, [](const Event& event) { return std::pair(event.block, event.kind); });

    const size_t length = stem.size();
    stem.resize((length + BlockSize - 1) / BlockSize * BlockSize);
    size_t written = 0;
    for (const Event& event : events) {
        // Events beyond the stem are still sent, at its end, but write no more frames.
        const size_t frame = std::min(event.block * BlockSize, stem.size());
        Write(stem.data() + written, frame - written);
        written = frame;
        switch (event.kind) {
            case Event::Kind::Off: fluid_synth_noteoff(synth.get(), channel, event.pitch); break;
            case Event::Kind::Bend: fluid_synth_pitch_bend(synth.get(), channel, event.value); break;
            case Event::Kind::On: fluid_synth_noteon(synth.get(), channel, event.pitch, event.value); break;
        }
    }
    Write(stem.data() + written, stem.size() - written);
    stem.resize(length);
    Silence(channel);
}

// Plays the note once for 2048 frames and returns the first frame that reaches a fifth of the
// probe's peak: with a peak of 0.5, the first at 0.1 or more. The channel must already have the
// voice's preset. Later calls for the same preset and pitch are answered from the map without a
// sound.
size_t Synth::AttackDelay(int channel, const Voice& voice, int pitch) {
    constexpr size_t ProbeLength = 32 * BlockSize;
    constexpr float AudibleShare = 0.2f;

    const auto [delay, isNew] = attackDelays.try_emplace({voice.instrument.bank, voice.instrument.program, pitch});
    if (!isNew) return delay->second;
    Audio probe(ProbeLength);
    fluid_synth_noteon(synth.get(), channel, pitch, 100);
    Write(probe.data(), probe.size());
    Silence(channel);
    const float audible = std::ranges::max(probe, {}, &Frame::Peak).Peak() * AudibleShare;
    if (audible == 0) throw std::runtime_error(fmt::format("'{}' cannot play MIDI note {}", voice.name, pitch));
    delay->second = std::ranges::find_if(probe, [&](Frame frame) { return frame.Peak() >= audible; }) - probe.begin();
    return delay->second;
}

// The cut takes effect only as blocks are rendered, so two whole ones are played into a buffer
// that is dropped. Without them, remains of this sound could run into the next.
void Synth::Silence(int channel) {
    fluid_synth_all_sounds_off(synth.get(), channel);
    fluid_synth_pitch_bend(synth.get(), channel, BendCentre);
    Frame discarded[2 * BlockSize];
    Write(discarded, std::size(discarded));
}

// Both channels go to the same interleaved buffer, left at offset 0 and right at 1, in steps of 2.
// This needs Frame to be exactly two floats, left first.
void Synth::Write(Frame* frames, size_t count) {
    if (count > 0) fluid_synth_write_float(synth.get(), static_cast<int>(count), frames, 0, 2, frames, 1, 2);
}

}
