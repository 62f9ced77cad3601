/*
 * Reads the text of a score in two passes. The first goes line by line and lets the first word
 * choose what happens: lines before the first section fill the score's head and the default
 * settings, later ones fill the newest section draft. The second pass turns the drafts into
 * sections of notes, once all lines are known. Names of voices and sections are looked up at once,
 * so they must be declared above the line that uses them. Mistakes are thrown as NotationError and
 * get their file and line on the way out.
 */
#include "pack/music/score/score.h"

#include <algorithm>
#include <set>
#include <sstream>

#include <fmt/format.h>

#include "pack/music/score/notation_error.h"
#include "pack/music/score/section_draft.h"
#include "pack/source_error.h"
#include "runtime/text/strings.h"

namespace Pack::Music {

namespace {

using Words = std::span<const std::string>;

// The drum kit counts as one of these, since it is stored as a voice too.
constexpr size_t MaxVoices = 16;

std::vector<std::string> WordsOf(const std::string& line) {
    std::vector<std::string> words;
    std::istringstream stream(line);
    // Only a '#' at the start of a word begins a comment, so "C#4 # high" gives the single word
    // "C#4".
    for (std::string word; stream >> word && !word.starts_with('#');) words.push_back(word);
    return words;
}

// Both bounds are inclusive; a form with an open end passes SIZE_MAX as `most`.
void ExpectCount(Words arguments, size_t least, size_t most, std::string_view form) {
    if (arguments.size() < least || arguments.size() > most) throw NotationError(fmt::format("expected: {}", form));
}

int OneNumber(Words arguments, int least, int most) {
    ExpectCount(arguments, 1, 1, "one number");
    return NumberWithin(arguments[0], least, most);
}

/// The index of the item of that name, or -1.
int IndexOf(const auto& items, const std::string& name) {
    const auto found = std::ranges::find_if(items, [&](const auto& item) { return item.name == name; });
    return found == items.end() ? -1 : static_cast<int>(found - items.begin());
}

// Holds the state of reading one text. It serves for a single Read, which moves the score out and
// leaves the drafts and the line count behind.
class ScoreReader {
public:
    explicit ScoreReader(std::filesystem::path file) : file(std::move(file)) {}

    Score Read(std::string_view text) {
        try {
            for (const std::string& source : Split(text, '\n')) {
                // Counted before the line is read, so the first line is 1 and an error names the
                // line that caused it.
                ++line;
                const std::vector<std::string> words = WordsOf(source);
                if (!words.empty()) ReadStatement(words[0], Words(words).subspan(1));
            }
        } catch (const NotationError& error) {
            throw SourceError(file, line, error.what());
        }
        // Stands outside the try block because Realise throws SourceError with a line of its own.
        // Sections without notes are kept as well: ReadOrder counts each draft that is not a
        // groove, and leaving one out here would shift its indices.
        for (const SectionDraft& draft : drafts)
            if (!draft.isGroove) score.sections.push_back(draft.Realise(score, file));
        return std::move(score);
    }

private:
    // The order of the tests decides what a word means. Settings are tried before part names, so a
    // voice called "level" could be declared but never given notes. Head words such as "title"
    // lose their meaning after the first section and are then looked up as parts.
    void ReadStatement(const std::string& keyword, Words arguments) {
        if (keyword == "section" || keyword == "groove") return StartSection(arguments, keyword == "groove");
        if (keyword == "play") return ReadOrder(arguments);
        // Before the first section a setting changes the defaults, which each new section copies;
        // after that it changes the newest section alone.
        if (ReadSetting(drafts.empty() ? defaults : drafts.back().settings, keyword, arguments)) return;
        if (drafts.empty()) return ReadHead(keyword, arguments);

        if (keyword == "use") {
            for (const std::string& name : arguments) Use(name);
        } else if (keyword == "last") {
            ExpectCount(arguments, 2, SIZE_MAX, "last PART BARS");
            ReadPhrase(drafts.back().endings, arguments[0], arguments.subspan(1));
        } else if (!arguments.empty() && arguments[0] == "=") {
            ReadDoubling(keyword, arguments.subspan(1));
        } else {
            ReadPhrase(drafts.back().parts, keyword, arguments);
        }
    }

    // Reached only while there are no drafts, so the beats per bar cannot change once a phrase has
    // been built with them.
    void ReadHead(const std::string& keyword, Words arguments) {
        if (keyword == "title")
            score.title = fmt::format("{}", fmt::join(arguments, " "));
        else if (keyword == "artist")
            score.artist = fmt::format("{}", fmt::join(arguments, " "));
        else if (keyword == "beats")
            score.beatsPerBar = OneNumber(arguments, 1, 7);
        else if (keyword == "builtin")
            score.builtInCode = OneNumber(arguments, 1, INT32_MAX);
        else if (keyword == "also-effect")
            score.isAlsoEffect = true;
        else if (keyword == "new")
            score.isNew = true;
        else if (keyword == "voice")
            ReadVoice(arguments);
        else
            throw NotationError(fmt::format("'{}' means nothing before the first section", keyword));
    }

