/*
 * Once the content is loaded, sets the script look-ups, rebuilds the story under `root`, and hands
 * the view found there to a Controller that is stepped each frame. Start runs these steps in that
 * order as one task. It shares `stage` with the frame and destroy hooks, which both test it,
 * because it stays null while loading and after a failure. Fonts and materials come from the
 * component's own caches, which the look-ups reach through a handle.
 */
#include <map>

#include "content/services/locale.h"
#include "engine/assets/resources.h"
#include "engine/render/material.h"
#include "engine/render/sprite.h"
#include "engine/render/text/font.h"
#include "engine/scene/frame_time.h"
#include "engine/scene/node.h"
#include "features/story/model/script/data_recover.h"
#include "features/story/model/script/script_resource.h"
#include "features/story/model/script/script_runtime.h"
#include "features/story/model/stage_story_helper.h"
#include "features/story/model/story_custom_actions.h"
#include "foundation/tasks/coroutine_task_manager.h"
#include "runtime/log.h"
#include "tools/scenes/scene_services.h"

namespace Program::Test::ScriptSequencerTest {

using Extension::Lumo3D::CoroutineTaskManager;
using Model::Service::Content::Locale;
using Program::Presents::Helper::StageStoryHelper;
using ScriptSequencer::Model::Service::Controller;
using ScriptSequencer::Model::Service::DataRecover;
using ScriptSequencer::Model::Service::Resource;
using ScriptSequencer::Model::Service::Action::BaseActionList;
using ScriptSequencer::View::ControllerView;

/// Rebuilds the story stored on `root` from its records and plays it, with no story service around it: what the story
/// service does for a downloaded story, step by step, each failure told by its own line.
class RecoveryTest : public Engine::Component {
    COMPONENT(RecoveryTest, Engine::Component);

public:
    const Ref<Controller>& Stage() const { return stage; }

    void OnCreate() override { SceneServices::Open(); }
    void OnFirstFrame() override { starting = CoroutineTaskManager::AddTask(Start()); }
    void OnFrame() override {
        SceneServices::Update();
        if (stage) stage->Update(Engine::FrameTime::Delta());
    }
    void OnDestroy() override {
        // The task is removed first, since Start could otherwise still set a new `stage` after
        // this one is released.
        CoroutineTaskManager::RemoveTask(starting);
        if (stage) stage->Release();
        stage = nullptr;
        Resource::Release();
        SceneServices::Close();
    }

    /// The story's look-ups: a picture by its file name, a text by its id, and fonts and materials by name.
    static bool GetSprite(const std::string& code, const Delegate<void(Ref<Engine::Sprite>)>& callback) {
        return StageStoryHelper::LoadStorySprite(code, callback);
    }
    static std::string GetLocale(int64_t code) { return Locale::Get(code, ""); }
    template <class T>
    Ref<T> GetCached(std::map<std::string, Ref<T>>& cache, const std::string& name);

private:
    Task Start();
    void InitResource();

    Handle<Engine::Node> root;
    Ref<Controller> stage;
    std::map<std::string, Ref<Engine::Font>> fonts;
    std::map<std::string, Ref<Engine::Material>> materials;
    TaskHandle starting;
};

REGISTER_COMPONENT(RecoveryTest, root);

// The story's words and pictures come with the content.
Task RecoveryTest::Start() {
    co_await SceneServices::LoadContent();
    InitResource();
    if (!MakeRef<DataRecover>()->Recovery(root)) {
        Log::Warning("Failed to Recovery");
        co_return;
    }
    // Searched only after the recovery, so that a view which the rebuild puts below `root` is
    // found too.
    const Handle<ControllerView> view = root->GetComponentInChildren<ControllerView>(true);
    if (!view) {
        Log::Warning("Do not found view");
        co_return;
    }
    // No co_await stands between here and Play, so OnFrame cannot step a controller that is only
    // half set up.
    stage = MakeRef<Controller>();
    if (!stage->Init(view, {}, {})) {
        Log::Warning("Failed to init");
        stage = nullptr;
        co_return;
    }
    stage->Play();
}

// Gives null for a name the helper refuses, before the cache or the loader sees it. A failed load
// is not stored, so the next request for that name tries again; a loaded one is shared by later
// requests.
template <class T>
Ref<T> RecoveryTest::GetCached(std::map<std::string, Ref<T>>& cache, const std::string& name) {
    if (!StageStoryHelper::IsSafeResourceName(name)) return nullptr;
    if (const auto found = cache.find(name); found != cache.end()) return found->second;
    Ref<T> loaded = Engine::Resources::Load<T>(name);
    if (loaded) cache[name] = loaded;
    return loaded;
}

void RecoveryTest::InitResource() {
    // The lambdas outlive this call, so the font and material look-ups hold a handle and answer
    // false once the component is gone, where a bare `this` would dangle.
    const Handle<RecoveryTest> self(this);
    Resource::Init(
        [](int64_t code, Delegate<void(std::string)> callback) {
            // Texts answer true even without a callback. The font and material look-ups below
            // return true only when they have something to give, and otherwise leave the callback
            // uncalled.
            if (callback) callback(GetLocale(code));
            return true;
        },
        [](std::string code, Delegate<void(Ref<Engine::Sprite>)> callback) { return GetSprite(code, callback); },
        [self](std::string name, Delegate<void(Ref<Engine::Font>)> callback) {
            const Ref<Engine::Font> font = self ? self->GetCached(self->fonts, name) : nullptr;
            if (font && callback) callback(font);
            return static_cast<bool>(font);
        },
        [self](std::string name, Delegate<void(Ref<Engine::Material>)> callback) {
            const Ref<Engine::Material> material = self ? self->GetCached(self->materials, name) : nullptr;
            if (material && callback) callback(material);
            return static_cast<bool>(material);
        },
        {}, {}, {}, "image/blank", "font/story_hand_b", "shader/UI-Default");
    BaseActionList::SetCustomActionAllocFunc(&Program::Presents::Helper::StoryScript::Action::Allocator::Alloc);
}

}
