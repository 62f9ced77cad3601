// A downloaded story: its template, placed and rebuilt from the records that it carries, then started.
#include "engine/assets/template.h"
#include "engine/scene/world.h"
#include "features/story/model/script/data_recover.h"
#include "features/story/model/script/script_resource.h"
#include "features/story/model/script/script_runtime.h"
#include "fuzz/fuzz_support.h"

using namespace ScriptSequencer::Model::Service;

// Turns the input into a template, instantiates it, lets DataRecover rebuild the story and plays
// its first frames. Exceptions derived from std::exception count as an ordinary answer to bad
// input.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The initializer of a static runs once per process, so setup and loaders serve every later
    // input too.
    static const bool ready = [] {
        Fuzz::Setup();
        // Nothing is really loaded: text requests get a fixed word, sprite requests get null, and
        // fonts and materials are refused.
        Resource::Init(
            [](int64_t, Delegate<void(std::string)> callback) {
                callback("text");
                return true;
            },
            [](std::string, Delegate<void(Ref<Engine::Sprite>)> callback) {
                callback(nullptr);
                return true;
            },
            [](std::string, Delegate<void(Ref<Engine::Font>)>) { return false; },
            [](std::string, Delegate<void(Ref<Engine::Material>)>) { return false; }, nullptr, nullptr, nullptr, "",
            "", "");
        return true;
    }();
    (void)ready;
    try {
        const Ref<Engine::Template> story = Engine::Template::Parse(Fuzz::Bytes(data, size), "story.xml");
        const Handle<Engine::Node> root = story->Instantiate();
        if (MakeRef<DataRecover>()->Recovery(root)) {
            const auto view = root->GetComponentInChildren<ScriptSequencer::View::ControllerView>(true);
            const auto controller = MakeRef<Controller>();
            if (view && controller->Init(view, nullptr, nullptr) && controller->Play()) {
                // At most 30 steps of 1/60 s, half a second of play, so a story that never reports
                // that it is done still ends.
                for (int frame = 0; frame < 30 && !controller->IsDone(); ++frame) {
                    controller->Update(1 / 60.0f);
                    Engine::World::Step(1 / 60.0f, false);
                }
            }
            controller->Release();
        }
        if (root) root->DestroyNow();
    } catch (const std::exception&) {
    }
    // Outside the try block, so the world is closed even when an exception has skipped DestroyNow.
    Engine::World::Close();
    return 0;
}
