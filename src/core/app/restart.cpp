/*
 * Runs a soft restart as a count of frames in a scene of its own. Open destroys the running
 * Startup and loads that scene; OnFrame then unloads assets, loads the first scene and finally
 * removes its own node.
 */
#include "core/app/restart.h"

#include "core/app/startup.h"
#include "engine/assets/resources.h"
#include "engine/scene/scene.h"
#include "engine/scene/world.h"

namespace Program {

using namespace Engine;

REGISTER_COMPONENT(Restart);

namespace {

constexpr int UnloadFrame = 9;
constexpr int LoadFrame = 19;
constexpr int FinishFrame = 29;

Handle<Restart> running;
bool isRestarting = false;
int32_t generation = 0;

const PhaseHook forget(Phase::Close, [] { isRestarting = false; });

void DestroyStartup() {
    if (const Handle<Startup> startup = Startup::Instance()) startup->GetNode()->Destroy();
}

}

void Restart::Open() {
    if (isRestarting) {
        // In its last frames the new run has already begun, and would stay marked as resetting for good.
        if (!running || running->frameCount <= LoadFrame || !Startup::Instance()) return;
        // Destroyed at once, so that the old countdown cannot reach its finish and clear the flag
        // of the new restart.
        running->GetNode()->DestroyNow();
    }
    isRestarting = true;
    DestroyStartup();
    Scenes::Load("Restart");
}

bool Restart::IsRestarting() { return isRestarting; }

int32_t Restart::Generation() { return generation; }

void Restart::OnCreate() {
    running = this;
    Scenes::KeepAlive(GetNode());
}

void Restart::OnFirstFrame() { DestroyStartup(); }

void Restart::OnFrame() {
    // The count is read before it rises, so case 9 is the tenth call. The three named frames break
    // out to the unload below, and the others return.
    switch (frameCount++) {
        case UnloadFrame: break;
        case LoadFrame: Scenes::LoadFirst(); break;
        case FinishFrame:
            GetNode()->Destroy();
            isRestarting = false;
            ++generation;
            break;
        default: return;
    }
    Resources::UnloadUnused();
}

}
