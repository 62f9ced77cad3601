/*
 * Turns a file kind and a sheet row into the parameters that a download object is made from.
 * CreateParam hands the kind to Parts, whose switch picks the fields, for plain pictures through
 * Picture and the macros below it; the identifier then comes from the row's place in the variant.
 * Where Parts has nothing to give, the caller gets empty parameters. Nothing is kept between
 * calls, so an address follows the folder and configuration texts of the moment.
 */
#include "content/params/cdn_download_file_helper.h"

#include <type_traits>

#include "content/domain/asset/artist_data.h"
#include "content/domain/asset/buff_data.h"
#include "content/domain/asset/cell_data.h"
#include "content/domain/asset/cell_fusion_data.h"
#include "content/domain/asset/chapter_data.h"
#include "content/domain/asset/clothes_data.h"
#include "content/domain/asset/community_data.h"
#include "content/domain/asset/config_data.h"
#include "content/domain/asset/item_data.h"
#include "content/domain/asset/music_data.h"
#include "content/domain/asset/rank_data.h"
#include "content/domain/asset/resource_data.h"
#include "content/domain/asset/shop_data.h"
#include "content/domain/asset/stage_data.h"
#include "content/domain/code/config_code.h"
#include "content/images/folder.h"
#include "content/services/config.h"
#include "runtime/format.h"

namespace Program::Model::Service::Content::CdnHelper {

using namespace Domain::Asset;
namespace ConfigCode = Domain::Code::ConfigCode;

namespace {

/// What one kind of file takes from its row; the identifier's file type is the cache type.
struct FileParts {
    // Picture leaves the file type out, so whatever goes through it is an image.
    FileParts(std::string key, int32_t fieldKind, int64_t objectId, std::string uri, const char* baseFolder,
              CdnObject::FileType fileType = CdnObject::FileType::Image)
        : key(std::move(key)), fieldKind(fieldKind), objectId(objectId), uri(std::move(uri)), baseFolder(baseFolder),
          fileType(fileType) {}

