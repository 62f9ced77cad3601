/*
 * Opens the application itself, steps it on each frame and connects two optional buttons to
 * playing a random song and stopping it. OnDestroy stops the music before it closes the
 * application.
 */
#include "audio/builtin/bgm_manager.h"
#include "core/app/app.h"
#include "engine/scene/component.h"
#include "engine/ui/controls/button.h"

namespace Program::Test {

using Model::Service::App;
using Model::Service::Content::BgmManager;

/// Starts and stops the background music over and over, to watch the memory that songs leave behind.
class MemoryLeakTestMain : public Engine::Component {
    COMPONENT(MemoryLeakTestMain, Engine::Component);

public:
    void OnCreate() override {
        // Set before Open, so that the flag is already in place while the application opens.
        App::UseImpl = true;
        App::Open();
        if (playBgmBtn) playBgmBtn->OnClick().Add([] { BgmManager::PlayRandom(); });
        if (stopBgmBtn) stopBgmBtn->OnClick().Add([] { BgmManager::Stop(false); });
    }
    void OnFrame() override {
        // Both this and OnDestroy check that the application is still open, since its state is
        // shared and does not belong to this component.
        if (App::IsOpened()) App::Update();
    }
    void OnDestroy() override {
        if (!App::IsOpened()) return;
        BgmManager::Stop(false);
        App::Close();
    }

private:
    Handle<Engine::Button> playBgmBtn;
    Handle<Engine::Button> stopBgmBtn;
};

REGISTER_COMPONENT(MemoryLeakTestMain, Optional(playBgmBtn), Optional(stopBgmBtn));

}
