/*
 * Packs whole sets of sheets, with songs or pictures where a test needs them, and checks the
 * packed rows, the text table, the versions and the refusals. SettingsLeaving builds a
 * configuration sheet that the packer accepts, and AddedRow works out which index a case's extra
 * row gets in it. Each fixture's Pack writes the sources, runs Sheets::Build and turns a
 * SourceError into its message, with an empty string for success. The tests then read the output
 * from disk: the version list first, then the encrypted sheet whose path holds that version.
 * SheetsTest starts from an empty folder at each packing, while SheetPicturesTest keeps its
 * pictures between packings.
 */
#include <gmock/gmock.h>

#include <fmt/format.h>

#include "content/pipeline/sheet_file.h"
#include "core/app/build_settings.h"
#include "pack/sheets/sheet_builder.h"
#include "pack/source_error.h"
#include "runtime/json/json.h"
#include "runtime/system/file.h"
#include "runtime/system/temporary_folder.h"
#include "runtime/time/clock.h"
#include "tests/support/required_config.h"

namespace {

namespace fs = std::filesystem;
using namespace Pack;
namespace SheetFile = Program::Model::Service::SheetFile;

/// The keys that this test gives its own values on the first lines; the rest of what the packer requires follows on
/// the same line, except the keys in `left`, which a case adds on a line of its own.
const std::vector<int64_t> OwnKeys = {2000201, 19000001, 9000001, 9000002, 1014001, 1030000, 1030001};
// Takes the first list by value and extends that copy, so OwnKeys itself stays as it is.
std::vector<int64_t> With(std::vector<int64_t> keys, const std::vector<int64_t>& more) {
    keys.insert(keys.end(), more.begin(), more.end());
    return keys;
}
// Leaves the array open, so a caller has to add the closing bracket, with or without rows of its
// own before it. A key passed in `left` gets no row here; if a case supplied that key without
// naming it in `left`, its row would be refused as a code already used.
std::string SettingsLeaving(const std::vector<int64_t>& left) {
    return R"([
    {"code": 2000201, "integerValue": 1}, {"code": 19000001, "stringValue": "0.0.0"}, {"code": 9000001, "integerValue": 1},
    {"code": 9000002, "integerValue": 3}, {"code": 1014001, "dobuleValue": 2.0}, {"code": 1030000, "integerValue": 4}, {"code": 1030001, "integerValue": 5})" +
           Program::Testing::RequiredConfigRows(With(OwnKeys, left));
}
/// The index of the row that a case adds after the settings.
int AddedRow(const std::vector<int64_t>& left = {}) {
    // Rows count from 0, so the index of an added row equals the number of rows before it: the
    // seven own keys plus the required rows that are written. With 20 required rows, for example,
    // the added row would be row 27. Pass the same `left` as to SettingsLeaving, or the index is
    // off by the rows left out.
    return Program::Testing::RequiredConfigRowCount(With(OwnKeys, left)) + static_cast<int>(OwnKeys.size());
}
// Built when the program starts, from OwnKeys, so it has to stand below that list: globals of one
// file are initialised from top to bottom.
const std::string Settings = SettingsLeaving({});

class SheetsTest : public testing::Test {
protected:
    /// The message of the refusal, or "" when the sheets were packed.
    /// `songs` are files of the songs that the music stage made, below its folder.
    std::string Pack(const std::map<std::string, std::string>& sheets,
                     std::span<const Sheets::Reference> references = {},
                     const std::map<std::string, std::string>& songs = {}) {
        // Clears sources and output alike, so nothing from an earlier packing can make a later one
        // pass. Whatever a test wants to compare must be read before it packs again.
        fs::remove_all(folder.Path());
        for (const auto& [name, text] : sheets) File::WriteAtomic(fs::path(folder.Path()) / "sheets" / name, text);
        for (const auto& [name, bytes] : songs) File::WriteAtomic(fs::path(folder.Path()) / "songs" / name, bytes);
        StepOutput output(fs::path(folder.Path()) / "content");
        try {
            // Without songs the builder gets an empty path and not the path of a folder that does
            // not exist.
            Sheets::Build(fs::path(folder.Path()) / "sheets", fs::path(folder.Path()) / "files", references, output,
                          songs.empty() ? fs::path() : fs::path(folder.Path()) / "songs");
        } catch (const SourceError& error) {
            // Removes the temporary folder and one separator from the front, which leaves a path
            // such as sheets/GameConfigData.json:4 that is the same on each run.
            return std::string(error.what()).substr(folder.Path().string().size() + 1);
        }
        return "";
    }

