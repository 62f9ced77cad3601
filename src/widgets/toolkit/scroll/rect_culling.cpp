/*
 * Each late frame, entries that are enabled and still have a target get their rectangle rebuilt
 * from the target's position and tested against the culling rectangle, and the target's node is
 * switched when the answer changes. Enabled and active are separate states: an entry hidden by
 * culling stays enabled, which is what lets it come back. In scriptable mode the rectangles are
 * refreshed but no node is switched.
 */
#include "widgets/toolkit/scroll/rect_culling.h"

#include "foundation/screen/screen_area.h"

namespace Extension::Lumo3D::UI {

REGISTER_COMPONENT(RectCulling, type, Optional(cullRectTrans), isScriptable);

namespace {

/// Where a rectangle's centre lies from its pivot.
Vector2 CentreFromPivot(Vector2 size, Vector2 pivot) {
    // Pivot 0 gives plus half the size, 0.5 gives 0 and 1 gives minus half; a width of 100 with
    // pivot 0.25 gives 25.
    return {Math::Lerp(size.x / 2, -size.x / 2, pivot.x), Math::Lerp(size.y / 2, -size.y / 2, pivot.y)};
}

}

RectCulling::CullData::CullData(Handle<RectTransform> target) : target(std::move(target)) {
    // A target that is inactive when added starts out disabled, and culling passes over it until
    // it is enabled.
    UpdateEnable();
    UpdateTransform();
}

void RectCulling::CullData::SetActive(bool value) const {
    if (target) target->GetNode()->SetActive(value);
}

void RectCulling::CullData::UpdateTransform() {
    if (!target) return;
    const Matrix4x4 toLocal = target->WorldToLocal();
    m00 = toLocal(0, 0);
    m01 = toLocal(0, 1);
    m10 = toLocal(1, 0);
    m11 = toLocal(1, 1);
    // From here until the next Update the rectangle is the target's local one; Update keeps only
    // its size.
    rect = target->LocalRect();
    offset = CentreFromPivot(rect.Size(), target->Pivot());
}

void RectCulling::CullData::Update() {
    cachedPos3 = target->Position();
    const Vector3 p = cachedPos3;
    // Only the turning and scaling part of the matrix is applied, without its translation, so the
    // result is in the target's units but measured from the world's origin.
    cachedPos2 = {offset.x + m00 * p.x + m01 * p.y, offset.y + m10 * p.x + m11 * p.y};
    rect = Rect(cachedPos2 - rect.Size() * 0.5f, rect.Size());
}

void RectCulling::Add(const Handle<RectTransform>& target) { list.Add(MakeRef<CullData>(target)); }

int RectCulling::IndexOf(const Handle<RectTransform>& target) const {
    return list.FindIndex([&](const Ref<CullData>& data) { return data->Target() == target; });
}

void RectCulling::UpdateTransforms() {
    for (const Ref<CullData>& data : list) data->UpdateTransform();
}

void RectCulling::UpdateEnables() {
    // Called while culling has entries hidden, this disables them too, and UpdateVisibles then no
    // longer brings them back.
    for (const Ref<CullData>& data : list) data->UpdateEnable();
}

void RectCulling::SetEnableAll(bool value) {
    for (const Ref<CullData>& data : list) data->SetIsEnabled(value);
}

void RectCulling::SetEnableAndActivateAll(bool value) {
    for (const Ref<CullData>& data : list) data->SetEnableAndActivate(value);
}

Rect RectCulling::UpdateCullRect() const {
    if (!cullRectTrans) return {};
    Rect r = cullRectTrans->LocalRect();
    if (type == TYPE::Expand) {
        const float w = r.width;
        const float h = r.height;
        const Vector2 s = LumoExtension::CalcExpandAspectScale({w, h});
        r.width = w * s.x;
        r.height = h * s.y;
        // The added width goes to both sides; the added height all below, so that the top edge stays.
        r.x -= (r.width - w) / 2;
        // With a centred pivot, a height of 100 grown to 120 spans -70 to 50 instead of -50 to 50.
        r.y -= r.height - h;
    }
    const Vector2 shift = CentreFromPivot(r.Size(), cullRectTrans->Pivot());
    r.x -= shift.x;
    r.y -= shift.y;
    return r;
}

void RectCulling::UpdateVisibles() {
    const Rect c = UpdateCullRect();
    for (const Ref<CullData>& data : list) {
        if (!data->IsEnabled() || !data->IsValid()) continue;
        data->Update();
        const Rect r = data->GetRect();
        // The comparisons are strict, so touching edges count as outside: with the area's right
        // edge at 50, an entry starting at 50 is hidden.
        const bool visible = c.XMin() < r.XMax() && c.XMax() > r.XMin() && c.YMin() < r.YMax() && c.YMax() > r.YMin();
        // Nodes are switched only on a change, not every frame.
        if (data->IsActivated() != visible) data->SetActive(visible);
    }
}

void RectCulling::UpdateRectangles() {
    UpdateCullRect();
    for (const Ref<CullData>& data : list) {
        if (data->IsEnabled() && data->IsValid()) data->Update();
    }
}

}
