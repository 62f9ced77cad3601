/*
 * Turns parsed markup into a tree of nodes in two halves: planning checks and expands the file
 * without making a node, and building makes the nodes with their components, then fills the
 * components' fields. The fields wait because a reference is bound by searching the finished tree.
 * A builder keeps pointers into its plan, so the plan has to outlive it. Plans of files are cached
 * and checked against the file's bytes on each request. A build runs in one go or in resumable
 * steps, and either way an exception destroys the nodes made so far.
 */
#include "engine/assets/tree_builder.h"

#include "engine/assets/node_attributes.h"
#include "engine/assets/node_plan.h"
#include "engine/assets/template.h"
#include "engine/scene/lifecycle.h"
#include "engine/scene/world.h"
#include "runtime/text/strings.h"

namespace Engine {
namespace {

using Kind = FieldType::Kind;

/// To the node itself, or to the first of its components that suits the field.
bool BindTo(const Field& field, Node& node) {
    // The test stops at the first success, so of two suitable components the earlier one in the
    // node's order is bound.
    return field.type->bind(field.address, &node) ||
           std::ranges::any_of(node.ComponentSpan(), [&](const Ref<Component>& component) {
               return field.type->bind(field.address, component.Get());
           });
}

// Grows the list by one and gives a field for the new last item: index 2 for a list that held two.
// Use the result before the list is resized again, which may move its items. The optional flag is
// carried over because Bind asks for it when an item is empty.
Field Append(const Field& list) {
    const int index = list.type->count(list.address);
    list.type->resize(list.address, index + 1);
    Field item(list.type->item(list.address, index), list.type->itemType);
    item.name = list.name;
    item.isOptional = list.isOptional;
    return item;
}

/// The nodes below `root`, the least deep first.
std::vector<Node*> Descendants(Node& root) {
    // The vector is both queue and result: a root with children a and b, where a has a child c,
    // gives a, b, c. The loop goes by index because push_back may move the storage under an
    // iterator.
    std::vector<Node*> nodes{&root};
    for (size_t i = 0; i < nodes.size(); ++i) {
        for (const Ref<Node>& child : nodes[i]->ChildSpan()) nodes.push_back(child.Get());
    }
    nodes.erase(nodes.begin());
    return nodes;
}

// Create must have finished the whole tree before the first FillNext: searches cache the
// descendants of the nodes they start from and would miss a node added later.
class Builder {
public:
    void Create(const NodePlan& plan, Node& node) {
        AddTreeWork(1);
        plans[&node] = &plan;
        ApplyNodeAttributes(plan.attributes, node);
        for (const NodePlan::Part& part : plan.components) {
            if (!part.type->create) part.fields.origin.Fail(part.fields.name + " is only a base of other components");
            // Only a pointer to the markup is queued here, since a field may refer to a node that
            // does not exist yet.
            unfilled.emplace_back(node.AddComponent(*part.type), &part.fields);
        }
        for (const NodePlan& childPlan : plan.children) {
            const Ref<Node> child = MakeRef<Node>("");
            // The child gets its parent before its own Create, so it is already in place when its
            // attributes are applied and its components added.
            Lifecycle::Move(*child, &node, nullptr);
            Create(childPlan, *child);
        }
    }

    /// Once the whole tree stands, so that a reference can point anywhere.
    void FillComponents() {
        while (FillNext()) {
        }
    }

    bool IsFilled() const { return filled == unfilled.size(); }

    /// The fields of the next component, in the order of the plan; false once all are filled.
    bool FillNext() {
        if (IsFilled()) return false;
        // The index moves on before the filling, so a component that throws is not tried a second
        // time.
        const auto& [component, element] = unfilled[filled++];
        AddTreeWork(1);
        host = component->GetNode().Get();
        // The flag is offered to the markup as a field like the others, but it lands in this local
        // and reaches the component only after its fields are filled. Without the attribute, the
        // component's present value is written back.
        bool enabled = component->IsEnabled();
        Fields fields;
        fields.Add("enabled", {enabled});
        component->DescribeFields(fields);
        Fill(fields, *element);
        component->SetEnabled(enabled);
        return true;
    }

private:
    // Attributes are read first, then child elements, and what neither of them gave is bound by
    // default.
    void Fill(const Fields& fields, const Markup& element) {
        std::set<const Field*> given;
        const auto take = [&](const Field* field, const std::string& name, const Origin& origin) -> const Field& {
            if (!field) origin.Fail("<" + element.name + "> has no field " + name);
            // The first mention of a list empties it, so the file replaces the items the component
            // came with, and later mentions add to it. An attribute with two items followed by one
            // child element for the same list leaves three.
            if (given.insert(field).second && field->type->resize) field->type->resize(field->address, 0);
            return *field;
        };

        for (const Markup::Attribute& attribute : element.attributes) {
            Read(take(fields.Find(attribute.name), attribute.name, attribute.origin), attribute);
        }
        for (const Markup& child : element.children) {
            const Field* named = fields.Find(child.name);
            // An element without a field of its own name may be an item of the list named in the
            // plural: <row> adds to "rows". A field that is really called "row" wins.
            if (const Field* list = fields.Find(child.name + "s"); !named && list && list->type->resize) named = list;
            const Field& field = take(named, child.name, child.origin);
            Read(field.type->resize ? Append(field) : field, child);
        }
        for (const Field& field : fields.All()) {
            if (!given.contains(&field)) BindByDefault(field, element);
        }
    }

