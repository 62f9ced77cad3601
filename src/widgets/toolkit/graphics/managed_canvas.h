#pragma once

#include "engine/ui/canvas.h"
#include "widgets/managed_ui_component.h"

namespace Extension::Lumo3D::UI {

/// Holds the application's two cameras: the main one and the foremost one, which canvases are given.
class ManagedCanvasManager : public ManagedUIComponent {
    COMPONENT(ManagedCanvasManager, ManagedUIComponent);

public:
    /// The manager in use; empty until one has had its first frame.
    static Handle<ManagedCanvasManager> Instance();

    const Handle<Camera>& MainCamera() const { return mainCamera; }
    void SetMainCamera(const Handle<Camera>& value) { mainCamera = value; }
    const Handle<Camera>& ForemostCamera() const { return foremostCamera; }
    void SetForemostCamera(const Handle<Camera>& value) { foremostCamera = value; }

    /// Activates or deactivates the camera's node.
    bool EnableMainCamera() const { return IsCameraActive(mainCamera); }
    void SetEnableMainCamera(bool value) const { SetCameraActive(mainCamera, value); }
    bool EnableForemostCamera() const { return IsCameraActive(foremostCamera); }
    void SetEnableForemostCamera(bool value) const { SetCameraActive(foremostCamera, value); }

    void OnFirstFrame() override;
    void OnDestroy() override;

private:
    static bool IsCameraActive(const Handle<Camera>& camera) { return camera && camera->GetNode()->IsActiveSelf(); }
    static void SetCameraActive(const Handle<Camera>& camera, bool value) {
        if (camera) camera->GetNode()->SetActive(value);
    }

    Handle<Camera> mainCamera;
    Handle<Camera> foremostCamera;
};

/// A canvas drawn by one of the manager's cameras.
class ManagedCanvas : public ManagedUIComponent {
    COMPONENT(ManagedCanvas, ManagedUIComponent);

public:
    enum class Mode { Default, Foremost };

    const Handle<Canvas>& GetCanvas() const { return canvas; }
    void SetCanvas(const Handle<Canvas>& value) {
        canvas = value;
        Setup();
    }
    Mode GetMode() const { return mode; }

    /// Puts the canvas in camera mode with the camera of its mode. Nothing until the manager is there.
    void Setup();

    void OnFirstFrame() override { Setup(); }

private:
    Handle<Canvas> canvas;
    Mode mode = Mode::Default;
};

}