    TemporaryFolder folder;
};

TEST_F(SheetsTest, AValueOfZeroNamesNothingWhereTheRuleSaysSo) {
    // The last value of the first rule lets a zero stand for no chapter. The second rule leaves it
    // out, so for music a zero is looked up like another number.
    static constexpr Sheets::Reference references[] = {
        {"StageData", "chapterId", Sheets::Reference::Kind::Row, "ChapterData", true},
        {"StageData", "music", Sheets::Reference::Kind::Row, "FolderData"},
    };
    // Chapter and folder each have a single row with the code 1, so 1 is the one value that both
    // rules find.
    const auto stages = [](const char* rows) {
        return std::map<std::string, std::string>{{"GameConfigData.json", std::string(Settings) + "]"},
                                                  {"ChapterData.json", R"([{"code": 1, "chapterIndex": 1}])"},
                                                  {"FolderData.json", R"([{"code": 1, "location": "/a/"}])"},
                                                  {"StageData.json", rows}};
    };
    // Row 9 passes through the exception for zero and row 10 through a real chapter, so both ways
    // of being valid are covered in one packing.
    EXPECT_EQ(Pack(stages(R"([{"code": 9, "chapterId": 0, "music": 1}, {"code": 10, "chapterId": 1, "music": 1}])"),
                   references),
              "");
    EXPECT_THAT(Pack(stages(R"([{"code": 9, "chapterId": 2, "music": 1}])"), references),
                testing::HasSubstr("chapterId 2 names a row of ChapterData, which does not exist"));
    // The chapter is valid here, which leaves the zero in music as the only cause of the refusal.
    EXPECT_THAT(Pack(stages(R"([{"code": 9, "chapterId": 1, "music": 0}])"), references),
                testing::HasSubstr("music 0 names a row of FolderData, which does not exist"));
}

