/*
 * Caches each graphic's mesh and rebuilds it on demand. Marking a mesh dirty queues its graphic
 * once for the Meshes phase, where MeshQueue builds the waiting ones; whoever calls CurrentMesh
 * sooner gets it built on the spot. A change that may alter the size marks the layout as well. The
 * tint stays out of this: a task fades it, and the mesh is left as it is.
 */
#include "engine/ui/graphic.h"

#include "engine/render/sprite.h"
#include "engine/scene/frame_time.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout/layout.h"
#include "engine/ui/mesh_effect.h"
#include "runtime/log.h"

namespace Engine {

REGISTER_COMPONENT(Graphic, color, material, raycastTarget, hitMargin);

/// Meshes are built in frames that are not drawn too, since some components read what the building worked out.
struct MeshQueue {
    static void Flush() {
        // Swapped first, so a graphic dirtied during the builds joins the other list and waits for
        // the next flush.
        building.swap(waiting);
        for (const Handle<Graphic>& graphic : building) {
            if (!graphic) continue;
            graphic->isQueued = false;
            if (graphic->IsActiveAndEnabled()) graphic->CurrentMesh();
        }
        building.clear();
    }

    static inline std::vector<Handle<Graphic>> waiting, building;
};

namespace {

const PhaseHook buildMeshes(Phase::Meshes, &MeshQueue::Flush);

}

void Graphic::SetTint(Color value) {
    StopTask(tintFade);
    tint = tintTarget = value;
}

void Graphic::CrossFadeColor(Color target, float seconds) {
    // Goes through SetTint even if the tint is already right, since a fade still running must be
    // stopped.
    if (seconds <= 0 || !IsActiveAndEnabled() || target == tint) return SetTint(target);
    StopTask(tintFade);
    tintTarget = target;
    tintFade = StartTask(FadeTint(tint, seconds));
}

Task Graphic::FadeTint(Color from, float seconds) {
    for (float elapsed = 0; elapsed < seconds; elapsed += FrameTime::RealDelta()) {
        tint = Color::Lerp(from, tintTarget, elapsed / seconds);
        co_await NextFrame();
    }
    // The loop ends before the fraction reaches 1, so the exact target is set here.
    tint = tintTarget;
}

const Ref<Texture>& Graphic::MainTexture() const { return Sprite::White()->GetTexture(); }

Handle<Canvas> Graphic::GetCanvas() const { return GetComponentInParent<Canvas>(); }

void Graphic::SetVerticesDirty() {
    isMeshDirty = true;
    // While inactive only the flag is kept; OnEnable marks it again and queues it.
    if (isQueued || !IsActiveAndEnabled() || BuildsOnlyToDraw()) return;
    isQueued = true;
    MeshQueue::waiting.push_back(this);
}

void Graphic::SetAllDirty() {
    SetVerticesDirty();
    if (const Handle<Node> owner = GetNode(); owner && owner->IsActiveInHierarchy()) Layout::MarkDirty(*owner);
}

const Mesh& Graphic::CurrentMesh() {
    if (!isMeshDirty && builtFor == MainTexture()) return builtMesh;
    // Cleared before the build, so a change made by a hook during it still leaves the mesh stale.
    isMeshDirty = false;
    builtFor = MainTexture();
    builtMesh.Clear();
    try {
        OnPopulateMesh(builtMesh);
        for (const Ref<Component>& component : GetNode()->ComponentSpan()) {
            auto* effect = ComponentCast<MeshEffect>(component.Get());
            if (effect && effect->IsEnabled()) effect->ModifyMesh(builtMesh, *this);
        }
    } catch (const std::exception& exception) {
        // A half-built mesh is dropped, and not tried again until the graphic is dirtied or its
        // texture changes.
        builtMesh.Clear();
        Log::Exception(exception);
    }
    builtBounds = builtMesh.Bounds();
    return builtMesh;
}

Rect Graphic::MeshBounds() {
    CurrentMesh();
    return builtBounds;
}

void Graphic::OnPopulateMesh(Mesh& mesh) {
    // A UV rectangle of no size gives all corners the same white texel.
    if (color.a > 0) mesh.AddQuad(Placement().LocalRect(), color, {Sprite::White()->UvRect().Center(), {}});
}

void Graphic::ResizeTo(Vector2 size) {
    // With equal anchors the size delta is the whole size, whatever the parent's.
    Placement().SetAnchorMax(Placement().AnchorMin());
    Placement().SetSizeDelta(size);
}

void Graphic::OnEnable() { SetAllDirty(); }

void Graphic::OnDisable() {
    // A fade cut short jumps to its end, so the graphic does not come back half faded.
    SetTint(tintTarget);
    Layout::MarkDirty(*GetNode());
}

void Graphic::OnRectChanged() { SetVerticesDirty(); }

void Graphic::OnClipApplied() { SetAllDirty(); }

}
