/*
 * Measures a target rectangle in centred canvas space, hands it with the fade width to one
 * material per shader entry, and swaps those materials onto listed graphics. UpdateMaterials
 * drives this: OnApplySoftness creates and fills the materials, then each list receives its mask
 * and syncs. A list remembers the material each graphic had, looks up the replacement by that
 * material's shader, and puts the original back on Rollback. Enabling, resizing, the first frame
 * and the return of the app lead into the same update, though enabling and returning need a target
 * and updateMaterialsOnEnable.
 */
#include "widgets/toolkit/mask/soft_mask.h"

#include "engine/render/screen.h"
#include "engine/ui/hit_test.h"
#include "foundation/scene/path_lookup.h"

namespace Extension::Lumo3D::UI {

REGISTER_COMPONENT(SoftMask, shaderDatas, clipSharpness, Optional(elements), updateMaterialsOnEnable,
                   Optional(targetTransform));
REGISTER_COMPONENT(SoftMaskElements, elements);

bool SoftMask::AddElements(const Handle<SoftMaskElements>& maskElements) {
    if (!maskElements || elements.Contains(maskElements)) return false;
    elements.Add(maskElements);
    return true;
}

bool SoftMask::ContainsOriginShader(const Ref<Shader>& shader) const {
    return shaderDatas.FindIndex([&](const ShaderData& data) { return data.originShader == shader; }) != -1;
}

// The first entry with the shader wins. Null means either that no entry matches or that the
// matching one has no material yet; Sync treats both alike and leaves the graphic as it is.
Ref<Material> SoftMask::GetMaterialByOriginShader(const Ref<Shader>& shader) const {
    for (const ShaderData& data : shaderDatas) {
        if (data.originShader == shader) return data.material;
    }
    return nullptr;
}

// OnAwake and UpdateMaterials call this for as long as initialized is false, so an override that
// leaves the flag unset is run again by every update.
void SoftMask::Setup() { initialized = true; }

void SoftMask::OnAwake() {
    if (!initialized) Setup();
}

void SoftMask::UpdateCanvas(bool force) {
    // Without force a canvas that is already known is kept, including one given through SetCanvas;
    // a change of parent forces a new search.
    if (force || !canvas) canvas = LumoExtension::GetParentCanvas(GetNode());
}

void SoftMask::UpdateMaterials() {
    if (!initialized) Setup();
    // This must come before the lists sync, because it creates the materials that Sync looks up.
    OnApplySoftness();
    for (const Handle<SoftMaskElements>& list : List<Handle<SoftMaskElements>>(elements)) {
        if (!list) continue;
        list->SetMask(this);
        list->Sync();
    }
}

Rect SoftMask::GetViewportRect(const Handle<RectTransform>& trans, const Handle<Canvas>& /*canvas*/) {
    if (!trans) return {};
    const Vector2 size = trans->Size();
    // The corners are relative to the pivot: a width of 200 with pivot 0.25 runs from -50 to 150.
    const Vector2 lowerLeft = -(size * trans->Pivot());
    const Vector2 upperRight = size - size * trans->Pivot();
    // The node's own canvas decides the camera; the area is that of the whole canvas.
    const Vector2 screen = Screen::Size();
    const Vector2 area = GetAreaSizeByMode(AreaMode::Canvas);
    const auto place = [&](Vector2 local) {
        const Vector2 p = HitTest::LocalToScreen(*trans, local);
        // Screen position becomes a share of the screen, then a canvas position counted from the
        // centre: 750 on a screen 1000 wide, with a canvas area of 2000, gives 0.75 * 2000 - 1000
        // = 500.
        return Vector2(p.x / screen.x * area.x - area.x / 2, p.y / screen.y * area.y - area.y / 2);
    };
    return Rect::FromMinMax(place(lowerLeft), place(upperRight));
}

Vector2 SoftMask::GetScale(const Handle<RectTransform>& trans, const Handle<Canvas>& canvas) {
    if (!trans) return {};
    Vector3 s = trans->WorldScale();
    if (canvas) {
        const Handle<Canvas> root = canvas->RootCanvas();
        const Vector3 rootScale = root->Placement().LocalScale();
        const float factor = root->ScaleFactor();
        // Dividing by the root's own scale leaves the scale relative to the root canvas, to which
        // its scale factor is then applied: world 0.02, root 0.01 and factor 1.5 give 3. Without a
        // canvas the world scale is returned unchanged.
        s = {s.x / rootScale.x * factor, s.y / rootScale.y * factor, s.z};
    }
    return {s.x, s.y};
}

void SoftMask::OnApplySoftness() {
    const Vector2 scale = GetScale(targetTransform, canvas);
    const Rect r = GetViewportRect(targetTransform, canvas);
    const float hx = r.width / 2;
    const float hy = r.height / 2;
    const Vector2 c = r.Center();
    // Maps the centred canvas space to -1..1 across the rectangle.
    const Vector4 clipRange(1 / hx, 1 / hy, -c.x / hx, -c.y / hy);
    if (shaderDatas.IsEmpty()) return;
    const float px = scale.x * clipSharpness.x;
    const float py = scale.y * clipSharpness.y;
    // This is the half size counted in fade widths: 100 with a scaled fade of 20 gives 5. A fade
    // of zero or less is passed on as it is, which avoids dividing by zero.
    const Vector4 sharpness(px > 0 ? hx / px : px, py > 0 ? hy / py : py, 0, 0);
    for (ShaderData& data : shaderDatas) {
        // A material is made once and then only updated, so graphics that already show it need no
        // new assignment. An entry without a mask shader gets none.
        if (!data.material) {
            if (!data.maskShader) continue;
            data.material = MakeRef<Material>(data.maskShader);
        }
        data.material->SetVector("_ClipRange", clipRange);
        data.material->SetVector("_ClipSharpness", sharpness);
    }
}

void SoftMask::DestroyMaterials() {
    // The graphics get their own materials back before the mask lets go of its references; a later
    // UpdateMaterials builds new ones.
    for (const Handle<SoftMaskElements>& list : elements) {
        if (list) list->Rollback();
    }
    for (ShaderData& data : shaderDatas) data.material = nullptr;
}

void SoftMask::RemoveDestroyedAllTargets() {
    // Walking backwards keeps the indices still to be visited valid after a removal.
    for (int i = elements.Count() - 1; i >= 0; --i) {
        if (!elements[i]) elements.RemoveAt(i);
    }
}

void SoftMask::OnEnable() {
    if (!targetTransform) return;
    UpdateCanvas(false);
    if (updateMaterialsOnEnable) UpdateMaterials();
}

void SoftMask::OnAppPause(bool paused) {
    if (!paused) OnEnable();
}

void SoftMask::OnAppFocus(bool focused) {
    if (focused) OnEnable();
}

void SoftMaskElements::Element::ApplySoftMaterial(const Ref<Material>& material) {
    graphic->SetMaterial(material);
    isApplied = true;
}

void SoftMaskElements::Element::Rollback() {
    if (!isApplied) return;
    if (graphic) graphic->SetMaterial(originMaterial);
    isApplied = false;
}

int SoftMaskElements::FindIndex(const Handle<Graphic>& graphic) const {
    // An empty handle is turned away first, so that it cannot be matched with an entry whose
    // graphic is gone.
    if (!graphic) return -1;
    return elements.FindIndex([&](const Element& element) { return element.graphic == graphic; });
}

bool SoftMaskElements::AddElement(const Handle<Graphic>& graphic) {
    if (!graphic || Contains(graphic)) return false;
    // The material shown at this moment is the one that Rollback restores, so a graphic should be
    // added while it wears its own.
    elements.Add({graphic, graphic->GetMaterial(), false});
    return true;
}

void SoftMaskElements::AddElements(const List<Handle<Graphic>>& graphics) {
    for (const Handle<Graphic>& graphic : graphics) AddElement(graphic);
}

void SoftMaskElements::AddElementsInHierarchy(const Handle<Node>& node) {
    if (!node) return;
    if (const Handle<Graphic> graphic = node->GetComponent<Graphic>()) AddElement(graphic);
    for (const Handle<Node>& child : node->Children()) AddElementsInHierarchy(child);
}

bool SoftMaskElements::RemoveAtElement(int index) {
    // RemoveElement passes on the -1 that FindIndex gives for an unlisted graphic, and this test
    // has to reject it.
    if (!elements.HasIndex(index)) return false;
    // The entry holds the record of the original material, so it must be restored before the entry
    // goes.
    elements[index].Rollback();
    elements.RemoveAt(index);
    return true;
}

void SoftMaskElements::RemoveElementsInChildren(const Handle<Node>& node) {
    if (!node) return;
    if (const Handle<Graphic> graphic = node->GetComponent<Graphic>()) RemoveElement(graphic);
    for (const Handle<Node>& child : node->Children()) RemoveElementsInChildren(child);
}

void SoftMaskElements::RemoveDestroyedGraphics() {
    for (int i = elements.Count() - 1; i >= 0; --i) {
        if (!elements[i].graphic) elements.RemoveAt(i);
    }
}

void SoftMaskElements::Sync() {
    if (!mask) return;
    RemoveDestroyedGraphics();
    for (Element& element : elements) {
        if (!element.graphic || !element.originMaterial) continue;
        // The lookup uses the original's shader, not that of the material now shown, so repeated
        // syncs find the same entry.
        const Ref<Material> material = mask->GetMaterialByOriginShader(element.originMaterial->GetShader());
        if (material && material != element.originMaterial) element.ApplySoftMaterial(material);
    }
}

void SoftMaskElements::Rollback() {
    for (Element& element : elements) element.Rollback();
}

void SoftMaskElements::OnCreate() {
    // A file lists the graphics alone; each keeps the material that it has now.
    for (Element& element : elements) {
        if (element.graphic && !element.originMaterial) element.originMaterial = element.graphic->GetMaterial();
    }
    // This has no effect until a mask has introduced itself through SetMask, which UpdateMaterials
    // does.
    Sync();
}

}
