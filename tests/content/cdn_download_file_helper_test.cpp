/*
 * Checks what CdnDownloadFileHelper derives from a kind of file, a table row and an optional
 * argument: the unique key, the cache file, the identifier, the address and its version. The
 * fixture puts a content base, two folders and two configuration texts in place, and the tests
 * parse small rows from JSON that refer to them. One test walks a table of full results, one a
 * table of inputs that must give nothing, and the last calls the identifier and address builders
 * directly.
 */
#include <gmock/gmock.h>

#include "content/domain/asset/cell_data.h"
#include "content/domain/asset/community_data.h"
#include "content/domain/asset/config_data.h"
#include "content/domain/asset/music_data.h"
#include "content/domain/asset/rank_data.h"
#include "content/domain/asset/resource_data.h"
#include "content/domain/asset/shop_data.h"
#include "content/domain/asset/stage_data.h"
#include "content/domain/code/config_code.h"
#include "content/images/folder.h"
#include "content/params/cdn_download_file_helper.h"
#include "content/pipeline/asset.h"
#include "content/services/config.h"
#include "core/data/model.h"
#include "core/files/app_storage.h"
#include "tests/support/app_test.h"

namespace {

using namespace Program::Model::Domain::Asset;
using namespace Program::Model::Service::Content::CdnHelper;
using Program::Model::Service::Asset;
using Program::Model::Service::Content::Config;
using Program::Model::Service::Content::Folder;
using Type = CdnDownloadFileType;
namespace ConfigCode = Program::Model::Domain::Code::ConfigCode;

template <class T>
Ref<T> Row(std::string_view json) {
    return Json::Parse(json).As<Ref<T>>();
}

/// The game with a content network at a fixed address, two of its folders and the configuration texts of the store
/// pictures and season stories.
class FileParams : public AppTest {
protected:
    // The order matters: the game starts first, then its folder table is closed and opened again
    // with two known rows, and the Folder service opens last, over finished data. Folder codes 10
    // and 11 exist from here on; the tests use 99 and 12 as codes that have no row.
    FileParams() {
        Start();
        Asset::SetContentBase("https://cdn.test");
        MVC::Model<int64_t, FolderData>::Close();
        MVC::Model<int64_t, FolderData>::Open([](const Ref<FolderData>& row) { return row->code; },
                                              {Row<FolderData>(R"({"c":10,"l":"/Cell/Large/"})"),
                                               Row<FolderData>(R"({"c":11,"l":"/Music/"})")});
        const auto config = [](int64_t code, const char* text) {
            auto row = MakeRef<GameConfigData>();
            row->code = code;
            row->stringValue = text;
            return row;
        };
        using Rows = MVC::Model<int64_t, GameConfigData>;
        // The table may be open since Start. The two rows are then set into it, replacing rows of
        // the same code.
        if (!Rows::IsOpened()) Rows::Open([](const Ref<GameConfigData>& row) { return row->code; });
        for (const Ref<GameConfigData>& row :
             {config(ConfigCode::SHOP_BANNER_IMAGE_CHARACTER, "/Store/Girl.png?v=4"),
              config(ConfigCode::RADUV_STORY_BUNDLE, "/Story/Raduv.{0}?v=9")}) {
            Rows::Set(row->code, row);
        }
        if (!Config::IsOpened()) Config::Open();
        Folder::Open();
    }

    ~FileParams() override {
        // The content base is static, so it is cleared here and does not reach the next test.
        Folder::Close();
        Asset::SetContentBase({});
    }

