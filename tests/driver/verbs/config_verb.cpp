#include <fmt/format.h>

#include "content/domain/asset/config_data.h"
#include "content/pipeline/sheet_file.h"
#include "core/app/build_settings.h"
#include "runtime/json/json.h"
#include "runtime/system/file.h"
#include "tests/driver/local_server_hook.h"
#include "tests/driver/verb.h"

namespace Driver {

namespace {

using Program::Model::Domain::Asset::GameConfigData;
using Program::Model::Service::BuildSettings;
namespace SheetFile = Program::Model::Service::SheetFile;

/// The common configuration that the stand-in serves from its own copy of the content, with `code` set to `value`:
/// the sheet is written again under the version that the content's list gives it, with the hash that the game checks.
void SetConfig(const std::filesystem::path& content, int64_t code, int64_t value) {
    const std::optional<std::string> list = File::TryReadAll(content / "bundle/common.json");
    if (!list) throw Failure("the content has no list of its common sheets");
    const Json versions = Json::Parse(*list);
    if (!versions.Has("gameconfigdata")) throw Failure("the content lists no configuration");
    const int32_t version = versions["gameconfigdata"].As<int32_t>();
    const std::filesystem::path sheet =
        content / "data/client/common" / std::to_string(version) / "gameconfigdata.json";
    const std::optional<std::string> sealed = File::TryReadAll(sheet);
    if (!sealed) throw Failure("the content has no configuration at " + sheet.string());

    const std::string& key = BuildSettings::Current().SheetKey();
    const Json rows = Json::Parse(SheetFile::Decrypt(*sealed, key));
    // Each row is read and written as the game reads it, whatever its keys are on the way.
    Json changed = Json::Array();
    for (const Json& row : rows.Items()) {
        const Ref<GameConfigData> read = MakeRef<GameConfigData>();
        read->ReadJson(row);
        if (read->code != code) changed.Add(row);
    }
    const Ref<GameConfigData> row = MakeRef<GameConfigData>();
    row->code = code;
    row->integerValue = static_cast<int32_t>(value);
    changed.Add(row->ToJson());
    const std::string written = SheetFile::Encrypt(changed.ToString(), key);
    File::WriteAtomic(sheet, written);
    File::WriteAtomic(sheet.parent_path() / "gameconfigdata.hash", SheetFile::Hash(version, written));
}

const Verb serverConfig(
    "server config", "CODE VALUE",
    [](Session& game, Arguments& arguments) {
        const std::string code = arguments.Word();
        const std::string value = arguments.Word();
        const std::filesystem::path content = OwnContent(game);
        if (content.empty()) throw Failure("set the configuration before the stand-in starts");
        try {
            SetConfig(content, std::stoll(code), std::stoll(value));
        } catch (const std::invalid_argument&) {
            throw Failure(fmt::format("\"{} {}\" is no code and number", code, value));
        }
    },
    Verb::Needs::Nothing);

}

}
