#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

#include "content/cdn/cdn_object.h"

namespace Program::Model::Domain::Asset {
struct ArtistIconData;
struct BadgeData;
struct BuffData;
struct CellData;
struct CellFusionBoxData;
struct ChapterData;
struct ClothesData;
struct CommunityActRewardData;
struct EventBoxData;
struct GameConfigData;
struct ImageData;
struct MusicData;
struct ParcelBoxData;
struct RankModeData;
struct ShopCashData;
struct ShopClothesData;
struct ShopItemData;
struct StageData;
struct UIImageData;
}

namespace Program::Model::Service::Content::CdnHelper {

/// Every kind of file that the game downloads from the content network. The comment names the object built for it.
enum class CdnDownloadFileType : int32_t {
    AssetBundleRadadudirStory = 0,   // CdnAssetBundle
    AssetBundleRaduvStory = 1,       // CdnAssetBundle
    AssetBundleStageStory = 2,       // CdnAssetBundle
    AudioMusic = 3,                  // CdnAudio
    BytesMusic = 4,                  // CdnBytes
    SpriteConfig = 5,                // CdnSprite, and so on to the last but one
    SpriteSmallArtistIcon = 6,
    SpriteLargeArtistIcon = 7,
    SpriteBadge = 8,
    SpriteBuff = 9,
    SpriteCellSmall = 10,
    SpriteCellLarge = 11,
    SpriteChapter = 12,
    SpriteClothesThumbnail = 13,
    SpriteClothesFront = 14,
    SpriteClothesBack = 15,
    SpriteCommunityActRewardBox = 16,
    SpriteCommunityActRewardNpc = 17,
    SpriteEventBox = 18,
    SpriteImageResource = 19,
    SpriteParcelBox = 20,
    SpriteRankMode = 21,
    SpriteShopCash = 22,
    SpriteShopItem = 23,
    SpriteStoreCharacter = 24,
    SpriteStoreFashionCharacter = 25,
    SpriteUIImage = 26,
    SpriteFusionBox = 27,
    SpriteShopClothesBack = 28,
    SpriteShopClothesGoods = 29,
    SpriteShopClothesPromotion = 30,
    StringMusic = 31, // no parameters are made
};

/// Stand for the content objects whose files read no field of a row: the two season story bundles and the store.
struct RaduvStoryBundleItem {};
struct StoreItem {};
struct RadadudirStoryItem {};

/// The row whose file is meant. Its alternative is the row's kind, which gives the identifier's table index: the
/// story bundles and the store have tags, the others pass their sheet row.
using CdnTableItem =
    std::variant<std::monostate, RaduvStoryBundleItem, const Domain::Asset::StageData*,
                 const Domain::Asset::MusicData*, const Domain::Asset::ArtistIconData*, const Domain::Asset::BadgeData*,
                 const Domain::Asset::BuffData*, const Domain::Asset::CellData*, const Domain::Asset::ChapterData*,
                 const Domain::Asset::ClothesData*, const Domain::Asset::CommunityActRewardData*,
                 const Domain::Asset::EventBoxData*, const Domain::Asset::ImageData*,
                 const Domain::Asset::ParcelBoxData*, const Domain::Asset::RankModeData*,
                 const Domain::Asset::ShopCashData*, const Domain::Asset::ShopItemData*, StoreItem,
                 const Domain::Asset::UIImageData*, RadadudirStoryItem, const Domain::Asset::GameConfigData*,
                 const Domain::Asset::CellFusionBoxData*, const Domain::Asset::ShopClothesData*>;

/// Decides, for every kind of downloadable file, its resource key, its cache file, its address and its identifier, which
/// a CDN object is made from. Addresses come from the folders and the configuration texts; both services must be open.
class CdnDownloadFileHelper {
public:
    /// The charts' suffixes by difficulty; a song has at most this many charts.
    static constexpr const char* MusicSubNames[] = {"ez", "nm", "hd", "ex", "sc"};

    /// The parameters of one file of `tableItem`. `arg` is the chart's index for BytesMusic (0 when absent) and is
    /// ignored otherwise. A kind outside 0..30, or a missing row where the kind reads one, gives empty parameters.
    static CdnObject::CreateParam CreateParam(CdnDownloadFileType type, const CdnTableItem& tableItem,
                                              std::optional<int32_t> arg = std::nullopt);

    /// The longest side that the game shows a picture of that kind at (WWWFile::Path::ShownSide): an icon fills a
    /// slot of a list, a large picture a popup, a scene or banner the design screen. 0 for a kind that is no picture.
    static int ShownSide(CdnDownloadFileType type);

    /// "R.{file type}:{table index}.{field kind}.{object id}", such as "R.2:7.1.1001" for the large picture of cell 1001.
    static std::string MakeIdentifier(CdnObject::FileType fileType, const CdnTableItem& tableType, int32_t fieldKind,
                                      int64_t objectId);
    /// The identifier's table index of a row's kind: 1 to 19, or -1 for any other (configuration, fusion boxes, shop
    /// clothes, none).
    static int32_t TableIndex(const CdnTableItem& tableType);

    /// The address of folder `uriRoot` followed by `uriSub`; without such a folder, `uriSub` alone.
    static std::string MakeUri(int64_t uriRoot, const std::string& uriSub);

    /// The platform suffix of asset-bundle names.
    static std::string GetExt() { return "and"; }
};

}
