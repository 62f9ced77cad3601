#pragma once

#include "engine/render/material.h"
#include "engine/scene/node.h"
#include "foundation/namespaces.h"
#include "runtime/delegate.h"
#include "runtime/ordered_map.h"

namespace Extension::Lumo3D {

/// Materials by their names. Its file is a text with the path of one material on each line.
class MaterialSheet final : public Resource {
public:
    static constexpr std::string_view MatSheetname = "Material/materialSheet";

    explicit MaterialSheet(List<Ref<Material>> materials) : list(std::move(materials)) {}
    static Ref<MaterialSheet> LoadResource(std::string_view path);

    /// The shared sheet; empty while the game ships none, and Get then throws.
    static Ref<MaterialSheet> Inst() { return Resources::Load<MaterialSheet>(MatSheetname); }
    static Ref<Material> Get(const std::string& name) { return Inst()->GetMaterial(name); }

    /// Empty when there is none. Each miss builds the map again, and throws when two materials share a name.
    Ref<Material> GetMaterial(const std::string& name);
    List<Ref<Material>>& GetList() { return list; }
    const OrderedMap<std::string, Ref<Material>>& Dist() const { return dist; }

    /// Calls `algorithm` with `name` on the node and all below it, parents first.
    static void Set(const Handle<Node>& node, const std::string& name,
                    const Delegate<void(Handle<Node>, std::string)>& algorithm);

private:
    List<Ref<Material>> list;
    OrderedMap<std::string, Ref<Material>> dist;
};

}
