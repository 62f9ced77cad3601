#include "engine/scene/lifecycle.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/scene.h"

namespace Engine {
namespace {

/// Each original with its copy, sorted by the original.
using Pairs = std::vector<std::pair<Object*, Object*>>;

Object* Counterpart(Object* original, const Pairs& pairs) {
    const auto found = std::ranges::lower_bound(pairs, original, {}, &Pairs::value_type::first);
    return found != pairs.end() && found->first == original ? found->second : original;
}

void CopyFields(const Fields& to, const Fields& from, const Pairs& pairs);

void CopyField(const FieldType& type, void* to, void* from, const Pairs& pairs) {
    switch (type.kind) {
        case FieldType::Kind::Value: type.copy(to, from); break;
        case FieldType::Kind::Reference: type.bind(to, Counterpart(type.target(from), pairs)); break;
        case FieldType::Kind::Sequence:
            type.resize(to, type.count(from));
            for (int i = 0; i < type.count(from); ++i) {
                CopyField(*type.itemType, type.item(to, i), type.item(from, i), pairs);
            }
            break;
        case FieldType::Kind::Struct: {
            Fields toFields, fromFields;
            type.describe(to, toFields);
            type.describe(from, fromFields);
            CopyFields(toFields, fromFields, pairs);
            break;
        }
    }
}

void CopyFields(const Fields& to, const Fields& from, const Pairs& pairs) {
    for (size_t i = 0; i < std::min(to.All().size(), from.All().size()); ++i) {
        const Field &target = to.All()[i], &source = from.All()[i];
        if (target.type == source.type) CopyField(*target.type, target.address, source.address, pairs);
    }
}

}

Ref<Node> Lifecycle::CopyTree(const Node& original, Pairs& pairs) {
    const Ref<Node> copy = MakeRef<Node>(original.name);
    copy->tag = original.tag;
    copy->activeSelf = original.activeSelf;
    copy->transform->CopyPlacement(*original.transform);
    pairs.emplace_back(const_cast<Node*>(&original), copy.Get());
    pairs.emplace_back(original.transform, copy->transform);

    for (const Ref<Component>& component : original.ComponentSpan().subspan(1)) {
        const Handle<Component> twin = copy->AddComponent(*component->life.type);
        twin->isEnabled = component->isEnabled;
        pairs.emplace_back(component.Get(), twin.Get());
    }
    for (const Ref<Node>& child : original.children) {
        copy->children.push_back(CopyTree(*child, pairs));
        copy->children.back()->parent = copy.Get();
    }
    return copy;
}

Ref<Node> Lifecycle::Copy(const Node& original, Object*& tracked) {
    Pairs pairs;
    const Ref<Node> copy = CopyTree(original, pairs);
    std::ranges::sort(pairs, {}, &Pairs::value_type::first);

    for (const auto& [from, to] : pairs) {
        auto* source = dynamic_cast<Component*>(from);
        if (!source) continue;
        Fields toFields, fromFields;
        source->DescribeFields(fromFields);
        static_cast<Component*>(to)->DescribeFields(toFields);
        CopyFields(toFields, fromFields, pairs);
    }
    tracked = Counterpart(tracked, pairs);
    return copy;
}

Handle<Object> CloneCounterpart(Object& original, const Handle<Node>& parent) {
    const auto* component = dynamic_cast<Component*>(&original);
    const Node& node = component ? *component->GetNode() : dynamic_cast<Node&>(original);

    Object* counterpart = &original;
    const Ref<Node> copy = Lifecycle::Copy(node, counterpart);
    const Handle<Object> result = counterpart;
    Lifecycle::Move(*copy, parent.Get(), Scenes::Current().Get());
    return result;
}

Handle<Node> Node::Clone(const Handle<Node>& newParent) const {
    return Instantiate(Handle(const_cast<Node*>(this)), newParent);
}

}
