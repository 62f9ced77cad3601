#include "engine/scene/scene.h"

#include "engine/assets/tree_builder.h"
#include "engine/scene/lifecycle.h"
#include "runtime/log.h"

namespace Engine {
namespace {

constexpr float ReadyProgress = 0.9f;

std::string PathOf(std::string_view sceneName) { return "scenes/" + std::string(sceneName); }

}

struct Scenes::Request {
    std::string name;
    /// Nothing for an unload.
    std::optional<SceneMode> mode;
    Ref<SceneOperation> operation = MakeRef<SceneOperation>();
    /// The file expanded, while what it names is loaded ahead on workers.
    std::shared_ptr<const NodePlan> plan;
    Ref<Waitable> loadingAhead;
    /// The file's roots, as the children of a node that is in no scene.
    Ref<Node> content;
};

struct Scenes::State {
    List<Ref<Scene>> loaded;
    Ref<Scene> keptAlive;
    /// A list, because a request's hooks may add more while it is being applied.
    std::list<Request> requests;
    std::string first = "Startup";
};

Scene::~Scene() {
    for (const Ref<Node>& root : roots) root->scene = nullptr;
}

List<Handle<Node>> Scene::Roots() const { return List<Handle<Node>>::From(roots); }

Handle<Node> Scene::FindRoot(std::string_view rootName) const {
    return Roots().Find([&](const Handle<Node>& root) { return root->Name() == rootName; });
}

Scenes::State& Scenes::Shared() {
    static State& state = *new State;
    return state;
}

Ref<SceneOperation> Scenes::Load(std::string name, SceneMode mode) {
    return Shared().requests.emplace_back(Request{.name = std::move(name), .mode = mode}).operation;
}

Ref<SceneOperation> Scenes::Unload(std::string name) {
    return Shared().requests.emplace_back(Request{.name = std::move(name)}).operation;
}

bool Scenes::Exists(std::string_view name) { return Resources::Locate(PathOf(name), {".xml"}).has_value(); }

void Scenes::SetFirst(std::string name) { Shared().first = std::move(name); }

Ref<SceneOperation> Scenes::LoadFirst() { return Load(Shared().first); }

Handle<Scene> Scenes::Find(std::string_view name) {
    return Shared().loaded.Find([&](const Ref<Scene>& scene) { return scene->name == name; });
}

Handle<Scene> Scenes::Current() {
    if (Shared().loaded.IsEmpty()) Shared().loaded.Add(MakeRef<Scene>(""));
    return Shared().loaded.First();
}

List<Handle<Scene>> Scenes::All() {
    auto scenes = List<Handle<Scene>>::From(Shared().loaded);
    if (Shared().keptAlive) scenes.Add(Shared().keptAlive);
    return scenes;
}

List<Handle<Node>> Scenes::Roots() {
    List<Handle<Node>> roots;
    for (const Handle<Scene>& scene : All()) roots.AddRange(scene->Roots());
    return roots;
}

void Scenes::KeepAlive(const Handle<Node>& node) {
    Ref<Scene>& keptAlive = Shared().keptAlive;
    if (!keptAlive) keptAlive = MakeRef<Scene>("KeptAlive");
    const Handle<Scene> home = node->GetScene();
    if (home && home != keptAlive) Lifecycle::Move(*node->Root(), nullptr, keptAlive.Get());
}

void Scenes::ApplyRequests() {
    auto& requests = Shared().requests;
    // Those that are made meanwhile wait for the next frame.
    auto request = requests.begin();
    for (size_t count = requests.size(); count > 0; --count) {
        if (Advance(*request)) {
            request->operation->progress = 1;
            request = requests.erase(request);
        } else {
            ++request;
        }
    }
}

bool Scenes::Advance(Request& request) {
    if (!request.mode) {
        if (const Ref<Scene> scene = Find(request.name)) Remove(scene);
        return true;
    }

    SceneOperation& operation = *request.operation;
    if (operation.isCancelled) {
        if (request.content) request.content->DestroyNow();
        return true;
    }
    if (!request.content) {
        try {
            if (!request.plan) {
                request.plan = PlanFile(PathOf(request.name), TreeKind::Scene);
                if (!request.plan) throw LoadException(PathOf(request.name) + ".xml: there is no such file");
                request.loadingAhead = LoadAhead::Start(*request.plan);
            }
            // A load that is held back has frames to spare, so its pictures are drawn on workers before it is built.
            // One that is shown at once is built now, and its frame shares the drawing with the workers.
            const bool waitsAhead = request.loadingAhead && !request.loadingAhead->IsDone();
            if (waitsAhead && !operation.allowsActivation) return false;
            request.content = BuildTree(*request.plan);
        } catch (const std::exception& exception) {
            operation.error = exception.what();
            Log::Exception(exception);
            return true;
        }
        request.plan.reset();
        request.loadingAhead = nullptr;
        operation.progress = ReadyProgress;
    }
    if (!operation.allowsActivation) return false;

    if (request.mode == SceneMode::Replace) {
        while (!Shared().loaded.IsEmpty()) Remove(Ref(Shared().loaded.First()));
    }
    const Ref<Scene> scene = MakeRef<Scene>(request.name);
    Shared().loaded.Add(scene);
    Lifecycle::Adopt(*scene, *request.content);
    return true;
}

void Scenes::Remove(const Ref<Scene>& scene) {
    // All are disabled before any is destroyed, so a disable hook still finds the whole scene.
    for (const Handle<Node>& root : scene->Roots()) {
        if (root && root->GetScene() == scene) root->SetActive(false);
    }
    while (!scene->roots.empty()) scene->roots.front()->DestroyNow();
    Shared().loaded.Remove(scene);
    scene->MarkDestroyed();
}

void Scenes::Close() {
    State& state = Shared();
    while (!state.loaded.IsEmpty() || state.keptAlive) {
        Remove(state.loaded.IsEmpty() ? Ref(state.keptAlive) : Ref(state.loaded.First()));
    }
    for (const Request& request : state.requests) {
        if (request.content) request.content->DestroyNow();
    }
    state = {};
}

}
