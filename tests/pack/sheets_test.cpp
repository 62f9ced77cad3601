#include <gmock/gmock.h>

#include <fmt/format.h>

#include "content/pipeline/sheet_file.h"
#include "core/app/build_settings.h"
#include "pack/sheets/sheet_builder.h"
#include "pack/source_error.h"
#include "runtime/json/json.h"
#include "runtime/system/file.h"
#include "runtime/system/temporary_folder.h"

namespace {

namespace fs = std::filesystem;
using namespace Pack;
namespace SheetFile = Program::Model::Service::SheetFile;

constexpr const char* Settings = R"([
    {"code": 2000201, "integerValue": 1}, {"code": 19000001, "stringValue": "0.0.0"}, {"code": 9000001, "integerValue": 1},
    {"code": 9000002, "integerValue": 3}, {"code": 1014001, "dobuleValue": 2.0}, {"code": 1030000, "integerValue": 4}, {"code": 1030001, "integerValue": 5})";

class SheetsTest : public testing::Test {
protected:
    /// The message of the refusal, or "" when the sheets were packed.
    /// `songs` are files of the songs that the music stage made, below its folder.
    std::string Pack(const std::map<std::string, std::string>& sheets,
                     std::span<const Sheets::Reference> references = {},
                     const std::map<std::string, std::string>& songs = {}) {
        fs::remove_all(folder.Path());
        for (const auto& [name, text] : sheets) File::WriteAtomic(fs::path(folder.Path()) / "sheets" / name, text);
        for (const auto& [name, bytes] : songs) File::WriteAtomic(fs::path(folder.Path()) / "songs" / name, bytes);
        StepOutput output(fs::path(folder.Path()) / "content");
        try {
            Sheets::Build(fs::path(folder.Path()) / "sheets", fs::path(folder.Path()) / "files", references, output,
                          songs.empty() ? fs::path() : fs::path(folder.Path()) / "songs");
        } catch (const SourceError& error) {
            return std::string(error.what()).substr(folder.Path().string().size() + 1);
        }
        return "";
    }

    TemporaryFolder folder;
};

TEST_F(SheetsTest, RefusesAMistakeWithItsFileAndRow) {
    static constexpr Sheets::Reference references[] = {
        {"FolderData", "code", Sheets::Reference::Kind::Text},
    };
    const struct {
        std::map<std::string, std::string> sheets;
        std::string message;
    } cases[] = {
        {{{"GameConfigData.json", std::string(Settings) + "]"}}, ""},
        {{{"GameConfigData.json", std::string(Settings) + ",\n{\"code\": 7, \"integer\": 1}]"}},
         "sheets/GameConfigData.json:4: error: row 7: At 7/integer"},
        {{{"GameConfigData.json", std::string(Settings) + ",\n{\"code\": 1014001}]"}},
         "sheets/GameConfigData.json:4: error: row 7: the code 1014001 is already used"},
        {{{"GameConfigData.json", R"([{"code": 2000201, "integerValue": 1}])"}},
         "sheets/GameConfigData.json:1: error: the key CHANNEL_VERSION (19000001) has no row"},
        {{{"GameConfigData.json", std::string(Settings) + ",\n{\"code\": 11000001, \"stringValue\": \"/a?v=1\"}]"}},
         "sheets/GameConfigData.json:4: error: row 7: LINK_APP_PRIVACY is used as text"},
        {{{"GameConfigData.json", std::string(Settings) + ",\n{\"code\": 1070000, \"stringValue\": \"/no.png?v=1\"}]"}},
         "sheets/GameConfigData.json:4: error: row 7: the picture /no.png is not in"},
        {{{"GameConfigData.json", std::string(Settings) + "]"}, {"Gifts.json", "[]"}},
         "sheets/Gifts.json:1: error: no sheet has rows of the type Gifts"},
        {{{"GameConfigData.json", std::string(Settings) + "]"},
          {"LocaleData.json", R"([{"code": 5, "text": "가"}])"},
          {"FolderData.json", "[{\"code\": 5, \"location\": \"/a/\"},\n {\"code\": 6, \"location\": \"/b/\"}]"}},
         "sheets/FolderData.json:2: error: row 1: code 6 names a text, which does not exist"},
    };
    for (const auto& test : cases) {
        const std::string message = Pack(test.sheets, references);
        if (test.message.empty()) {
            EXPECT_EQ(message, "");
        } else {
            EXPECT_THAT(message, testing::StartsWith(test.message));
        }
    }
}

