/*
 * Copies a node with its whole subtree in two passes. The first builds the nodes and components
 * and records each original beside its copy; the second copies the described fields and turns
 * references to originals into references to their copies. The pairs must be complete and sorted
 * before the second pass, because a field may point at any object of the tree, even one that is
 * built later. A reference that leads out of the tree keeps its target.
 */
#include <optional>
#include <unordered_map>

#include "engine/scene/lifecycle.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/scene.h"

namespace Engine {
namespace {

/// Each original with its copy, sorted by the original.
using Pairs = std::vector<std::pair<Object*, Object*>>;
using ComponentPairs = std::vector<std::pair<Component*, Component*>>;

// A binary search, so the pairs must already be sorted by original. An object without a pair, null
// included, is given back as it is.
Object* Counterpart(Object* original, const Pairs& pairs) {
    const auto found = std::ranges::lower_bound(pairs, original, {}, &Pairs::value_type::first);
    return found != pairs.end() && found->first == original ? found->second : original;
}

// Declared ahead because a struct field leads back from CopyField to the fields inside it.
void CopyFields(const Fields& to, const Fields& from, const Pairs& pairs);

void CopyField(const FieldType& type, void* to, void* from, const Pairs& pairs) {
    switch (type.kind) {
        case FieldType::Kind::Value: type.copy(to, from); break;
        // Binding to the counterpart instead of copying keeps the clone's references inside the
        // clone.
        case FieldType::Kind::Reference: type.bind(to, Counterpart(type.target(from), pairs)); break;
        case FieldType::Kind::Sequence:
            // The size comes first: resizing may move the items, so their addresses are asked for
            // only afterwards. Each item then goes through CopyField, so references inside a list
            // are redirected too.
            type.resize(to, type.count(from));
            for (int i = 0; i < type.count(from); ++i) {
                CopyField(*type.itemType, type.item(to, i), type.item(from, i), pairs);
            }
            break;
        case FieldType::Kind::Struct: {
            Fields toFields, fromFields;
            // Describing a Ref to a plain described object creates that object when the Ref is
            // empty, so the copy fills an object of its own and does not share the original's.
            type.describe(to, toFields);
            type.describe(from, fromFields);
            CopyFields(toFields, fromFields, pairs);
            break;
        }
    }
}

// Fields are matched by position, not by name. A position where the types differ is skipped, and
// so is the surplus of the longer list.
void CopyFields(const Fields& to, const Fields& from, const Pairs& pairs) {
    for (size_t i = 0; i < std::min(to.All().size(), from.All().size()); ++i) {
        const Field &target = to.All()[i], &source = from.All()[i];
        if (target.type == source.type) CopyField(*target.type, target.address, source.address, pairs);
    }
}

/// Where a component type's own fields lie in its objects. A type describes the same members of each of its
/// objects, so this is found once, from the first pair copied.
struct FieldPlaces {
    struct Place {
        ptrdiff_t offset;
        const FieldType* type;
    };

    // The cast to void gives the start of the whole object, whatever its class, so offsets hold
    // even where Component is not its first base.
    static const char* Start(Component& component) {
        return static_cast<const char*>(dynamic_cast<const void*>(&component));
    }

    /// Null when the two objects' fields do not lie alike, so that each copy describes both anew.
    static const FieldPlaces* Of(const ComponentType& type, Component& original, Component& copy) {
        // Allocated and never freed, so that no destructor runs for it when the program ends.
        static auto& known = *new std::unordered_map<const ComponentType*, std::optional<FieldPlaces>>;
        // A new entry starts out empty. If a check below fails it stays empty, and later calls for
        // that type return null without comparing again.
        const auto [entry, isNew] = known.try_emplace(&type);
        if (isNew) {
            Fields fields, copyFields;
            original.DescribeFields(fields);
            copy.DescribeFields(copyFields);
            if (fields.All().size() != copyFields.All().size()) return nullptr;
            FieldPlaces found;
            for (size_t i = 0; i < fields.All().size(); ++i) {
                const Field &field = fields.All()[i], &twin = copyFields.All()[i];
                // With the original at 1000 and its field at 1040 the offset is 40; a copy at 5000
                // must then have the same field at 5040, with the same type.
                const ptrdiff_t offset = static_cast<const char*>(field.address) - Start(original);
                if (static_cast<const char*>(twin.address) - Start(copy) != offset || twin.type != field.type) {
                    return nullptr;
                }
                found.places.push_back({offset, field.type});
            }
            entry->second = std::move(found);
        }
        // The pointer stays valid when other types are added later, as an unordered_map does not
        // move its elements.
        return entry->second ? &*entry->second : nullptr;
    }

