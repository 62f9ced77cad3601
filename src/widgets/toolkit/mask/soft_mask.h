#pragma once

#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "foundation/screen/responsive.h"
#include "widgets/managed_ui_component.h"

namespace Extension::Lumo3D::UI {

class SoftMaskElements;

/// Fades graphics out toward the edges of a rectangle: their materials give way to mask materials that are told the
/// rectangle, in the canvas's units from the screen's centre, and the width of the fade. One mask material serves
/// every graphic of a shader, and a mask serves any number of element lists.
///
///     <SoftMask targetTransform="." elements="list" clipSharpness="0 60">
///       <shaderData originShader="default" maskShader="soft_mask"/>
///     </SoftMask>
class SoftMask : public Responsive {
    COMPONENT(SoftMask, Responsive);

public:
    /// A shader of masked graphics, the shader that replaces it, and the material made of the latter.
    struct ShaderData {
        Ref<Shader> originShader;
        Ref<Shader> maskShader;
        Ref<Material> material;

        bool HasMaterial() const { return bool(material); }
        STRUCT_FIELDS(originShader, maskShader);
    };

    const List<ShaderData>& ShaderDatas() const { return shaderDatas; }
    const List<Handle<SoftMaskElements>>& Elements() const { return elements; }
    /// The width of the fade along x and y.
    Vector2 ClipSoftness() const { return clipSharpness; }
    void SetClipSoftness(Vector2 value) { clipSharpness = value; }
    bool UpdateMaterialsOnEnable() const { return updateMaterialsOnEnable; }
    void SetUpdateMaterialsOnEnable(bool value) { updateMaterialsOnEnable = value; }
    const Handle<Canvas>& GetCanvas() const { return canvas; }
    void SetCanvas(const Handle<Canvas>& value) { canvas = value; }
    const Handle<RectTransform>& TargetTransform() const { return targetTransform; }
    void SetTargetTransform(const Handle<RectTransform>& value) { targetTransform = value; }

    /// False for one that is gone or already served. It is synchronised by the next UpdateMaterials.
    bool AddElements(const Handle<SoftMaskElements>& maskElements);
    bool ContainsOriginShader(const Ref<Shader>& shader) const;
    /// May be empty before the first UpdateMaterials.
    Ref<Material> GetMaterialByOriginShader(const Ref<Shader>& shader) const;

    virtual void Setup();
    void UpdateCanvas(bool force);
    /// Works the clip out again and puts the mask materials on every list.
    void UpdateMaterials();
    virtual void OnApplySoftness();
    /// Gives every list its own materials back, and drops the mask materials.
    void DestroyMaterials();
    void RemoveDestroyedAllTargets();

    /// In the canvas's units, from the screen's centre.
    static Rect GetViewportRect(const Handle<RectTransform>& trans, const Handle<Canvas>& canvas);
    static Vector2 GetScale(const Handle<RectTransform>& trans, const Handle<Canvas>& canvas);

    int Order() const override { return 10; }
    void OnEnable() override;
    void OnAppPause(bool paused) override;
    void OnAppFocus(bool focused) override;
    void OnParentChanged() override { UpdateCanvas(true); }
    /// A root canvas places itself after its children were created, so the rectangle is measured again here.
    void OnFirstFrame() override { UpdateMaterials(); }

protected:
    void OnResize() override { UpdateMaterials(); }
    void OnAwake() override;
    void OnDestroyed() override { DestroyMaterials(); }

private:
    List<ShaderData> shaderDatas;
    Vector2 clipSharpness{20, 20};
    List<Handle<SoftMaskElements>> elements;
    bool updateMaterialsOnEnable = false;
    bool initialized = false;
    Handle<Canvas> canvas;
    Handle<RectTransform> targetTransform;
};

/// The graphics of one part of the interface that a soft mask fades; each keeps its own material to go back to.
class SoftMaskElements : public ManagedUIComponent {
    COMPONENT(SoftMaskElements, ManagedUIComponent);

public:
    struct Element {
        Handle<Graphic> graphic;
        Ref<Material> originMaterial;
        bool isApplied = false;

        void ApplySoftMaterial(const Ref<Material>& material);
        void Rollback();
        STRUCT_FIELDS(graphic);
    };

    int Count() const { return elements.Count(); }
    const Element* operator[](int index) const { return elements.HasIndex(index) ? &elements[index] : nullptr; }
    const Handle<SoftMask>& Mask() const { return mask; }
    void SetMask(const Handle<SoftMask>& value) { mask = value; }

    int FindIndex(const Handle<Graphic>& graphic) const;
    bool Contains(const Handle<Graphic>& graphic) const { return FindIndex(graphic) != -1; }
    /// False for a graphic that is gone or listed. The mask material comes with the next Sync.
    bool AddElement(const Handle<Graphic>& graphic);
    void AddElements(const List<Handle<Graphic>>& graphics);
    /// The node's own graphic first, then its children's, depth first.
    void AddElementsInHierarchy(const Handle<Node>& node);
    bool RemoveAtElement(int index);
    bool RemoveElement(const Handle<Graphic>& graphic) { return RemoveAtElement(FindIndex(graphic)); }
    void RemoveElementsInChildren(const Handle<Node>& node);
    void RemoveDestroyedGraphics();
    /// Puts the mask's materials on the graphics whose shaders it knows.
    void Sync();
    void Rollback();

    void OnCreate() override;
    void OnDestroy() override { Rollback(); }

private:
    List<Element> elements;
    Handle<SoftMask> mask;
};

}
