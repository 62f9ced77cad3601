/*
 * Works out from the live scene what shows on screen and what a touch would hit, so that journeys
 * can look nodes up, read them and list them. VisibleRect is the base: Find, TouchPoint and Tree
 * drop a node for which it gives nothing, and TouchPoint then asks the event system what lies on
 * top. No result is kept between calls, so an answer holds only for the scene as it stood at the
 * call.
 */
#include "tests/driver/sight.h"

#include <fmt/format.h>

#include "engine/input/event_system.h"
#include "engine/render/screen.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/controls/input_field.h"
#include "engine/ui/hit_test.h"
#include "engine/ui/mask.h"
#include "engine/ui/text.h"
#include "runtime/text/strings.h"
#include "runtime/text/utf8.h"

namespace Driver::Sight {

using namespace Engine;

namespace {

// Gives null both for a missing component and for a disabled one. VisibleRect fetches its Canvas
// without this, because there a disabled one has to hide the node instead of being passed over.
template <class T>
Handle<T> EnabledOn(const Node& node) {
    const auto component = node.GetComponent<T>();
    return component && component->IsEnabled() ? component : nullptr;
}

// Parents come before their children, and an inactive node ends its whole branch.
void ForEachActive(const Handle<Node>& node, int depth, const std::function<void(const Handle<Node>&, int)>& visit) {
    if (!node->IsActiveInHierarchy()) return;
    visit(node, depth);
    for (const Ref<Node>& child : node->ChildSpan()) ForEachActive(child, depth + 1, visit);
}

void ForEachActive(const std::function<void(const Handle<Node>&, int)>& visit) {
    for (const Handle<Node>& root : Scenes::Roots()) ForEachActive(root, 0, visit);
}

bool HasAncestorsNamed(const Node& node, const List<std::string>& names) {
    // Starts at the name before the last. For "Shop/Item/Icon" that is 1, "Item"; each match going
    // up steps it down, and -1 means that all were met in order, with any levels between them. A
    // single name starts at -1 and passes at once.
    int wanted = names.Count() - 2;
    for (Handle<Node> above = node.Parent(); above && wanted >= 0; above = above->Parent()) {
        if (above->Name() == names[wanted]) --wanted;
    }
    return wanted < 0;
}

/// A finger on a button's label lands on the button, and one on a list lands on one of its rows.
bool LandsOn(const Handle<Node>& hit, const Handle<Node>& node) {
    if (!hit) return false;
    if (hit->IsChildOf(node)) return true;
    const Handle<Node> clicked = EventSystem::FindHandler<PointerClickHandler>(node);
    return clicked ? clicked == EventSystem::FindHandler<PointerClickHandler>(hit) : node->IsChildOf(hit);
}

// An empty string still counts as a text and stops the search in TextOf; only nullopt sends it on
// to the children.
std::optional<std::string> OwnText(const Node& node) {
    if (const auto field = node.GetComponent<InputField>()) return field->GetText();
    const auto text = EnabledOn<Text>(node);
    if (!text) return std::nullopt;
    std::string plain;
    for (const StyledCharacter& character : text->CurrentLayout().Characters()) AppendUtf8(plain, character.code);
    return plain;
}

}

std::optional<Rect> VisibleRect(const Node& node) {
    if (!node.IsActiveInHierarchy()) return std::nullopt;
    // A node that an animation has shrunk to nothing shows nothing.
    if (const Vector3 scale = node.GetTransform()->WorldScale(); scale.x == 0 || scale.y == 0) return std::nullopt;
    Rect area = HitTest::ScreenRect(node.Placement()).Intersection({{}, Screen::Size()});
    bool isOnCanvas = false, heedsMasks = true, heedsGroups = true;
    // The walk begins at the node itself, so its own mask, group and canvas count too.
    for (Handle<Node> step = node.GetTransform()->GetNode(); step; step = step->Parent()) {
        if (heedsMasks && (EnabledOn<RectMask>(*step) || EnabledOn<Mask>(*step))) {
            area = area.Intersection(HitTest::ScreenRect(step->Placement()));
        }
        if (const auto group = EnabledOn<CanvasGroup>(*step); group && heedsGroups) {
            if (group->Alpha() <= 0) return std::nullopt;
            // The group's own alpha is tested first; only the groups above it are then ignored.
            heedsGroups = !group->IgnoresParentGroups();
        }
        if (const auto canvas = step->GetComponent<Canvas>()) {
            if (!canvas->IsEnabled()) return std::nullopt;
            isOnCanvas = true;
            // A canvas with its own sorting escapes the masks above it. A mask on the canvas's own
            // node has already been applied by then, and the flag never comes back on further up.
            heedsMasks &= !canvas->OverridesSorting();
        }
    }
    // A node of no size that only holds others is still there to be seen.
    return isOnCanvas && area.width >= 0 && area.height >= 0 ? std::optional(area) : std::nullopt;
}

List<Handle<Node>> Find(std::string_view path) {
    const List<std::string> names = Split(path, '/');
    List<Handle<Node>> found;
    ForEachActive([&](const Handle<Node>& node, int) {
        if (node->Name() == names.Last() && HasAncestorsNamed(*node, names) && VisibleRect(*node)) found.Add(node);
    });
    // The slash in front keeps the match to whole names: "Item" must not fit "ShopItem". For
    // "Row/Icon", "List/Row/Icon" is exact while "Row/Box/Icon" is only a fallback.
    const std::string ending = "/" + std::string(path);
    const auto exact = found.FindAll([&](const Handle<Node>& node) { return ("/" + node->Path()).ends_with(ending); });
    return exact.IsEmpty() ? found : exact;
}

std::optional<Vector2> TouchPoint(const Handle<Node>& node) {
    const std::optional<Rect> area = VisibleRect(*node);
    if (!area) return std::nullopt;
    // Nine points, the centre first, so that a node covered in the middle can still be touched
    // near an edge. Only the first hit at each point counts.
    for (const float y : {0.5f, 0.85f, 0.15f}) {
        for (const float x : {0.5f, 0.15f, 0.85f}) {
            const Vector2 point = area->PointAt({x, y});
            if (LandsOn(EventSystem::HitsAt(point).GetOrDefault(0), node)) return point;
        }
    }
    return std::nullopt;
}

std::optional<std::string> TextOf(const Node& node) {
    std::optional<std::string> text = OwnText(node);
    for (const Ref<Node>& child : node.ChildSpan()) {
        if (!text && child->IsActiveInHierarchy()) text = TextOf(*child);
    }
    return text;
}

std::string Tree() {
    std::string tree;
    // A node that does not show gets no line, but its children are still visited at their true
    // depth, so the indent can jump by more than one level.
    ForEachActive([&](const Handle<Node>& node, int depth) {
        if (!VisibleRect(*node)) return;
        tree += std::string(2 * depth, ' ') + node->Name();
        if (const auto text = OwnText(*node)) tree += fmt::format(" \"{}\"", Replace(*text, "\n", "\\n"));
        if (const auto control = EnabledOn<Control>(*node)) tree += control->IsUsable() ? " [control]" : " [locked]";
        tree += '\n';
    });
    return tree;
}

List<Handle<Node>> TakingTouches() {
    List<Handle<Node>> nodes;
    for (const Handle<PointerClickHandler>& handler : Scenes::FindComponents<PointerClickHandler>()) {
        nodes.Add(handler.Cast<Component>()->GetNode());
    }
    // Fields take their touch as a focus.
    for (const Handle<InputField>& field : Scenes::FindComponents<InputField>()) {
        // A field may also be a click handler, and is then already in the list.
        if (!nodes.Contains(field->GetNode())) nodes.Add(field->GetNode());
    }
    return nodes;
}

std::string Reachable() {
    std::string lines;
    for (const Handle<Node>& node : TakingTouches()) {
        if (!TouchPoint(node)) continue;
        const auto control = EnabledOn<Control>(*node);
        // A locked control is listed as long as a touch lands on it, so locking one changes its
        // line instead of removing it.
        lines += node->Path() + (control && !control->IsUsable() ? " [locked]" : "");
        // What a field holds is the player's doing too.
        if (const auto field = node->GetComponent<InputField>()) lines += fmt::format(" \"{}\"", field->GetText());
        lines += '\n';
    }
    return lines;
}

}
