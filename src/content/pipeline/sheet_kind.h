#pragma once

#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "content/domain/asset/asset_data.h"
#include "runtime/json/json.h"

namespace Program::Model::Service {

using SheetRow = Domain::Asset::AssetData<int64_t>;
using SheetRows = List<Ref<SheetRow>>;

/// One of the sheets that the game knows. The client, the stand-in and nuvo-pack all go by this registry.
struct SheetKind {
    /// Names the copy on the device.
    std::string alias;
    /// The row type's name; in lower case, the sheet's name on the content network.
    std::string name;
    std::string lowerName;
    std::type_index rowType;
    Ref<SheetRow> (*create)();
    /// Opens the row type's MVC::Model anew. At a repeated code it throws, and keeps the rows before it.
    void (*openStore)(const SheetRows& rows);
    /// The game cannot be played without its rows: sheet lists that both leave it out are refused.
    bool required = false;

    static const std::vector<SheetKind>& All();
    /// By the row type's name; null for an unknown one.
    static const SheetKind* Find(std::string_view name);
    /// By the sheet's name on the content network.
    static const SheetKind* FindLower(std::string_view lowerName);
    /// For content that holds only some of the game's sheets, as a test's: exactly the sheets of these names on the
    /// content network are required from now on. Without names, the game's own marks come back.
    static void SetRequired(std::optional<std::vector<std::string>> lowerNames);

    /// Leaves out null rows. Throws JsonException, with the row's place, for anything but an array of rows.
    SheetRows Read(const Json& array, JsonNaming naming = JsonNaming::Keys) const;
};

}
