/*
 * Joins a clip's written tracks to live fields and writes blended values into them. Bind finds the
 * node, then a property or a component's field, and only then reads the keys, as the target
 * decides their type. Apply relies on what Bind stored: it goes through a property's getter and
 * setter, writes straight to a member's address, or walks a nested path anew. All three ways end
 * in Write, which picks the two keys around the time and blends them.
 */
#include "engine/animation/bound_track.h"

#include "engine/assets/bundle.h"
#include "engine/scene/rect_transform.h"
#include "runtime/text/strings.h"

namespace Engine {

using FieldDetail::As;
using FieldDetail::TypeOf;

// A track's keys, read as values of one type. Bound tracks share it, so it must not change once it
// is built.
struct Clip::Track::Values {
    struct Key {
        float time;
        /// Of the way from the key before to this one.
        Ease ease;
        std::shared_ptr<void> value;
    };

    /// `sample` gives the parts of a value that a key may leave out.
    Values(const Track& track, const FieldType& type, const void* sample) : type(type) {
        // Must stand before the loop: ReadInto looks up the resources that a key names while this
        // scope is open.
        const Bundle::Scope scope(track.bundle.Get());
        for (const WrittenKey& written : track.keys) {
            Key key{written.time, track.ease, type.duplicate(sample)};
            Markup::Attribute text{track.source.name, written.value, track.source.origin};
            // A last word that names an ease applies to this key alone: "3 4 Linear" leaves "3 4"
            // to be read. A value of a single word is never taken for an ease, nor is the end of a
            // value without floats, such as a text.
            if (const size_t blank = text.value.rfind(' '); type.floatCount > 0 && blank != text.value.npos) {
                const std::string word = text.value.substr(blank + 1);
                const bool isWord = std::isalpha(static_cast<unsigned char>(word[0]));
                if (isWord && ParseEnum<Ease>(word, true)) {
                    key.ease = *ParseEnum<Ease>(word, true);
                    text.value.resize(blank);
                }
            }
            text.ReadInto(Field(key.value.get(), &type));
            keys.push_back(std::move(key));
        }
    }

    // Bind compares its address to learn whether cached keys fit another field, so it must be the
    // shared descriptor and never a copy.
    const FieldType& type;
    std::vector<Key> keys;
};

// A value reached through functions instead of an address. They take the BoundTrack because the
// table is shared, while node, component and rest position differ with each binding.
struct BoundTrack::Property {
    // The accessors are template arguments, so the lambdas capture nothing and can turn into plain
    // function pointers.
    template <class T, auto Get, auto Set>
    static constexpr Property OfPlacement(std::string_view name) {
        return {name, &TypeOf<T>,
                [](const BoundTrack& track, void* value) { As<T>(value) = (track.node->Placement().*Get)(); },
                [](const BoundTrack& track, void* value) { (track.node->Placement().*Set)(As<T>(value)); }};
    }

    static const Property* OfNode(std::string_view name);
    static const Property Enabled;

