#include "pack/sheets/sheet_rules.h"

#include <array>

#include "content/domain/code/config_code.h"

namespace Pack::Sheets {

namespace ConfigCode = Program::Model::Domain::Code::ConfigCode;

#define KEY(name) RequiredKey{ConfigCode::name, #name}

std::span<const Reference> References() {
    // Extend this table as sheets with references arrive in the samples.
    using Kind = Reference::Kind;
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
        Reference{"GhostUserData", "nickname", Kind::Text},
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