TEST_F(SheetsTest, RefusesAMistakeWithItsFileAndRow) {
    // The rule applies to each case below, but it matters only where a FolderData sheet is given:
    // the code of its row must then be the code of a text.
    static constexpr Sheets::Reference references[] = {
        {"FolderData", "code", Sheets::Reference::Kind::Text},
    };
    const struct {
        std::map<std::string, std::string> sheets;
        std::string message;
    } cases[] = {
        {{{"GameConfigData.json", std::string(Settings) + "]"}}, ""},
        {{{"GameConfigData.json", std::string(Settings) + ",\n{\"code\": 7, \"integer\": 1}]"}},
         fmt::format("sheets/GameConfigData.json:4: error: row {}: At {}/integer", AddedRow(), AddedRow())},
        {{{"GameConfigData.json", std::string(Settings) + ",\n{\"code\": 1014001}]"}},
         fmt::format("sheets/GameConfigData.json:4: error: row {}: the code 1014001 is already used", AddedRow())},
        {{{"GameConfigData.json", R"([{"code": 2000201, "integerValue": 1}])"}},
         "sheets/GameConfigData.json:1: error: the key CHANNEL_VERSION (19000001) has no row"},
        {{{"GameConfigData.json", SettingsLeaving({11000001}) + ",\n{\"code\": 11000001, \"stringValue\": \"/a?v=1\"}]"}},
         fmt::format("sheets/GameConfigData.json:4: error: row {}: LINK_APP_PRIVACY is used as text",
                     AddedRow({11000001}))},
        {{{"GameConfigData.json", SettingsLeaving({1070000}) + ",\n{\"code\": 1070000, \"stringValue\": \"/no.png?v=1\"}]"}},
         fmt::format("sheets/GameConfigData.json:4: error: row {}: the picture /no.png is not in", AddedRow({1070000}))},
        {{{"GameConfigData.json", std::string(Settings) + "]"}, {"Gifts.json", "[]"}},
         "sheets/Gifts.json:1: error: no sheet has rows of the type Gifts"},
        {{{"GameConfigData.json", std::string(Settings) + "]"},
          {"LocaleData.json", R"([{"code": 5, "text": "가"}])"},
          {"FolderData.json", "[{\"code\": 5, \"location\": \"/a/\"},\n {\"code\": 6, \"location\": \"/b/\"}]"}},
         "sheets/FolderData.json:2: error: row 1: code 6 names a text, which does not exist"},
        // A text names its particle in braces, and is one that the game can fill.
        {{{"GameConfigData.json", std::string(Settings) + "]"},
          {"LocaleData.json", "[{\"code\": 5, \"text\": \"{0}{을} 얻었어요\"},\n {\"code\": 6, \"text\": \"{0}을(를) 얻었어요\"}]"}},
         "sheets/LocaleData.json:2: error: row 1: the text writes both forms of a particle, 을(를)"},
        {{{"GameConfigData.json", std::string(Settings) + "]"},
          {"LocaleData.json", R"([{"code": 5, "text": "{0}님을 {1}(으)로 올릴까요?"}])"}},
         "sheets/LocaleData.json:1: error: row 0: the text writes both forms of a particle, (으)로"},
        {{{"GameConfigData.json", std::string(Settings) + "]"}, {"LocaleData.json", R"([{"code": 5, "text": "{0}{도}"}])"}},
         "sheets/LocaleData.json:1: error: row 0: Unknown particle in format: {0}{도}"},
        {{{"GameConfigData.json", std::string(Settings) + "]"}, {"LocaleData.json", R"([{"code": 5, "text": "{0"}])"}},
         "sheets/LocaleData.json:1: error: row 0: Unmatched brace in format: {0"},
    };
    for (const auto& test : cases) {
        const std::string message = Pack(test.sheets, references);
        if (test.message.empty()) {
            EXPECT_EQ(message, "");
        } else {
            // The expected text may stop early, as with the unknown field "integer", where only
            // the place is compared and not the wording that follows it.
            EXPECT_THAT(message, testing::StartsWith(test.message));
        }
    }
}

TEST_F(SheetsTest, VersionsFollowTheContent) {
    // Returns the list of versions as text, so that two packings can be compared as a whole. The
    // check inside is EXPECT because GoogleTest's ASSERT macros need a function that returns
    // nothing.
    const auto versions = [&](const std::string& texts) {
        EXPECT_EQ(Pack({{"GameConfigData.json", std::string(Settings) + "]"}, {"LocaleData.json", texts}}), "");
        return File::ReadAll(fs::path(folder.Path()) / "content/bundle/common.json");
    };
    const std::string first = versions(R"([{"code": 5, "text": "가"}])");
    // The folder was emptied in between, so an equal list means that the versions depend on the
    // content and not on a count of packings or on the time.
    EXPECT_EQ(versions(R"([{"code": 5, "text": "가"}])"), first);
    EXPECT_NE(versions(R"([{"code": 5, "text": "나"}])"), first);
    // Reads what the packing just above left, so this line has to follow the one with the changed
    // text. The comparison is exact: one text gives one line, with the code bare and the text in
    // quotes.
    EXPECT_EQ(File::ReadAll(fs::path(folder.Path()) / "content/builtin/Data/Locale.ko-KR.csv"), "5,\"나\"\n");
    EXPECT_TRUE(File::Exists(fs::path(folder.Path()) / "content/bundle/0.ver"));
}

TEST_F(SheetsTest, EachSongBecomesARowWithItsTextsAndVersionedFiles) {
    // The text goes through fmt, so braces that belong to the JSON are doubled. The pattern is
    // written as x_{{0}}.json and reaches the file as x_{0}.json, a name with a gap that the chart
    // file x_ez.json fills.
    const auto song = [](int code, const char* title) {
        return fmt::format(R"({{"code": {}, "title": "{}", "artist": "누보", "playBackTime": 61000, "patternCount": 3,
                              "v3_audio": "x.a", "v3_pattern": "x_{{0}}.json", "previewStart": 4.5, "previewEnd": 24.5}})",
                           code, title);
    };
    // The song's description names its files without a folder; they lie beside it in alpha, and
    // the packed row is expected to add that folder in front.
    const std::map<std::string, std::string> songs = {
        {"alpha/song.json", song(7, "첫 노래")}, {"alpha/x.a", "sound"}, {"alpha/x_ez.json", "chart"}};
    const std::map<std::string, std::string> sheets = {{"GameConfigData.json", std::string(Settings) + "]"},
                                                       {"FolderData.json", R"([{"code": 3, "location": "/Songs/"}])"}};
    const fs::path content = fs::path(folder.Path()) / "content";
    // Reads the disk anew at each call, so it gives the rows of the latest packing. The version is
    // looked up each time, because the sheet's path changes with it.
    const auto musicRows = [&] {
        const Json list = Json::Parse(File::ReadAll(content / "bundle/common.json"));
        const std::string sheet = File::ReadAll(
            content / fmt::format("data/client/common/{}/musicdata.json", list["musicdata"].As<int32_t>()));
        return Json::Parse(SheetFile::Decrypt(sheet, Program::Model::Service::BuildSettings::Current().SheetKey()));
    };
    ASSERT_EQ(Pack(sheets, {}, songs), "");
    // Kept for the comparison further down, as the next Pack deletes the files it came from.
    const Json rows = musicRows();
    ASSERT_EQ(rows.Count(), 1);
    EXPECT_EQ(rows[0]["c"].As<int64_t>(), 7);
    // The song does not name its folder. The packer finds the row with the location of the songs
    // and stores that row's code, here 3.
    EXPECT_EQ(rows[0]["l"].As<int64_t>(), 3);
    EXPECT_THAT(rows[0]["v3a"].As<std::string>(), testing::MatchesRegex(R"(alpha/x\.a\?v=[0-9]+)"));
    // The gap for the chart's name survives packing, and one version stands behind the pattern for
    // all the charts that it covers.
    EXPECT_THAT(rows[0]["v3p"].As<std::string>(), testing::MatchesRegex(R"(alpha/x_\{0\}\.json\?v=[0-9]+)"));
    const std::string texts = File::ReadAll(content / "builtin/Data/Locale.ko-KR.csv");
    // The packer picks the codes for title and artist, so the test takes them from the row and
    // looks for the texts under them. No LocaleData sheet is given here, which means that both
    // lines come from the song.
    EXPECT_THAT(texts, testing::HasSubstr(fmt::format("{},\"첫 노래\"", rows[0]["t"].As<int64_t>())));
    EXPECT_THAT(texts, testing::HasSubstr(fmt::format("{},\"누보\"", rows[0]["at"].As<int64_t>())));

    // A changed chart changes the version by which devices fetch the charts again, and leaves the sound's.
    std::map<std::string, std::string> changed = songs;
    changed["alpha/x_ez.json"] = "other chart";
    ASSERT_EQ(Pack(sheets, {}, changed), "");
    const Json again = musicRows();
    EXPECT_NE(again[0]["v3p"].As<std::string>(), rows[0]["v3p"].As<std::string>());
    EXPECT_EQ(again[0]["v3a"].As<std::string>(), rows[0]["v3a"].As<std::string>());

    // The first case leaves out FolderData, so the song's location has no row. The second has two
    // songs with the code 7 in different folders, and the message is expected under alpha, not
    // beta.
    const struct {
        std::map<std::string, std::string> sheets, songs;
        std::string message;
    } refused[] = {
        {{{"GameConfigData.json", std::string(Settings) + "]"}}, songs,
         "songs/alpha/song.json:1: error: no folder row has the location /songs/"},
        {{sheets.begin(), sheets.end()}, {{"alpha/song.json", song(7, "가")}, {"alpha/x.a", "a"},
                                          {"beta/song.json", song(7, "나")}, {"beta/x.a", "b"}},
         "songs/alpha/song.json:1: error: the code 7 is already used"},
    };
    for (const auto& test : refused) EXPECT_THAT(Pack(test.sheets, {}, test.songs), testing::StartsWith(test.message));
}

