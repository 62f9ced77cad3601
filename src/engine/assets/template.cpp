#include "engine/assets/template.h"

#include "engine/assets/tree_builder.h"

namespace Engine {

Template::Template(Ref<Node> root) : root(std::move(root)) {}

Template::~Template() { OnDestroy(); }

Ref<Template> Template::LoadResource(std::string_view path) {
    const std::optional<Markup> markup = Markup::Load(path);
    if (!markup) return nullptr;
    const Ref<Node> root = BuildTree(*markup, TreeKind::Template);
    if (root->Name().empty()) root->SetName(std::string(path.substr(path.rfind('/') + 1)));
    return MakeRef<Template>(root);
}

Ref<Waitable> Template::LoadAhead(std::string_view path) {
    if (Resources::IsLoaded<Template>(path)) return nullptr;
    try {
        const std::optional<Markup> markup = Markup::Load(path);
        return markup ? LoadAhead::Start(PlanTree(*markup, TreeKind::Template)) : nullptr;
    } catch (const LoadException&) {
        return nullptr;
    }
}

Ref<Template> Template::Parse(std::string_view xml, std::string_view fileName) {
    return MakeRef<Template>(BuildTree(Markup::Parse(xml, fileName), TreeKind::Template));
}

void Template::OnDestroy() {
    if (root) root->DestroyNow();
}

}
