#pragma once

#include <unordered_map>

#include "engine/scene/fields.h"
#include "engine/scene/node.h"
#include "runtime/task.h"

/// First in the class of a component that has fields for scene files: `COMPONENT(GiftPopView, PopupView);`.
#define COMPONENT(Class, ...)                                  \
public:                                                        \
    using Base = __VA_ARGS__;                                  \
    void DescribeFields(::Engine::Fields& described) override; \
                                                               \
private:                                                       \
    using ThisComponent = Class

/// In its .cpp file, with the fields that it adds to those of its base:
/// `REGISTER_COMPONENT(GiftPopView, codeInput, okButton, Optional(hint), maxLength);`.
#define REGISTER_COMPONENT(Class, ...)                                          \
    void Class::DescribeFields(::Engine::Fields& described) {                   \
        Base::DescribeFields(described);                                        \
        ENGINE_ADD_FIELDS(__VA_ARGS__);                                         \
    }                                                                           \
    [[maybe_unused]] static const bool ENGINE_JOIN(isRegistered, __COUNTER__) = \
        ::Engine::ComponentType::Register(::Engine::ComponentType::Of<Class>())

/// In place of both, inside a class template that is only ever a base: `BASE_COMPONENT_FIELDS(View, list, header);`.
#define BASE_COMPONENT_FIELDS(BaseClass, ...)                   \
    void DescribeFields(::Engine::Fields& described) override { \
        BaseClass::DescribeFields(described);                   \
        ENGINE_ADD_FIELDS(__VA_ARGS__);                         \
    }                                                           \
    static_assert(true)

#define ENGINE_JOIN(a, b) ENGINE_JOIN_EXPANDED(a, b)
#define ENGINE_JOIN_EXPANDED(a, b) a##b

namespace Engine {

/// A behaviour attached to a node. docs/scenes.md shows how to write one.
class Component : public Object {
public:
    /// Declare this again in a class whose hooks must run before or after those of others.
    static constexpr RunOrder HookOrder = RunOrder::Normal;

    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    /// Empty in the constructor, and once the component is destroyed.
    Handle<Node> GetNode() const { return node; }
    Handle<RectTransform> GetTransform() const;
    /// The same without the cost of a handle, for hot loops. Throws once the component is destroyed.
    RectTransform& Placement() const { return Host().Placement(); }
    const std::string& NodeName() const { return Host().Name(); }
    std::string ToString() const override;

    bool IsEnabled() const { return isEnabled; }
    void SetEnabled(bool value);
    bool IsActiveAndEnabled() const { return isEnabled && node && node->IsActiveInHierarchy(); }

    /// Removes this component alone, at the end of the frame or at once.
    void DestroyComponent();
    void DestroyComponentNow();

    /// Runs the first step at once. The task ends when the node is deactivated or the component destroyed; disabling
    /// does not end it. On an inactive node nothing starts and an error is logged.
    TaskHandle StartTask(Task task);
    /// Also empties the handle.
    static void StopTask(TaskHandle& task);
    void StopAllTasks();

    template <class T>
    Handle<T> GetComponent() const {
        return Host().GetComponent<T>();
    }
    template <class T>
    Handle<T> GetComponentInParent() const {
        return Host().GetComponentInParent<T>();
    }
    template <class T>
    Handle<T> GetComponentInChildren(bool includeInactive = false) const {
        return Host().GetComponentInChildren<T>(includeInactive);
    }
    template <class T>
    List<Handle<T>> GetComponents() const {
        return Host().GetComponents<T>();
    }
    template <class T>
    List<Handle<T>> GetComponentsInChildren(bool includeInactive = false) const {
        return Host().GetComponentsInChildren<T>(includeInactive);
    }

    virtual void DescribeFields(Fields&) {}

    // The hooks. Only the engine and overrides call them; an exception from one is logged and the frame goes on.

    /// Once, inside the node's first activation, with the fields loaded, even when the component is disabled.
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    /// Also before OnDestroy. Drop here or there the delegates that point back at this component.
    virtual void OnDisable() {}
    /// Only after OnCreate. Everything that is destroyed along with it can still be used.
    virtual void OnDestroy() {}
    /// Last of all, even if OnCreate never ran: drop the delegates and Refs that could form a cycle.
    virtual void OnRelease() {}

    /// While active and enabled. OnFirstFrame runs once, before the first of the other three.
    virtual void OnFirstFrame() {}
    virtual void OnFixedStep() {}
    virtual void OnFrame() {}
    virtual void OnLateFrame() {}

    /// These reach a created component on an active node, enabled or not.
    virtual void OnAppPause(bool /*paused*/) {}
    virtual void OnAppFocus(bool /*focused*/) {}
    virtual void OnAppQuit() {}
    /// The node's local rectangle has another size or pivot. Moving it is no such change.
    virtual void OnRectChanged() {}
    /// The node or one of its ancestors has another parent.
    virtual void OnParentChanged() {}
    /// The node gained or lost a child, or their order changed.
    virtual void OnChildrenChanged() {}

    /// A clip has written straight to described fields. This one comes on an inactive node too.
    virtual void OnClipApplied() {}

private:
    friend class Lifecycle;
    friend class Node;
    friend class RectTransform;
    friend class Transform;
    template <class T>
    friend T* ComponentCast(Component* component);

    Node& Host() const;

    /// The engine's own state, kept together so that its names stay free for subclasses.
    struct Life {
        const ComponentType* type = nullptr;
        std::vector<TaskHandle> tasks;
        /// Its places in the lists of the three repeating hooks.
        int slots[3] = {-1, -1, -1};
        bool isCreated = false;
        bool isRunning = false;
        bool isStarted = false;
        bool isDying = false;
    };

    /// The owner, which clears this before it lets go.
    Node* node = nullptr;
    Life life;
    bool isEnabled = true;
};

/// dynamic_cast<T*>, for the loops that ask each component of many nodes whether it is a T: an object's T lies at one
/// distance from its Component for every object of its class, so the cast is made once for each class.
template <class T>
T* ComponentCast(Component* component) {
    if constexpr (std::is_base_of_v<T, Component>) {
        return component;
    } else {
        if (!component) return nullptr;
        const ComponentType* type = component->life.type;
        if (!type) return dynamic_cast<T*>(component);
        constexpr ptrdiff_t NotOne = PTRDIFF_MIN;
        static auto& distances = *new std::unordered_map<const ComponentType*, ptrdiff_t>;
        const auto [entry, isNew] = distances.try_emplace(type, NotOne);
        char* const start = reinterpret_cast<char*>(component);
        if (isNew) {
            T* cast = dynamic_cast<T*>(component);
            if (cast) entry->second = reinterpret_cast<char*>(cast) - start;
            return cast;
        }
        return entry->second == NotOne ? nullptr : reinterpret_cast<T*>(start + entry->second);
    }
}

/// What Instantiate does, for any type.
Handle<Object> CloneCounterpart(Object& original, const Handle<Node>& parent);

/// Clones the node of `original` and gives the copy's counterpart of it. T is Node, a component or an interface.
template <class T>
Handle<T> Instantiate(const Handle<T>& original, const Handle<Node>& parent = {}) {
    return CloneCounterpart(dynamic_cast<Object&>(*original), parent).template As<T>();
}

}