TEST_F(SheetsTest, ASongThatShipsWithTheGameIsReadFromItsPackagedCopy) {
    // The song differs from those of the test above mainly in the builtin flag, which changes how
    // its files are addressed. This text does not go through fmt, so its braces stand single.
    const std::map<std::string, std::string> songs = {
        {"first/song.json", R"({"code": 1, "title": "첫걸음", "artist": "누보", "playBackTime": 61000, "patternCount": 3,
                               "v3_audio": "x.a", "v3_pattern": "x_{0}.json", "builtin": true, "previewStart": 0,
                               "previewEnd": 20})"},
        {"first/x.a", "sound"},
        {"first/x_ez.json", "chart"}};
    const std::map<std::string, std::string> sheets = {{"GameConfigData.json", std::string(Settings) + "]"},
                                                       {"FolderData.json", R"([{"code": 3, "location": "/Songs/"}])"}};
    ASSERT_EQ(Pack(sheets, {}, songs), "");
    const fs::path content = fs::path(folder.Path()) / "content";
    const Json list = Json::Parse(File::ReadAll(content / "bundle/common.json"));
    const std::string sheet = File::ReadAll(
        content / fmt::format("data/client/common/{}/musicdata.json", list["musicdata"].As<int32_t>()));
    const Json rows =
        Json::Parse(SheetFile::Decrypt(sheet, Program::Model::Service::BuildSettings::Current().SheetKey()));
    ASSERT_EQ(rows.Count(), 1);
    // The packaged copy's version, which the first play reads before any download.
    EXPECT_EQ(rows[0]["v3a"].As<std::string>(), "first/x.a?b=1");
    // The chart pattern gets the same fixed ending as the sound, where a song without the flag
    // gets digits that follow the bytes.
    EXPECT_EQ(rows[0]["v3p"].As<std::string>(), "first/x_{0}.json?b=1");
    // The flag steers the packer and is not passed on to the packed row.
    EXPECT_FALSE(rows[0].Has("builtin"));
}

