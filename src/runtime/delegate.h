#pragma once

#include <concepts>
#include <type_traits>
#include <utility>

#include "runtime/object.h"

template <class Signature>
class Delegate;

namespace RuntimeDetail {

template <class T>
inline constexpr bool IsDelegate = false;
template <class Signature>
inline constexpr bool IsDelegate<Delegate<Signature>> = true;

/// What the copies of a delegate share.
class DelegateTarget {
public:
    explicit DelegateTarget(Ref<Object> owner) : owner(std::move(owner)) {}
    virtual ~DelegateTarget() = default;

    virtual bool CallsSameAs(const DelegateTarget& other) const = 0;
    bool IsOwnerDestroyed() const { return owner.Identity() && !owner; }

    Ref<Object> owner;
    std::atomic<int32_t> users = 1;
};

/// The part of a delegate that does not depend on its signature.
class DelegateBase {
public:
    explicit operator bool() const { return target != nullptr; }
    /// Empty for a function, or a lambda without an owner.
    Ref<Object> Owner() const;

protected:
    DelegateBase() = default;
    explicit DelegateBase(DelegateTarget* target) : target(target) {}
    DelegateBase(const DelegateBase& other);
    DelegateBase(DelegateBase&& other) noexcept : target(std::exchange(other.target, nullptr)) {}
    DelegateBase& operator=(const DelegateBase& other) { return *this = DelegateBase(other); }
    DelegateBase& operator=(DelegateBase&& other) noexcept;
    ~DelegateBase();

    bool Equals(const DelegateBase& other) const;

    DelegateTarget* target = nullptr;
};

template <class T, class Method>
struct BoundMethod {
    template <class... Args>
    auto operator()(Args&&... args) const
        -> decltype((std::declval<T*>()->*std::declval<Method>())(std::forward<Args>(args)...)) {
        return (self->*method)(std::forward<Args>(args)...);
    }

    T* self;
    Method method;
};

}

/// A function, or an owner with a method or lambda:
///
///     Delegate<void(int)> a = &Free, b = {this, &Lobby::OnTab}, c = {this, [this](int tab) { Select(tab); }};
///
/// It keeps its owner alive, and itself during its own call. Two made from the same function, or the same owner and
/// method, are equal, and so are copies of one. The target may also take no arguments at all. A call on a destroyed
/// owner is skipped, or throws if it must return a value. A lambda that uses `this` names it as its owner, and none
/// captures by reference.
template <class Result, class... Args>
class Delegate<Result(Args...)> : public RuntimeDetail::DelegateBase {
    template <class F>
    static constexpr bool Fits = std::is_invocable_r_v<Result, F&, Args...> || std::is_invocable_r_v<Result, F&>;

public:
    Delegate() = default;
    Delegate(std::nullptr_t) {}

    template <class F>
        requires(!std::same_as<F, Delegate> && !std::is_member_pointer_v<F> && Fits<F>)
    Delegate(F function) : DelegateBase(IsEmpty(function) ? nullptr : new Closure<F>(nullptr, std::move(function))) {}

    template <class F>
        requires(!std::is_member_pointer_v<F> && Fits<F>)
    Delegate(const Ref<Object>& owner, F function)
        : DelegateBase(new Closure<F>(Required(owner), std::move(function))) {}

    /// `owner` is `this`, a Ref or a Handle.
    template <class Owner, class Method, class Class>
        requires Fits<RuntimeDetail::BoundMethod<Class, Method Class::*>>
    Delegate(const Owner& owner, Method Class::* method)
        : Delegate(Ref<Object>(RuntimeDetail::ObjectOf(&*owner)),
                   RuntimeDetail::BoundMethod<Class, Method Class::*>{
                       const_cast<Class*>(static_cast<const Class*>(&*owner)), method}) {}

    /// Throws when empty.
    Result operator()(Args... args) const {
        if (!target) RuntimeDetail::ThrowEmpty("delegate");
        if (target->IsOwnerDestroyed()) {
            if constexpr (std::is_void_v<Result>) {
                return;
            } else {
                RuntimeDetail::ThrowEmpty("delegate's owner");
            }
        }
        const Delegate pinned = *this;
        return static_cast<Callable*>(target)->Call(std::forward<Args>(args)...);
    }

    void CallIfSet(Args... args) const {
        if (target) (*this)(std::forward<Args>(args)...);
    }

    bool operator==(const Delegate& other) const { return Equals(other); }
    bool operator==(std::nullptr_t) const { return !target; }

private:
    struct Callable : RuntimeDetail::DelegateTarget {
        using DelegateTarget::DelegateTarget;
        virtual Result Call(Args... args) = 0;
    };

    template <class F>
    struct Closure final : Callable {
        Closure(Ref<Object> owner, F function) : Callable(std::move(owner)), function(std::move(function)) {}

        Result Call([[maybe_unused]] Args... args) override {
            if constexpr (std::is_invocable_r_v<Result, F&, Args...>) {
                return static_cast<Result>(function(std::forward<Args>(args)...));
            } else {
                return static_cast<Result>(function());
            }
        }

        bool CallsSameAs(const RuntimeDetail::DelegateTarget& other) const override {
            if (typeid(other) != typeid(Closure)) return false;
            [[maybe_unused]] const F& theirs = static_cast<const Closure&>(other).function;
            if constexpr (std::is_pointer_v<F> || RuntimeDetail::IsDelegate<F>) {
                return function == theirs;
            } else if constexpr (requires { function.method; }) {
                return function.method == theirs.method;
            } else {
                return false;
            }
        }

        F function;
    };

    template <class F>
    static bool IsEmpty([[maybe_unused]] const F& function) {
        if constexpr (std::is_pointer_v<F> || RuntimeDetail::IsDelegate<F>) {
            return !function;
        } else {
            return false;
        }
    }

    static const Ref<Object>& Required(const Ref<Object>& owner) {
        if (!owner.Identity()) RuntimeDetail::ThrowEmpty("delegate's owner");
        return owner;
    }
};
