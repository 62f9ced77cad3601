/*
 * Turns the parsed elements of a node file into a tree of plans in which no template is left to
 * look up. Expander walks down the elements: ExpandNode makes one plan, going through
 * ExpandTemplate first when the element is a Use, and Fill then lays the element's attributes,
 * components and children over what is there. Overrides change a plan that is already expanded, so
 * a template has to be complete before the elements that edit it are applied. An Expander serves
 * one call of NodePlan::Expand, which bounds the life of its counts, its parsed templates and its
 * stack of templates in use.
 */
#include "engine/assets/node_plan.h"

#include "engine/assets/node_attributes.h"
#include "runtime/text/strings.h"
#include "runtime/type_name.h"

namespace Engine {
namespace {

/// Templates that use each other many times over could otherwise ask for any amount of memory.
constexpr int MaxNodes = 50'000;
constexpr int MaxDepth = 128;

/// Fields are spelled in lower case; nodes and components are not.
bool IsField(const Markup& element) { return std::islower(static_cast<unsigned char>(element.name[0])); }

// A capitalised child without any of these becomes a component of the node around it. A component
// element with a name is both: a child node and the first component on it.
bool MakesNode(const Markup& element) {
    return element.name == "Node" || element.name == "Use" || element.Find("name");
}

// Searches breadth first, so a match nearer the root wins over a deeper one. The root itself is
// not offered to `matches`.
template <class Matches>
NodePlan* FindNearest(NodePlan& root, const Matches& matches) {
    std::vector<NodePlan*> queue{&root};
    // The queue grows inside the loop, which would invalidate iterators; an index stays good.
    for (size_t i = 0; i < queue.size(); ++i) {
        for (NodePlan& child : queue[i]->children) {
            if (matches(child)) return &child;
            queue.push_back(&child);
        }
    }
    return nullptr;
}

// Each step may skip levels: "panel/title" takes the nearest "panel" at any depth below the root,
// then the nearest "title" at any depth below that.
NodePlan& FindEdited(NodePlan& root, const Markup::Attribute& path) {
    NodePlan* plan = &root;
    for (const std::string& step : Split(path.value, '/')) {
        plan = FindNearest(*plan, [&](const NodePlan& candidate) {
            const auto* name = candidate.attributes.Find("name");
            return name && name->value == step;
        });
        if (!plan) path.origin.Fail("the template has no node \"" + path.value + "\"");
    }
    return *plan;
}

/// When a template is built on another that has a slot too, its own wins.
NodePlan& FindSlot(NodePlan& root) {
    // Files are listed from the innermost template outwards. With B built on C, the list is C, B,
    // so B's slot is looked for before C's. A node that came from no template has an empty list
    // here and takes the children itself.
    for (auto file = root.files.rbegin(); file != root.files.rend(); ++file) {
        NodePlan* found = FindNearest(root, [&](const NodePlan& candidate) {
            const auto* slot = candidate.attributes.Find("slot");
            return slot && slot->value == "true" && *slot->origin.file == *file;
        });
        if (found) return *found;
    }
    return root;
}

void Substitute(Markup::Attribute& attribute, const Markup& parameters) {
    std::string& text = attribute.value;
    // With w = 10 and h = 20, "$w,$h" first becomes "10,$h" and the search goes on at 2; then it
    // becomes "10,20". A name ends at the first character that is not a letter or digit, and an
    // unknown name stays in the text as written.
    for (size_t at = text.find('$'); at != text.npos; at = text.find('$', at)) {
        size_t end = at + 1;
        while (end < text.size() && std::isalnum(static_cast<unsigned char>(text[end]))) ++end;
        const auto* parameter = parameters.Find(text.substr(at + 1, end - at - 1));
        if (!parameter) {
            at = end;
            continue;
        }
        // When the parameter is the whole value, later errors should point to where that value was
        // given, not to the template that passes it on.
        if (end - at == text.size()) attribute.origin = parameter->origin;
        text.replace(at, end - at, parameter->value);
        // Continues behind the inserted text, so a "$" within a parameter's value is not replaced
        // in this pass.
        at += parameter->value.size();
    }
}

void Substitute(Markup& element, const Markup& parameters) {
    for (Markup::Attribute& attribute : element.attributes) Substitute(attribute, parameters);
    for (Markup& child : element.children) Substitute(child, parameters);
}

bool HasParameters(const Markup& root) {
    return std::ranges::find(root.children, "Params", &Markup::name) != root.children.end();
}

/// The check that WithParameters makes of a template that has none.
void RequireNoParameters(const Markup& use) {
    for (const Markup::Attribute& given : use.attributes) {
        if (given.name == "template" || IsNodeAttribute(given.name)) continue;
        given.origin.Fail("the template has no parameter " + given.name);
    }
}

/// Takes the `<Params>` out of a file's root and fills in their values, those of `use` before the defaults.
Markup WithParameters(Markup root, const Markup& use) {
    Markup parameters;
    // The element has to leave the root before the expansion, where it would otherwise be taken
    // for a component.
    if (const auto found = std::ranges::find(root.children, "Params", &Markup::name); found != root.children.end()) {
        parameters = std::move(*found);
        root.children.erase(found);
    }
    // Such a parameter could never be given: the loop below leaves node attributes of the Use to
    // the node.
    for (const Markup::Attribute& parameter : parameters.attributes) {
        if (IsNodeAttribute(parameter.name)) parameter.origin.Fail(parameter.name + " is a node attribute");
    }
    for (const Markup::Attribute& given : use.attributes) {
        if (given.name == "template" || IsNodeAttribute(given.name)) continue;
        if (!parameters.Find(given.name)) given.origin.Fail("the template has no parameter " + given.name);
        parameters.Set(given);
    }
    if (!parameters.attributes.empty()) Substitute(root, parameters);
    return root;
}

// With `isNodeToo` the element is also a node, so its node attributes and its other children are
// left out here and handled by Fill. Without it, each attribute counts as a field and only fields
// may be nested.
NodePlan::Part ReadComponent(const Markup& element, bool isNodeToo) {
    NodePlan::Part part{&RequireComponentType(element.name, element.origin),
                        {.name = element.name, .origin = element.origin}};
    for (const Markup::Attribute& attribute : element.attributes) {
        if (!isNodeToo || !IsNodeAttribute(attribute.name)) part.fields.attributes.push_back(attribute);
    }
    for (const Markup& child : element.children) {
        if (IsField(child)) {
            part.fields.children.push_back(child);
        } else if (!isNodeToo) {
            child.origin.Fail("<" + element.name + "> needs a name in order to hold <" + child.name + ">");
        }
    }
    return part;
}

// Changes go to the first component of the same type; if the plan has none, they become a new
// component.
void MergeComponent(NodePlan& plan, NodePlan::Part changes) {
    const auto found = std::ranges::find(plan.components, changes.type, &NodePlan::Part::type);
    if (found == plan.components.end()) return plan.components.push_back(std::move(changes));

    Markup& fields = found->fields;
    // A list may be written as one plural attribute or as repeated singular children, so both
    // spellings of a field have to go. For "point" that removes the attributes "point" and
    // "points" and the children named "point".
    const auto forget = [&](const std::string& name) {
        fields.Remove(name);
        fields.Remove(name + "s");
        std::erase_if(fields.children,
                      [&](const Markup& child) { return child.name == name || child.name + "s" == name; });
    };
    // Old values are all forgotten before any new child is added. Three old "point" children and
    // two new ones thus leave two; forgetting while adding would let the second new one erase the
    // first.
    for (const Markup& child : changes.fields.children) forget(child.name);
    for (const Markup::Attribute& attribute : changes.fields.attributes) {
        std::erase_if(fields.children, [&](const Markup& child) {
            return child.name == attribute.name || child.name + "s" == attribute.name;
        });
        fields.Set(attribute);
    }
    std::ranges::move(changes.fields.children, std::back_inserter(fields.children));
}

class Expander {
public:
    explicit Expander(std::vector<UsedFile>* read) : read(read) {}

