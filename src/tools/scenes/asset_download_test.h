#pragma once

#include "engine/scene/component.h"

namespace Engine {
class Button;
class Text;
class Toggle;
}

namespace Program::Test {

/// A control panel for the network check and the content load: it restarts and stops them by hand and shows their
/// states and errors every frame.
class AssetDownloadTest : public Engine::Component {
    COMPONENT(AssetDownloadTest, Engine::Component);

public:
    void OnCreate() override;
    void OnFrame() override;
    void OnDestroy() override;

private:
    void Reset();
    void Start();
    void ShowClosed();
    void ShowOpen();

    Handle<Engine::Button> buttonReset;
    Handle<Engine::Button> buttonStart;
    Handle<Engine::Button> buttonStop;
    Handle<Engine::Button> buttonDoDownload;
    Handle<Engine::Toggle> checkAutoDownload;
    Handle<Engine::Text> textNetstat;
    Handle<Engine::Text> textManifestError;
    Handle<Engine::Text> textApistat;
    Handle<Engine::Text> textApiError;
    Handle<Engine::Text> textAssetStatus;
    Handle<Engine::Text> textAssetError;
    Handle<Engine::Text> textAssetProgress;
    Handle<Engine::Text> textAssetNeedDoDown;
};

}
