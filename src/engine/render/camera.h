#pragma once

#include "engine/render/draw_list.h"
#include "engine/scene/component.h"

namespace Engine {

/// Looks straight at the world from its node's position, and shows the canvases that name it.
class Camera : public Component {
    COMPONENT(Camera, Component);

public:
    /// The oldest enabled camera that is marked as the main one.
    static Handle<Camera> Main();
    /// The enabled camera of the least depth, whose background the screen gets.
    static Handle<Camera> Rearmost();

    /// Half the height that it sees, in world units.
    float OrthographicSize() const { return orthographicSize; }
    void SetOrthographicSize(float value) { orthographicSize = value; }
    /// The canvases of a deeper camera are drawn later.
    float Depth() const { return depth; }
    void SetDepth(float value) { depth = value; }
    Color BackgroundColor() const { return backgroundColor; }
    void SetBackgroundColor(Color value) { backgroundColor = value; }

    /// Screen points to a world unit.
    float Zoom() const;
    Affine WorldToScreen() const;
    /// In all of these, z counts from the camera.
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    /// The viewport runs from (0, 0) to (1, 1).
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    float orthographicSize = 5;
    float depth = 0;
    Color backgroundColor = Color::Black();
    bool isMain = true;
};

}