    void Read(const Field& field, const Markup::Attribute& attribute) {
        switch (field.type->kind) {
            case Kind::Value: return attribute.ReadInto(field);
            case Kind::Reference: return Bind(field, attribute);
            case Kind::Struct: attribute.origin.Fail(attribute.name + " is written as a child element");
            case Kind::Sequence:
                // The list was emptied when Fill took the field, so a blank attribute means an
                // empty list. It also counts as given, which keeps the default binding away.
                if (IsBlank(attribute.value)) return;
                for (const std::string& piece : Split(attribute.value, ',')) {
                    const Markup::Attribute item{attribute.name, Trim(piece), attribute.origin};
                    // A wildcard can stand for several items, so it appends for itself: "a, star*"
                    // with three matching stars gives four.
                    if (field.type->itemType->bind && item.value.ends_with('*')) {
                        BindMatches(field, item);
                    } else {
                        Read(Append(field), item);
                    }
                }
        }
    }

    // A struct is filled as a component is, from its attributes and children. Another type with a
    // reader of its own uses it unless the element has a "value"; then nothing else is allowed,
    // and the text is read as an attribute would be.
    void Read(const Field& field, const Markup& element) {
        if (field.type->kind == Kind::Struct) {
            Fields fields;
            field.type->describe(field.address, fields);
            Fill(fields, element);
        } else if (field.type->read && !element.Find("value")) {
            field.type->read(field.address, element);
        } else {
            element.AllowOnly({"value"});
            Read(field, element.Get("value"));
        }
    }

    // Handles a field that the markup does not mention. Values and lists of anything but
    // references stay as they are, and a list that finds no node of its name is no error, but a
    // required reference that finds nothing is.
    void BindByDefault(const Field& field, const Markup& element) {
        const std::string name(field.name);
        if (field.type->kind == Kind::Struct) {
            // A struct that is left out keeps its values, and its references bind where they can.
            Fields fields;
            field.type->describe(field.address, fields);
            for (const Field& member : fields.All()) {
                // Only one level is entered: references inside a struct within this struct are
                // left alone.
                if (member.type->kind != Kind::Struct)
                    BindByDefault(field.isOptional ? Optional(member) : member, element);
            }
        } else if (field.type->kind == Kind::Sequence && field.type->itemType->bind) {
            if (Node* holder = Search(name, element.origin, false, [](Node&) { return true; }))
                BindChildren(field, *holder, "");
        } else if (field.type->kind == Kind::Reference) {
            // By default a reference looks only at the host itself or at descendants named like
            // the field; climbing to the ancestors is kept for paths that are written out.
            const bool isBound =
                field.isOwn ? BindTo(field, *host) : Search(name, element.origin, false, Binder{field}) != nullptr;
            if (isBound || field.isOptional) return;
            element.origin.Fail(element.name + "." + name +
                                " is not bound: " + (field.isOwn ? "its own node" : "no descendant of that name") +
                                (field.isOwn ? " has no component of its type" : " has its type"));
        }
    }

    void Bind(const Field& field, const Markup::Attribute& path) {
        if (path.value.empty()) {
            if (!field.isOptional) path.origin.Fail(path.name + " is not optional");
        } else if (path.value.starts_with('@')) {
            Ref<Template> source;
            // What follows the '@' is read as if it were the attribute of a template field, so
            // "@star" loads the template "star" and binds to its root or one of the root's
            // components.
            Markup::Attribute{path.name, path.value.substr(1), path.origin}.ReadInto(source);
            if (!source || !BindTo(field, *source->Root())) {
                path.origin.Fail(path.name + ": the root of " + path.value + " has no component of its type");
            }
        } else if (!Search(path.value, path.origin, true, Binder{field})) {
            path.origin.Fail(path.name + " is not bound: no node \"" + path.value + "\" has its type");
        }
    }

