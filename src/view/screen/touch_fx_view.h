#pragma once

#include "engine/render/camera.h"
#include "foundation/pool/pool.h"
#include "view/base/base_view.h"

namespace Program::View {

/// A little burst where a finger first touches the screen, from a pool of effects made with the view. Music play
/// switches it off while it runs.
class TouchFxView : public BaseView {
    COMPONENT(TouchFxView, BaseView);

public:
    /// Off until a touch effect view is made.
    static bool Enable() { return enable; }
    static void SetEnable(bool value) { enable = value; }

    /// In screen points. With more touches than effects, the oldest effect jumps to the new place.
    void GenerateFx(Engine::Vector3 position);

    void OnCreate() override;
    void OnDestroy() override;
    void OnFrame() override;

private:
    Handle<Extension::Lumo3D::Pool::Pool> pool;
    /// Empty for a canvas without a camera, whose world units are screen points.
    Handle<Engine::Camera> cam;

    static inline bool enable = false;
};

}