    static std::string Document(const std::string& relative) {
        return Program::Core::AppStorage::FolderDocument().GetFilename(relative);
    }
};

TEST_F(FileParams, EachKindOfFileHasItsKeyCacheFileIdentifierAndAddress) {
    const auto cell = Row<CellData>(R"({"c":1001,"ll":10,"il":"L1001.png?v=2"})");
    const auto song = Row<MusicData>(R"({"c":300,"l":11,"v3a":"A300.ogg","v3p":"P300_{0}.bytes"})");
    const auto badge = Row<BadgeData>(R"({"c":7,"l":10,"i":"b7.png"})");
    // The cache key of a stage story joins both numbers, ci 3 and code 2001, as sb.3.2001, while
    // its identifier carries the code alone.
    const auto stage = Row<StageData>(R"({"c":2001,"ci":3,"ls":11,"stab":"S2001.{0}"})");
    // With a sticker (csi) the key and the cache file take the sticker's code 5005, without one
    // the row's own code 41. The identifier names the row in both cases, so it reads 40 here and
    // not 5005.
    const auto withSticker = Row<RankModeData>(R"({"c":40,"l":10,"ib":"R40.png","csi":5005})");
    const auto withoutSticker = Row<RankModeData>(R"({"c":41,"l":10,"ib":"R41.png"})");
    const auto clothes = Row<ShopClothesData>(R"({"c":60,"gt":"G60.png"})");
    const auto unknownFolder = Row<UIImageData>(R"({"c":70,"l":99,"u":"U70.png"})");

    const struct {
        Type type;
        // Holds a bare pointer to a row, so the Refs above must live as long as this table.
        CdnTableItem item;
        std::optional<int32_t> arg;
        // The identifier is built from the file type, the table index and two numbers. The chart
        // of song 300 with argument 2 gives R.1:3.3.300: type 1, table 3, argument plus one, code
        // 300. Without an argument chart 0 is meant, hence 3.1.300, and the song's audio has 0 in
        // that place.
        const char *key, *file, *identifier, *uri, *version;
    } cases[] = {
        {Type::SpriteCellLarge, cell.Get(), {}, "l.1001", "cell/l.1001.p", "R.2:7.1.1001",
         "https://cdn.test/cell/large/L1001.png?v=2", "v=2"},
        {Type::BytesMusic, song.Get(), 2, "mp.300.2", "music_ogg/mp.300.2.d", "R.1:3.3.300",
         "https://cdn.test/music/P300_hd.bytes", ""},
        {Type::BytesMusic, song.Get(), {}, "mp.300.0", "music_ogg/mp.300.0.d", "R.1:3.1.300",
         "https://cdn.test/music/P300_ez.bytes", ""},
        {Type::AudioMusic, song.Get(), {}, "ma.300", "music_ogg/ma.300.a", "R.0:3.0.300",
         "https://cdn.test/music/A300.ogg", ""},
        {Type::SpriteBadge, badge.Get(), {}, "bdg7", "badge/7.p", "R.2:5.0.7", "https://cdn.test/cell/large/b7.png", ""},
        {Type::AssetBundleStageStory, stage.Get(), {}, "sb.3.2001", "story/sb.3.2001.d", "R.1:2.0.2001",
         "https://cdn.test/music/S2001.and", ""},
        {Type::SpriteRankMode, withSticker.Get(), {}, "b.5005", "mode/b.5005.p", "R.2:14.0.40",
         "https://cdn.test/cell/large/R40.png", ""},
        {Type::SpriteRankMode, withoutSticker.Get(), {}, "b.41", "mode/b.41.p", "R.2:14.0.41",
         "https://cdn.test/cell/large/R41.png", ""},
        // Rows whose kind has no table index, and a row without a folder.
        {Type::SpriteShopClothesGoods, clothes.Get(), {}, "go.60", "fusion/go.60.p", "R.2:-1.0.60", "", ""},
        {Type::SpriteUIImage, unknownFolder.Get(), {}, "uii70", "uii/uii70.p", "R.2:18.0.70", "", ""},
        // These read the configuration instead of a row.
        {Type::SpriteStoreCharacter, StoreItem{}, {}, "s.c", "store/s.c.p", "R.2:17.0.0",
         "https://cdn.test/store/girl.png?v=4", "v=4"},
        {Type::SpriteStoreCharacter, std::monostate{}, {}, "s.c", "store/s.c.p", "R.2:-1.0.0",
         "https://cdn.test/store/girl.png?v=4", "v=4"},
        {Type::AssetBundleRaduvStory, RaduvStoryBundleItem{}, {}, "sm_t", "story/sm_t.d", "R.1:1.0.0",
         "https://cdn.test/story/raduv.and?v=9", "v=9"},
    };
    // For rows, the folder part of the address is lowered and the file name keeps its case, as in
    // /cell/large/L1001.png, while a configuration text is lowered as a whole. The {0} becomes the
    // chart's suffix for music (ez for 0, hd for 2) and "and" for bundles. The version is the text
    // after the question mark, or empty.
    for (const auto& expected : cases) {
        SCOPED_TRACE(expected.key);
        const CdnObject::CreateParam param = CdnDownloadFileHelper::CreateParam(expected.type, expected.item, expected.arg);
        EXPECT_EQ(param.uniqueKey, expected.key);
        EXPECT_EQ(param.identifier, expected.identifier);
        // The path is dereferenced below, so a missing one has to end the test here.
        ASSERT_TRUE(param.wwwPath);
        EXPECT_EQ(param.wwwPath->Filename(), Document(expected.file));
        // An address that is no http address has none: the file then cannot be fetched.
        EXPECT_EQ(param.wwwPath->Uri(), expected.uri);
        EXPECT_EQ(param.wwwPath->Version(), expected.version);
    }
}

// A null row, no row at all and a row of another table must all give an empty result instead of a
// half-filled one, so that a caller can tell by the key alone. Chart arguments run from 0 to 4,
// which makes 5 and -1 the nearest values outside.
TEST_F(FileParams, AFileWithoutItsRowOrOfNoKindHasNoParameters) {
    const auto cell = Row<CellData>(R"({"c":1001,"ls":10,"is":"S1001.png"})");
    const auto song = Row<MusicData>(R"({"c":300,"l":11,"v3p":"P300_{0}.bytes"})");
    const struct {
        Type type;
        CdnTableItem item;
        std::optional<int32_t> arg;
    } cases[] = {
        {Type::StringMusic, song.Get(), {}},
        {static_cast<Type>(32), song.Get(), {}},
        {Type::SpriteCellSmall, static_cast<const CellData*>(nullptr), {}},
        {Type::SpriteCellSmall, std::monostate{}, {}},
        {Type::SpriteCellSmall, song.Get(), {}},
        {Type::SpriteConfig, std::monostate{}, {}},
        // A song has five charts.
        {Type::BytesMusic, song.Get(), 5},
        {Type::BytesMusic, song.Get(), -1},
    };
    for (const auto& empty : cases) {
        SCOPED_TRACE(static_cast<int>(empty.type));
        const CdnObject::CreateParam param = CdnDownloadFileHelper::CreateParam(empty.type, empty.item, empty.arg);
        EXPECT_TRUE(param.uniqueKey.empty() && param.identifier.empty() && !param.wwwPath);
    }
    // The same kind with a fitting row does get its key, so the empty results above come from the
    // items and not from the kind.
    EXPECT_EQ(CdnDownloadFileHelper::CreateParam(Type::SpriteCellSmall, cell.Get()).uniqueKey, "s.1001");
}

// The table index is the place of the row's type in a fixed order, and these numbers pin it: a
// type moved within that order would change identifiers such as R.2:2.0.1.
TEST_F(FileParams, AnIdentifierNamesTheKindOfItsRowInTheFixedOrder) {
    const auto stage = Row<StageData>(R"({"c":1})");
    EXPECT_EQ(CdnDownloadFileHelper::MakeIdentifier(CdnObject::FileType::Image, stage.Get(), 0, 1), "R.2:2.0.1");
    EXPECT_EQ(CdnDownloadFileHelper::MakeIdentifier(CdnObject::FileType::Binary, RadadudirStoryItem{}, 0, 0), "R.1:19.0.0");
    // No row gives table index -1, and the two numbers are written as they come, sign included.
    EXPECT_EQ(CdnDownloadFileHelper::MakeIdentifier(CdnObject::FileType::Video, std::monostate{}, 4, -8), "R.3:-1.4.-8");
    // A typed null pointer counts as no row, although its type is known.
    EXPECT_EQ(CdnDownloadFileHelper::TableIndex(static_cast<const StageData*>(nullptr)), -1);
    EXPECT_EQ(CdnDownloadFileHelper::MakeUri(10, "x.png"), "https://cdn.test/cell/large/x.png");
    // Folder 12 has no row, so the sub-path comes back alone, without base or folder.
    EXPECT_EQ(CdnDownloadFileHelper::MakeUri(12, "x.png"), "x.png");
}

}