// Used by the picture tests below. One location is in capitals while the picture lies under uii,
// so finding it relies on lower-casing the folder.
constexpr const char* Folders = R"([{"code": 3, "location": "/image/"}, {"code": 4, "location": "/UII/"}])";

/// The sheets against the drawings and the pictures that the picture stage drew from them.
TEST_F(SheetsTest, SongsBelongToTheArtistsOfTheirCreditAndConcertSeasonsRunOnForYears) {
    // Title and files are the same for each song, so only the artist can make the difference in
    // the results.
    const auto song = [](int code, const char* artist) {
        return fmt::format(R"({{"code": {}, "title": "곡", "artist": "{}", "playBackTime": 61000, "patternCount": 3,
                              "v3_audio": "x.a", "v3_pattern": "x_{{0}}.json", "previewStart": 0, "previewEnd": 20}})",
                           code, artist);
    };
    const std::map<std::string, std::string> songs = {{"a/song.json", song(7, "누보")},     {"a/x.a", "a"},
                                                      {"b/song.json", song(8, "한밤의 라디오")}, {"b/x.a", "b"},
                                                      {"c/song.json", song(9, "아무개")},   {"c/x.a", "c"}};
    // The credit of a song is compared with the names that the artists have through their texts:
    // song 7 matches text 11 and so artist 1. Song 9 credits someone without an artist row. The
    // locale rows use a raw string with its own delimiter, because a bracket followed by a quote
    // inside them would end a plain one. The single season lasts 1209600000 milliseconds, which is
    // 14 days.
    const std::map<std::string, std::string> sheets = {
        {"GameConfigData.json", std::string(Settings) + "]"},
        {"FolderData.json", R"([{"code": 3, "location": "/Songs/"}])"},
        {"LocaleData.json", R"json([{"code": 11, "text": "누보"}, {"code": 12, "text": "한밤의 라디오 (Midnight Radio)"}])json"},
        {"ArtistData.json", R"([{"code": 1, "nameLocale": 11}, {"code": 2, "nameLocale": 12}])"},
        {"RadadudirData.json", R"([{"code": 1, "startAt": 1767538800000, "endAt": 1768748400000, "music1": 7}])"}};
    ASSERT_EQ(Pack(sheets, {}, songs), "");
    const fs::path content = fs::path(folder.Path()) / "content";
    // Goes through the version list like the readers in the tests above, but for a sheet named by
    // the caller, as this test needs two of them.
    const auto rowsOf = [&](const char* sheet) {
        const Json list = Json::Parse(File::ReadAll(content / "bundle/common.json"));
        const std::string text = File::ReadAll(
            content / fmt::format("data/client/common/{}/{}.json", list[sheet].As<int32_t>(), sheet));
        return Json::Parse(SheetFile::Decrypt(text, Program::Model::Service::BuildSettings::Current().SheetKey()));
    };
    const Json music = rowsOf("musicdata");
    // Sorted by song code, so the checks below do not depend on the order of the packed rows.
    std::map<int64_t, Json> artistsBySong;
    for (int index = 0; index < music.Count(); ++index) artistsBySong[music[index]["c"].As<int64_t>()] = music[index]["atc"];
    EXPECT_EQ(artistsBySong[7], Json::Array({1}));
    EXPECT_EQ(artistsBySong[8], Json::Array({2})); // the name adds a gloss in brackets
    // A credit that matches no artist is accepted and gives an empty list, not a refusal.
    EXPECT_EQ(artistsBySong[9], Json::Array());

    // The season repeats back to back, with new codes, past the day of packing.
    const Json seasons = rowsOf("radadudirdata");
    // Stops the test if the season was not repeated, since the lines below read a second row.
    ASSERT_GT(seasons.Count(), 1);
    const Json last = seasons[seasons.Count() - 1];
    // Compared with the real clock, so the expectation moves along with the day on which the test
    // runs.
    EXPECT_GT(last["ea"].As<int64_t>(), Clock::UnixMs());
    // The second season starts at the very millisecond in which the first one ends, so there is
    // neither a gap nor an overlap. Its code is the first free one after the 1 of the source row.
    EXPECT_EQ(seasons[1]["sa"].As<int64_t>(), seasons[0]["ea"].As<int64_t>());
    EXPECT_EQ(seasons[1]["c"].As<int64_t>(), 2);
}

