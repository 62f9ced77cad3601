#pragma once

#include "foundation/collections/cached_list.h"
#include "foundation/screen/responsive.h"

namespace Extension::Lumo3D::UI {

/// Follows every finger through Start, Moved or Held, and End, in the coordinates of the canvas area or of the safe
/// area. The owner calls UpdateTouches once a frame; simulated presses, such as keys that stand for lanes, count as
/// touches for the pass that follows them. A subclass reacts through the hooks and may bring a larger handle.
class ScreenTouches : public Responsive {
    COMPONENT(ScreenTouches, Responsive);

public:
    enum class State { Start, Moved, Held, End, None };

    /// One finger, recycled once it has ended.
    class Handle : public Object {
    public:
        using Pool = AntiGC::CachedPool<Ref<Handle>>;

        bool IsStarted() const { return state == State::Start; }
        bool IsMoved() const { return state == State::Moved; }
        bool IsHelded() const { return state == State::Held; }
        bool IsEnded() const { return state == State::End; }
        std::string ToString() const override;

        bool use = false;
        int id = -1;
        int tapCount = 1;
        /// In screen pixels from the lower left.
        Vector2 inputPosition;
        /// In area units from the area's lower left.
        Vector2 screenPosition;
        State state = State::None;
        /// Its node in the list of active handles while it is active.
        Ref<Pool::Node> nodeHandle;
    };
    using Pool = Handle::Pool;
    using Node = Pool::Node;

    struct VirtualPress {
        int id = 0;
        Vector2 inputPosition;
    };

    ScreenTouches();

    bool UseSafeArea() const { return useSafeArea; }
    Rect AreaRect() const;
    Vector2 ToScreen() const { return toScreen; }
    Vector2 ToArea() const { return toArea; }
    Vector2 ToAreaOffset() const { return toAreaOffset; }

    int Count() const { return touches ? touches->Count() : 0; }
    /// The active handles in the order they were first seen; walk them node by node.
    Ref<Node> First() const { return touches ? touches->First() : nullptr; }
    Ref<Node> Last() const { return touches ? touches->Last() : nullptr; }
    /// The active handle of a finger that has not ended.
    Ref<Node> Find(int id) const;

    /// One pass over the engine's fingers and the queued presses.
    void UpdateTouches();
    /// Counts in the next pass only: queue it again each frame to hold it.
    void PressSimulate(int id, Vector2 inputPosition);
    /// Ends every finger at once.
    void Clear();

    void OnFirstFrame() override;

protected:
    void OnResize() override { UpdateResolution(); }
    void OnAwake() override;
    /// The pool goes too: its allocator holds this component, which would otherwise never be freed.
    void OnDestroyed() override {
        Clear();
        touches = nullptr;
    }

    virtual void UpdateResolution();
    virtual void OnStart() {}
    virtual Ref<Handle> OnAllocateTouchHandle(Pool& pool);
    virtual void OnRemoveTouch(Handle& /*handle*/) {}
    virtual void OnUpdateTouch(Handle& /*handle*/) {}

    void BeginTouches();
    void OnTouch(int id, Vector2 inputPosition, Vector2 screenPosition, int tapCount);
    void EndTouches();

    Ref<Pool> touches;

private:
    Vector2 ToAreaPosition(Vector2 input) const { return (input - toAreaOffset) * toArea; }
    void Free(const Ref<Node>& node);

    bool useSafeArea = false;
    Vector2 toScreen;
    Vector2 toArea;
    Vector2 toAreaOffset;
    Ref<AntiGC::CachedList<VirtualPress>> virtualPresses;
};

}
