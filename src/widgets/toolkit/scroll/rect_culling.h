#pragma once

#include "widgets/managed_ui_component.h"

namespace Extension::Lumo3D::UI {

/// Deactivates the listed rectangles that lie wholly outside a culling area, and activates those that come back, once
/// a frame: a long scrolled popup keeps only what shows active. Each entry's matrix and size are taken when it is
/// added and when the culler is enabled; a frame reads one position an entry. Scriptable, it only follows the
/// rectangles and leaves the choice to its owner.
class RectCulling : public ManagedUIComponent {
    COMPONENT(RectCulling, ManagedUIComponent);

public:
    enum class TYPE { Fixed, Expand };

    /// One culled rectangle.
    class CullData : public Object {
    public:
        explicit CullData(Handle<RectTransform> target);

        const Handle<RectTransform>& Target() const { return target; }
        /// In the culling area's coordinates.
        Rect GetRect() const { return rect; }
        bool IsEnabled() const { return isEnabled; }
        void SetIsEnabled(bool value) { isEnabled = value; }
        bool IsValid() const { return bool(target); }
        bool IsActivated() const { return target && target->GetNode()->IsActiveSelf(); }
        void SetActive(bool value) const;
        void SetEnableAndActivate(bool value) {
            isEnabled = value;
            SetActive(value);
        }
        void UpdateEnable() { isEnabled = IsActivated(); }
        /// Takes the matrix and the size again.
        void UpdateTransform();
        /// Moves the rectangle to where the target is now.
        void Update();

    private:
        Handle<RectTransform> target;
        float m00 = 1, m01 = 0, m10 = 0, m11 = 1;
        Vector2 offset;
        Rect rect;
        bool isEnabled = true;
        Vector3 cachedPos3;
        Vector2 cachedPos2;
    };

    TYPE Type() const { return type; }
    void SetType(TYPE value) { type = value; }
    const Handle<RectTransform>& CullRectTrans() const { return cullRectTrans; }
    const List<Ref<CullData>>& GetList() const { return list; }
    bool IsScriptable() const { return isScriptable; }

    void Add(const Handle<RectTransform>& target);
    void Clear() { list.Clear(); }
    int IndexOf(const Handle<RectTransform>& target) const;
    Ref<CullData> Find(const Handle<RectTransform>& target) const { return list.GetOrDefault(IndexOf(target)); }
    bool Contains(const Handle<RectTransform>& target) const { return IndexOf(target) != -1; }
    /// Empty outside the list.
    Ref<CullData> GetAt(int index) const { return list.GetOrDefault(index); }

    void UpdateTransforms();
    /// An entry takes part while its target is active by itself.
    void UpdateEnables();
    void SetEnableAll(bool value);
    void SetEnableAndActivateAll(bool value);
    /// The culling area, centred on its own origin; the zero rectangle without one.
    Rect UpdateCullRect() const;
    void UpdateVisibles();
    void UpdateRectangles();

    void OnEnable() override { UpdateTransforms(); }
    void OnLateFrame() override { isScriptable ? UpdateRectangles() : UpdateVisibles(); }

protected:
    TYPE type = TYPE::Fixed;
    Handle<RectTransform> cullRectTrans;
    List<Ref<CullData>> list;
    bool isScriptable = false;
};

}
