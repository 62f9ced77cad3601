/*
 * Fills the text table and the configuration stores from what is on the device, starting no
 * download. Each load tries the downloaded copy, then the shipped resource, then empty rows. A
 * copy that fails to read comes back as nullopt, which sends the caller on to the resource; a
 * failure there is caught by the caller, which goes on with empty rows.
 */
#include "content/pipeline/built_in_sheets.h"

#include "content/domain/asset/config_data.h"
#include "content/domain/asset/locale_data.h"
#include "content/files/www_file.h"
#include "content/pipeline/contents_manager.h"
#include "content/services/locale.h"
#include "core/files/app_storage.h"
#include "engine/assets/resources.h"
#include "foundation/text/csv_to_json.h"
#include "runtime/format.h"
#include "runtime/log.h"
#include "runtime/system/file.h"

namespace Program::Model::Service::BuiltInSheets {

namespace {

using namespace Domain::Asset;
using Extension::Lumo3D::Cdn::WWWFile;
using Implement::ContentsManager;

/// The rows of the downloaded copy; nothing when there is none. A copy that does not decrypt or parse into rows is
/// removed with its version mark, so that the game goes on as if it had never been fetched and the next content
/// check downloads it again.
std::optional<SheetRows> ReadDownloaded(const std::string& name, const SheetKind& kind) {
    const std::string file = Core::AppStorage::FolderDocument().GetFilename("data/", name);
    try {
        // A missing copy is no damage, so it returns before the handler that logs and removes.
        if (!File::Exists(file)) return std::nullopt;
        const std::string plain = ContentsManager::DecryptSheetString(File::ReadAll(file));
        // Thrown so that an empty text takes the damaged-copy path below and is removed as well.
        if (plain.empty()) throw FormatException("The sheet is empty.");
        return kind.Read(Json::Parse(plain));
    } catch (const std::exception& failure) {
        Log::Warning(Format("BUILTIN:DAMAGED_COPY:{0}, EXCEPT:{1}", name, Describe(failure)));
        WWWFile::RemoveFile(file);
        return std::nullopt;
    }
}

// An empty name means that nothing is shipped and gives nullopt; a named resource that is missing
// throws instead.
std::optional<std::string> ReadShipped(const std::string& resource) {
    if (resource.empty()) return std::nullopt;
    const auto text = Engine::Resources::Load<Engine::TextResource>(resource);
    if (!text) throw Engine::LoadException(resource + ": there is no such resource");
    return text->Text();
}

void LoadStore(const std::string& downloadedName, const std::string& resource) {
    // An empty resource name stands for the channel's sheet, which decides both the kind and the
    // lack of a fallback.
    const SheetKind& kind = *SheetKind::Find(resource.empty() ? "ChannelConfigData" : "GameConfigData");
    try {
        if (auto rows = ReadDownloaded(downloadedName, kind)) return kind.openStore(*rows);
        const auto text = ReadShipped(resource);
        // For the channel's sheet text is nullopt here, so its store opens with no rows and no
        // warning is logged.
        kind.openStore(text ? kind.Read(Json::Parse(*text)) : SheetRows());
    } catch (const std::exception& failure) {
        Log::Warning(Format("BUILTIN:LOAD_FAILED:{0}, EXCEPT:{1}", downloadedName, Describe(failure)));
        kind.openStore({});
    }
}

}

void LoadTexts() {
    using ReadWriteCsv::ReadWriteCsvExtension::CsvToJsonParseInfo;
    const std::string tag = Content::Locale::LangaugeTag();
    const SheetKind& kind = *SheetKind::Find("LocaleData");
    try {
        if (auto rows = ReadDownloaded(Format("loc.{0}.json", tag), kind)) {
            return ContentsManager::DoParseLocale(tag, *rows);
        }
        // For the tag "ko-KR" the copy above is "loc.ko-KR.json" and this resource is
        // "Data/Locale.ko-KR". The name is never empty, so csv holds text or the call has thrown.
        const auto csv = ReadShipped(Format("Data/Locale.{0}", tag));
        const std::string json = ReadWriteCsv::ReadWriteCsvExtension::CsvToJson(
            *csv, List<CsvToJsonParseInfo>{{"c", CsvToJsonParseInfo::TYPE::Plain},
                                           {"t", CsvToJsonParseInfo::TYPE::String}});
        ContentsManager::DoParseLocale(tag, kind.Read(Json::ParseLenient(json)));
    } catch (const std::exception&) {
        // No rows still put a table under this tag, so lookups find an empty table and not a
        // missing one.
        ContentsManager::DoParseLocale(tag, {});
    }
}

void LoadConfig() {
    LoadStore("cfg.comm.json", "Data/Config.Comm");
    LoadStore("cfg.ch.json", "");
}

}