    // Returns false for a word that is not a setting, so the caller can try its other meanings; a
    // setting with bad arguments throws instead.
    bool ReadSetting(SectionDraft::Settings& settings, const std::string& keyword, Words arguments) const {
        if (keyword == "tempo") {
            settings.tempo = OneNumber(arguments, 30, 960);
        } else if (keyword == "transpose") {
            settings.transpose = OneNumber(arguments, -24, 24);
        } else if (keyword == "level") {
            settings.level = OneNumber(arguments, -24, 6);
        } else if (keyword == "key") {
            ExpectCount(arguments, 2, 2, "key TONIC MODE");
            settings.key = ParseKey(arguments[0], arguments[1]);
        } else if (keyword == "swing") {
            ExpectCount(arguments, 2, 2, "swing 8|16 PERCENT");
            if (arguments[0] != "8" && arguments[0] != "16") throw NotationError("only 8ths and 16ths swing");
            // An 8th is half a beat and a 16th a quarter of one. At 50 percent both steps of a
            // pair are equally long, which is no swing.
            settings.swingStep = TicksPerBeat / (arguments[0] == "8" ? 2 : 4);
            settings.swingPercent = NumberWithin(arguments[1], 50, 70);
        } else if (keyword == "dynamics") {
            ExpectCount(arguments, 1, 2, "dynamics PERCENT [PERCENT]");
            // With one argument the front and the back are the same word, so the section keeps one
            // loudness throughout.
            settings.dynamicsFrom = NumberWithin(arguments.front(), 10, 130);
            settings.dynamicsTo = NumberWithin(arguments.back(), 10, 130);
        } else if (keyword == "chart") {
            // The list replaces the inherited one instead of adding to it, and "chart" without
            // names leaves the section with no charted voice. The order counts: the first voice
            // becomes the melody.
            settings.charted.clear();
            for (const std::string& name : arguments) settings.charted.push_back(MelodicVoice(name));
        } else {
            return false;
        }
        return true;
    }

    void ReadVoice(Words arguments) {
        // A name and an instrument, then pairs, make an even count; the loop below relies on it
        // when it reads index + 1.
        if (arguments.size() < 2 || arguments.size() % 2 != 0)
            throw NotationError("expected: voice NAME INSTRUMENT [OPTION VALUE]...");
        const std::string& name = arguments[0];
        // Voices, drums and the chords share one set of names, because a line in a section finds
        // its part by name alone.
        if (IndexOf(score.voices, name) >= 0 || FindDrum(name) || name == SectionDraft::ChordsPart)
            throw NotationError(fmt::format("the name '{}' is taken", name));
        if (score.voices.size() == MaxVoices) throw NotationError(fmt::format("more than {} voices", MaxVoices));
        const Instrument* instrument = FindInstrument(arguments[1]);
        if (!instrument) throw NotationError(fmt::format("unknown instrument '{}'", arguments[1]));
        if (instrument->IsKit()) {
            if (kit >= 0) throw NotationError("a score has one drum kit");
            // The voice is appended further down, so the present size is the index that it will
            // get.
            kit = static_cast<int>(score.voices.size());
        }

        Voice voice{.name = name, .instrument = *instrument};
        for (size_t index = 2; index < arguments.size(); index += 2) {
            const std::string& option = arguments[index];
            const std::string& value = arguments[index + 1];
            if (option == "level")
                voice.level = NumberWithin(value, -30, 10);
            else if (option == "pan")
                voice.pan = NumberWithin(value, -100, 100);
            else if (option == "reverb")
                voice.reverb = NumberWithin(value, 0, 100);
            else if (option == "echo")
                voice.echo = NumberWithin(value, 0, 60);
            else if (option == "gate")
                voice.gate = NumberWithin(value, 10, 800);
            else if (option == "from")
                voice.lowest = ParsePitch(value);
            else
                throw NotationError(fmt::format("unknown voice option '{}'", option));
        }
        score.voices.push_back(std::move(voice));
    }

