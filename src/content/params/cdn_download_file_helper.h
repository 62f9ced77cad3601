#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

#include "content/files/www_file.h"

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

/// How a downloaded file is kept; it picks the cache file's extension.
enum class CdnFileType : int32_t {
    Audio = 0,  // ".a"
    Binary = 1, // ".d"
    Image = 2,  // ".p"
    Video = 3,  // ".v"
};

/// What a CDN object is made from: the key of its resource, its identifier for diagnostics and its file's path.
struct CdnCreateParam {
    std::string uniqueKey;
    std::string identifier;
    Ref<Extension::Lumo3D::Cdn::WWWFile::Path> wwwPath;

    CdnCreateParam() = default;
    CdnCreateParam(std::string uniqueKey, std::string identifier, Ref<Extension::Lumo3D::Cdn::WWWFile::Path> wwwPath);
    /// Sets the path through SetWWWPath.
    CdnCreateParam(std::string uniqueKey, std::string identifier, const std::string& uri, const std::string& baseFolder,
                   const std::string& fileName, CdnFileType fileType);

    /// The address `uri`, kept as document folder + `baseFolder` + `fileName` + the type's extension, with the text
    /// after the address's first "?" as its wanted version. A type outside the four leaves the path as it was.
    void SetWWWPath(const std::string& uri, const std::string& baseFolder, const std::string& fileName,
                    CdnFileType fileType);

    /// Without a key and a path nothing can be fetched.
    bool IsEmpty() const { return uniqueKey.empty() && identifier.empty() && !wwwPath; }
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

/// Decides, for every kind of downloadable file, its resource key, its cache file, its address and its identifier.
/// Addresses are made of the folder rows and the content network's address, and configuration texts; both services
/// must be open.
class CdnDownloadFileHelper {
public:
    /// The charts' suffixes by difficulty; a song has at most this many charts.
    static constexpr const char* MusicSubNames[] = {"ez", "nm", "hd", "ex", "sc"};

    /// The parameters of one file of `tableItem`. `arg` is the chart's index for BytesMusic (0 when absent) and is
    /// ignored otherwise. A kind outside 0..30, or a missing row where the kind reads one, gives empty parameters.
    static CdnCreateParam CreateParam(CdnDownloadFileType type, const CdnTableItem& tableItem,
                                      std::optional<int32_t> arg = std::nullopt);

    /// "R.{file type}:{table index}.{field kind}.{object id}", such as "R.2:7.1.1001" for the large picture of cell 1001.
    static std::string MakeIdentifier(CdnFileType fileType, const CdnTableItem& tableType, int32_t fieldKind,
                                      int64_t objectId);
    /// The identifier's table index of a row's kind: 1 to 19, or -1 for any other (configuration, fusion boxes, shop
    /// clothes, none).
    static int32_t TableIndex(const CdnTableItem& tableType);

    /// The address of folder `uriRoot` followed by `uriSub`; without such a folder, `uriSub` alone.
    static std::string MakeUri(int64_t uriRoot, const std::string& uriSub);
    /// The content network's address followed by `path` in lower case.
    static std::string MakeCdnUri(const std::string& path);

    /// The platform suffix of asset-bundle names.
    static std::string GetExt() { return "and"; }
};

}
