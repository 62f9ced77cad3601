/*
 * Reads a sheet's rows from the content tree. The name gives the sheet kind, a channel's list
 * gives its version, and the version gives the path of the file to decrypt and parse. A KeyScope
 * alive on the thread replaces the key that Read uses.
 */
#include "server/content_sheets.h"

#include "content/pipeline/sheet_file.h"
#include "core/app/build_settings.h"
#include "runtime/exception.h"
#include "runtime/system/file.h"

namespace Program::Server::ContentSheets {

using Model::Service::SheetKind;
using Model::Service::SheetRows;

namespace {

thread_local const std::string* scopedKey = nullptr;

}

// scopedKey points into this object, so scopes on a thread must end in the reverse order of their
// start.
KeyScope::KeyScope(std::string given) : key(std::move(given)), before(scopedKey) { scopedKey = &key; }

KeyScope::~KeyScope() { scopedKey = before; }

SheetRows Read(const std::filesystem::path& contentFolder, std::string_view name) {
    const SheetKind* kind = SheetKind::Find(name);
    if (!kind || contentFolder.empty()) return {};
    for (const std::string channel : {"common", "0"}) {
        const std::optional<std::string> list =
            File::TryReadAll(contentFolder / "bundle" / (channel == "common" ? "common.json" : "0.json"));
        // A channel without a list, or whose list lacks the sheet, leaves the search to the next
        // one.
        if (!list) continue;
        const Json versions = Json::Parse(*list);
        if (!versions.Has(kind->lowerName)) continue;
        const std::string version = std::to_string(versions[kind->lowerName].As<int32_t>());
        const std::filesystem::path file =
            contentFolder / "data/client" / channel / version / (kind->lowerName + ".json");
        const std::optional<std::string> content = File::TryReadAll(file);
        if (!content) throw Exception("the content tree lists " + file.string() + ", which is missing");
        const std::string plain = Model::Service::SheetFile::Decrypt(
            *content, scopedKey ? *scopedKey : Model::Service::BuildSettings::Current().SheetKey());
        return kind->Read(Json::Parse(plain));
    }
    return {};
}

}