// Checks rows that name pictures against drawings and finished pictures on disk. Picture lays down
// both files for a name, Pack writes the sheets beside them and builds, and Rows opens a packed
// sheet by the version in the list. Unlike the fixture above, it hands the builder the folders of
// drawings and pictures, and it never empties its root, so one test can pack twice over the same
// pictures.
class SheetPicturesTest : public testing::Test {
protected:
    SheetPicturesTest() {
        Picture("image/sky", "sky bytes");
        Picture("uii/banner", "banner bytes");
    }

    // The drawing only has to exist, so a bare element is enough. The bytes need not be a real PNG
    // either: the test asks for a version that changes with them, not for an image.
    void Picture(const std::string& name, const std::string& bytes) {
        File::WriteAtomic(root / "pictures" / (name + ".svg"), "<svg/>");
        File::WriteAtomic(root / "content" / (name + ".png"), bytes);
    }

    /// The refusal's message from the folder on, or "" when the sheets were packed.
    std::string Pack(const std::map<std::string, std::string>& sheets) {
        // Removes the sheets of an earlier call, so that a sheet which the new case does not name
        // is not packed again.
        fs::remove_all(root / "sheets");
        File::WriteAtomic(root / "sheets/GameConfigData.json", std::string(Settings) + "]");
        File::WriteAtomic(root / "sheets/FolderData.json", Folders);
        // Comes after the defaults on purpose: a case with its own GameConfigData.json overwrites
        // the complete one and so has to contain the settings itself.
        for (const auto& [name, text] : sheets) File::WriteAtomic(root / "sheets" / name, text);
        StepOutput output(root / "content");
        try {
            Sheets::Build(root / "sheets", root / "files", {}, output, {}, {root / "pictures", root / "content"});
        } catch (const SourceError& error) {
            return std::string(error.what()).substr(root.string().size() + 1);
        }
        return "";
    }

    /// A packed sheet's rows, by short keys.
    Json Rows(const std::string& sheet) const {
        // Output of earlier packings may still lie in the content folder; the list names the
        // version that belongs to the latest one.
        const Json list = Json::Parse(File::ReadAll(root / "content/bundle/common.json"));
        const std::string version = std::to_string(list[sheet].As<int32_t>());
        const std::string packed = File::ReadAll(root / "content/data/client/common" / version / (sheet + ".json"));
        return Json::Parse(SheetFile::Decrypt(packed, Program::Model::Service::BuildSettings::Current().SheetKey()));
    }

    // The root is taken from the folder, so the folder has to be declared, and thus initialised,
    // first.
    TemporaryFolder folder;
    fs::path root = folder.Path();
};

TEST_F(SheetPicturesTest, ARowsPictureGetsTheVersionOfItsBytes) {
    ASSERT_EQ(Pack({{"ImageData.json", R"([{"code": 1, "location": 3, "url": "sky.png", "filename": "sky"}])"},
                    {"UIImageData.json", R"([{"code": 1, "location": 4, "url": "banner.png?v=7"}])"}}),
              "");
    const std::string sky = Rows("imagedata")[0]["url"].As<std::string>();
    // The pattern must fit the whole value, so the url holds the name and one version with nothing
    // after it.
    EXPECT_THAT(sky, testing::MatchesRegex(R"(sky\.png\?v=[0-9]+)"));
    // A version of the sheet's own gives way to that of the bytes.
    EXPECT_THAT(Rows("uiimagedata")[0]["u"].As<std::string>(), testing::MatchesRegex(R"(banner\.png\?v=[0-9]+)"));
    EXPECT_NE(Rows("uiimagedata")[0]["u"].As<std::string>(), "banner.png?v=7");

    // Overwrites the picture and packs the same row again, to show that the version comes from the
    // bytes and not from the row.
    Picture("image/sky", "other sky bytes");
    ASSERT_EQ(Pack({{"ImageData.json", R"([{"code": 1, "location": 3, "url": "sky.png", "filename": "sky"}])"}}), "");
    const std::string changed = Rows("imagedata")[0]["url"].As<std::string>();
    EXPECT_THAT(changed, testing::StartsWith("sky.png?v="));
    EXPECT_NE(changed, sky);
}