    NodePlan ExpandNode(const Markup& element) {
        // The node count only rises, while the depth falls again on return. A Use takes two of
        // each, one for itself and one for the root of its template. The 50,000th node still
        // passes and the next one fails.
        if (++nodeCount > MaxNodes || ++depth > MaxDepth) element.origin.Fail("the tree is too large or too deep");
        AddTreeWork(1);
        NodePlan plan = element.name == "Use" ? ExpandTemplate(element) : NodePlan();
        if (element.name == "Node" || element.name == "Scene") {
            RequireNodeAttributes(element);
        } else if (element.name != "Use") {
            // Has to come before Fill, which tells from a filled component list that fields are
            // allowed in this element.
            plan.components.push_back(ReadComponent(element, true));
        }
        Fill(plan, element);
        // Added after Fill, so that the search for a slot there sees the template's files without
        // the file that places it.
        plan.files.push_back(*element.origin.file);
        --depth;
        return plan;
    }

private:
    static void RequireNodeAttributes(const Markup& element) {
        for (const Markup::Attribute& attribute : element.attributes) {
            if (IsNodeAttribute(attribute.name) || (element.name == "Edit" && attribute.name == "node")) continue;
            attribute.origin.Fail("a node has no attribute " + attribute.name);
        }
    }

    NodePlan ExpandTemplate(const Markup& use) {
        const Markup::Attribute& path = use.Get("template");
        const std::string key = ToLower(path.value);
        // Only templates being expanded at this moment count. Children of a Use are expanded after
        // its key is popped, so a template may be placed inside another copy of itself.
        if (std::ranges::count(inUse, key) > 0) path.origin.Fail("the template " + path.value + " uses itself");
        // A missing file is remembered as null too, so a template is looked for once per
        // expansion, whatever the case of its path.
        if (!templates.contains(key)) templates[key] = Load(path.value);
        if (!templates[key] || templates[key]->name == "Scene") path.origin.Fail("unknown template " + path.value);

        inUse.push_back(key);
        // A template without parameters is expanded as it was read, with no copy of it.
        const Markup& read = *templates[key];
        if (!HasParameters(read)) RequireNoParameters(use);
        // Expansion may add further templates to the map, but `read` stays valid: the markup
        // belongs to a shared pointer that is not replaced.
        NodePlan plan = HasParameters(read) ? ExpandNode(WithParameters(read, use)) : ExpandNode(read);
        inUse.pop_back();
        return plan;
    }

