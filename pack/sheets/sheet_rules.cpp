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
        Reference{"ChapterData", "title", Text},
        // The first lesson names no chapter.
        Reference{"StageData", "chapterId", Row, "ChapterData", true},
        Reference{"StageData", "music", Row, "MusicData"},
        Reference{"StageData", "bonusMission1", Row, "BonusMissionData", true},
        Reference{"StageData", "bonusMission2", Row, "BonusMissionData", true},
        Reference{"StageData", "bonusMission3", Row, "BonusMissionData", true},
        Reference{"StageData", "useGimmick", Row, "GimmickGroupData", true},
        Reference{"StageData", "title", Text},
        Reference{"BonusMissionData", "name", Text},
        Reference{"BonusMissionData", "desc", Text},
        Reference{"GimmickGroupData", "earlyGimmick1", Row, "GimmickData"},
        Reference{"GimmickGroupData", "earlyGimmick2", Row, "GimmickData"},
        Reference{"GimmickGroupData", "earlyGimmick3", Row, "GimmickData"},
        Reference{"GimmickGroupData", "laterGimmick1", Row, "GimmickData"},
        Reference{"GimmickGroupData", "laterGimmick2", Row, "GimmickData"},
        Reference{"GimmickGroupData", "laterGimmick3", Row, "GimmickData"},
        Reference{"ArtistData", "nameLocale", Text},
        Reference{"ArtistData", "iconCode", Row, "ArtistIconData"},
        Reference{"ArtistIconData", "location", Row, "FolderData"},
        Reference{"TrophyRewardData", "reward", Row, "ItemData"},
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