TEST_F(SheetPicturesTest, ARowNamingAPictureWithoutADrawingIsRefusedWithItsFileAndRow) {
    // Cases with an empty message have to be packed. A url is taken relative to its folder and
    // must name the PNG: sky.svg is refused although a drawing of that name exists. Only the
    // folder is lower-cased and not the file name, so banner.png is found and Banner.png is not.
    // The configuration row needs AddedRow, since its index depends on how many rows the settings
    // hold.
    const struct {
        std::map<std::string, std::string> sheets;
        std::string message;
    } cases[] = {
        {{{"ImageData.json", "[\n{\"code\": 1, \"location\": 3, \"url\": \"sky.png\"},\n"
                             "{\"code\": 2, \"location\": 3, \"url\": \"moon.png\"}]"}},
         "sheets/ImageData.json:3: error: row 1: the picture /image/moon.png has no drawing"},
        {{{"ImageData.json", R"([{"code": 1, "location": 9, "url": "sky.png"}])"}},
         "sheets/ImageData.json:1: error: row 0: url names the picture sky.png in the folder 9, which no folder row has"},
        {{{"ImageData.json", R"([{"code": 1, "location": 3, "url": "sky.svg"}])"}},
         "sheets/ImageData.json:1: error: row 0: the picture /image/sky.svg has no drawing"},
        {{{"ImageData.json", R"([{"code": 1, "location": 3, "url": "../image/sky.png"}])"}}, ""},
        {{{"ImageData.json", R"([{"code": 1, "location": 3, "url": "../../sky.png"}])"}},
         "sheets/ImageData.json:1: error: row 0: the picture /image/../../sky.png has no drawing"},
        // The game lower-cases the folder, and the server finds the picture there.
        {{{"UIImageData.json", R"([{"code": 1, "location": 4, "url": "banner.png"}])"}}, ""},
        {{{"UIImageData.json", R"([{"code": 1, "location": 4, "url": "Banner.png"}])"}},
         "sheets/UIImageData.json:1: error: row 0: the picture /uii/Banner.png has no drawing"},
        {{{"GameConfigData.json", std::string(Settings) + ",\n{\"code\": 70000005, \"stringValue\": \"/image/sun.png?v=\"}]"}},
         fmt::format("sheets/GameConfigData.json:4: error: row {}: the picture /image/sun.png is not in", AddedRow())},
    };
    for (const auto& test : cases) {
        // Names the case in a failure, as the checks below would otherwise report the same line
        // for each of them.
        SCOPED_TRACE(test.message);
        if (test.message.empty()) {
            EXPECT_EQ(Pack(test.sheets), "");
        } else {
            EXPECT_THAT(Pack(test.sheets), testing::StartsWith(test.message));
        }
    }
}

TEST_F(SheetPicturesTest, AConfigurationPictureComesFromADrawingWithItsVersion) {
    // The row is added on the last line of the settings, without a line break, which is fine here
    // because no message with a line number is expected.
    ASSERT_EQ(Pack({{"GameConfigData.json",
                     std::string(Settings) + R"(, {"code": 70000005, "stringValue": "/IMAGE/sky.png?v="}])"}}),
              "");
    const Json rows = Rows("gameconfigdata");
    // Counts from the end, so the test does not need to know how many rows the settings
    // contribute.
    const Json& picture = rows[rows.Count() - 1];
    EXPECT_EQ(picture["c"].As<int64_t>(), 70000005);
    // The digits are put behind the open "?v=" of the source, and the capitals of the folder are
    // kept although the picture was found under image.
    EXPECT_THAT(picture["s"].As<std::string>(), testing::MatchesRegex(R"(/IMAGE/sky\.png\?v=[0-9]+)"));
}

}
