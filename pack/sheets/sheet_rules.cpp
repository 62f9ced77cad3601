#include "pack/sheets/sheet_rules.h"

#include <array>

#include "content/domain/code/config_code.h"

namespace Pack::Sheets {

namespace ConfigCode = Program::Model::Domain::Code::ConfigCode;

#define KEY(name) RequiredKey{ConfigCode::name, #name}

std::span<const Reference> References() {
    // Extend this table as sheets with references arrive in the samples.
    static constexpr std::array<Reference, 0> references{};
    return references;
}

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

std::span<const RequiredKey> PlainTextKeys() {
    static constexpr std::array keys{
        KEY(LINK_APP_PRIVACY),   KEY(LINK_APP_TERMS),     KEY(LINK_APP_CUSTOMER),
        KEY(LINK_APP_TERMS_SHOP), KEY(RADUV_STORY_BUNDLE), KEY(RADADUDIR_STORY_BUNDLE),
    };
    return keys;
}

}