    std::string key;
    // Separates files of one row in the identifier: clothes use 0 for the thumbnail, 1 for the
    // front and 2 for the back.
    int32_t fieldKind;
    int64_t objectId;
    std::string uri;
    // A bare pointer, so the text must outlive these parts; the cases pass literals.
    const char* baseFolder;
    CdnObject::FileType fileType;
    /// The cache file's name when it is not the key.
    std::optional<std::string> fileName;
};

// Null both when the item holds another kind of row and when it holds a null pointer of the right
// kind, so callers need a single test.
template <class Row>
const Row* RowOf(const CdnTableItem& item) {
    const Row* const* row = std::get_if<const Row*>(&item);
    return row ? *row : nullptr;
}

// A row without a folder skips the lookup and uses the file text alone as its address.
std::string FolderUri(std::optional<int64_t> folder, const std::string& sub) {
    return folder ? CdnDownloadFileHelper::MakeUri(*folder, sub) : sub;
}

std::string ConfigText(int64_t code) { return Config::GetString(code, {}, true); }

// The format's {0} takes the platform suffix: "x.{0}" becomes "x.and".
std::string BundleName(const std::string& format) { return Format(format, CdnDownloadFileHelper::GetExt()); }

/// The picture of a row with a code, a folder and a file.
template <class Row>
std::optional<FileParts> Picture(const CdnTableItem& item, const char* keyFormat, int32_t fieldKind,
                                 const char* baseFolder, std::optional<int64_t> (*folder)(const Row&),
                                 const std::string& (*file)(const Row&)) {
    const Row* row = RowOf<Row>(item);
    if (!row) return std::nullopt;
    // The code serves twice, in the key and as the object id: row 12 with the format "uii{0}"
    // gives the key "uii12" and the id 12.
    return FileParts{Format(keyFormat, row->code), fieldKind, row->code, FolderUri(folder(*row), file(*row)),
                     baseFolder};
}

// The written return type lets a plain number and an optional one both fit, so rows of either sort
// can share Picture.
#define NUVO_FOLDER(Row, field) [](const Row& r) -> std::optional<int64_t> { return r.field; }
// Without the written return type the lambda would return a copy and no longer convert to the
// pointer that Picture takes. The field must itself be a std::string, so that the reference points
// into the row.
#define NUVO_FILE(Row, field) [](const Row& r) -> const std::string& { return r.field; }
// Row is named explicitly because it cannot be deduced from a lambda. The macro takes `item` from
// the scope around it, so it works only where that name exists.
#define NUVO_PICTURE(Row, key, kind, base, folder, file) \
    Picture<Row>(item, key, kind, base, NUVO_FOLDER(Row, folder), NUVO_FILE(Row, file))

// The switch has no default, so a compiler that checks enum switches can point out a new kind
// without a case. A value outside the enum passes through to the final return and gives nothing.
std::optional<FileParts> Parts(CdnDownloadFileType type, const CdnTableItem& item, std::optional<int32_t> arg) {
    using T = CdnDownloadFileType;
    switch (type) {
        case T::AssetBundleRadadudirStory:
            // No row is read, so a wrong tag goes unnoticed here and shows only in the identifier:
            // RadadudirStoryItem gives table index 19, RaduvStoryBundleItem 1.
            return FileParts{"rd_t", 0, 0,
                             Folder::MakeCdnUri(BundleName(ConfigText(ConfigCode::RADADUDIR_STORY_BUNDLE))),
                             "story/", CdnObject::FileType::Binary};
        case T::AssetBundleRaduvStory:
            return FileParts{"sm_t", 0, 0,
                             Folder::MakeCdnUri(BundleName(ConfigText(ConfigCode::RADUV_STORY_BUNDLE))),
                             "story/", CdnObject::FileType::Binary};
        case T::AssetBundleStageStory: {
            const StageData* stage = RowOf<StageData>(item);
            if (!stage) return std::nullopt;
            // The key names chapter and stage, the identifier only the stage: stage 12 of chapter
            // 3 has the key "sb.3.12" and the object id 12.
            return FileParts{Format("sb.{0}.{1}", stage->chapterId, stage->code), 0, stage->code,
                             CdnDownloadFileHelper::MakeUri(stage->locationStory, BundleName(stage->storyAssetBundle)),
                             "story/", CdnObject::FileType::Binary};
        }
        case T::AudioMusic: {
            const MusicData* music = RowOf<MusicData>(item);
            if (!music) return std::nullopt;
            return FileParts{Format("ma.{0}", music->code), 0, music->code,
                             CdnDownloadFileHelper::MakeUri(music->location, music->v3_audio), "music_ogg/",
                             CdnObject::FileType::Audio};
        }
        case T::BytesMusic: {
            const MusicData* music = RowOf<MusicData>(item);
            if (!music) return std::nullopt;
            const int32_t index = arg.value_or(0);
            // Taken from the array itself, so the range check below follows when a suffix is
            // added.
            constexpr int32_t charts = std::extent_v<decltype(CdnDownloadFileHelper::MusicSubNames)>;
            // A chart index outside the five names no chart: there is no address to make for it.
            if (index < 0 || index >= charts) return std::nullopt;
            // Field kind 0 is the song's audio, so charts start at 1. Chart 2 of song 40 gets the
            // key "mp.40.2", field kind 3 and the suffix "hd" in its pattern.
            return FileParts{Format("mp.{0}.{1}", music->code, index), index + 1, music->code,
                             CdnDownloadFileHelper::MakeUri(
                                 music->location, Format(music->v3_pattern, CdnDownloadFileHelper::MusicSubNames[index])),
                             "music_ogg/", CdnObject::FileType::Binary};
        }
        case T::SpriteConfig: {
            const GameConfigData* config = RowOf<GameConfigData>(item);
            if (!config) return std::nullopt;
            // The address comes from the row's own text and no folder code is involved. A missing
            // text counts as empty and does not stop the parameters from being made.
            return FileParts{Format("cs.{0}", config->code), 0, config->code,
                             Folder::MakeCdnUri(config->stringValue.value_or("")), "store/"};
        }
        case T::SpriteSmallArtistIcon:
            return NUVO_PICTURE(ArtistIconData, "ati{0}", 0, "artist/", location, smallIcon);
        case T::SpriteLargeArtistIcon:
            return NUVO_PICTURE(ArtistIconData, "ati.l.{0}", 0, "artist/", location, largeIcon);
        case T::SpriteBadge: {
            auto parts = NUVO_PICTURE(BadgeData, "bdg{0}", 0, "badge/", location, filename);
            // The cache file is named by the bare code while the key keeps its prefix: badge 5 has
            // the key "bdg5" and the file name "5".
            if (parts) parts->fileName = Format("{0}", parts->objectId);
            return parts;
        }
        case T::SpriteBuff: return NUVO_PICTURE(BuffData, "{0}.bf", 0, "buff/", location, imageIcon);
        case T::SpriteCellSmall: return NUVO_PICTURE(CellData, "s.{0}", 0, "cell/", locationSmall, imageSmall);
        case T::SpriteCellLarge: return NUVO_PICTURE(CellData, "l.{0}", 1, "cell/", locationLarge, imageLarge);
        case T::SpriteChapter: return NUVO_PICTURE(ChapterData, "c.{0}", 0, "chapter/", location, thumbnail);
        case T::SpriteClothesThumbnail:
            return NUVO_PICTURE(ClothesData, "{0}.thumb", 0, "clothes/", location, imageThumb);
        case T::SpriteClothesFront: return NUVO_PICTURE(ClothesData, "{0}.front", 1, "clothes/", location, imageFront);
        case T::SpriteClothesBack: return NUVO_PICTURE(ClothesData, "{0}.back", 2, "clothes/", location, imageBack);
        case T::SpriteCommunityActRewardBox:
            return NUVO_PICTURE(CommunityActRewardData, "carb{0}", 0, "car/", imageLocation, boxImage);
        case T::SpriteCommunityActRewardNpc:
            return NUVO_PICTURE(CommunityActRewardData, "carn{0}", 1, "car/", imageLocation, npcImage);
        case T::SpriteEventBox: return NUVO_PICTURE(EventBoxData, "t.{0}", 0, "eventbox/", location, imageThumb);
        case T::SpriteImageResource: return NUVO_PICTURE(ImageData, "ir.{0}", 0, "image/", location, url);
        case T::SpriteParcelBox: return NUVO_PICTURE(ParcelBoxData, "pb.{0}", 0, "parcelbox/", location, imageThumb);
        case T::SpriteRankMode: {
            auto parts = NUVO_PICTURE(RankModeData, "b.{0}", 0, "mode/", location, imageBanner);
            // The banner is the season's sticker reward when it has one, and is cached by that item.
            const RankModeData* mode = RowOf<RankModeData>(item);
            // Testing `parts` first also proves that `mode` is not null, since Picture gives parts
            // only for a row it found. The object id stays the mode's: mode 7 with reward 501 has
            // the key "b.501" and the id 7, so modes with the same reward share one key.
            if (parts && mode->clothesStikcerId) parts->key = Format("b.{0}", *mode->clothesStikcerId);
            return parts;
        }
        case T::SpriteShopCash: return NUVO_PICTURE(ShopCashData, "{0}.t.c", 0, "shopcashs/", location, imageThumb);
        case T::SpriteShopItem: return NUVO_PICTURE(ShopItemData, "{0}.t.i", 0, "shopitems/", location, imageThumb);
        case T::SpriteStoreCharacter:
            return FileParts{"s.c", 0, 0,
                             Folder::MakeCdnUri(ConfigText(ConfigCode::SHOP_BANNER_IMAGE_CHARACTER)),
                             "store/"};
        // Both store pictures have object id 0, so the field kind keeps them apart: with StoreItem
        // their identifiers end in 17.0.0 and 17.1.0.
        case T::SpriteStoreFashionCharacter:
            return FileParts{
                "f.c", 1, 0,
                Folder::MakeCdnUri(ConfigText(ConfigCode::FASHIONMALL_BANNER_IMAGE_CHARACTER)),
                "store/"};
        case T::SpriteUIImage: return NUVO_PICTURE(UIImageData, "uii{0}", 0, "uii/", location, url);
        case T::SpriteFusionBox:
            return NUVO_PICTURE(CellFusionBoxData, "fb.{0}", 0, "fusion/", location, imageThumb);
        // These three pictures share a row, and a folder with the fusion boxes, so the prefixes
        // "ba.", "go.", "pr." and "fb." must stay different for the cache files not to collide.
        case T::SpriteShopClothesBack:
            return NUVO_PICTURE(ShopClothesData, "ba.{0}", 0, "fusion/", backgroundLocation, backgroundImage);
        case T::SpriteShopClothesGoods:
            return NUVO_PICTURE(ShopClothesData, "go.{0}", 0, "fusion/", goodsLocation, goodsThumbnail);
        case T::SpriteShopClothesPromotion:
            return NUVO_PICTURE(ShopClothesData, "pr.{0}", 0, "fusion/", promotionLocation, promotionBanner);
        case T::StringMusic: break;
    }
    return std::nullopt;
}

#undef NUVO_PICTURE
#undef NUVO_FILE
#undef NUVO_FOLDER

}

CdnObject::CreateParam CdnDownloadFileHelper::CreateParam(CdnDownloadFileType type, const CdnTableItem& tableItem,
                                                  std::optional<int32_t> arg) {
    const std::optional<FileParts> parts = Parts(type, tableItem, arg);
    if (!parts) return {};
    CdnObject::CreateParam param;
    param.uniqueKey = parts->key;
    param.identifier = MakeIdentifier(parts->fileType, tableItem, parts->fieldKind, parts->objectId);
    // The key doubles as the cache file's name unless the case chose another, so changing a key
    // format also changes where the file is looked for.
    param.SetWWWPath(parts->uri, parts->baseFolder, parts->fileName.value_or(parts->key), parts->fileType);
    if (param.wwwPath) param.wwwPath->SetShownSide(ShownSide(type));
    return param;
}

// Depends on the kind alone and reads no row. CreateParam passes the result on for bundles and
// audio too, where it is 0.
int CdnDownloadFileHelper::ShownSide(CdnDownloadFileType type) {
    // Each well above what our own pictures of the kind have (256 for an icon, 600 by 1000 for a layer of clothes,
    // 1080 by 1920 for a scene), so that they are never touched.
    constexpr int Icon = 512, Large = 1024, Screen = 1920;
    using T = CdnDownloadFileType;
    switch (type) {
        case T::SpriteSmallArtistIcon:
        case T::SpriteBadge:
        case T::SpriteBuff:
        case T::SpriteCellSmall:
        case T::SpriteClothesThumbnail:
        case T::SpriteCommunityActRewardBox:
        case T::SpriteCommunityActRewardNpc:
        case T::SpriteEventBox:
        case T::SpriteParcelBox:
        case T::SpriteRankMode:
        case T::SpriteShopCash:
        case T::SpriteShopItem:
        case T::SpriteFusionBox:
        case T::SpriteShopClothesGoods: return Icon;
        case T::SpriteLargeArtistIcon:
        case T::SpriteCellLarge:
        case T::SpriteClothesFront:
        case T::SpriteClothesBack:
        case T::SpriteStoreCharacter:
        case T::SpriteShopClothesBack: return Large;
        case T::SpriteConfig:
        case T::SpriteChapter:
        case T::SpriteImageResource:
        case T::SpriteStoreFashionCharacter:
        case T::SpriteUIImage:
        case T::SpriteShopClothesPromotion: return Screen;
        // A new picture kind that is missing from the lists above would also end here and get 0.
        default: return 0;
    }
}

std::string CdnDownloadFileHelper::MakeIdentifier(CdnObject::FileType fileType, const CdnTableItem& tableType,
                                                  int32_t fieldKind, int64_t objectId) {
    // The file type goes in as its number, so renumbering that enum would change the identifiers.
    // Interface picture 12 gives "R.2:18.0.12".
    return Format("R.{0}:{1}.{2}.{3}", static_cast<int32_t>(fileType), TableIndex(tableType), fieldKind, objectId);
}

int32_t CdnDownloadFileHelper::TableIndex(const CdnTableItem& tableType) {
    // The alternatives from the season bundle to the season story stand in the order of their indexes, 1 to 19. A
    // missing row is of no kind.
    constexpr size_t last = 19;
    // The tags and the empty alternative are no pointers, so the null test is compiled only for
    // the row alternatives.
    const bool missing = std::visit(
        [](const auto& item) {
            if constexpr (std::is_pointer_v<std::decay_t<decltype(item)>>) return item == nullptr;
            return false;
        },
        tableType);
    const size_t index = tableType.index();
    // The position in CdnTableItem is the index, so a new alternative placed before the last of
    // these would shift the identifiers after it. An interface picture row gives 18, a null one
    // -1; a fusion box stands at 21 and gives -1, as does the empty alternative at 0.
    return !missing && index >= 1 && index <= last ? static_cast<int32_t>(index) : -1;
}

std::string CdnDownloadFileHelper::MakeUri(int64_t uriRoot, const std::string& uriSub) {
    // The texts are joined as they are, so a slash between folder and file must come from one of
    // them.
    return Folder::GetLocation(uriRoot) + uriSub;
}

}
