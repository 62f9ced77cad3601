#include <ranges>

#include <gmock/gmock.h>

#include "runtime/format.h"
#include "runtime/random.h"
#include "runtime/system/file.h"
#include "runtime/system/program_folder.h"
#include "runtime/system/temporary_folder.h"
#include "tests/driver/journey.h"

// Each file that the game keeps in its data folder, cut short or overwritten with noise, must not keep the game from
// starting: a saved login still signs in, unless the damaged file is the logins file itself, whose loss leads to the
// choice of a login. The everyday run damages the game's own files and one download of each kind;
// NUVO_DAMAGED_FILES=all damages every file, and a list of paths in the data folder, split by commas, damages those:
//
//     NUVO_DAMAGED_FILES=all ctest --test-dir build/check -R DamagedFiles
//     NUVO_DAMAGED_FILES=data/cfg.ch.json,data/b.ch.json ctest --test-dir build/check -R DamagedFiles

namespace {

namespace fs = std::filesystem;

std::string SourceFolder() { return fs::canonical(ProgramFolder() / "assets").parent_path().string(); }

/// The report of the journey's failure; empty when it passes.
std::string Play(const fs::path& dataFolder, const std::string& steps) {
    File::WriteAtomic(dataFolder.parent_path() / "steps.journey", steps);
    try {
        const Driver::Journey journey(dataFolder.parent_path() / "steps.journey");
        Driver::Session game({.dataFolder = dataFolder});
        return journey.Play(game).value_or("");
    } catch (const Driver::Failure& failure) {
        return failure.what();
    }
}

/// A data folder as a new player's road leaves it, once for the whole run.
const fs::path& Walked() {
    static const TemporaryFolder folder;
    static const bool walked = [] {
        const std::string report =
            Play(folder.Path() / "data", Format("include {0}/tests/faults/road\n", SourceFolder()));
        if (!report.empty()) ADD_FAILURE() << report;
        return true;
    }();
    (void)walked;
    static const fs::path data = folder.Path() / "data";
    return data;
}

/// The game's own files, by their path in the data folder: not the stand-in's, nor the shots of the journey.
std::vector<fs::path> OwnFiles(const fs::path& data) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(data)) {
        const fs::path relative = fs::relative(entry.path(), data);
        const std::string top = relative.begin()->string();
        if (entry.is_regular_file() && top != "server" && top != "shots") files.push_back(relative);
    }
    std::ranges::sort(files);
    return files;
}

/// Every file that the game writes of its own (the logins, the preferences, the device's id, the caches, the club's
/// history, the analytics queue), and one of each kind of what it downloads: a sheet, one that is read before the
/// content check, and a version mark of a sheet, a picture, a song, a story, each with its mark where it has one.
std::vector<fs::path> Everyday(const std::vector<fs::path>& files) {
    std::set<std::string> kinds;
    std::vector<fs::path> chosen;
    for (const fs::path& file : files) {
        const std::string folder = file.parent_path().string(), name = file.filename().string();
        const bool isMark = name.ends_with(".ver");
        const bool isSheet = folder == "data" && (isMark || fs::exists(Walked() / (file.string() + ".ver")));
        std::string kind = file.string();
        if (isSheet) {
            const bool readAtStart = name.starts_with("cfg.") || name.starts_with("loc.");
            kind = isMark ? "sheet mark" : readAtStart ? "sheet read at start" : "sheet";
        } else if (folder != "" && folder != "data" && folder != "acthistory") {
            // A download's kind is its last extension, before the version mark's.
            const fs::path stem = isMark ? fs::path(name).stem() : fs::path(name);
            kind = stem.extension().string() + (isMark ? " mark" : "");
        }
        if (kinds.insert(kind).second) chosen.push_back(file);
    }
    return chosen;
}

/// The step that expects the warning with which a damaged file is set aside, where there is one. The logins file is set
/// aside and the player chooses a login again; a sheet list or a sheet read before the content check is removed and
/// fetched anew; the club's activity history, which the login reads, starts empty with the error that names it. Any
/// other download fails its check and is fetched anew without a word.
std::string Warning(const fs::path& file) {
    const std::string name = file.filename().string();
    if (file == "data/tca.json") return "expect log ^LoadAuthProviders - damaged file\n";
    if (file.parent_path() == "acthistory") return "expect log ^Failed to deserialize file\\. file: .*/" + name + "$\n";
    if (file.parent_path() != "data" || !name.ends_with(".json")) return "";
    if (name.starts_with("b.")) return "expect log ^ASSET:DAMAGED_COPY:\n";
    if (name.starts_with("cfg.") || name.starts_with("loc.")) return "expect log ^BUILTIN:DAMAGED_COPY:" + name + "\n";
    return "";
}

