#pragma once

#include "engine/scene/node.h"
#include "runtime/time/time_span.h"
#include "runtime/wait.h"

namespace Engine {

/// A loaded scene file: a name and the root nodes that go when it is unloaded.
class Scene final : public Object {
public:
    explicit Scene(std::string name) : name(std::move(name)) {}
    ~Scene() override;

    const std::string& Name() const { return name; }
    List<Handle<Node>> Roots() const;
    /// For hot loops that change nothing in the tree.
    std::span<const Ref<Node>> RootSpan() const { return roots; }
    /// Active or not.
    Handle<Node> FindRoot(std::string_view rootName) const;

private:
    friend class Lifecycle;
    friend class Node;
    friend class Scenes;

    std::string name;
    std::vector<Ref<Node>> roots;
};

/// A scene load or unload, which takes effect at the end of a frame.
class SceneOperation final : public Waitable {
public:
    bool IsDone() const override { return progress == 1; }
    /// 0.9 while the scene is ready and its activation is held back.
    float Progress() const { return progress; }
    bool AllowsActivation() const { return allowsActivation; }
    void SetAllowActivation(bool allow) { allowsActivation = allow; }
    /// Gives up a load that has not been activated yet. It is done at the end of the frame.
    void Cancel() { isCancelled = true; }
    /// Why nothing was loaded; it is logged too. The loaded scenes then stay as they were.
    const std::string& Error() const { return error; }
    /// Whether it failed because the machine had no memory or process for it just now, rather than for its files.
    bool IsMachineShort() const { return isMachineShort; }

private:
    friend class Scenes;

    float progress = 0;
    bool allowsActivation = true;
    bool isCancelled = false;
    bool isMachineShort = false;
    std::string error;
};

enum class SceneMode { Replace, Additive };

/// The loaded scenes. The scene "Lobby" is the resource "scenes/Lobby".
class Scenes {
public:
    /// The new scene is activated at the end of this frame, unless the result is told to hold it back.
    static Ref<SceneOperation> Load(std::string name, SceneMode mode = SceneMode::Replace);
    static Ref<SceneOperation> Unload(std::string name);
    static bool Exists(std::string_view name);
    /// Starts drawing on workers the pictures that the scene of that name shows, so that a load of it on a later frame
    /// finds them drawn; they are kept until that load begins. Nothing when there is no such scene or it is broken,
    /// which its load reports.
    static void DrawAhead(std::string_view name);

    /// The scene that the program starts with and returns to on a restart; "Startup" unless set.
    static void SetFirst(std::string name);
    static Ref<SceneOperation> LoadFirst();

    /// Empty unless it is loaded and activated.
    static Handle<Scene> Find(std::string_view name);
    /// The oldest loaded scene, which takes the nodes made without a parent. There always is one.
    static Handle<Scene> Current();
    /// Last comes the scene of the nodes that are kept alive.
    static List<Handle<Scene>> All();
    /// The roots of all of them.
    static List<Handle<Node>> Roots();

    /// How much of a frame the loads that are held back take together before the rest of their work waits for the
    /// next frame: no longer than `time` by Clock, and no more than `work` of TreeWork, which spreads it alike on
    /// every run where time stands still within a frame. Each takes a step a frame at least.
    struct HeldLoadSlice {
        TimeSpan time = TimeSpan(6 * TimeSpan::TicksPerMillisecond);
        int64_t work = 500;
    };
    /// Until the world closes.
    static void SetHeldLoadSlice(HeldLoadSlice slice);

    /// Lets the root above `node` outlive every scene change.
    static void KeepAlive(const Handle<Node>& node);

    /// The first in any scene.
    template <class T>
    static Handle<T> FindComponent(bool includeInactive = false) {
        return FindComponents<T>(includeInactive).GetOrDefault(0);
    }
    template <class T>
    static List<Handle<T>> FindComponents(bool includeInactive = false) {
        List<Handle<T>> found;
        for (const Handle<Node>& root : Roots()) {
            if (includeInactive || root->IsActiveSelf())
                found.AddRange(root->GetComponentsInChildren<T>(includeInactive));
        }
        return found;
    }

private:
    friend class World;

    struct Request;
    struct State;

    static State& Shared();
    static void ApplyRequests();
    /// When this frame's requests began to be applied, and the tree work done by then.
    struct Slice {
        TimeSpan time;
        int64_t work;
    };
    static bool Advance(Request& request, const Slice& slice);
    static void Remove(const Ref<Scene>& scene);
    static void Close();
};

}
