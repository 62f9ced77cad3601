#include <gmock/gmock.h>

#include "pack/sheets/sheet_builder.h"
#include "pack/source_error.h"
#include "runtime/system/file.h"
#include "runtime/system/temporary_folder.h"

namespace {

namespace fs = std::filesystem;
using namespace Pack;

constexpr const char* Settings = R"([
    {"code": 2000201, "integerValue": 1}, {"code": 19000001, "stringValue": "0.0.0"}, {"code": 9000001, "integerValue": 1},
    {"code": 9000002, "integerValue": 3}, {"code": 1014001, "dobuleValue": 2.0})";

class SheetsTest : public testing::Test {
protected:
    /// The message of the refusal, or "" when the sheets were packed.
    std::string Pack(const std::map<std::string, std::string>& sheets,
                     std::span<const Sheets::Reference> references = {}) {
        fs::remove_all(folder.Path());
        for (const auto& [name, text] : sheets) File::WriteAtomic(fs::path(folder.Path()) / "sheets" / name, text);
        StepOutput output(fs::path(folder.Path()) / "content");
        try {
            Sheets::Build(fs::path(folder.Path()) / "sheets", fs::path(folder.Path()) / "files", references, output);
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
         "sheets/GameConfigData.json:4: error: row 5: At 5/integer"},
        {{{"GameConfigData.json", std::string(Settings) + ",\n{\"code\": 1014001}]"}},
         "sheets/GameConfigData.json:4: error: row 5: the code 1014001 is already used"},
        {{{"GameConfigData.json", R"([{"code": 2000201, "integerValue": 1}])"}},
         "sheets/GameConfigData.json:1: error: the key CHANNEL_VERSION (19000001) has no row"},
        {{{"GameConfigData.json", std::string(Settings) + ",\n{\"code\": 11000001, \"stringValue\": \"/a?v=1\"}]"}},
         "sheets/GameConfigData.json:4: error: row 5: LINK_APP_PRIVACY is used as text"},
        {{{"GameConfigData.json", std::string(Settings) + ",\n{\"code\": 1070000, \"stringValue\": \"/no.png?v=1\"}]"}},
         "sheets/GameConfigData.json:4: error: row 5: the picture /no.png is not in"},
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

}