    std::shared_ptr<const Markup> Load(const std::string& path) {
        std::optional<ResourceFile> file = Resources::Read(path, {".xml"});
        if (!file) return nullptr;
        std::shared_ptr<const Markup> markup = Markup::Parse(*file);
        // Recorded after parsing, because the moves empty the file's name and bytes.
        if (read) read->push_back({path, std::move(file->name), std::move(file->bytes)});
        return markup;
    }

    void Fill(NodePlan& plan, const Markup& element) {
        const bool isOverride = element.name == "Use" || element.name == "Edit";
        // Taken before the loop, since a plain node may gain components there without becoming one
        // that can hold fields.
        const bool isComponent = !isOverride && !plan.components.empty();
        OverrideNodeAttributes(plan.attributes, element);

        // Added last, so that an <Edit> and the search for the slot see only the template's own nodes.
        std::vector<NodePlan> added;
        for (const Markup& child : element.children) {
            if (IsField(child)) {
                if (!isComponent) child.origin.Fail("the field <" + child.name + "> is outside any component");
            } else if (child.name == "Edit" && isOverride) {
                RequireNodeAttributes(child);
                // Applied at once, so a later Edit beside this one can reach the nodes that this
                // one adds.
                Fill(FindEdited(plan, child.Get("node")), child);
            } else if (MakesNode(child)) {
                added.push_back(ExpandNode(child));
            } else if (isOverride) {
                MergeComponent(plan, ReadComponent(child, false));
            } else {
                plan.components.push_back(ReadComponent(child, false));
            }
        }
        if (!added.empty()) std::ranges::move(added, std::back_inserter(FindSlot(plan).children));
    }