    std::string_view name;
    const FieldType* type;
    void (*get)(const BoundTrack& track, void* value);
    void (*set)(const BoundTrack& track, void* value);
};

// Apart from the node's table, as it needs `component`, which FindField sets before it hands this
// out.
const BoundTrack::Property BoundTrack::Property::Enabled{
    "enabled", &TypeOf<bool>,
    [](const BoundTrack& track, void* value) { As<bool>(value) = track.component->IsEnabled(); },
    [](const BoundTrack& track, void* value) { track.component->SetEnabled(As<bool>(value)); }};

// Null for any other name, which sends FindTarget on to the components. The table is static, so a
// BoundTrack can keep the pointer.
const BoundTrack::Property* BoundTrack::Property::OfNode(std::string_view name) {
    using R = RectTransform;
    static const Property All[] = {
        OfPlacement<Vector2, &R::AnchoredPosition, &R::SetAnchoredPosition>("at"),
        OfPlacement<Vector2, &R::SizeDelta, &R::SetSizeDelta>("size"),
        OfPlacement<Vector2, &R::Pivot, &R::SetPivot>("pivot"),
        OfPlacement<Vector2, &R::AnchorMin, &R::SetAnchorMin>("anchorMin"),
        OfPlacement<Vector2, &R::AnchorMax, &R::SetAnchorMax>("anchorMax"),
        OfPlacement<Vector3, &R::LocalScale, &R::SetLocalScale>("scale"),
        OfPlacement<Vector3, &R::LocalEulerAngles, &R::SetLocalEulerAngles>("angles"),
        {"rotation", &TypeOf<float>, [](const BoundTrack&, void*) {},
         [](const BoundTrack& track, void* value) {
             // Turns about z and sets the x and y angles to 0. The getter writes nothing, so the
             // zeroed scratch value stands in for the present angle.
             track.node->Placement().SetLocalEulerAngles({0, 0, As<float>(value)});
         }},
        {"move", &TypeOf<Vector2>,
         [](const BoundTrack& track, void* value) {
             As<Vector2>(value) = track.node->Placement().AnchoredPosition() - track.restPosition;
         },
         [](const BoundTrack& track, void* value) {
             // With a rest position of (100, 50), a key of "10 0" puts the node at (110, 50). Bind
             // must set restPosition before either function runs.
             track.node->Placement().SetAnchoredPosition(track.restPosition + As<Vector2>(value));
         }},
        {"active", &TypeOf<bool>,
         [](const BoundTrack& track, void* value) { As<bool>(value) = track.node->IsActiveSelf(); },
         [](const BoundTrack& track, void* value) { track.node->SetActive(As<bool>(value)); }},
    };
    const auto found = std::ranges::find(All, name, &Property::name);
    return found == std::end(All) ? nullptr : found;
}

namespace {

/// Room for the value of any property.
struct Scratch {
    // Vector3 is the largest type among the properties; one with a bigger value needs more room
    // here.
    alignas(float) std::byte bytes[sizeof(Vector3)] = {};
};

/// -1 unless `name` is a part of a value of that type: x, y, z, w or r, g, b, a.
int ChannelOf(std::string_view name, const FieldType& type) {
    // Both spellings fold onto the same four places: "g" is at 5, and 5 % 4 = 1, the second float.
    // For a type of two floats "z" gives 2, which is out of range.
    const size_t index = name.size() == 1 ? std::string_view("xyzwrgba").find(name[0]) : name.npos;
    return index != name.npos && static_cast<int>(index % 4) < type.floatCount ? static_cast<int>(index % 4) : -1;
}

/// Follows `path` through structs and lists until it meets a value, and leaves the rest of it in `path`.
std::optional<Field> Descend(Component& component, std::span<const std::string>& path) {
    Fields fields;
    component.DescribeFields(fields);
    std::optional<Field> field;
    for (; !path.empty() && !(field && field->type->kind == FieldType::Kind::Value); path = path.subspan(1)) {
        if (field && field->type->kind == FieldType::Kind::Sequence) {
            int index = 0;
            // The count is read on each walk, so when a list has shrunk since Bind, Apply finds
            // nothing and skips the write.
            if (!ParseField(path[0], index) || index < 0 || index >= field->type->count(field->address)) return {};
            field = Field(field->type->item(field->address, index), field->type->itemType);
            continue;
        }
        if (field) {
            fields = {};
            if (field->type->describe) field->type->describe(field->address, fields);
        }
        const Field* named = fields.Find(path[0]);
        if (!named) return {};
        field = *named;
    }
    // A path that ends on a struct or a list has no value to drive and gives nothing.
    return field && field->type->kind == FieldType::Kind::Value ? field : std::nullopt;
}

// An empty path or "." is the root itself, and "../Icon" searches from its parent. Once a step
// finds nothing, the rest are skipped and the result stays empty.
Handle<Node> FindNode(Node& root, std::string_view path) {
    Handle<Node> node = &root;
    for (const std::string& step : Split(path, '/', EmptyPieces::Drop)) {
        if (node && step != ".") node = step == ".." ? node->Parent() : node->FindDescendant(step);
    }
    return node;
}

}

std::optional<BoundTrack> BoundTrack::Bind(const Clip::Track& track, Node& root, RestPositions& rest) {
    BoundTrack bound;
    if (!bound.FindTarget(track, root)) {
        if (track.isOptional) return {};
        track.source.origin.Fail(bound.node ? "\"" + bound.node->Path() + "\" has no field " + track.source.name
                                            : "\"" + root.Path() + "\" has no descendant \"" + track.node + "\"");
    }
    if (bound.property && bound.property->name == "move") {
        // try_emplace keeps the first position, so a clip bound while another has already moved
        // the node still counts from the same place.
        bound.restPosition = rest.try_emplace(bound.node, bound.node->Placement().AnchoredPosition()).first->second;
    }

    // A track on one channel has single numbers as keys: "at.x" takes "5", not "5 0".
    const FieldType& keyType = bound.channel < 0 ? *bound.type : TypeOf<float>;
    // Keys are read again only for another type. Tracks bound earlier hold their own pointer to
    // the old set and are not disturbed.
    if (!track.values || &track.values->type != &keyType) {
        Scratch current;
        if (bound.property) bound.property->get(bound, &current);
        track.values = std::make_shared<Clip::Track::Values>(track, keyType, bound.member ? bound.member : &current);
    }
    bound.values = track.values;
    return bound;
}

// On failure, `node` tells Bind which message fits: empty means no such node, set means no such
// field. Names in the node's table win over fields of components.
bool BoundTrack::FindTarget(const Clip::Track& track, Node& root) {
    node = FindNode(root, track.node);
    if (!node) return false;
    const List<std::string> steps = Split(track.source.name, '.');
    std::span<const std::string> path = steps.Span();

    if ((property = Property::OfNode(path[0]))) {
        type = property->type;
        if (path.size() == 2) channel = ChannelOf(path[1], *type);
        return path.size() == 1 || channel >= 0;
    }

    std::string typeName;
    // Leading steps with a capital form the type's name: "Foo.Bar.size.x" gives "Foo.Bar" and
    // leaves "size" and "x".
    for (; !path.empty() && std::isupper(static_cast<unsigned char>(path[0][0])); path = path.subspan(1)) {
        typeName += (typeName.empty() ? "" : ".") + path[0];
    }
    const std::vector<const ComponentType*> types = ComponentType::Named(typeName);
    // The first component that has the field wins. With a type name, the component's exact type
    // must be among those registered under it.
    return std::ranges::any_of(node->ComponentSpan().subspan(1), [&](const Ref<Component>& held) {
        Component& candidate = *held;
        const bool isNamed = std::ranges::any_of(types, [&](auto* named) { return named->info == typeid(candidate); });
        return (typeName.empty() || isNamed) && FindField(candidate, path);
    });
}

bool BoundTrack::FindField(Component& candidate, std::span<const std::string> path) {
    component = &candidate;
    if (path.size() == 1 && path[0] == Property::Enabled.name) {
        property = &Property::Enabled;
        type = property->type;
        return true;
    }

    std::span<const std::string> rest = path;
    const std::optional<Field> field = Descend(candidate, rest);
    // One step may be left over, and it must name a channel of the value.
    if (!field || rest.size() > 1) return false;
    channel = rest.empty() ? -1 : ChannelOf(rest[0], *field->type);
    if (!rest.empty() && channel < 0) return false;

    type = field->type;
    member = field->address;
    written = component;
    // Counts the steps that Descend used. "tint.a" uses one, so the address is kept;
    // "items.2.tint.a" uses three and is walked anew on each Apply.
    if (path.size() - rest.size() > 1) nestedPath.assign(path.begin(), path.end());
    return true;
}

void BoundTrack::Apply(float time) const {
    // A handle that was never set has no identity, which tells a track on the node itself from one
    // whose component is gone.
    if (!node || (component.Identity() && !component)) return;
    if (property) {
        Scratch value;
        // The setter replaces the whole value, so the floats that are not driven must be read
        // first.
        if (channel >= 0) property->get(*this, &value);
        Write(&value, time);
        property->set(*this, &value);
    } else if (nestedPath.empty()) {
        Write(member, time);
    } else if (std::span<const std::string> path = nestedPath;
               const std::optional<Field> field = Descend(*component, path)) {
        // The path may still end in a channel's name. Descend stops before it, and Write adds the
        // offset.
        Write(field->address, time);
    }
}

void BoundTrack::Write(void* field, float time) const {
    using Key = Clip::Track::Values::Key;
    const std::vector<Key>& keys = values->keys;
    // Finds the first key after `time`, so of two keys at the same time the later one holds from
    // that moment, which makes a jump. There must be at least one key.
    const auto next = std::ranges::upper_bound(keys, time, {}, &Key::time);
    const Key& from = next == keys.begin() ? *next : next[-1];
    // Values without floats do not blend: with "0: true; 0.5: false" the change comes at 0.5.
    if (values->type.floatCount == 0) return type->copy(field, from.value.get());

    const Key& to = next == keys.end() ? from : *next;
    // The ease is that of the key ahead. Linear from 10 at 0 to 20 at 0.5, time 0.125 blends by
    // 0.25 and gives 12.5. Before the first key and after the last, both ends are the same key, so
    // its value holds.
    const float blend = Eased(to.ease, Math::InverseLerp(from.time, to.time, time));
    const auto *start = static_cast<const float*>(from.value.get()), *end = static_cast<const float*>(to.value.get());
    float* target = static_cast<float*>(field) + std::max(channel, 0);
    for (int i = 0; i < values->type.floatCount; ++i) target[i] = Math::LerpUnclamped(start[i], end[i], blend);
}

}
