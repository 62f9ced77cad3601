#include "pack/sheets/sheet_rules.h"

#include <array>

#include "content/domain/code/config_code.h"

namespace Pack::Sheets {

namespace ConfigCode = Program::Model::Domain::Code::ConfigCode;

#define KEY(name) RequiredKey{ConfigCode::name, #name}

std::span<const Reference> References() {
    // Extend this table as sheets with references arrive in the samples.
    using enum Reference::Kind;
    static constexpr std::array references{
        Reference{"ClothesData", "name", Text},
        Reference{"ClothesData", "desc", Text},
        Reference{"ClothesData", "unlockMessage", Text},
        Reference{"ClothesData", "location", Row, "FolderData"},
        Reference{"ShopItemData", "name", Text},
        Reference{"ShopItemData", "item", Row, "ItemData"},
        Reference{"ShopItemData", "currency", Row, "ItemData"},
        Reference{"ShopCashData", "name", Text},
        Reference{"ShopCashData", "item", Row, "ItemData"},
        Reference{"ShopCashData", "location", Row, "FolderData"},
        Reference{"ShopClothesData", "item", Row, "ItemData"},
        Reference{"ShopClothesData", "currency", Row, "ItemData"},
        Reference{"BubbleData", "message", Text},
    };
    return references;
}

std::span<const RequiredKey> RequiredConfigKeys() {
    static constexpr std::array keys{
        KEY(TIME_UTC_OFFSET_MS),
        KEY(CHANNEL_VERSION),
        KEY(GAME_RESET_TIME),
        KEY(AUTO_TIMESYNC_THRESHOLDS),
        KEY(SERVER_REQUEST_RETRY_COUNT),
    };
    return keys;
}

std::span<const RequiredKey> PlainTextKeys() {
    static constexpr std::array keys{
        KEY(LINK_APP_PRIVACY),   KEY(LINK_APP_TERMS),     KEY(LINK_APP_CUSTOMER),
        KEY(LINK_APP_TERMS_SHOP), KEY(RADUV_STORY_BUNDLE), KEY(RADADUDIR_STORY_BUNDLE),
    };
    return keys;
}

}
