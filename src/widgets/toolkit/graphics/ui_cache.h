#pragma once

#include "engine/animation/clip_player.h"
#include "engine/engine.h"
#include "engine/ui/graphic.h"
#include "foundation/namespaces.h"

namespace Extension::Lumo3D::UI {

/// One UI node with its rectangle, clip player and graphic, found once: what boxes, buttons and number boxes lay out,
/// show, hide and animate. A field `Ref<UICache> title` of a component binds like a node: to the descendant `title` by
/// default, and `elems="a, b, c"` or `elems="row/*"` for a list. Bound from a file, its clip states are read on first
/// use, since the player may not have its clips yet.
class UICache : public Object {
public:
    /// A clip player's state with its clip; both empty in the empty pair.
    struct AnimPair {
        Ref<ClipState> state;
        Ref<Clip> clip;
    };

    UICache() = default;
    explicit UICache(const Handle<Node>& node) { Assign(node); }

    /// Takes the node's parts. A dead node empties the references and the current pair, and keeps the pair list.
    virtual void Assign(const Handle<Node>& node);
    /// As Assign, but the pair list is left to be built on first use.
    void Bind(const Handle<Node>& node);
    void Rebuild() { Assign(gameObject); }
    void Rebuild(bool active) {
        Rebuild();
        SetActive(active);
    }

    /// Whether the cache and its node are there: every caller's test.
    static bool IsUsable(const Ref<UICache>& cache) { return cache && cache->gameObject; }
    explicit operator bool() const { return bool(gameObject); }

    const Handle<Node>& GameObject() const { return gameObject; }
    const Handle<RectTransform>& CachedRectTransform() const { return cachedRectTransform; }
    Handle<Transform> CachedTransform() const { return cachedRectTransform; }
    const Handle<ClipPlayer>& Animation() const { return animation; }
    const List<AnimPair>& AnimPairs() const { return animPairs; }
    bool IsOptimizedAnimPair() const { return isOptimizedAnimPair; }
    const Handle<Graphic>& GetGraphic() const { return graphic; }
    const AnimPair& CurrentAnimPair();
    Ref<Clip> CurrentAnimClip() { return CurrentAnimPair().clip; }
    Ref<ClipState> CurrentAnimState() { return CurrentAnimPair().state; }

    /// One pair for each of the player's clips, in its order; the current pair becomes the default clip's.
    void OptimizeAnimPair();
    /// For caches bound from a file, once when the view starts.
    static void OptimizeAnimPairOnetime(const Ref<UICache>& cache);
    /// The empty pair outside the list. Builds nothing.
    AnimPair GetAnimPair(int index) const { return animPairs.GetOrDefault(index); }
    int FindAnimPair(const Ref<Clip>& clip);
    int FindAnimPair(const Ref<ClipState>& state);
    /// Also makes the pair's clip the player's default. False without a player or outside the list.
    bool SetCurrentAnimPair(int index);

    void SetActive(bool value);
    /// The node's own flag, whatever its parents say.
    bool IsActivated() const { return gameObject && gameObject->IsActiveSelf(); }
    /// Hides by moving the node far up, so that it keeps its state and layout.
    void SetShow(bool value);
    bool IsShown() const;

    /// Shows the node and plays its default clip from the start, unless it plays already and `isRewind` is off; or
    /// deactivates the node.
    void AnimationPlayAndShow(bool play, bool isRewind);
    /// The same, from `time` seconds.
    void AnimationPlayAndShow(bool play, float time);
    /// Deactivates the node once its clip has ended; true when it did.
    bool AnimationAutoHide();

    // Driving a clip by hand: Init freezes it and gives its old speed, Sample poses it, Clear ends it.
    float AnimationSampleInit();
    float AnimationSampleInit(int index);
    bool AnimationSample(float progress);
    float GetAnimationSample();
    void AnimationSampleClear(float oldSpeed);

    /// Destroying may fail; that is logged as a warning.
    static void Destroy(const Ref<UICache>& target);
    static void Destroy(const Ref<UICache>& target, float seconds);

    std::string ToString() const override;

private:
    void EnsurePairs() {
        if (!isOptimizedAnimPair) OptimizeAnimPair();
    }
    float Freeze();

    Handle<Node> gameObject;
    Handle<RectTransform> cachedRectTransform;
    Handle<ClipPlayer> animation;
    List<AnimPair> animPairs;
    bool isOptimizedAnimPair = false;
    AnimPair currentAnimPair;
    Handle<Graphic> graphic;
};

}

namespace Engine::FieldDetail {

/// A node cache binds like a node: loading and cloning give it the node, or its counterpart in the copy.
template <class T>
    requires std::derived_from<T, Extension::Lumo3D::UI::UICache>
struct Traits<Ref<T>> {
    static constexpr FieldType Make() {
        return {.kind = FieldType::Kind::Reference,
                .target = [](const void* field) -> Object* {
                    const auto& cache = As<Ref<T>>(field);
                    return cache ? RuntimeDetail::ObjectOf(cache->GameObject().Get()) : nullptr;
                },
                .bind =
                    [](void* field, Object* target) {
                        auto& cache = As<Ref<T>>(field);
                        auto* node = dynamic_cast<Node*>(target);
                        if (!node) {
                            if (!target) cache = nullptr;
                            return false;
                        }
                        cache = MakeRef<T>();
                        cache->Bind(node);
                        return true;
                    }};
    }
};

}
