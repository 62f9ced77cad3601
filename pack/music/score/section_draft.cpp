/*
 * Turns one section draft into notes with pitch, velocity and time. The longest phrase sets the
 * section's length, shorter ones are repeated to fill it, and endings then cover their last bars.
 * The chords are worked out before the other parts, which look them up by tick. Every note passes
 * through Add, which settles its loudness and swing. The line being worked on is tracked along the
 * way, so that Realise can name it when a NotationError comes up.
 */
#include "pack/music/score/section_draft.h"

#include <algorithm>

#include <fmt/format.h>

#include "pack/music/score/notation_error.h"
#include "pack/source_error.h"
#include "runtime/text/parse_number.h"
#include "runtime/text/strings.h"

namespace Pack::Music {

namespace {

// For melodic voices; each drum brings a velocity of its own.
constexpr int PlainVelocity = 94;
constexpr int AccentBoost = 18;
constexpr int SoftPercent = 66;
/// Notes between the beats are played a little lighter, as a person would.
constexpr int OffBeatPercent = 93;
// In semitones, upward or downward.
constexpr int WidestGlide = 24;

bool TakeSuffix(std::string& text, char suffix) {
    if (!text.ends_with(suffix)) return false;
    text.pop_back();
    return true;
}

// Looks at the first character only: "x" is the whole chord, and a digit or '-' starts a degree of
// it. The rest is checked when it is read as a number.
bool FollowsChords(std::string_view tone) { return tone.find_first_of("x-0123456789") == 0; }

// Keeps references to the draft and the score, so both must outlive it. It is meant for a single
// Run, which builds up the bar count, chords and notes in its fields.
class Realiser {
public:
    Realiser(const SectionDraft& draft, const Score& score)
        : draft(draft), settings(draft.settings), score(score), line(draft.line) {}

    Section Run() {
        // Doublings have no phrase, and endings are left out, so neither can make the section
        // longer.
        for (const auto& [name, part] : draft.parts)
            if (part.phrase) barCount = std::max(barCount, part.phrase->BarCount());
        if (draft.parts.contains(SectionDraft::ChordsPart)) ReadChords();
        // Must be set before any note is added, since Add divides by the section's length.
        section = {draft.name, settings.tempo, barCount * BarLength(), settings.level, {}};

        // A drum may appear in a fill alone.
        auto parts = draft.parts;
        for (auto [name, ending] : draft.endings) {
            // One bar of rest stands in for the missing part. StrokesOf repeats it over the
            // section and then lays the real ending over its last bars.
            ending.phrase.emplace(score.beatsPerBar).Append(std::vector<std::string>{"."}, false, ending.line);
            // A part that is already there stays as it is. Without any bars the section's length
            // is 0, and adding a note would divide by it.
            if (barCount > 0) parts.try_emplace(name, ending);
        }
        for (const auto& [name, part] : parts)
            if (name != SectionDraft::ChordsPart) AddPart(name, part);
        // Parts were added one after another, so their notes have to be merged by time; notes on
        // the same tick keep the order in which they were added.
        std::ranges::stable_sort(section.notes, {}, &Note::tick);
        return section;
    }

    /// The line being worked on, to blame for an error.
    int Line() const { return line; }

private:
    int BarLength() const { return score.beatsPerBar * TicksPerBeat; }

    std::vector<Phrase::Stroke> StrokesOf(const std::string& name, const SectionDraft::Part& part) {
        line = part.line;
        if (!part.phrase) {
            const auto source = draft.parts.find(part.doubles);
            // The source needs a phrase of its own, so a doubling of a doubling is refused and the
            // call below goes one level deep at most.
            if (source == draft.parts.end() || !source->second.phrase)
                throw NotationError(fmt::format("'{}' has no notes to double in '{}'", part.doubles, draft.name));
            // Takes the source's ending along with its bars, and errors then point to the source's
            // lines.
            return StrokesOf(source->first, source->second);
        }
        Phrase phrase = *part.phrase;
        phrase.Fill(barCount);
        if (const auto ending = draft.endings.find(name); ending != draft.endings.end()) {
            line = ending->second.line;
            phrase.EndWith(*ending->second.phrase);
        }
        return phrase.Strokes();
    }

    void ReadChords() {
        for (const auto& stroke : StrokesOf(SectionDraft::ChordsPart, draft.parts.at(SectionDraft::ChordsPart))) {
            line = stroke.line;
            // Only the start of a chord is kept, so a chord stays in force through a rest until
            // the next one begins.
            chords.emplace(stroke.tick, Chord::Parse(stroke.text));
        }
    }

    const Chord* ChordAt(int tick) const {
        // Finds the first chord after the tick and steps back one, so a chord counts from its own
        // tick on. Before the first chord there is none, and the result is null.
        const auto next = chords.upper_bound(tick);
        return next == chords.begin() ? nullptr : &std::prev(next)->second;
    }

    void AddPart(const std::string& name, const SectionDraft::Part& part) {
        for (const auto& stroke : StrokesOf(name, part)) {
            line = stroke.line;
            if (part.drum)
                AddDrum(part, stroke);
            else
                AddTones(part, stroke);
        }
    }

    void AddDrum(const SectionDraft::Part& part, const Phrase::Stroke& stroke) {
        if (stroke.text != "x" && stroke.text != "X" && stroke.text != "o")
            throw NotationError(fmt::format("'{}' is not a drum stroke: x, X (accent) or o (soft)", stroke.text));
        // Soft strokes get no chart role, whatever the drum; soft tones of voices are treated the
        // same way.
        const bool soft = stroke.text == "o";
        Add({.voice = part.voice,
             .tick = stroke.tick,
             .length = stroke.length,
             .pitch = part.drum->pitch,
             .velocity = part.drum->velocity,
             .accent = stroke.text == "X",
             .role = soft ? ChartRole::None : part.drum->role},
            soft);
    }

