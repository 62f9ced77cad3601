/*
 * Holds the tables that steer the checks of the sheet builder: which fields refer to other rows or
 * texts, which fields name pictures, which configuration keys have to exist and which have to stay
 * plain text. Sheets and fields are named by strings that are compared at run time, so a misspelt
 * name does not stop the build; its rule simply never applies. Each function returns a view of a
 * static table, which stays valid after the call. A new rule of a known sort needs only a new
 * entry here.
 */
#include "pack/sheets/sheet_rules.h"

#include <array>

#include "content/domain/code/config_code.h"

namespace Pack::Sheets {

namespace ConfigCode = Program::Model::Domain::Code::ConfigCode;

// Makes the number and the name from one word, so an error message shows the key exactly as the
// code spells it.
#define KEY(name) RequiredKey{ConfigCode::name, #name}

// CheckReferences looks up a Text entry in LocaleData, so it names no target, and a Row entry in
// the sheet given as target. The last value, where it is true, lets a code of 0 or below mean no
// reference: a stage with bonusMission2 at 0 passes, while a stage with music at 0 is refused
// unless MusicData has a row 0.
std::span<const Reference> References() {
    // Extend this table as sheets with references arrive in the samples.
    using Kind = Reference::Kind;
    // The order of the entries decides only which error is reported first. A field that holds a
    // list needs a single entry, as each of its codes is checked.
    static constexpr std::array references{
        Reference{"CellData", "name", Kind::Text},
        Reference{"CellData", "desc", Kind::Text},
        Reference{"CellData", "unlockLocale", Kind::Text},
        Reference{"CellData", "skill", Kind::Row, "SkillData"},
        Reference{"CellData", "stat", Kind::Row, "CellStatData"},
        Reference{"CellData", "upgradeRule", Kind::Row, "CellUpgradeData"},
        Reference{"CellData", "locationSmall", Kind::Row, "FolderData"},
        Reference{"CellData", "locationLarge", Kind::Row, "FolderData"},
        Reference{"SkillData", "name", Kind::Text},
        Reference{"SkillData", "description", Kind::Text},
        Reference{"CellFusionGaugeData", "gradeLocale", Kind::Text},
        Reference{"CellFusionBoxData", "location", Kind::Row, "FolderData"},
        Reference{"ChapterData", "title", Kind::Text},
        // The first lesson names no chapter.
        Reference{"StageData", "chapterId", Kind::Row, "ChapterData", true},
        Reference{"StageData", "music", Kind::Row, "MusicData"},
        Reference{"StageData", "bonusMission1", Kind::Row, "BonusMissionData", true},
        Reference{"StageData", "bonusMission2", Kind::Row, "BonusMissionData", true},
        Reference{"StageData", "bonusMission3", Kind::Row, "BonusMissionData", true},
        Reference{"StageData", "useGimmick", Kind::Row, "GimmickGroupData", true},
        Reference{"StageData", "title", Kind::Text},
        Reference{"BonusMissionData", "name", Kind::Text},
        Reference{"BonusMissionData", "desc", Kind::Text},
        Reference{"GimmickGroupData", "earlyGimmick1", Kind::Row, "GimmickData"},
        Reference{"GimmickGroupData", "earlyGimmick2", Kind::Row, "GimmickData"},
        Reference{"GimmickGroupData", "earlyGimmick3", Kind::Row, "GimmickData"},
        Reference{"GimmickGroupData", "laterGimmick1", Kind::Row, "GimmickData"},
        Reference{"GimmickGroupData", "laterGimmick2", Kind::Row, "GimmickData"},
        Reference{"GimmickGroupData", "laterGimmick3", Kind::Row, "GimmickData"},
        Reference{"ArtistData", "nameLocale", Kind::Text},
        Reference{"ArtistData", "iconCode", Kind::Row, "ArtistIconData"},
        Reference{"ArtistIconData", "location", Kind::Row, "FolderData"},
        Reference{"TrophyRewardData", "reward", Kind::Row, "ItemData"},
        Reference{"ClothesData", "name", Kind::Text},
        Reference{"ClothesData", "desc", Kind::Text},
        Reference{"ClothesData", "unlockMessage", Kind::Text},
        Reference{"ClothesData", "location", Kind::Row, "FolderData"},
        Reference{"ShopItemData", "name", Kind::Text},
        Reference{"ShopItemData", "item", Kind::Row, "ItemData"},
        Reference{"ShopItemData", "currency", Kind::Row, "ItemData"},
        Reference{"ShopCashData", "name", Kind::Text},
        Reference{"ShopCashData", "item", Kind::Row, "ItemData"},
        Reference{"ShopCashData", "location", Kind::Row, "FolderData"},
        Reference{"ShopClothesData", "item", Kind::Row, "ItemData"},
        Reference{"ShopClothesData", "currency", Kind::Row, "ItemData"},
        Reference{"BubbleData", "message", Kind::Text},
        Reference{"GhostUserData", "nickname", Kind::Text},
        Reference{"RaduvModeData", "musicCode", Kind::Row, "MusicData"},
        Reference{"RaduvRewardData", "rewardCode1", Kind::Row, "ItemData"},
        Reference{"RaduvRewardData", "rewardCode2", Kind::Row, "ItemData"},
        Reference{"RaduvRewardData", "rewardCode3", Kind::Row, "ItemData"},
        Reference{"RadadudirData", "music1", Kind::Row, "MusicData"},
        Reference{"RadadudirData", "music2", Kind::Row, "MusicData"},
        Reference{"RadadudirData", "music3", Kind::Row, "MusicData"},
        Reference{"RadadudirData", "music4", Kind::Row, "MusicData"},
        Reference{"RadadudirRewardData", "reward1", Kind::Row, "ItemData"},
        Reference{"RadadudirRewardData", "reward2", Kind::Row, "ItemData"},
        Reference{"RadadudirRewardData", "reward3", Kind::Row, "ItemData"},
    };
    return references;
}

// Each entry gives the sheet, the field with the folder's code and the field with the file name.
// VersionPictures joins the two into a path and writes the version back into the file field. It
// refuses an unknown folder itself where a picture is named, so a folder field works here without
// an entry in References.
std::span<const PictureField> PictureFields() {
    // The size is written out and has to grow with the table: too many entries do not compile,
    // while too few leave blank ones at the end. A sheet has one entry for each picture field, and
    // these may share a folder, as in ClothesData, or each have their own, as in ShopClothesData.
    static constexpr std::array<PictureField, 24> fields{{
        {"ArtistIconData", "location", "smallIcon"},
        {"ArtistIconData", "location", "largeIcon"},
        {"BadgeData", "location", "filename"},
        {"BuffData", "location", "imageIcon"},
        {"CellData", "locationSmall", "imageSmall"},
        {"CellData", "locationLarge", "imageLarge"},
        {"CellFusionBoxData", "location", "imageThumb"},
        {"ChapterData", "location", "thumbnail"},
        {"ClothesData", "location", "imageThumb"},
        {"ClothesData", "location", "imageFront"},
        {"ClothesData", "location", "imageBack"},
        {"CommunityActRewardData", "imageLocation", "boxImage"},
        {"CommunityActRewardData", "imageLocation", "npcImage"},
        {"EventBoxData", "location", "imageThumb"},
        {"ImageData", "location", "url"},
        {"ParcelBoxData", "location", "imageThumb"},
        {"RankModeData", "location", "imageBanner"},
        {"ShopCashData", "location", "imageThumb"},
        {"ShopItemData", "location", "imageThumb"},
        {"ShopClothesData", "backgroundLocation", "backgroundImage"},
        {"ShopClothesData", "goodsLocation", "goodsThumbnail"},
        {"ShopClothesData", "promotionLocation", "promotionBanner"},
        {"UIImageData", "location", "url"},
        {"StageData", "locationThumb", "imageThumbnail"},
    }};
    return fields;
}

// CheckConfig stops the build when one of these has no row in GameConfigData. A row with an empty
// value is enough to pass.
std::span<const RequiredKey> RequiredConfigKeys() {
    static constexpr std::array keys{
        KEY(TIME_UTC_OFFSET_MS),
        KEY(CHANNEL_VERSION),
        KEY(GAME_RESET_TIME),
        KEY(AUTO_TIMESYNC_THRESHOLDS),
        KEY(SERVER_REQUEST_RETRY_COUNT),
        KEY(MAX_PARCEL_BOX_COUNT),
        KEY(IMMEDIATELY_BOX_OPEN_CASH_PER_MINUTES),
    };
    return keys;
}

// A configuration text that looks like a versioned picture address is normally searched for as a
// picture and rewritten. For these keys it is refused instead, with a message that names the key.
// A key listed here may be absent from the sheet; one that must also exist needs an entry in
// RequiredConfigKeys as well.
std::span<const RequiredKey> PlainTextKeys() {
    static constexpr std::array keys{
        KEY(LINK_APP_PRIVACY),   KEY(LINK_APP_TERMS),     KEY(LINK_APP_CUSTOMER),
        KEY(LINK_APP_TERMS_SHOP), KEY(RADUV_STORY_BUNDLE), KEY(RADADUDIR_STORY_BUNDLE),
    };
    return keys;
}

}
