/*
 * Packs small JSON sheets that name pictures and checks both the rows that come out and the
 * refusals. The fixture first lays down a drawing and a finished picture for two names; Pack then
 * writes the sheets and builds them, and Rows finds a packed sheet through the version list,
 * decrypts it and parses it. All of this shares one temporary root, so Rows shows the result of
 * the latest Pack that succeeded.
 */
#include <gmock/gmock.h>

#include "core/app/build_settings.h"
#include "content/pipeline/sheet_file.h"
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
    {"code": 9000002, "integerValue": 3}, {"code": 1014001, "dobuleValue": 2.0})";
// Folder 4 is in capitals while its picture lies under uii, which makes the lookup depend on
// lower-casing the folder.
constexpr const char* Folders = R"([{"code": 3, "location": "/image/"}, {"code": 4, "location": "/UII/"}])";

/// The sheets against the drawings and the pictures that the picture stage drew from them.
class SheetPicturesTest : public testing::Test {
protected:
    // GoogleTest makes a new fixture for each test, so both pictures are there at the start
    // whatever another test wrote.
    SheetPicturesTest() {
        Picture("image/sky", "sky bytes");
        Picture("uii/banner", "banner bytes");
    }

    // Does the work of the picture stage without drawing anything. The SVG is the same for each
    // name, as only its presence matters here; the bytes of the PNG are what the version follows.
    void Picture(const std::string& name, const std::string& bytes) {
        File::WriteAtomic(root / "pictures" / (name + ".svg"), "<svg/>");
        File::WriteAtomic(root / "content" / (name + ".png"), bytes);
    }

    /// The refusal's message from the folder on, or "" when the sheets were packed.
    std::string Pack(const std::map<std::string, std::string>& sheets) {
        // Only the sheets are cleared. Pictures and earlier output stay, so that a test can change
        // a picture and pack again.
        fs::remove_all(root / "sheets");
        File::WriteAtomic(root / "sheets/GameConfigData.json", std::string(Settings) + "]");
        File::WriteAtomic(root / "sheets/FolderData.json", Folders);
        // Written after the two default sheets, so a case that brings its own GameConfigData.json
        // replaces the default.
        for (const auto& [name, text] : sheets) File::WriteAtomic(root / "sheets" / name, text);
        StepOutput output(root / "content");
        try {
            Sheets::Build(root / "sheets", root / "files", {}, output, {}, {root / "pictures", root / "content"});
        } catch (const SourceError& error) {
            // Cuts off the root and the separator behind it, so that expected messages can begin
            // with "sheets/". An exception of another type is not caught and fails the test.
            return std::string(error.what()).substr(root.string().size() + 1);
        }
        return "";
    }

    /// A packed sheet's rows, by short keys.
    Json Rows(const std::string& sheet) const {
        // The version is part of the sheet's path, so going through the list avoids reading a
        // sheet that an earlier packing left behind.
        const Json list = Json::Parse(File::ReadAll(root / "content/bundle/common.json"));
        const std::string version = std::to_string(list[sheet].As<int32_t>());
        const std::string packed = File::ReadAll(root / "content/data/client/common" / version / (sheet + ".json"));
        return Json::Parse(SheetFile::Decrypt(packed, Program::Model::Service::BuildSettings::Current().SheetKey()));
    }

    TemporaryFolder folder;
    fs::path root = folder.Path();
};

TEST_F(SheetPicturesTest, ARowsPictureGetsTheVersionOfItsBytes) {
    ASSERT_EQ(Pack({{"ImageData.json", R"([{"code": 1, "location": 3, "url": "sky.png", "filename": "sky"}])"},
                    {"UIImageData.json", R"([{"code": 1, "location": 4, "url": "banner.png?v=7"}])"}}),
              "");
    const std::string sky = Rows("imagedata")[0]["url"].As<std::string>();
    EXPECT_THAT(sky, testing::MatchesRegex(R"(sky\.png\?v=[0-9]+)"));
    // A version of the sheet's own gives way to that of the bytes.
    EXPECT_THAT(Rows("uiimagedata")[0]["u"].As<std::string>(), testing::MatchesRegex(R"(banner\.png\?v=[0-9]+)"));
    EXPECT_NE(Rows("uiimagedata")[0]["u"].As<std::string>(), "banner.png?v=7");

    // The row stays the same and only the bytes change, so a different url can come from nothing
    // but the picture.
    Picture("image/sky", "other sky bytes");
    ASSERT_EQ(Pack({{"ImageData.json", R"([{"code": 1, "location": 3, "url": "sky.png", "filename": "sky"}])"}}), "");
    const std::string changed = Rows("imagedata")[0]["url"].As<std::string>();
    EXPECT_THAT(changed, testing::StartsWith("sky.png?v="));
    EXPECT_NE(changed, sky);
}

TEST_F(SheetPicturesTest, ARowNamingAPictureWithoutADrawingIsRefusedWithItsFileAndRow) {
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
         "sheets/GameConfigData.json:4: error: row 5: the picture /image/sun.png is not in"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.message);
        if (test.message.empty()) {
            EXPECT_EQ(Pack(test.sheets), "");
        } else {
            // Compares the beginning only, since some of the expected texts stop before the
            // message does.
            EXPECT_THAT(Pack(test.sheets), testing::StartsWith(test.message));
        }
    }
}

TEST_F(SheetPicturesTest, AConfigurationPictureComesFromADrawingWithItsVersion) {
    // The value ends in an open "?v=", and packing supplies the digits. The folder keeps its
    // capitals in the output although the drawing is found under image.
    ASSERT_EQ(Pack({{"GameConfigData.json",
                     std::string(Settings) + R"(, {"code": 70000005, "stringValue": "/IMAGE/sky.png?v="}])"}}),
              "");
    const Json rows = Rows("gameconfigdata");
    // The added row is expected last, as in the source; checking its code first shows at once if
    // the order ever changes.
    const Json& picture = rows[rows.Count() - 1];
    EXPECT_EQ(picture["c"].As<int64_t>(), 70000005);
    EXPECT_THAT(picture["s"].As<std::string>(), testing::MatchesRegex(R"(/IMAGE/sky\.png\?v=[0-9]+)"));
}

}
