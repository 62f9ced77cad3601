/*
 * Lists the graphics to draw in order, each with its clip, visible area, alpha and whether it
 * takes hits. Gather opens a layer for each root canvas, Visit walks the layer's nodes depth first
 * into `unsorted`, and the sorted layers then have their ranges moved to `entries`. Context goes
 * down by value, so what a node changes reaches its children but not its siblings. The returned
 * list is reused and holds until the next Gather.
 */
#include "engine/ui/draw_order.h"

#include <algorithm>

#include "engine/render/screen.h"
#include "engine/scene/rect_transform.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/mask.h"

namespace Engine {

namespace {

/// The components of one node that drawing cares about: the enabled ones, and the canvas in any case.
struct Parts {
    explicit Parts(const Node& node) {
        // Skips the first component, so a node must have at least one.
        for (const Ref<Component>& held : node.ComponentSpan().subspan(1)) {
            Component* component = held.Get();
            // The canvas is taken before the enabled check, because Visit has to see a disabled
            // one to leave out its branch.
            if (!component || Take(component, canvas) || !component->IsEnabled()) continue;
            // The first enabled graphic counts; of the other kinds a later component replaces an
            // earlier one.
            if (!graphic && Take(component, graphic)) continue;
            if (!Take(component, group) && !Take(component, rectMask)) Take(component, mask);
        }
    }

    template <class T>
    static bool Take(Component* component, T*& slot) {
        T* found = ComponentCast<T>(component);
        if (found) slot = found;
        return found;
    }

    Canvas* canvas = nullptr;
    CanvasGroup* group = nullptr;
    RectMask* rectMask = nullptr;
    Mask* mask = nullptr;
    Graphic* graphic = nullptr;
};

DrawClip WholeScreen() { return {Rect({}, Screen::Size())}; }

}

const std::vector<DrawOrder::Entry>& DrawOrder::Gather(const Handle<Camera>& onlyCamera) {
    layers.clear();
    unsorted.clear();
    entries.clear();
    for (const Handle<Canvas>& canvas : Canvas::Enabled()) {
        if (!canvas->IsRootCanvas()) continue;
        const Handle<Camera> camera = canvas->EffectiveCamera();
        // With a camera given, only its canvases count. Otherwise a canvas without a camera stays
        // in, and one whose camera is inactive drops out.
        if (onlyCamera ? camera != onlyCamera : camera && !camera->IsActiveAndEnabled()) continue;
        const Context context{camera ? camera->WorldToScreen() : Affine(), WholeScreen(), WholeScreen().rect};
        // Infinite depth sorts canvases without a camera after those of every camera with a finite
        // depth.
        layers.push_back({canvas, context, camera ? camera->Depth() : INFINITY});
    }
    // A visit adds a layer for each nested canvas that overrides the sorting.
    for (size_t i = 0; i < layers.size(); ++i) {
        layers[i].firstEntry = unsorted.size();
        // Visit may grow `layers` and move its elements, so the loop works by index and Visit
        // takes its own copy of the context.
        Visit(*layers[i].canvas->GetNode(), layers[i].context, i);
        layers[i].endEntry = unsorted.size();
    }

    std::ranges::sort(layers, {}, [](const Layer& layer) {
        // The first entry settles ties in visiting order, as the sort is not stable. Nested layers
        // are visited after all root layers, so at equal depth and order they come later.
        return std::tuple(layer.cameraDepth, layer.canvas->SortingOrder(), layer.firstEntry);
    });
    for (const Layer& layer : layers) {
        std::move(unsorted.begin() + layer.firstEntry, unsorted.begin() + layer.endEntry, std::back_inserter(entries));
    }
    return entries;
}

void DrawOrder::Visit(const Node& node, Context context, size_t layer) {
    const Parts parts(node);
    if (parts.canvas) {
        if (!parts.canvas->IsEnabled()) return;
        // The second condition lets a layer's own canvas through when its turn comes; without it
        // the canvas would add itself again without end.
        if (parts.canvas->OverridesSorting() && layers[layer].canvas != parts.canvas) {
            // The new layer leaves the clips and masks around it behind, but keeps the alpha and
            // hit flags gathered so far.
            context.clip = WholeScreen();
            context.visibleArea = context.clip.rect;
            layers.push_back({parts.canvas, context, layers[layer].cameraDepth});
            return;
        }
        context.canvasesTakeHits &= parts.canvas->TakesHits();
    }
    if (const CanvasGroup* group = parts.group) {
        // An alpha of 0.5 inside a group of 0.5 gives 0.25, or 0.5 if the inner group ignores its
        // parents.
        context.alpha = Math::Clamp01(group->Alpha()) * (group->IgnoresParentGroups() ? 1 : context.alpha);
        context.groupsBlock = group->BlocksRaycasts() && (group->IgnoresParentGroups() || context.groupsBlock);
    }

    const RectTransform& place = node.Placement();
    // A mask without an enabled graphic has no shape to mask with and is passed over.
    const bool masks = parts.mask && parts.graphic;
    Affine toScreen;
    if (parts.graphic || parts.rectMask) toScreen = context.worldToScreen.After(place.LocalToWorld());
    if (parts.rectMask) {
        context.clip.rect = context.clip.rect.Intersection(toScreen.Apply(place.LocalRect()));
        context.visibleArea = context.visibleArea.Intersection(context.clip.rect);
    }

    // Reads the context at the time of the call, so the order of the steps below matters.
    const auto add = [&](StencilStep step, float alpha) {
        if (context.visibleArea.IsEmpty()) return;
        const bool takesHits = step == StencilStep::Draw && context.groupsBlock && context.canvasesTakeHits;
        const DrawClip clip{context.clip.rect, context.clip.maskDepth, step};
        unsorted.push_back({parts.graphic, toScreen, clip, context.visibleArea, alpha, takesHits});
    };
    // A hidden mask graphic is still added, with alpha 0, so it can go on taking hits.
    if (parts.graphic) add(StencilStep::Draw, !masks || parts.mask->ShowsMaskGraphic() ? context.alpha : 0);
    if (masks) {
        // Narrowed only after the graphic's own draw, so that the limit applies to the mask steps
        // and the children.
        context.visibleArea = context.visibleArea.Intersection(toScreen.Apply(place.LocalRect()));
        add(StencilStep::EnterMask, 1);
        ++context.clip.maskDepth;
    }
    for (const Ref<Node>& child : node.ChildSpan()) {
        if (child && child->IsActiveInHierarchy()) Visit(*child, context, layer);
    }
    // Children worked on copies, so the visible area is the same as at EnterMask: both steps are
    // added or neither. This one carries the depth raised by one.
    if (masks) add(StencilStep::LeaveMask, 1);
}

}