    void StartSection(Words arguments, bool isGroove) {
        ExpectCount(arguments, 1, 1, "one name");
        const std::string& name = arguments[0];
        if (name.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789_") != name.npos)
            throw NotationError("a section's name is made of small letters, digits and '_'");
        if (IndexOf(drafts, name) >= 0) throw NotationError(fmt::format("there is a section '{}' already", name));
        // Copies the defaults, so settings made inside the section stay there. Grooves and
        // sections are kept in one list and share their names.
        drafts.push_back({.name = name, .line = line, .isGroove = isGroove, .settings = defaults});
        // Parts written by the section before must not count as this one's own, or its first lines
        // would not replace what `use` brings.
        ownLines.clear();
    }

    // Checks each section as it stands at this line: one whose parts are only written further down
    // still counts as empty.
    void ReadOrder(Words arguments) {
        for (std::string name : arguments) {
            if (name.starts_with('>')) {
                name.erase(0, 1);
                // Taken before the name is appended, so "a >b a" as the first order sets the
                // preview to 1. A later '>' overrides an earlier one.
                score.preview = static_cast<int>(score.order.size());
            }
            const auto draft = drafts.begin() + EarlierSection(name);
            if (draft->isGroove || draft->parts.empty())
                throw NotationError(fmt::format("'{}' is a groove or is empty", name));
            // Grooves get no place in the score's sections, so the index counts only the sections
            // before this one. After groove g, section a and groove h, section b has index 1.
            score.order.push_back(
                static_cast<int>(std::ranges::count(drafts.begin(), draft, false, &SectionDraft::isGroove)));
        }
    }

    void Use(const std::string& name) {
        // A copy, because a section may name itself and the loops would then read the map they
        // write to. Settings are not taken over, and where two used sections have the same part,
        // the later one wins.
        const SectionDraft source = drafts[EarlierSection(name)];
        for (const auto& [key, part] : source.parts) drafts.back().parts.insert_or_assign(key, part);
        for (const auto& [key, part] : source.endings) drafts.back().endings.insert_or_assign(key, part);
    }

    /// A section's first line for a part replaces what `use` brought; its further lines continue the part.
    void ReadPhrase(std::map<std::string, SectionDraft::Part>& parts, const std::string& name, Words bars) {
        SectionDraft& draft = drafts.back();
        const bool isEnding = &parts == &draft.endings;
        // A part without a phrase is a doubling or is new, so there is nothing to continue and it
        // starts afresh.
        if (ownLines.emplace(name, isEnding).second || !parts[name].phrase) {
            parts[name] = NewPart(name);
            parts[name].phrase.emplace(score.beatsPerBar);
            // An inherited ending belonged to the part that has just been replaced. It goes too,
            // unless this section has already written an ending of its own.
            if (!isEnding && !ownLines.contains({name, true})) draft.endings.erase(name);
        }
        // Drums are read by letter, so "x.x." is four steps; voices and chords take one step per
        // word.
        parts[name].phrase->Append(bars, parts[name].drum != nullptr, line);
    }

    void ReadDoubling(const std::string& name, Words arguments) {
        ExpectCount(arguments, 1, 2, "VOICE = VOICE [OCTAVES]");
        // Called for its check alone. Whether the doubled voice has notes is found out when the
        // section is realised, so its line may come later.
        MelodicVoice(arguments[0]);
        drafts.back().parts[name] = {.line = line,
                                     .voice = MelodicVoice(name),
                                     .doubles = arguments[0],
                                     .octaves = arguments.size() > 1 ? NumberWithin(arguments[1], -3, 3) : 0};
    }

    // Chords belong to no voice. All drums share the kit's voice, and the drum pointer tells them
    // apart.
    SectionDraft::Part NewPart(const std::string& name) const {
        if (name == SectionDraft::ChordsPart) return {.line = line};
        const Drum* drum = FindDrum(name);
        if (!drum) return {.line = line, .voice = MelodicVoice(name)};
        if (kit < 0) throw NotationError(fmt::format("'{}' needs a voice with a drum kit", name));
        return {.line = line, .voice = kit, .drum = drum};
    }

    int MelodicVoice(const std::string& name) const {
        const int voice = IndexOf(score.voices, name);
        if (voice < 0 || voice == kit) throw NotationError(fmt::format("'{}' is not a melodic voice", name));
        return voice;
    }

    // The drafts hold only what has been read so far, which includes grooves and the section now
    // being written.
    int EarlierSection(const std::string& name) const {
        const int section = IndexOf(drafts, name);
        if (section < 0) throw NotationError(fmt::format("no section '{}' stands above this line", name));
        return section;
    }

    std::filesystem::path file;
    int line = 0;
    Score score;
    // Index of the drum kit in the score's voices, or -1 until one is declared.
    int kit = -1;
    SectionDraft::Settings defaults;
    std::vector<SectionDraft> drafts;
    /// The parts (false) and endings (true) that the current section has written itself.
    std::set<std::pair<std::string, bool>> ownLines;
};

}

// Each call makes a fresh reader, so nothing carries over from one score to the next.
Score Score::Read(std::string_view text, const std::filesystem::path& file) { return ScoreReader(file).Read(text); }

}
