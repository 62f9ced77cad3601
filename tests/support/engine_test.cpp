/*
 * Runs the engine without a window for one test. The constructor points it at a temporary data
 * folder and hooks the log, the stepping methods advance the world in fixed frames, and the
 * destructor closes the world and turns each problem still held into a test failure. The hook and
 * TakeLog share `problems` under a mutex, since entries may come from other threads.
 */
#include "tests/support/engine_test.h"

#include "engine/application.h"
#include "engine/scene/world.h"
#include "runtime/system/file.h"

using namespace Engine;

EngineTest::EngineTest() {
    Application::SetDataFolder(TempFolder() + "/data");
    logHook = [this](const Log::Entry& entry) {
        if (entry.level == Log::Level::Info) return;
        const std::lock_guard lock(logMutex);
        problems.push_back(entry.message);
    };
    Log::AddHook(logHook);
}

EngineTest::~EngineTest() {
    // The world closes while the hook is still in place, so problems logged as it shuts down count
    // too.
    World::Close();
    Log::RemoveHook(logHook);
    Application::SetDataFolder("");
    for (const std::string& problem : problems) ADD_FAILURE() << "Unexpected in the log: " << problem;
}

Handle<Node> EngineTest::Load(std::string_view xml, const Handle<Node>& parent) {
    return Template::Parse(xml, "test.xml")->Instantiate(parent);
}

void EngineTest::Step(int frames) {
    for (int frame = 0; frame < frames; ++frame) World::Step(FrameSeconds, false);
}

// Rounded, since the division may land just beside a whole number: 0.05 s gives 3 frames.
void EngineTest::StepSeconds(float seconds) { Step(RoundToInt(seconds / FrameSeconds)); }

bool EngineTest::StepUntil(const std::function<bool()>& isDone) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!isDone()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        Step();
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return true;
}

void EngineTest::AddResource(const std::string& path, std::string_view content) {
    File::WriteAtomic(tempFolder.Path() / "resources" / path, content);
    Resources::AddFolder(tempFolder.Path() / "resources");
}

int EngineTest::TakeLog(std::string_view text) {
    const std::lock_guard lock(logMutex);
    return static_cast<int>(
        std::erase_if(problems, [&](const std::string& problem) { return problem.find(text) != problem.npos; }));
}
