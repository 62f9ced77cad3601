/*
 * Makes templates, resources that own a tree of nodes, from a file or from text. Loading a file
 * goes from its plan to an early start on what the plan names and then to the building of the
 * tree.
 */
#include "engine/assets/template.h"

#include "engine/assets/tree_builder.h"
#include "runtime/system/fault_point.h"
#include "runtime/text/strings.h"

namespace Engine {

Template::Template(Ref<Node> root) : root(std::move(root)) {}

// Resource::Destroy may have called OnDestroy already, so it has to bear a second call.
Template::~Template() { OnDestroy(); }

Ref<Template> Template::LoadResource(std::string_view path) {
    const std::shared_ptr<const NodePlan> plan = PlanFile(path, TreeKind::Template);
    if (!plan) return nullptr;
    // Fails as if memory had run out, before anything is started or built.
    if (FaultPoint::Strikes("template " + ToLower(path))) throw std::bad_alloc();
    // The workers draw the tree's pictures while the builder asks for them one by one.
    const Ref<Waitable> loadingAhead = LoadAhead::Start(*plan);
    const Ref<Node> root = BuildTree(*plan);
    if (root->Name().empty()) root->SetName(std::string(path.substr(path.rfind('/') + 1)));
    return MakeRef<Template>(root);
}

Ref<Waitable> Template::LoadAhead(std::string_view path) {
    if (Resources::IsLoaded<Template>(path)) return nullptr;
    try {
        const std::shared_ptr<const NodePlan> plan = PlanFile(path, TreeKind::Template);
        // Before "::" only types and namespaces are looked up, so this means the class, not this
        // method.
        return plan ? LoadAhead::Start(*plan) : nullptr;
    } catch (const LoadException&) {
        // A broken file is left for LoadResource to report.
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
