/*
 * Holds the node tree: a node owns its children and components through Ref, while the links upward
 * are plain pointers that the owner clears. Changes of place, activity or lifetime are passed to
 * Lifecycle, which runs the hooks they cause; lookups walk the tree directly and run none. The
 * transform is added in the constructor, so it sits at index 0 of the components, and Lifecycle's
 * hook loops count on that by starting at 1.
 */
#include "engine/scene/node.h"

#include "engine/scene/lifecycle.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/scene.h"
#include "runtime/type_name.h"

namespace Engine {

Node::Node(std::string name) : name(std::move(name)) {
    // The member is still null here, which is what lets this one RectTransform past the check in
    // AddComponent. The node is not active yet, so no hook runs.
    transform = static_cast<RectTransform*>(AddComponent(ComponentType::Of<RectTransform>()).Get());
}

// Covers nodes let go without a destroy, with no hooks run. Children and components may outlive
// the node through other references, so their links to it are cleared.
Node::~Node() {
    for (const Ref<Node>& child : children) child->parent = nullptr;
    for (const Ref<Component>& component : components) {
        component->node = nullptr;
        component->MarkDestroyed();
    }
}

Handle<Node> Node::Create(std::string name, const Handle<Node>& parent) {
    const Ref<Node> node = MakeRef<Node>(std::move(name));
    Lifecycle::Move(*node, parent.Get(), Scenes::Current().Get());
    return node;
}

void Node::Destroy() { Lifecycle::DestroyLater(this, 0); }
void Node::DestroyAfter(float seconds) { Lifecycle::DestroyLater(this, seconds); }
void Node::DestroyNow() { Lifecycle::Destroy(*this); }

std::string Node::Path() const { return parent ? parent->Path() + "/" + name : name; }

void Node::SetActive(bool active) {
    if (activeSelf == active) return;
    activeSelf = active;
    Lifecycle::RefreshActive(*this);
}

Handle<RectTransform> Node::GetTransform() const { return IsDestroyed() ? nullptr : transform; }

Handle<Node> Node::Root() const { return parent ? parent->Root() : const_cast<Node*>(this); }

Handle<Scene> Node::GetScene() const { return parent ? parent->GetScene() : scene; }

// A dying node stays where it is, and so does one that already has this parent.
void Node::SetParent(const Handle<Node>& newParent, bool keepWorldPlace) {
    if (isDying || newParent.Get() == parent) return;
    // IsChildOf is true for the node itself, so making it its own parent is refused too.
    if (newParent && newParent->IsChildOf(this)) {
        throw InvalidOperationException("\"" + Path() + "\" cannot become a child of its own descendant.");
    }
    // Looked up before the move, so a node that becomes a root stays in its scene; one without a
    // scene goes to the current one.
    const Handle<Scene> home = GetScene();
    Lifecycle::Move(*this, newParent.Get(), (home ? home : Scenes::Current()).Get(), keepWorldPlace);
}

bool Node::IsChildOf(const Handle<Node>& ancestor) const {
    return ancestor.Get() == this || (parent && parent->IsChildOf(ancestor));
}

Handle<Node> Node::Child(int index) const {
    if (index < 0 || index >= ChildCount()) RuntimeDetail::ThrowBadIndex(index, ChildCount());
    return children[index];
}

List<Handle<Node>> Node::Children() const { return List<Handle<Node>>::From(children); }

// Null for a node that has neither parent nor scene, so callers must check.
std::vector<Ref<Node>>* Node::Siblings() const { return parent ? &parent->children : scene ? &scene->roots : nullptr; }

int Node::SiblingIndex() const {
    const auto* siblings = Siblings();
    return siblings ? static_cast<int>(std::find(siblings->begin(), siblings->end(), this) - siblings->begin()) : 0;
}

void Node::SetSiblingIndex(int index) {
    auto* siblings = Siblings();
    if (!siblings) return;
    const auto from = siblings->begin() + SiblingIndex();
    // The node itself is in the list, so the upper bound is at least 0. Larger values, such as
    // INT32_MAX, mean the last place.
    const auto to = siblings->begin() + std::clamp(index, 0, static_cast<int>(siblings->size()) - 1);
    if (from == to) return;
    if (from < to) {
        // Rotating shifts only the nodes in between: in A, B, C, D, moving A to index 2 gives B,
        // C, A, D.
        std::rotate(from, from + 1, to + 1);
    } else {
        std::rotate(to, from, from + 1);
    }
    Lifecycle::MarkStructureChanged();
    if (parent) Lifecycle::Notify(*parent, &Component::OnChildrenChanged);
}

// Names need not be unique, so the search backtracks: for "a/b", a first child "a" without a "b"
// is passed over and the next "a" is tried.
Handle<Node> Node::Find(std::string_view path) const {
    if (path.empty()) return const_cast<Node*>(this);
    const size_t slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    const std::string_view rest = slash == path.npos ? "" : path.substr(slash + 1);
    if (first == "..") return parent ? parent->Find(rest) : nullptr;
    for (const Ref<Node>& child : children) {
        if (child->name != first) continue;
        if (Handle<Node> found = child->Find(rest)) return found;
    }
    return nullptr;
}

// Goes level by level through a growing queue, which is why the outer loop uses an index. The
// node's own name is not compared.
Handle<Node> Node::FindDescendant(std::string_view descendantName) const {
    std::vector<const Node*> queue{this};
    for (size_t i = 0; i < queue.size(); ++i) {
        for (const Ref<Node>& child : queue[i]->children) {
            if (child->name == descendantName) return child;
            queue.push_back(child.Get());
        }
    }
    return nullptr;
}

// Throws for a type that has no create function, for a second RectTransform and on a destroyed
// node. The address of `type` is kept, so it must outlive the component.
Handle<Component> Node::AddComponent(const ComponentType& type) {
    if (!type.create || (transform && type.info == typeid(RectTransform)) || IsDestroyed()) {
        throw InvalidOperationException("A " + FullTypeName(type.info) + " cannot be added to \"" + Path() + "\".");
    }
    const Ref<Component> component = type.create();
    component->node = this;
    component->life.type = &type;
    components.push_back(component);
    // Sync reads the node and the type, so both are set by now. On an inactive node the hooks wait
    // until it is activated.
    if (activeInHierarchy) {
        Lifecycle::MarkStructureChanged();
        Lifecycle::Sync(*component);
    }
    return component;
}

// Tests a node's components before going further and ends at the first one accepted.
template <class Visitor>
Component* Node::Search(Reach reach, const Visitor& stopsAt) const {
    for (const Ref<Component>& component : components) {
        if (stopsAt(component.Get())) return component.Get();
    }
    if (reach == Reach::Own) return nullptr;
    if (reach == Reach::Parents) return parent ? parent->Search(reach, stopsAt) : nullptr;
    for (const Ref<Node>& child : children) {
        // Looks at the child's own flag, so the search also works in a template; the starting
        // node's flag is not tested.
        if (reach == Reach::ActiveDescendants && !child->activeSelf) continue;
        if (Component* found = child->Search(reach, stopsAt)) return found;
    }
    return nullptr;
}

Component* Node::First(Matcher matches, Reach reach) const { return Search(reach, matches); }

std::vector<Component*> Node::Gather(Matcher matches, Reach reach) const {
    std::vector<Component*> found;
    Search(reach, [&](Component* component) {
        if (matches(component)) found.push_back(component);
        // Refusing each match keeps the search going through the whole reach.
        return false;
    });
    return found;
}

}