    /// "row/*" or "row/star*" takes children of row; "star*" takes the nearest such node and its like-named siblings.
    void BindMatches(const Field& list, const Markup::Attribute& pattern) {
        // "row/star*" becomes "row/star", with the slash at 3 and the prefix "star". For "star*"
        // there is no slash, and npos + 1 wraps round to 0, so the whole text is the prefix.
        const std::string path = pattern.value.substr(0, pattern.value.size() - 1);
        const size_t slash = path.rfind('/');
        const std::string prefix = path.substr(slash + 1);
        // The test does the binding. A holder without a match leaves the list as it was, so the
        // search can go on to another.
        const auto hasMatches = [&](Node& holder) { return BindChildren(list, holder, prefix); };
        const bool isFound = slash != path.npos
                                 ? Search(path.substr(0, slash), pattern.origin, true, hasMatches) != nullptr
                                 : Search(pattern.value, pattern.origin, true, [&](Node& first) {
                                       return first.Parent() && hasMatches(*first.Parent());
                                   }) != nullptr;
        if (!isFound) pattern.origin.Fail(pattern.name + ": no node of its type matches \"" + pattern.value + "\"");
    }

    /// Children of another type, such as a row's background, are passed over.
    static bool BindChildren(const Field& list, Node& holder, std::string_view prefix) {
        // The list may already hold items from earlier pieces of the attribute, so only growth
        // counts as a match.
        const int before = list.type->count(list.address);
        for (const Ref<Node>& child : holder.ChildSpan()) {
            // Binding needs an item to write to, so one is appended before the child is known to
            // suit and taken off again when it does not.
            if (!child->Name().starts_with(prefix) || BindTo(Append(list), *child)) continue;
            list.type->resize(list.address, list.type->count(list.address) - 1);
        }
        return list.type->count(list.address) > before;
    }

    // Accepting a node sets the field, so a search must stop at the first node accepted.
    struct Binder {
        bool operator()(Node& node) const { return BindTo(field, node); }

        const Field& field;
    };

    using Acceptor = std::function<bool(Node&)>;

    /// The first node at `path` that is accepted: below the host, then with `widen` below each of its ancestors.
    Node* Search(std::string_view path, const Origin& origin, bool widen, const Acceptor& accepts) const {
        // A path that starts with a dot is followed from the host alone, whatever `widen` says.
        if (path.starts_with('.')) return Follow(*host, path, nullptr, accepts);
        // The first pass covers every start with the file's own nodes before the second admits the
        // others. So a node named by the same file wins even when a foreign one of that name is
        // nearer.
        for (const std::string* file : {origin.file.get(), static_cast<const std::string*>(nullptr)}) {
            for (Node* start = host; start; start = widen ? start->Parent().Get() : nullptr) {
                if (Node* found = Follow(*start, path, file, accepts)) return found;
                // A start is not among its own descendants. Lower starts are found from the
                // ancestor above them, but the root has none, so its name is compared here.
                const bool isNamedRoot = widen && !start->Parent() && start->Name() == path;
                if (isNamedRoot && accepts(*start)) return start;
            }
        }
        return nullptr;
    }

    /// With a file, the first step takes only the nodes that it names.
    Node* Follow(Node& start, std::string_view path, const std::string* file, const Acceptor& accepts) const {
        if (path.empty()) return accepts(start) ? &start : nullptr;
        const size_t slash = path.find('/');
        const std::string_view step = path.substr(0, slash), rest = slash == path.npos ? "" : path.substr(slash + 1);
        if (step == ".") return Follow(start, rest, nullptr, accepts);
        if (step == "..") return start.Parent() ? Follow(*start.Parent(), rest, nullptr, accepts) : nullptr;

        // The recursion below may insert into this map. That can invalidate the iterator, but the
        // loop holds a reference to the vector, which stays valid.
        auto [below, isNew] = descendants.try_emplace(&start);
        if (isNew) below->second = Descendants(start);
        for (Node* node : below->second) {
            // A step matches at any depth: "row/icon" finds an icon two levels below row. When the
            // rest fails under one match, the next match is tried.
            if (step.ends_with('*') ? !node->Name().starts_with(step.substr(0, step.size() - 1)) : node->Name() != step)
                continue;
            if (file && std::ranges::count(plans.at(node)->files, *file) == 0) continue;
            if (Node* found = Follow(*node, rest, nullptr, accepts)) return found;
        }
        return nullptr;
    }

