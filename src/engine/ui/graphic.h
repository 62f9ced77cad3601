#pragma once

#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/scene/component.h"

namespace Engine {

class Canvas;

/// Something that is drawn, and can be hit, in its node's rectangle. A node has at most one. A subclass that overrides
/// a hook calls its base's too.
class Graphic : public Component {
    COMPONENT(Graphic, Component);

public:
    Color GetColor() const { return color; }
    void SetColor(Color value) { Change(color, value); }
    void SetAlpha(float alpha) { SetColor(color.WithAlpha(alpha)); }

    /// Multiplies the finished mesh, so that a control can dim a graphic without knowing its colour.
    Color Tint() const { return tint; }
    void SetTint(Color value);
    /// Takes the tint there over real seconds; at once on an inactive node.
    void CrossFadeColor(Color target, float seconds);

    /// Whether a finger can hit it, which it can however transparent it is. It is off unless a file or a control
    /// switches it on, so that decoration never swallows a touch.
    bool IsRaycastTarget() const { return raycastTarget; }
    void SetRaycastTarget(bool value) { raycastTarget = value; }
    /// How far beyond the rectangle it can be hit.
    float HitMargin() const { return hitMargin; }
    void SetHitMargin(float value) { hitMargin = value; }

    /// The default material when it has none.
    const Ref<Material>& GetMaterial() const { return material ? material : Material::Default(); }
    void SetMaterial(Ref<Material> value) { material = std::move(value); }
    virtual const Ref<Texture>& MainTexture() const;

    /// The nearest one above.
    Handle<Canvas> GetCanvas() const;

    /// The mesh is rebuilt before the next draw.
    void SetVerticesDirty();
    /// For a change that may also alter the room that it asks for.
    virtual void SetAllDirty();
    /// Gives the node the size of the picture, if there is one.
    virtual void SetNativeSize() {}

    /// Rebuilt first, if it is out of date.
    const Mesh& CurrentMesh();
    Rect MeshBounds();

    void OnEnable() override;
    void OnDisable() override;
    void OnRectChanged() override;
    void OnClipApplied() override;

protected:
    /// Fills an empty mesh; here, with the rectangle in plain colour.
    virtual void OnPopulateMesh(Mesh& mesh);
    /// True for a costly mesh that nobody reads: it is then not built while the graphic is out of sight.
    virtual bool BuildsOnlyToDraw() const { return false; }

    /// Stores the value, and marks the mesh dirty if it is another.
    template <class T>
    void Change(T& field, const std::type_identity_t<T>& value) {
        if (field == value) return;
        field = value;
        SetVerticesDirty();
    }
    /// The same for a value that the size depends on.
    template <class T>
    void ChangeAll(T& field, const std::type_identity_t<T>& value) {
        if (field == value) return;
        field = value;
        SetAllDirty();
    }
    /// Collapses the anchors, and sets the size.
    void ResizeTo(Vector2 size);

private:
    friend struct MeshQueue;

    Task FadeTint(Color from, float seconds);

    Color color = Color::White();
    Ref<Material> material;
    bool raycastTarget = false;
    float hitMargin = 0;

    Color tint = Color::White();
    Color tintTarget = Color::White();
    TaskHandle tintFade;
    Mesh builtMesh;
    Rect builtBounds;
    /// The mesh is stale once this is not the main texture: a sprite was destroyed, or the glyph cache began afresh.
    Handle<Texture> builtFor;
    bool isMeshDirty = true;
    bool isQueued = false;
};

}
