#pragma once

#include <string_view>

namespace Pack::Music {

/// A preset of the General MIDI sound font.
struct Instrument {
    static constexpr int KitBank = 128;

    int bank = 0;
    int program = 0;

    bool IsKit() const { return bank == KitBank; }
};

/// What the charts make of a note: they follow the melody and fill its rests with low and high beats.
enum class ChartRole { None, Melody, Low, High, Crash };

struct Drum {
    int pitch = 0;
    /// Of a plain stroke. These set the balance inside the kit.
    int velocity = 0;
    ChartRole role = ChartRole::None;
};

/// Null for an unknown name.
const Instrument* FindInstrument(std::string_view name);
const Drum* FindDrum(std::string_view name);

}
