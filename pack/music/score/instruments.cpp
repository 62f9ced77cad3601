/*
 * Holds two constant tables, one from names to sound font presets and one from names to drum
 * strokes, and looks names up in them. Both lookups go through Find, which hands out a pointer
 * into the table itself. Such pointers stay valid while the program runs, but the tables are
 * filled during static initialisation, so initialisers in other source files must not rely on
 * them.
 */
#include "pack/music/score/instruments.h"

#include <map>

namespace Pack::Music {

namespace {

constexpr int Kit = Instrument::KitBank;

// Bank, then program. Both are needed to tell presets apart: "nylon-guitar" and "ukulele" share
// program 24 and differ in bank. Entries with the Kit bank answer true to IsKit, and Synth::Render
// then sends no releases. A pair that the font lacks is noticed only there, when the preset is
// selected.
const std::map<std::string_view, Instrument> Instruments = {
    {"piano", {0, 0}},
    {"bright-piano", {0, 1}},
    {"electric-piano", {0, 4}},
    {"fm-piano", {0, 5}},
    {"clavinet", {0, 7}},
    {"celesta", {0, 8}},
    {"glockenspiel", {0, 9}},
    {"music-box", {0, 10}},
    {"vibraphone", {0, 11}},
    {"marimba", {0, 12}},
    {"xylophone", {0, 13}},
    {"tubular-bells", {0, 14}},
    {"organ", {0, 17}},
    {"nylon-guitar", {0, 24}},
    {"steel-guitar", {0, 25}},
    {"jazz-guitar", {0, 26}},
    {"clean-guitar", {0, 27}},
    {"muted-guitar", {0, 28}},
    {"overdrive-guitar", {0, 29}},
    {"distortion-guitar", {0, 30}},
    {"ukulele", {8, 24}},
    {"upright-bass", {0, 32}},
    {"finger-bass", {0, 33}},
    {"pick-bass", {0, 34}},
    {"slap-bass", {0, 36}},
    {"synth-bass", {0, 38}},
    {"pizzicato", {0, 45}},
    {"harp", {0, 46}},
    {"timpani", {0, 47}},
    {"strings", {0, 48}},
    {"synth-strings", {0, 50}},
    {"choir", {0, 52}},
    {"orchestra-hit", {0, 55}},
    {"trumpet", {0, 56}},
    {"muted-trumpet", {0, 59}},
    {"brass", {0, 61}},
    {"synth-brass", {0, 62}},
    {"alto-sax", {0, 65}},
    {"clarinet", {0, 71}},
    {"flute", {0, 73}},
    {"square", {0, 80}},
    {"sine", {8, 80}},
    {"saw", {0, 81}},
    {"warm-pad", {0, 89}},
    {"polysynth", {0, 90}},
    {"crystal", {0, 98}},
    {"zither", {0, 107}},
    {"kalimba", {0, 108}},
    {"tinkle-bell", {0, 112}},
    {"steel-drum", {0, 114}},
    {"woodblock", {0, 115}},
    {"taiko", {0, 116}},
    {"breath", {0, 121}},
    {"standard-kit", {Kit, 0}},
    {"room-kit", {Kit, 8}},
    {"power-kit", {Kit, 16}},
    {"electronic-kit", {Kit, 24}},
    {"machine-kit", {Kit, 25}},
    {"jazz-kit", {Kit, 32}},
    {"brush-kit", {Kit, 40}},
};

// Key within the kit, velocity and chart role. Entries without a role, such as "hat", fall back to
// None. The keys hold for whichever kit is chosen, as nothing here depends on the kit.
const std::map<std::string_view, Drum> Drums = {
    {"kick", {36, 108, ChartRole::Low}},
    {"snare", {38, 100, ChartRole::High}},
    {"stick", {37, 92, ChartRole::High}},
    {"clap", {39, 96, ChartRole::High}},
    {"low-tom", {43, 96, ChartRole::Low}},
    {"mid-tom", {47, 96, ChartRole::Low}},
    {"high-tom", {50, 96, ChartRole::High}},
    {"crash", {49, 92, ChartRole::Crash}},
    {"low-conga", {64, 92, ChartRole::Low}},
    {"high-conga", {62, 92, ChartRole::High}},
    {"hat", {42, 78}},
    {"pedal-hat", {44, 76}},
    {"open-hat", {46, 72}},
    {"ride", {51, 80}},
    {"splash", {55, 84}},
    {"tambourine", {54, 72}},
    {"shaker", {82, 68}},
    {"triangle", {81, 70}},
    {"chimes", {84, 76}},
};

// Names must match exactly, including case. Nothing is copied, so callers share the entry and must
// check for null before using it.
template <typename T>
const T* Find(const std::map<std::string_view, T>& table, std::string_view name) {
    const auto found = table.find(name);
    return found == table.end() ? nullptr : &found->second;
}

}

const Instrument* FindInstrument(std::string_view name) { return Find(Instruments, name); }

const Drum* FindDrum(std::string_view name) { return Find(Drums, name); }

}
