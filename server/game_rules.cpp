#include "server/game_rules.h"

#include "content/domain/asset/config_data.h"
#include "content/domain/code/config_code.h"
#include "runtime/format.h"
#include "runtime/log.h"
#include "runtime/system/file.h"

namespace Program::Server {

GameRules GameRules::Read(const std::filesystem::path& contentFolder) {
    using namespace Model::Domain::Asset;
    namespace ConfigCode = Model::Domain::Code::ConfigCode;
    GameRules rules;
    if (contentFolder.empty()) return rules;
    const std::filesystem::path file = contentFolder / "builtin/Data/Config.Comm.json";
    const std::optional<std::string> text = File::TryReadAll(file);
    if (!text) return rules;
    try {
        for (const Ref<GameConfigData>& row : Json::Parse(*text).As<List<Ref<GameConfigData>>>()) {
            if (!row || !row->integerValue) continue;
            const int64_t code = row->code;
            if (code == ConfigCode::MIN_NICKNAME_LENGTH) rules.minNicknameLength = *row->integerValue;
            if (code == ConfigCode::MAX_NICKNAME_LENGTH) rules.maxNicknameLength = *row->integerValue;
            if (code == ConfigCode::MAX_COMMENT_LENGTH) rules.maxCommentLength = *row->integerValue;
        }
    } catch (const JsonException& error) {
        Log::Warning(Format("STAND-IN: {0} is no configuration, so the default limits hold: {1}", file.string(),
                            error));
    }
    return rules;
}

}
