/*
 * Finds the graphics under a screen point and converts between a rectangle's own space and the
 * screen. The point queries walk the entries of DrawOrder backwards, because those come rearmost
 * first, while Visible walks them forwards. The conversions skip that walk and join the
 * rectangle's transform to its canvas's camera.
 */
#include "engine/ui/hit_test.h"

#include <algorithm>

#include "engine/scene/rect_transform.h"
#include "engine/ui/draw_order.h"

namespace Engine::HitTest {

namespace {

const std::vector<DrawOrder::Entry>& Gather() {
    // Every query here shares this one object and its list, so none may keep the entries beyond
    // its own walk.
    static DrawOrder order;
    return order.Gather();
}

bool IsHit(const DrawOrder::Entry& entry, Vector2 point) {
    // The masked area is tested without the margin, so a margin cannot reach past a mask.
    if (!entry.takesHits || !entry.graphic->IsRaycastTarget() || !entry.visibleArea.Contains(point)) return false;
    const Rect rect = entry.graphic->Placement().LocalRect();
    const Vector2 margin = Vector2::One() * entry.graphic->HitMargin();
    // The margin is in the rectangle's own units and counts on both sides: 100 by 40 with a margin
    // of 10 is hit over 120 by 60.
    return entry.toScreen.Covers({rect.Min() - margin, rect.Size() + margin * 2}, point);
}

Handle<Camera> CameraOf(const RectTransform& rectangle) {
    const Handle<Canvas> canvas = rectangle.GetComponentInParent<Canvas>();
    return canvas ? canvas->EffectiveCamera() : nullptr;
}

Affine ToScreen(const RectTransform& rectangle) {
    const Handle<Camera> camera = CameraOf(rectangle);
    // Without a canvas or a camera, world units are taken as screen units.
    return (camera ? camera->WorldToScreen() : Affine()).After(rectangle.LocalToWorld());
}

}

List<Handle<Graphic>> All(Vector2 screenPoint) {
    List<Handle<Graphic>> hits;
    const auto& entries = Gather();
    for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry) {
        if (IsHit(*entry, screenPoint)) hits.Add(entry->graphic);
    }
    return hits;
}

Handle<Graphic> Foremost(Vector2 screenPoint) {
    const auto& entries = Gather();
    const auto hit =
        std::find_if(entries.rbegin(), entries.rend(), [&](const auto& entry) { return IsHit(entry, screenPoint); });
    return hit != entries.rend() ? hit->graphic : nullptr;
}

void MakeTouchable(Node& node) {
    Handle<Graphic> graphic = node.GetComponent<Graphic>();
    if (!graphic) {
        graphic = node.AddComponent<Graphic>();
        // At zero alpha OnPopulateMesh adds no quad, while IsHit does not look at the colour.
        graphic->SetColor(Color::Clear());
    }
    graphic->SetRaycastTarget(true);
}

List<Handle<Graphic>> Visible() {
    List<Handle<Graphic>> visible;
    for (const DrawOrder::Entry& entry : Gather()) {
        const Graphic& graphic = *entry.graphic;
        // Entries with another stencil step are passed over, so a mask's extra entries do not
        // report it again.
        if (entry.clip.step == StencilStep::Draw && entry.alpha * graphic.GetColor().a * graphic.Tint().a > 0 &&
            entry.toScreen.Apply(graphic.Placement().LocalRect()).Overlaps(entry.visibleArea)) {
            visible.Add(entry.graphic);
        }
    }
    return visible;
}

Vector2 LocalToScreen(const RectTransform& rectangle, Vector2 localPoint) {
    return ToScreen(rectangle).Apply(localPoint);
}

Vector2 ScreenToLocal(const RectTransform& rectangle, Vector2 screenPoint) {
    // A transform that cannot be undone gives the zero point.
    return ToScreen(rectangle).Undo(screenPoint).value_or(Vector2());
}

Rect ScreenRect(const RectTransform& rectangle) { return ToScreen(rectangle).Apply(rectangle.LocalRect()); }

bool Contains(const RectTransform& rectangle, Vector2 screenPoint) {
    // Neither masks nor the hit margin count here.
    return ToScreen(rectangle).Covers(rectangle.LocalRect(), screenPoint);
}

}
