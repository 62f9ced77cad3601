/*
 * Applies the attributes that elements share to a node: its name, tag and active state, and the
 * placement of its rectangle. ApplyNodeAttributes first settles anchors and pivot, then folds
 * margins into position and size, and writes the result to the RectTransform.
 * OverrideNodeAttributes works a step earlier, on the markup: it lays changes over a set of
 * attributes and removes old ones that would distort the new placement.
 */
#include "engine/assets/node_attributes.h"

#include "engine/scene/rect_transform.h"

namespace Engine {
namespace {

// OverrideNodeAttributes carries these over. ApplyNodeAttributes reads all of them except slot.
constexpr std::string_view Names[] = {"name", "tag",     "active", "at",    "size",     "anchor", "pivot",
                                      "dock", "stretch", "margin", "scale", "rotation", "slot"};

// From 0 to 1 across the parent, with y rising, so the top is 1.
constexpr std::pair<std::string_view, Vector2> Points[] = {
    {"top-left", {0, 1}},    {"top", {0.5f, 1}},       {"top-right", {1, 1}},
    {"left", {0, 0.5f}},     {"center", {0.5f, 0.5f}}, {"right", {1, 0.5f}},
    {"bottom-left", {0, 0}}, {"bottom", {0.5f, 0}},    {"bottom-right", {1, 0}},
};

struct Anchoring {
    Vector2 min{0.5f, 0.5f};
    Vector2 max{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    // Set by the stretch attribute alone. Anchors that differ because four numbers were given
    // leave this false, and the written size then still counts.
    bool isStretched[2] = {};
};

Vector2 ReadPoint(const Markup::Attribute& attribute) {
    for (const auto& [word, point] : Points) {
        if (attribute.value == word) return point;
    }
    Vector2 point;
    attribute.ReadInto(point);
    return point;
}

void ReadStretch(const Markup::Attribute& stretch, Anchoring& anchoring) {
    const std::string& word = stretch.value;
    const bool isRow = word == "top" || word == "bottom", isColumn = word == "left" || word == "right";
    // "top" puts both anchors and the pivot at (0.5, 1). The loop below then widens x, which gives
    // anchors (0, 1) and (1, 1).
    if (isRow || isColumn) anchoring.min = anchoring.max = anchoring.pivot = ReadPoint(stretch);
    anchoring.isStretched[0] = isRow || word == "x" || word == "all";
    anchoring.isStretched[1] = isColumn || word == "y" || word == "all";
    if (!anchoring.isStretched[0] && !anchoring.isStretched[1] && word != "none") {
        stretch.origin.Fail("stretch is all, x, y, top, bottom, left, right or none");
    }
    for (int axis : {0, 1}) {
        if (!anchoring.isStretched[axis]) continue;
        anchoring.min[axis] = 0;
        anchoring.max[axis] = 1;
    }
}

Anchoring ReadAnchoring(const Markup& attributes) {
    Anchoring anchoring;
    // Later attributes win: anchor replaces the anchors but leaves the pivot from dock, stretch
    // comes next, and an explicit pivot has the last word.
    if (const auto* dock = attributes.Find("dock")) anchoring.min = anchoring.max = anchoring.pivot = ReadPoint(*dock);
    if (const auto* anchor = attributes.Find("anchor")) {
        if (float n[4]; ParseNumbers(anchor->value, n) == 4) {
            anchoring.min = {n[0], n[1]};
            anchoring.max = {n[2], n[3]};
        } else {
            anchoring.min = anchoring.max = ReadPoint(*anchor);
        }
    }
    if (const auto* stretch = attributes.Find("stretch")) ReadStretch(*stretch, anchoring);
    if (const auto* pivot = attributes.Find("pivot")) anchoring.pivot = ReadPoint(*pivot);
    return anchoring;
}

/// The insets at the lower left and at the upper right.
std::pair<Vector2, Vector2> ReadMargins(const Markup& attributes) {
    const auto* margin = attributes.Find("margin");
    if (!margin) return {};
    // Written as left, top, right, bottom: "1 2 3 4" gives (1, 4) at the lower left and (3, 2) at
    // the upper right.
    if (float n[4]; ParseNumbers(margin->value, n) == 4) return {{n[0], n[3]}, {n[2], n[1]}};
    Vector2 both;
    margin->ReadInto(both);
    return {both, both};
}

void ApplyRectangle(const Markup& attributes, RectTransform& placement) {
    const Anchoring anchoring = ReadAnchoring(attributes);
    const auto [near, far] = ReadMargins(attributes);
    Vector3 at;
    Vector2 size;
    attributes.Read("at", at);
    attributes.Read("size", size);

    for (int axis : {0, 1}) {
        // A stretched axis takes its extent from the parent, so a written size is dropped there.
        if (anchoring.isStretched[axis]) size[axis] = 0;
        if (anchoring.min[axis] != anchoring.max[axis]) {
            size[axis] -= near[axis] + far[axis];
            // With margins 10 and 30 and a pivot of 0.5, the size shrinks by 40 and the position
            // moves by -10, which leaves exactly those gaps at the two ends.
            at[axis] += Math::LerpUnclamped(near[axis], -far[axis], anchoring.pivot[axis]);
        } else if (anchoring.min[axis] == 0) {
            // At an edge the margin pushes inward. Anchored anywhere between the edges, an axis
            // ignores it.
            at[axis] += near[axis];
        } else if (anchoring.min[axis] == 1) {
            at[axis] -= far[axis];
        }
    }
    placement.SetAnchors(anchoring.min, anchoring.max);
    placement.SetPivot(anchoring.pivot);
    placement.SetSizeDelta(size);
    // Sets only z; x and y are handed back as they are. The anchored position follows last and
    // decides them, with anchors and pivot already in place.
    placement.SetLocalPosition({placement.LocalPosition().XY(), at.z});
    placement.SetAnchoredPosition(at.XY());
}

}

bool IsNodeAttribute(std::string_view name) { return std::ranges::count(Names, name) > 0; }

void OverrideNodeAttributes(Markup& attributes, const Markup& changes) {
    const auto* stretch = attributes.Find("stretch");
    // A new size would have no effect under stretch="all", so it ends the filling. This is worked
    // out before the removals below, which make the pointer stale.
    const bool endsFilling = stretch && stretch->value == "all" && changes.Find("size");
    if (endsFilling || changes.Find("anchor") || changes.Find("dock") || changes.Find("stretch")) {
        // A new placement replaces the old one whole. An old stretch, for example, is read after
        // dock and would undo a new one.
        for (std::string_view name : {"anchor", "dock", "stretch", "margin"}) attributes.Remove(name);
    }
    // The pivot is read last, so an old one would override what the new dock or stretch implies.
    if (changes.Find("dock") || changes.Find("stretch")) attributes.Remove("pivot");
    // Runs after the removals, so a margin or pivot among the changes is kept.
    for (const Markup::Attribute& attribute : changes.attributes) {
        if (IsNodeAttribute(attribute.name)) attributes.Set(attribute);
    }
}

void ApplyNodeAttributes(const Markup& attributes, Node& node) {
    if (const auto* name = attributes.Find("name")) node.SetName(name->value);
    if (const auto* tag = attributes.Find("tag")) node.SetTag(tag->value);
    if (bool active; attributes.Read("active", active)) node.SetActive(active);

    RectTransform& placement = node.Placement();
    ApplyRectangle(attributes, placement);
    if (Vector3 scale = Vector3::One(); attributes.Read("scale", scale)) placement.SetLocalScale(scale);
    if (Vector3 degrees; attributes.Read("rotation", degrees)) {
        float aboutZ = 0;
        // A value that reads as one number is a turn about z: "90" gives (0, 0, 90).
        placement.SetLocalEulerAngles(ParseField(attributes.Get("rotation").value, aboutZ) ? Vector3(0, 0, aboutZ)
                                                                                           : degrees);
    }
}

}