TEST_F(SheetsTest, VersionsFollowTheContent) {
    const auto versions = [&](const std::string& texts) {
        EXPECT_EQ(Pack({{"GameConfigData.json", std::string(Settings) + "]"}, {"LocaleData.json", texts}}), "");
        return File::ReadAll(fs::path(folder.Path()) / "content/bundle/common.json");
    };
    const std::string first = versions(R"([{"code": 5, "text": "가"}])");
    EXPECT_EQ(versions(R"([{"code": 5, "text": "가"}])"), first);
    EXPECT_NE(versions(R"([{"code": 5, "text": "나"}])"), first);
    EXPECT_EQ(File::ReadAll(fs::path(folder.Path()) / "content/builtin/Data/Locale.ko-KR.csv"), "5,\"나\"\n");
    EXPECT_TRUE(File::Exists(fs::path(folder.Path()) / "content/bundle/0.ver"));
}

TEST_F(SheetsTest, EachSongBecomesARowWithItsTextsAndVersionedFiles) {
    const auto song = [](int code, const char* title) {
        return fmt::format(R"({{"code": {}, "title": "{}", "artist": "누보", "playBackTime": 61000, "patternCount": 3,
                              "v3_audio": "x.a", "v3_pattern": "x_{{0}}.json", "previewStart": 4.5, "previewEnd": 24.5}})",
                           code, title);
    };
    const std::map<std::string, std::string> songs = {
        {"alpha/song.json", song(7, "첫 노래")}, {"alpha/x.a", "sound"}, {"alpha/x_ez.json", "chart"}};
    const std::map<std::string, std::string> sheets = {{"GameConfigData.json", std::string(Settings) + "]"},
                                                       {"FolderData.json", R"([{"code": 3, "location": "/Songs/"}])"}};
    const fs::path content = fs::path(folder.Path()) / "content";
    const auto musicRows = [&] {
        const Json list = Json::Parse(File::ReadAll(content / "bundle/common.json"));
        const std::string sheet = File::ReadAll(
            content / fmt::format("data/client/common/{}/musicdata.json", list["musicdata"].As<int32_t>()));
        return Json::Parse(SheetFile::Decrypt(sheet, Program::Model::Service::BuildSettings::Current().SheetKey()));
    };
    ASSERT_EQ(Pack(sheets, {}, songs), "");
    const Json rows = musicRows();
    ASSERT_EQ(rows.Count(), 1);
    EXPECT_EQ(rows[0]["c"].As<int64_t>(), 7);
    EXPECT_EQ(rows[0]["l"].As<int64_t>(), 3);
    EXPECT_THAT(rows[0]["v3a"].As<std::string>(), testing::MatchesRegex(R"(alpha/x\.a\?v=[0-9]+)"));
    EXPECT_THAT(rows[0]["v3p"].As<std::string>(), testing::MatchesRegex(R"(alpha/x_\{0\}\.json\?v=[0-9]+)"));
    const std::string texts = File::ReadAll(content / "builtin/Data/Locale.ko-KR.csv");
    EXPECT_THAT(texts, testing::HasSubstr(fmt::format("{},\"첫 노래\"", rows[0]["t"].As<int64_t>())));
    EXPECT_THAT(texts, testing::HasSubstr(fmt::format("{},\"누보\"", rows[0]["at"].As<int64_t>())));

    // A changed chart changes the version by which devices fetch the charts again, and leaves the sound's.
    std::map<std::string, std::string> changed = songs;
    changed["alpha/x_ez.json"] = "other chart";
    ASSERT_EQ(Pack(sheets, {}, changed), "");
    const Json again = musicRows();
    EXPECT_NE(again[0]["v3p"].As<std::string>(), rows[0]["v3p"].As<std::string>());
    EXPECT_EQ(again[0]["v3a"].As<std::string>(), rows[0]["v3a"].As<std::string>());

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

}