enum class Damage { CutShort, Noise, Empty, NoSheets, NamesASheetTwice, NegativeVersion };

void DamageFile(const fs::path& file, Damage damage) {
    const std::string before = File::ReadAll(file);
    if (damage == Damage::CutShort) return File::WriteAtomic(file, before.substr(0, before.size() / 2));
    if (damage == Damage::Empty) return File::WriteAtomic(file, "");
    if (damage == Damage::NoSheets) return File::WriteAtomic(file, "{}");
    if (damage == Damage::NamesASheetTwice || damage == Damage::NegativeVersion) {
        // A sheet list: its first sheet once more at the end, or with a version below zero.
        const size_t open = before.find('"'), close = before.find('"', open + 1), colon = before.find(':', close);
        const std::string name = before.substr(open, close - open + 1);
        const size_t end = before.find_first_of(",}", colon);
        if (damage == Damage::NegativeVersion)
            return File::WriteAtomic(file, before.substr(0, colon + 1) + " -1" + before.substr(end));
        return File::WriteAtomic(file, before.substr(0, before.rfind('}')) + ", " + name + ": 1}");
    }
    Random dice(before.size());
    std::string noise(std::max<size_t>(before.size(), 16), '\0');
    for (char& byte : noise) byte = static_cast<char>(dice.Range(int32_t{0}, int32_t{256}));
    File::WriteAtomic(file, noise);
}

class DamagedFilesTest : public testing::TestWithParam<Damage> {};

}

TEST_P(DamagedFilesTest, TheGameStartsAndASavedLoginSignsIn) {
    const std::vector<fs::path> all = OwnFiles(Walked());
    ASSERT_THAT(all, testing::Contains(fs::path("data/tca.json")));
    const char* which = std::getenv("NUVO_DAMAGED_FILES");
    std::vector<fs::path> files = Everyday(all);
    if (which && std::string_view(which) == "all") {
        files = all;
    } else if (which && *which) {
        files.clear();
        for (const auto part : std::views::split(std::string_view(which), ',')) {
            files.emplace_back(std::string_view(part.begin(), part.end()));
            EXPECT_THAT(all, testing::Contains(files.back())) << "the road leaves no such file";
        }
    }
    for (const fs::path& file : files) {
        const TemporaryFolder trial;
        fs::copy(Walked(), trial.Path() / "data", fs::copy_options::recursive);
        DamageFile(trial.Path() / "data" / file, GetParam());
        EXPECT_EQ(Play(trial.Path() / "data", "expect start\n" + Warning(file)), "") << file;
    }
}

// A kept file that reads but is no good: what an answer with no bytes, or a list that the server got wrong, would have
// left before such answers were checked. Each is removed and fetched anew, with no help from the player.
TEST(DamagedFiles, AKeptFileThatIsNoGoodIsFetchedAnew) {
    const struct {
        fs::path file;
        Damage damage;
    } cases[] = {
        {"data/ce.json", Damage::Empty},
        {"data/b.comm.json", Damage::Empty},
        // The other list names only the channel's configuration: together they leave out what the game needs.
        {"data/b.comm.json", Damage::NoSheets},
        {"data/b.comm.json", Damage::NamesASheetTwice},
        {"data/b.comm.json", Damage::NegativeVersion},
    };
    for (const auto& [file, damage] : cases) {
        const TemporaryFolder trial;
        fs::copy(Walked(), trial.Path() / "data", fs::copy_options::recursive);
        ASSERT_TRUE(fs::exists(trial.Path() / "data" / file)) << file;
        DamageFile(trial.Path() / "data" / file, damage);
        EXPECT_EQ(Play(trial.Path() / "data", "expect start\n" + Warning(file)), "") << file << " " << int(damage);
    }
}

INSTANTIATE_TEST_SUITE_P(, DamagedFilesTest, testing::Values(Damage::CutShort, Damage::Noise),
                         [](const auto& info) { return info.param == Damage::CutShort ? "CutShort" : "Noise"; });
