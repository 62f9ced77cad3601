#include "engine/scene/scene.h"

#include <deque>
#include <map>
#include <new>

#include "engine/assets/bundle.h"
#include "engine/assets/template.h"
#include "engine/assets/tree_builder.h"
#include "engine/scene/guarded.h"
#include "engine/scene/lifecycle.h"
#include "runtime/log.h"
#include "runtime/system/fault_point.h"
#include "runtime/time/clock.h"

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
    bool isStarted = false;
    /// The drawing of the pictures that the scene names, and of those that the templates planned ahead name.
    std::vector<Ref<Waitable>> loadingAhead;
    /// What the fields name that may be a template, to be planned while the load is held back, and all that were
    /// ever put here.
    std::deque<std::string> toPlan;
    std::set<std::string> named;
    /// The nodes being built, over as many frames as a held load needs.
    std::unique_ptr<TreeBuild> build;
    /// The file's roots, as the children of a node that is in no scene.
    Ref<Node> content;

    void AddNames(const NodePlan& namer) {
        for (const std::string& path : namer.Paths()) {
            if (named.insert(path).second) toPlan.push_back(path);
        }
    }

    /// Expands a template that a field may name, and starts drawing its pictures, so that building the scene later
    /// finds both ready. What is broken is left for the build, which reports it where the field names it.
    void PlanAhead(const std::string& path) {
        if (Resources::IsLoaded<Template>(path)) return;
        std::shared_ptr<const NodePlan> templatePlan;
        try {
            // As the build will load it: a scene's fields name the game's own templates.
            const Bundle::Scope noBundle(nullptr);
            templatePlan = PlanFile(path, TreeKind::Template);
        } catch (const LoadException&) {
            return;
        }
        if (!templatePlan) return;
        if (Ref<Waitable> drawing = LoadAhead::Start(*templatePlan)) loadingAhead.push_back(std::move(drawing));
        AddNames(*templatePlan);
    }

    bool IsDrawn() const {
        return std::ranges::all_of(loadingAhead, [](const Ref<Waitable>& drawing) { return drawing->IsDone(); });
    }
};

struct Scenes::State {
    List<Ref<Scene>> loaded;
    Ref<Scene> keptAlive;
    /// A list, because a request's hooks may add more while it is being applied.
    std::list<Request> requests;
    std::string first = "Startup";
    HeldLoadSlice heldLoadSlice;
    /// By the scene's name, until a load of it begins.
    std::map<std::string, Ref<Waitable>, std::less<>> drawnAhead;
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

void Scenes::DrawAhead(std::string_view name) {
    try {
        const std::shared_ptr<const NodePlan> plan = PlanFile(PathOf(name), TreeKind::Scene);
        if (!plan) return;
        if (Ref<Waitable> drawing = LoadAhead::Start(*plan))
            Shared().drawnAhead.insert_or_assign(std::string(name), drawing);
    } catch (const LoadException&) {
        // The load of the scene reports it.
    }
}

void Scenes::SetHeldLoadSlice(HeldLoadSlice slice) { Shared().heldLoadSlice = slice; }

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
    const Slice slice{Clock::Elapsed(), TreeWork()};
    for (size_t count = requests.size(); count > 0; --count) {
        if (Advance(*request, slice)) {
            request->operation->progress = 1;
            request = requests.erase(request);
        } else {
            ++request;
        }
    }
}

bool Scenes::Advance(Request& request, const Slice& slice) {
    if (!request.mode) {
        if (const Ref<Scene> scene = Find(request.name)) Remove(scene);
        return true;
    }

    SceneOperation& operation = *request.operation;
    if (operation.isCancelled) {
        request.build.reset();
        if (request.content) request.content->DestroyNow();
        return true;
    }
    if (!request.content) {
        // A load that is held back has frames to spare: it does its work in slices of them, and its pictures are
        // drawn on workers before it is built. One that is shown at once does all of it now, and its frame shares the
        // drawing with the workers.
        const auto isSpent = [&] {
            const HeldLoadSlice& most = Shared().heldLoadSlice;
            return !operation.allowsActivation &&
                   (Clock::Elapsed() - slice.time >= most.time || TreeWork() - slice.work >= most.work);
        };
        try {
            if (!request.plan) {
                if (FaultPoint::Strikes("scene " + request.name)) throw std::bad_alloc();
                request.plan = PlanFile(PathOf(request.name), TreeKind::Scene);
                if (!request.plan) throw LoadException(PathOf(request.name) + ".xml: there is no such file");
                if (isSpent()) return false;
            }
            if (!request.isStarted) {
                request.isStarted = true;
                if (Ref<Waitable> drawing = LoadAhead::Start(*request.plan))
                    request.loadingAhead.push_back(std::move(drawing));
                // What was drawn ahead is the load's own now.
                Shared().drawnAhead.erase(request.name);
                if (!operation.allowsActivation) request.AddNames(*request.plan);
                if (isSpent()) return false;
            }
            if (!operation.allowsActivation && !request.build) {
                while (!request.toPlan.empty()) {
                    request.PlanAhead(request.toPlan.front());
                    request.toPlan.pop_front();
                    if (isSpent()) return false;
                }
                if (!request.IsDrawn()) return false;
            }
            if (!request.build) request.build = std::make_unique<TreeBuild>(request.plan);
            if (!request.build->Continue(isSpent)) return false;
            request.content = request.build->Take();
        } catch (const std::exception& exception) {
            request.build.reset();
            operation.error = exception.what();
            Log::Exception(exception);
            return true;
        }
        request.build.reset();
        request.plan.reset();
        request.loadingAhead.clear();
        request.toPlan.clear();
        request.named.clear();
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
    // All are disabled before any is destroyed, so a disable hook still finds the whole scene. Short of memory for
    // the list, each is disabled as it is destroyed.
    Guarded([&] {
        for (const Handle<Node>& root : scene->Roots()) {
            if (root && root->GetScene() == scene) Guarded([&] { root->SetActive(false); });
        }
    });
    // Each turn takes the first root out, whatever fails in its hooks, so the removal always ends; roots that the
    // hooks add come last and go too.
    while (!scene->roots.empty()) {
        const Ref<Node> root = scene->roots.front();
        Guarded([&] { root->DestroyNow(); });
        // Still there, it was dying already, in a destroy further up the stack: it goes without more hooks.
        if (!scene->roots.empty() && scene->roots.front() == root) Lifecycle::Sever(*root);
    }
    Shared().loaded.Remove(scene);
    scene->MarkDestroyed();
}

void Scenes::Close() {
    State& state = Shared();
    // Each removal ends and marks its scene destroyed, so each turn has one scene fewer; a node that a hook makes
    // meanwhile lands in a new empty scene, which goes in a later turn.
    while (!state.loaded.IsEmpty() || state.keptAlive) {
        Remove(state.loaded.IsEmpty() ? Ref(state.keptAlive) : Ref(state.loaded.First()));
    }
    for (Request& request : state.requests) {
        request.build.reset();
        if (request.content) Guarded([&] { request.content->DestroyNow(); });
    }
    state = {};
}

}
