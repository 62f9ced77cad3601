/*
 * Loads materials from a text of paths and finds them by name in a map that is filled at the first
 * lookup. A miss refills it from the list, which is how materials added through GetList are found.
 * Set uses neither and just walks a node tree.
 */
#include "foundation/tables/material_sheet.h"

#include "runtime/text/strings.h"

namespace Extension::Lumo3D {

Ref<MaterialSheet> MaterialSheet::LoadResource(std::string_view path) {
    const Ref<TextResource> file = TextResource::LoadResource(path);
    if (!file) return nullptr;
    // Splitting at either character handles both kinds of line ending, as the empty piece between
    // "\r" and "\n" is dropped along with blank lines.
    return MakeRef<MaterialSheet>(SplitAny(file->Text(), "\r\n", EmptyPieces::Drop).Map(&Resources::Require<Material>));
}

Ref<Material> MaterialSheet::GetMaterial(const std::string& name) {
    if (!dist.ContainsKey(name)) {
        dist.Clear();
        for (const Ref<Material>& material : list) dist.Add(material->Name(), material);
    }
    return dist.GetOrDefault(name);
}

void MaterialSheet::Set(const Handle<Node>& node, const std::string& name,
                        const Delegate<void(Handle<Node>, std::string)>& algorithm) {
    algorithm.CallIfSet(node, name);
    for (const Handle<Node>& child : node->Children()) Set(child, name, algorithm);
}

}