    std::unordered_map<const Node*, const NodePlan*> plans;
    mutable std::unordered_map<const Node*, std::vector<Node*>> descendants;
    std::vector<std::pair<Handle<Component>, const Markup*>> unfilled;
    size_t filled = 0;
    /// The node whose component is being filled.
    Node* host = nullptr;
};

// A plan with what it was made from: the bytes of the file itself and the other files it drew on.
struct PlannedFile {
    std::string bytes;
    std::vector<UsedFile> used;
    std::shared_ptr<const NodePlan> plan;
};

/// By kind and the file's name.
std::map<std::string, PlannedFile>& PlannedFiles() {
    // The map is never destroyed, so it does not depend on the order in which statics go at exit.
    static auto& planned = *new std::map<std::string, PlannedFile>;
    return planned;
}

// Whoever still shares a plan keeps it; only the cache lets go.
const PhaseHook forgetPlans(Phase::Close, [] { PlannedFiles().clear(); });

}

Ref<Node> BuildTree(const Markup& root, TreeKind kind) {
    const NodePlan plan = PlanTree(root, kind);
    // The workers draw the tree's pictures while the builder asks for them one by one.
    const Ref<Waitable> loadingAhead = LoadAhead::Start(plan);
    return BuildTree(plan);
}

NodePlan PlanTree(const Markup& root, TreeKind kind, std::vector<UsedFile>* read) {
    // Both sides must agree, so this catches a scene without <Scene> as well as a template that
    // has it.
    if ((root.name == "Scene") != (kind == TreeKind::Scene)) {
        root.origin.Fail(kind == TreeKind::Scene ? "a scene's root element is <Scene>" : "a scene is no template");
    }
    NodePlan plan = NodePlan::Expand(root, read);
    if (kind == TreeKind::Scene && !plan.components.empty()) {
        plan.components.front().fields.origin.Fail("a component needs a node");
    }
    return plan;
}

std::shared_ptr<const NodePlan> PlanFile(std::string_view path, TreeKind kind) {
    std::optional<ResourceFile> file = Resources::Read(path, {".xml"});
    if (!file) return nullptr;
    // The kind is part of the key because the same file is checked differently as a scene and as a
    // template.
    PlannedFile& planned = PlannedFiles()[(kind == TreeKind::Scene ? "scene:" : "template:") + file->name];
    // A new entry has no plan yet and falls through, and so does one whose planning threw, so a
    // broken file is planned again on the next request.
    if (planned.plan && planned.bytes == file->bytes && std::ranges::all_of(planned.used, &UsedFile::IsUnchanged)) {
        return planned.plan;
    }
    std::vector<UsedFile> used;
    auto plan = std::make_shared<const NodePlan>(PlanTree(*Markup::Parse(*file), kind, &used));
    planned = {std::move(file->bytes), std::move(used), plan};
    return plan;
}

// The plan is declared before the builder, so it is destroyed after the builder that points into
// it.
struct TreeBuild::Steps {
    std::shared_ptr<const NodePlan> plan;
    Ref<Node> root;
    Builder builder;
    bool isStanding = false;
    bool isDone = false;
};

TreeBuild::TreeBuild(std::shared_ptr<const NodePlan> plan) : steps(std::make_unique<Steps>()) {
    steps->plan = std::move(plan);
}

TreeBuild::~TreeBuild() {
    if (steps->root) steps->root->DestroyNow();
}

bool TreeBuild::Continue(const std::function<bool()>& isSpent) {
    // Holds after a failure too: the error is thrown once, later calls return true, and Take gives
    // nothing.
    if (steps->isDone) return true;
    try {
        if (!steps->isStanding) {
            steps->root = MakeRef<Node>("");
            steps->builder.Create(*steps->plan, *steps->root);
            steps->isStanding = true;
            // `isSpent` is asked only while work remains. With three components and no time to
            // spare, the calls make the nodes, then fill one, two and three, and the fourth
            // returns true.
            if (!steps->builder.IsFilled() && isSpent()) return false;
        }
        while (steps->builder.FillNext()) {
            if (!steps->builder.IsFilled() && isSpent()) return false;
        }
    } catch (...) {
        // The root is cleared before it is destroyed, so the destructor does not destroy it again.
        if (const Ref<Node> root = std::exchange(steps->root, nullptr)) root->DestroyNow();
        steps->isDone = true;
        throw;
    }
    steps->isDone = true;
    return true;
}

Ref<Node> TreeBuild::Take() { return steps->isDone ? std::exchange(steps->root, nullptr) : nullptr; }

Ref<Node> BuildTree(const NodePlan& plan) {
    const Ref<Node> node = MakeRef<Node>("");
    try {
        Builder builder;
        builder.Create(plan, *node);
        builder.FillComponents();
    } catch (...) {
        node->DestroyNow();
        throw;
    }
    return node;
}

}
