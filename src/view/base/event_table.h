#pragma once

#include <map>

#include "runtime/any.h"
#include "runtime/delegate.h"

namespace Program::View {

namespace EventDetail {

/// The Delegate that takes the same parameters as a function, a method or a lambda.
template <class F>
struct Typed : Typed<decltype(&F::operator())> {};
template <class Result, class... Args>
struct Typed<Result (*)(Args...)> {
    using Type = Delegate<void(std::decay_t<Args>...)>;
};
template <class Result, class Class, class... Args>
struct Typed<Result (Class::*)(Args...)> : Typed<Result (*)(Args...)> {};
template <class Result, class Class, class... Args>
struct Typed<Result (Class::*)(Args...) const> : Typed<Result (*)(Args...)> {};

}

/// What answers a view's event. It is written like a Delegate, and its target takes nothing, or the event's argument as
/// the type that it has, or the key and the argument:
///
///     {this, &Lobby::OnBack}    {this, &Lobby::Select /* (int index) */}    {this, [this](int key, Any value) {...}}
///
/// An argument of another type throws InvalidCastException when the event is raised.
class EventHandler {
public:
    EventHandler() = default;
    EventHandler(std::nullptr_t) {}

    template <class F>
        requires(!std::same_as<F, EventHandler>)
    EventHandler(F function) : call(Adapt(typename EventDetail::Typed<F>::Type(std::move(function)))) {}

    template <class Owner, class F>
    EventHandler(const Owner& owner, F function)
        : call(Adapt(typename EventDetail::Typed<F>::Type(owner, std::move(function)))) {}

    explicit operator bool() const { return static_cast<bool>(call); }
    /// Does nothing when empty.
    void operator()(int32_t key, const Any& argument) const { call.CallIfSet(key, argument); }

private:
    using Call = Delegate<void(int32_t, const Any&)>;

    static Call Adapt(Delegate<void()> target) { return target; }

    template <class Argument>
    static Call Adapt(Delegate<void(Argument)> target) {
        if (!target) return nullptr;
        return [target](int32_t, const Any& argument) { target(argument.As<Argument>()); };
    }

    template <class Key, class Argument>
    static Call Adapt(Delegate<void(Key, Argument)> target) {
        if (!target) return nullptr;
        return [target](int32_t key, const Any& argument) { target(static_cast<Key>(key), argument.As<Argument>()); };
    }

    Call call;
};

/// A member of a view's `Event` enumeration, or its number.
struct EventKey {
    EventKey(RuntimeDetail::Whole auto key) : value(static_cast<int32_t>(key)) {}

    int32_t value;
};

/// Lets a view tell its presenter what the player did, without knowing who listens. A component that derives from it
/// calls RemoveEventAll in its OnRelease, as BaseView does.
class EventTable {
public:
    /// A key has one handler: this replaces the earlier one.
    void BindEvent(EventKey key, EventHandler handler);
    /// Calls the key's handler, if it has one, and lets its exception through.
    void DoEvent(EventKey key, const Any& argument = {}) const;
    /// False when the key was not bound.
    bool RemoveEvent(EventKey key);
    EventHandler FindEvent(EventKey key) const;
    void RemoveEventAll();

    const std::map<int32_t, EventHandler>& Events() const { return events; }

private:
    std::map<int32_t, EventHandler> events;
};

}
