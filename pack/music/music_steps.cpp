/*
 * Plans one step for each score file and renders it as a song, a background loop or a set of
 * effects, depending on its folder. All three go from Score to Arrangement to mixed sound to a
 * Vorbis file. Songs also get a chart per difficulty and a description for the music sheet, and
 * those with a built-in code get copies under builtin/music_ogg.
 */
#include "pack/music/music_steps.h"

#include <fmt/format.h>

#include "pack/music/chart_maker.h"
#include "pack/music/render/mixdown.h"
#include "pack/music/render/vorbis_writer.h"
#include "pack/source_error.h"
#include "runtime/crypto/crypto.h"
#include "runtime/json/json.h"
#include "runtime/system/file.h"

namespace Pack::Music {

namespace {

using Path = std::filesystem::path;

constexpr double LongestSongSeconds = 290;
constexpr double PreviewSeconds = 20;
// Codes made from names lie between 1000 and 90999.
constexpr int64_t FirstNamedSongCode = 1000;
constexpr int64_t NamedSongCodes = 90000;

Arrangement Arrange(const Score& score, const Path& file) {
    // Songs and backgrounds follow the score's order; effects do not come through here, as each
    // section is arranged alone.
    if (score.order.empty()) throw SourceError(file, 1, "the score has no 'play' line");
    return Arrangement(score, score.order);
}

/// A song that ships with the game keeps the code of its packaged copies; any other takes one from its name, which
/// stays as long as the file keeps its name. The sheets refuse two songs of one code.
int64_t SongCode(const Score& score, const std::string& name) {
    if (score.builtInCode) return *score.builtInCode;
    const std::string digest = Crypto::Sha256(name);
    uint32_t value = 0;
    // Joins the first four digest bytes, highest first. The cast keeps a negative char from
    // setting the upper bits. A value of 100000 leaves 10000 after the remainder and gives code
    // 11000.
    for (int index = 0; index < 4; ++index) value = value << 8 | static_cast<uint8_t>(digest[index]);
    return FirstNamedSongCode + value % NamedSongCodes;
}

/// What the song's row in the music sheet needs to know, under that row's field names.
Json Describe(const Score& score, const Arrangement& song, const std::string& name) {
    // The length without the tail. The play time adds the tail, but the preview stops at this
    // point: in a song of 100 s, a preview from 90 s ends at 100, not 110.
    const double seconds = song.Seconds(song.length);
    const double previewStart = song.Seconds(song.sectionStarts[score.preview]);
    return Json::Object({
        {"code", SongCode(score, name)},
        {"title", score.title},
        {"artist", score.artist},
        {"playBackTime", std::llround((seconds + SongTailSeconds) * 1000)},
        {"patternCount", Difficulties.size()},
        {"v3_audio", name + ".a"},
        {"v3_pattern", name + "_{0}.json"},
        {"builtin", score.builtInCode.has_value()},
        {"isNew", score.isNew},
        {"previewStart", static_cast<float>(previewStart)},
        {"previewEnd", static_cast<float>(std::min(seconds, previewStart + PreviewSeconds))},
    });
}

void BuildSong(const Score& score, const Path& file, StepOutput& output) {
    const Arrangement song = Arrange(score, file);
    if (score.title.empty() || score.artist.empty()) throw SourceError(file, 1, "a song needs a title and an artist");
    if (song.Seconds(song.length) > LongestSongSeconds)
        throw SourceError(file, 1, fmt::format("a song lasts {} seconds at most", LongestSongSeconds));

    const std::string name = file.stem();
    for (size_t index = 0; index < Difficulties.size(); ++index) {
        const Sequencer::ChartFile chart = MakeChart(song, Difficulties[index]);
        // A chart always holds the event that starts the song, so fewer than two events means that
        // no note was charted.
        if (chart.events.size() < 2) throw SourceError(file, 1, "nothing to chart: name the melody in a 'chart' line");
        const std::string text = chart.Write();
        output.Write(fmt::format("songs/{0}/{0}_{1}.json", name, Difficulties[index].suffix), text);
        // The built-in copy is numbered by the difficulty's place in the array, so reordering
        // Difficulties changes which chart each number names.
        if (score.builtInCode)
            output.Write(fmt::format("builtin/music_ogg/mp.{}.{}.d", *score.builtInCode, index), text);
    }
    output.Write(fmt::format("songs/{}/song.json", name), Describe(score, song, name).ToIndentedString());

    Synth synth;
    const Path sound = output.Claim(fmt::format("songs/{0}/{0}.a", name));
    // Must come before the built-in copy, which is read back from this file so that both have the
    // same bytes.
    WriteVorbis(MixSong(synth, song), sound);
    if (score.builtInCode)
        output.Write(fmt::format("builtin/music_ogg/ma.{}.a", *score.builtInCode), File::ReadAll(sound));
}

void BuildBackground(const Score& score, const Path& file, StepOutput& output) {
    Synth synth;
    const std::string name = file.stem();
    const Path sound = output.Claim(fmt::format("builtin/bgm/{}.a", name));
    WriteVorbis(MixLoop(synth, Arrange(score, file)), sound);
    if (score.isAlsoEffect) output.Write(fmt::format("builtin/sfx/{}.a", name), File::ReadAll(sound));
}

void BuildEffects(const Score& score, const Path&, StepOutput& output) {
    Synth synth;
    for (int index = 0; index < std::ssize(score.sections); ++index) {
        const Section& section = score.sections[index];
        // A plain exception is enough here: the Builder puts the step's name, which is the score's
        // path, in front.
        if (section.notes.empty()) throw std::runtime_error(fmt::format("'{}' has no notes", section.name));
        // The span holds just this index, so the arrangement consists of one section.
        const Audio sound = MixEffect(synth, Arrangement(score, {&index, 1}), section.level);
        WriteVorbis(sound, output.Claim(fmt::format("builtin/sfx/{}.a", section.name)));
    }
}

}

std::vector<Step> PlanSteps(const Folders& folders) {
    const std::pair<const char*, void (*)(const Score&, const Path&, StepOutput&)> kinds[] = {
        {"sample/songs", BuildSong},
        {"assets/sounds/sfx", BuildEffects},
        {"assets/sounds/bgm", BuildBackground},
    };
    std::vector<Step> steps;
    for (const auto& [folder, build] : kinds) {
        for (const Path& file : FilesBelow(folders.project / folder, ".score")) {
            // The relative path is a name that no other score shares and that stays the same in
            // another checkout. The whole pack/music folder is an input, so a change to any file
            // there renders every score again. The lambda copies the file and the build function
            // because it runs after this loop has ended.
            steps.push_back({
                .name = file.lexically_relative(folders.project),
                .inputs = {file, folders.project / "pack/music",
                           folders.project / "src/native/sequencer/chart_file.cpp"},
                .run = [file,
                        build](StepOutput& output) { build(Score::Read(File::ReadAllText(file), file), file, output); },
            });
        }
    }
    return steps;
}

}