    std::vector<UsedFile>* read;
    std::map<std::string, std::shared_ptr<const Markup>> templates;
    std::vector<std::string> inUse;
    int nodeCount = 0;
    int depth = 0;
};

}

namespace {

void CollectPaths(const Markup& fields, std::set<std::string>& paths) {
    constexpr std::string_view Blanks = " \t\r\n";
    for (const Markup::Attribute& attribute : fields.attributes) {
        for (std::string_view rest = attribute.value; !rest.empty();) {
            const size_t comma = rest.find(',');
            std::string_view piece = rest.substr(0, comma);
            // For "@ui/star, 12.5" the first round keeps "ui/star" and leaves " 12.5", which is
            // trimmed and then dropped for its point.
            rest = comma == rest.npos ? std::string_view() : rest.substr(comma + 1);
            piece.remove_prefix(std::min(piece.find_first_not_of(Blanks), piece.size()));
            // For a piece of blanks only, the prefix is gone already and npos + 1 is 0, so nothing
            // is removed from the empty rest.
            piece.remove_suffix(piece.size() - (piece.find_last_not_of(Blanks) + 1));
            if (piece.starts_with('@')) piece.remove_prefix(1);
            if (!piece.empty() && piece.find_first_of(" \t\r\n.#*$") == piece.npos) paths.emplace(piece);
        }
    }
    for (const Markup& child : fields.children) CollectPaths(child, paths);
}

void CollectPaths(const NodePlan& plan, std::set<std::string>& paths) {
    for (const NodePlan::Part& part : plan.components) CollectPaths(part.fields, paths);
    for (const NodePlan& child : plan.children) CollectPaths(child, paths);
}

}

const std::set<std::string>& NodePlan::Paths() const {
    // The first call writes to the plan although it is const, so two threads must not make it at
    // the same time.
    if (!paths) CollectPaths(*this, paths.emplace());
    return *paths;
}

bool UsedFile::IsUnchanged() const {
    // Reads the path afresh under the current bundle; a file that is gone counts as changed.
    const std::optional<ResourceFile> now = Resources::Read(path, {".xml"});
    return now && now->name == name && now->bytes == bytes;
}

NodePlan NodePlan::Expand(const Markup& root, std::vector<UsedFile>* read) {
    // The root is copied only if it has parameters to fill in, and with no Use to give values
    // their defaults apply.
    return HasParameters(root) ? Expander(read).ExpandNode(WithParameters(root, {})) : Expander(read).ExpandNode(root);
}

namespace {

LoadAhead::Starter pluggedStarter = nullptr;
int64_t treeWork = 0;

}

int64_t TreeWork() { return treeWork; }

void AddTreeWork(int64_t units) { treeWork += units; }

void LoadAhead::Plug(Starter starter) { pluggedStarter = starter; }

Ref<Waitable> LoadAhead::Start(const NodePlan& plan) { return pluggedStarter ? pluggedStarter(plan) : nullptr; }

const ComponentType& RequireComponentType(std::string_view name, const Origin& origin) {
    const std::vector<const ComponentType*> types = ComponentType::Named(name);
    if (types.empty()) origin.Fail("unknown component " + std::string(name));
    if (types.size() > 1) {
        origin.Fail(std::string(name) + " may be " + FullTypeName(types[0]->info) + " or " +
                    FullTypeName(types[1]->info));
    }
    return *types[0];
}

}
