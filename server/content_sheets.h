#pragma once

#include <filesystem>

#include "content/pipeline/sheet_kind.h"

namespace Program::Server {

/// The sheets of the content tree that the stand-in serves, read as the client reads them: through the common
/// bundle's list, decrypted with the build's sheet key.
namespace ContentSheets {

/// The rows of the row type `name` ("CellData"); none when the tree has no such sheet. A sheet that is listed but
/// cannot be read throws.
Model::Service::SheetRows Read(const std::filesystem::path& contentFolder, std::string_view name);

template <class Row>
List<Ref<Row>> Rows(const std::filesystem::path& contentFolder, std::string_view name) {
    List<Ref<Row>> rows;
    for (const auto& row : Read(contentFolder, name)) rows.Add(row.template As<Row>());
    return rows;
}

}

}