    void AddTones(const SectionDraft::Part& part, const Phrase::Stroke& stroke) {
        std::string text = stroke.text;
        Note note{.voice = part.voice, .tick = stroke.tick, .length = stroke.length, .velocity = PlainVelocity};
        // The '!' is taken first, so it must come last: "x?!" has both marks, while "x!?" would
        // leave the '!' in the tone.
        note.accent = TakeSuffix(text, '!');
        const bool soft = TakeSuffix(text, '?');
        const auto charted = std::ranges::find(settings.charted, part.voice);
        if (charted != settings.charted.end() && !soft)
            note.role = charted == settings.charted.begin() ? ChartRole::Melody : ChartRole::Low;

        // One octave up with a transpose of -2 gives a shift of 10. Drums are not shifted.
        const int shift = 12 * part.octaves + settings.transpose;
        for (const std::string& tone : Split(text, '+')) {
            if (FollowsChords(tone))
                AddChordTones(note, tone, shift, soft);
            else
                AddNamedNote(note, tone, shift, soft);
        }
    }

    /// Struck again at each change of chord, so that a held pad never clashes with the next harmony.
    void AddChordTones(Note note, const std::string& tone, int shift, bool soft) {
        const int lowest = score.voices[note.voice].lowest;
        // The end is fixed before the length is cut. A note from tick 0 to 96 with a chord change
        // at 48 becomes two notes, 0-48 and 48-96, each with the tones of its own chord.
        for (const int end = note.tick + note.length; note.tick < end; note.tick += note.length) {
            const Chord* chord = ChordAt(note.tick);
            if (!chord) throw NotationError(fmt::format("'{}' needs a chord", tone));
            const auto next = chords.upper_bound(note.tick);
            note.length = (next == chords.end() ? end : std::min(end, next->first)) - note.tick;
            for (int pitch :
                 tone == "x" ? chord->Voicing(lowest) : std::vector{chord->Tone(NumberWithin(tone, -5, 15), lowest)}) {
                note.pitch = pitch + shift;
                Add(note, soft);
            }
        }
    }

    void AddNamedNote(Note note, std::string tone, int shift, bool soft) {
        const bool chromatic = TakeSuffix(tone, '*');
        const size_t tilde = tone.find('~');
        const int pitch = ParsePitch(tone.substr(0, tilde));
        if (tilde != tone.npos) note.glide = ParsePitch(tone.substr(tilde + 1)) - pitch;
        if (std::abs(note.glide) > WidestGlide) throw NotationError("a glide spans two octaves at most");

        const Chord* chord = ChordAt(note.tick);
        // Tests the pitch as written, before the shift, so a transposed section is still checked
        // against its written key. The target of a glide is not tested.
        if (!chromatic && !settings.key[pitch % 12] && !(chord && chord->Classes()[pitch % 12]))
            throw NotationError(
                fmt::format("'{0}' is in neither the key nor the chord; write '{0}*' to mean it", tone));
        note.pitch = pitch + shift;
        Add(note, soft);
    }

    void Add(Note note, bool soft) {
        if (note.pitch < 0 || note.pitch > 127) throw NotationError("a note is out of range");
        // A plain 94 becomes 112 with an accent and 62 when soft. Off the beat it drops to 87, but
        // an accent keeps its full weight there.
        int velocity = note.velocity + (note.accent ? AccentBoost : 0);
        if (soft) velocity = velocity * SoftPercent / 100;
        if (note.tick % TicksPerBeat != 0 && !note.accent) velocity = velocity * OffBeatPercent / 100;
        // Runs in a straight line over the section: from 50 to 100 percent, a note halfway gets
        // 75.
        const int dynamics =
            settings.dynamicsFrom + (settings.dynamicsTo - settings.dynamicsFrom) * note.tick / section.length;
        note.velocity = std::clamp(velocity * dynamics / 100, 1, 127);

        note.tickInBar = note.tick % BarLength();
        // Both ends are swung from their written ticks, before the tick is overwritten, so a note
        // that ended where the next began still does.
        const int end = Swung(note.tick + note.length);
        note.tick = Swung(note.tick);
        note.length = end - note.tick;
        section.notes.push_back(note);
    }

    /// Only steps on the swung grid move; triplets stay as written.
    int Swung(int tick) const {
        // With a step of 24 ticks and 66 percent, a pair lasts 48 and tick 24 moves to 31; ticks 0
        // and 16 stay.
        const int pair = 2 * settings.swingStep;
        return tick % pair == settings.swingStep ? tick - settings.swingStep + pair * settings.swingPercent / 100
                                                 : tick;
    }

    const SectionDraft& draft;
    const SectionDraft::Settings& settings;
    const Score& score;
    int line;
    int barCount = 0;
    std::map<int, Chord> chords;
    Section section;
};

}

Section SectionDraft::Realise(const Score& score, const std::filesystem::path& file) const {
    // Built outside the try block, so the handler can still ask it for the line.
    Realiser realiser(*this, score);
    try {
        return realiser.Run();
    } catch (const NotationError& error) {
        throw SourceError(file, realiser.Line(), error.what());
    }
}

int NumberWithin(std::string_view text, int least, int most) {
    const std::optional<int> value = TryParseNumber<int>(text);
    if (!value || *value < least || *value > most)
        throw NotationError(fmt::format("'{}' is not a whole number from {} to {}", text, least, most));
    return *value;
}

}
