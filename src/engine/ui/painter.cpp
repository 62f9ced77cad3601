/*
 * Gathers the graphics in draw order, puts the visible ones on a draw list and passes that on.
 * PaintWindow does so in the Draw phase for an open window, while Capture runs the Layout phase
 * first and renders to a texture. Both go through Paint and share one order and one list, which
 * Forget empties in the Close phase.
 */
#include "engine/ui/painter.h"

#include "engine/render/screen.h"
#include "engine/render/text/glyph_cache.h"
#include "engine/render/window.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/world.h"
#include "engine/ui/draw_order.h"

namespace Engine::Painter {

namespace {

/// No mesh reaches this many screens beyond its node, so views that are hidden by moving them away cost none.
constexpr float FarAway = 20;

DrawOrder order;
DrawList list;

const Ref<Material>& StencilMaterial() {
    static const auto material =
        MakeRef<Material>(MakeRef<Shader>("vec4 Shade() { if (Sample(uv0).a < 0.5) discard; return vec4(1.0); }"));
    return material;
}

bool IsFarAway(const DrawOrder::Entry& entry) {
    const Vector2 reach = Screen::Size() * FarAway;
    return !entry.toScreen.Apply(entry.graphic->Placement().LocalRect()).Overlaps({-reach, reach * 2});
}

void Add(const DrawOrder::Entry& entry) {
    // The distance test needs just the node's rectangle, so it comes before CurrentMesh and spares
    // views that are moved away that call.
    if (!entry.graphic || entry.alpha <= 0 || IsFarAway(entry)) return;
    Graphic& graphic = *entry.graphic;
    const Mesh& mesh = graphic.CurrentMesh();
    const Rect bounds = entry.toScreen.Apply(graphic.MeshBounds());
    if (mesh.IsEmpty() || !bounds.Overlaps(entry.visibleArea) || !graphic.MainTexture()) return;
    // Steps other than Draw use the stencil material, which discards what is under half opaque and
    // so leaves the graphic's shape.
    const Ref<Material>& material = entry.clip.step == StencilStep::Draw ? graphic.GetMaterial() : StencilMaterial();
    const Color tint = graphic.Tint().WithAlpha(graphic.Tint().a * entry.alpha);
    list.Add(mesh, entry.toScreen, bounds, tint, graphic.MainTexture(), material, entry.clip);
}

void PaintWindow() {
    if (Window::IsOpen()) Window::Present(Paint());
}

void Forget() {
    list = {};
    order = {};
    Screen::Reset();
}

const PhaseHook paintWindow(Phase::Draw, &PaintWindow);
const PhaseHook forget(Phase::Close, &Forget);

}

const DrawList& Paint(const Handle<Camera>& onlyCamera) {
    const Handle<Camera> rearmost = onlyCamera ? onlyCamera : Camera::Rearmost();
    const auto& entries = order.Gather(onlyCamera);
    // When the glyph cache fills up midway, the texts before that point are built once more.
    for (int attempt = 0; attempt < 2; ++attempt) {
        // Holding this reference keeps the old texture alive, so a replacement cannot be mistaken
        // for it in the comparison below.
        const Ref<Texture> glyphs = GlyphCache::GetTexture();
        list.Begin(Screen::Size(), rearmost ? rearmost->BackgroundColor() : Color::Black());
        for (const DrawOrder::Entry& entry : entries) Add(entry);
        if (glyphs == GlyphCache::GetTexture()) break;
    }
    list.End();
    return list;
}

Ref<Texture> Capture(int width, int height, const Handle<Camera>& onlyCamera) {
    // Paint runs no layout itself, so without this the picture could miss changes made since the
    // last pass.
    World::Run(Phase::Layout);
    return Window::Render(Paint(onlyCamera), width, height);
}

}