    std::vector<Place> places;
};

}

// Appends to both lists in tree order, unsorted. The returned root has no parent yet; only the
// children below it are linked here.
Ref<Node> Lifecycle::CopyTree(const Node& original, Pairs& pairs, ComponentPairs& components) {
    const Ref<Node> copy = MakeRef<Node>(original.name);
    copy->components.reserve(original.components.size());
    copy->children.reserve(original.children.size());
    copy->tag = original.tag;
    copy->activeSelf = original.activeSelf;
    copy->transform->CopyPlacement(*original.transform);
    pairs.emplace_back(const_cast<Node*>(&original), copy.Get());
    // The new node already has its transform, so this pair is recorded by hand and the loop below
    // starts at the second component.
    pairs.emplace_back(original.transform, copy->transform);
    components.emplace_back(original.transform, copy->transform);

    for (const Ref<Component>& component : original.ComponentSpan().subspan(1)) {
        const Handle<Component> twin = copy->AddComponent(*component->life.type);
        // Written directly, since SetEnabled would also sync the lifecycle. The original's tasks
        // and other life state are not carried over.
        twin->isEnabled = component->isEnabled;
        pairs.emplace_back(component.Get(), twin.Get());
        components.emplace_back(component.Get(), twin.Get());
    }
    for (const Ref<Node>& child : original.children) {
        copy->children.push_back(CopyTree(*child, pairs, components));
        copy->children.back()->parent = copy.Get();
    }
    return copy;
}

// `tracked` goes in as an object of the original tree and comes out as its copy; an object from
// elsewhere comes out unchanged.
Ref<Node> Lifecycle::Copy(const Node& original, Object*& tracked) {
    Pairs pairs;
    ComponentPairs components;
    const Ref<Node> copy = CopyTree(original, pairs, components);
    std::ranges::sort(pairs, {}, &Pairs::value_type::first);
    // Fields are therefore copied in address order, not tree order, so no copy may count on
    // another component being filled already.
    std::ranges::sort(components, {}, &ComponentPairs::value_type::first);

    for (const auto& [source, twin] : components) {
        const ComponentType& type = *source->life.type;
        if (const FieldPlaces* places = FieldPlaces::Of(type, *source, *twin)) {
            auto* from = const_cast<char*>(FieldPlaces::Start(*source));
            auto* to = const_cast<char*>(FieldPlaces::Start(*twin));
            for (const FieldPlaces::Place& place : places->places) {
                CopyField(*place.type, to + place.offset, from + place.offset, pairs);
            }
        } else {
            // The layouts differ, so both objects are described for this one copy and matched by
            // position.
            Fields toFields, fromFields;
            source->DescribeFields(fromFields);
            twin->DescribeFields(toFields);
            CopyFields(toFields, fromFields, pairs);
        }
    }
    tracked = Counterpart(tracked, pairs);
    return copy;
}

// `original` must be a component or a node; for anything else the reference cast throws
// std::bad_cast.
Handle<Object> CloneCounterpart(Object& original, const Handle<Node>& parent) {
    const auto* component = dynamic_cast<Component*>(&original);
    const Node& node = component ? *component->GetNode() : dynamic_cast<Node&>(original);

    Object* counterpart = &original;
    const Ref<Node> copy = Lifecycle::Copy(node, counterpart);
    const Handle<Object> result = counterpart;
    // The move comes last, so the copy is handed to the parent and the current scene with its
    // fields already filled.
    Lifecycle::Move(*copy, parent.Get(), Scenes::Current().Get());
    return result;
}

Handle<Node> Node::Clone(const Handle<Node>& newParent) const {
    return Instantiate(Handle(const_cast<Node*>(this)), newParent);
}

}
