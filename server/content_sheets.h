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

/// While it lives, Read on this thread decrypts with `key` instead of the build's current one: a stand-in that reads
/// its content on a thread of its own keeps the key of its start, whatever the game sets meanwhile.
class KeyScope {
public:
    explicit KeyScope(std::string key);
    ~KeyScope();
    KeyScope(const KeyScope&) = delete;
    KeyScope& operator=(const KeyScope&) = delete;

private:
    std::string key;
    const std::string* before;
};

template <class Row>
List<Ref<Row>> Rows(const std::filesystem::path& contentFolder, std::string_view name) {
    List<Ref<Row>> rows;
    for (const auto& row : Read(contentFolder, name)) rows.Add(row.template As<Row>());
    return rows;
}

}

}
