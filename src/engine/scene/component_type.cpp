/*
 * Keeps the registered component types under the last part of their dotted name, so that a lookup
 * visits only types sharing it and then compares the longer ending.
 */
#include "engine/scene/component_type.h"

#include "runtime/type_name.h"

namespace Engine {
namespace {

struct Registered {
    /// With a dot in front, so that any ending that starts at a dot is whole names.
    std::string fullName;
    const ComponentType* type;
};

// Without a dot, rfind gives npos, which wraps to 0 and keeps the whole name.
std::string_view LastName(std::string_view dotted) { return dotted.substr(dotted.rfind('.') + 1); }

std::multimap<std::string, Registered, std::less<>>& Registry() {
    // Built on first use, so registrations from static initialisers work in any order.
    static std::multimap<std::string, Registered, std::less<>> byLastName;
    return byLastName;
}

}

bool ComponentType::Register(const ComponentType& type) {
    const std::string fullName = "." + FullTypeName(type.info);
    Registry().emplace(LastName(fullName), Registered{fullName, &type});
    return true;
}

std::vector<const ComponentType*> ComponentType::Named(std::string_view name) {
    std::vector<const ComponentType*> found;
    const std::string ending = "." + std::string(name);
    for (auto [entry, end] = Registry().equal_range(LastName(name)); entry != end; ++entry) {
        // "Shop.ItemView" matches ".Game.Shop.ItemView" but not ".Game.MyShop.ItemView".
        if (entry->second.fullName.ends_with(ending)) found.push_back(entry->second.type);
    }
    return found;
}

}
