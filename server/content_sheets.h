#pragma once

#include <filesystem>
#include <string>

#include "content/pipeline/sheet_file.h"
#include "core/app/build_settings.h"
#include "runtime/format.h"
#include "runtime/json/json.h"
#include "runtime/log.h"
#include "runtime/system/file.h"

namespace Program::Server {

/// The rows of a common sheet of the content tree, as the client downloads them: the version from the bundle's list,
/// then the file. None when the tree lacks the sheet or it cannot be read.
template <class Row>
List<Ref<Row>> ReadSheet(const std::filesystem::path& contentFolder, const std::string& lowerName) {
    const std::optional<std::string> list = File::TryReadAll(contentFolder / "bundle/common.json");
    if (!list) return {};
    try {
        const Json versions = Json::Parse(*list);
        if (!versions.Has(lowerName)) return {};
        const auto version = versions[lowerName].As<int32_t>();
        const auto sheet = contentFolder / Format("data/client/common/{0}/{1}.json", version, lowerName);
        const std::optional<std::string> content = File::TryReadAll(sheet);
        if (!content) return {};
        const std::string& key = Model::Service::BuildSettings::Current().SheetKey();
        return Json::Parse(Model::Service::SheetFile::Decrypt(*content, key)).As<List<Ref<Row>>>();
    } catch (const std::exception& error) {
        Log::Warning(Format("STAND-IN: the sheet {0} cannot be read, so it is left out: {1}", lowerName, error.what()));
        return {};
    }
}

}
