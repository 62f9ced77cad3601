#pragma once

#include <atomic>
#include <concepts>
#include <cstdint>
#include <functional>
#include <string>
#include <typeinfo>
#include <utility>

#include "runtime/exception.h"

class Object;
template <class T>
class Ref;
template <class T>
class Handle;

namespace RuntimeDetail {

/// What handles share. It outlives its object, so that they can tell that the object is gone.
struct Anchor {
    Object* object = nullptr;
    int32_t users = 1;

    void Release() {
        if (--users == 0) delete this;
    }
};

[[noreturn]] void ThrowEmpty(const char* what);
[[noreturn]] void ThrowBadCast(const std::type_info& from, const std::type_info& to);

/// The Object behind a pointer, which may be to an interface that the object also implements.
template <class T>
Object* ObjectOf(T* pointer) {
    if constexpr (std::derived_from<T, Object>) {
        return const_cast<Object*>(static_cast<const Object*>(pointer));
    } else {
        return const_cast<Object*>(dynamic_cast<const Object*>(pointer));
    }
}

}

/// The base of whatever is shared or called back: services, presenters, records, components, assets.
///
/// Make one with `MakeRef<T>(...)`. The count is intrusive, so `Ref(this)` always works, even in a constructor. An
/// object on the stack or inside another is never freed by a Ref, and must outlive the Refs made from it.
class Object {
public:
    Object() = default;
    /// A copy is a new object: it shares neither owners nor handles with its source.
    Object(const Object&) noexcept {}
    Object& operator=(const Object&) noexcept { return *this; }
    virtual ~Object();

    bool IsDestroyed() const { return destroyed; }
    /// The type's full name, unless the class has something better to say.
    virtual std::string ToString() const;

    /// How many objects made by MakeRef are not yet freed. It must not grow from one visit of a page to the next.
    static int64_t LiveCount();

protected:
    /// From now on every Ref and Handle to this object tests false. Its memory stays until the last Ref goes.
    void MarkDestroyed() { destroyed = true; }

private:
    template <class>
    friend class Ref;
    template <class>
    friend class Handle;
    template <class T, class... Args>
    friend Ref<T> MakeRef(Args&&... args);
    friend class FrameScope;

    void Retain() const { owners.fetch_add(1, std::memory_order_relaxed); }
    void Release() const {
        if (owners.fetch_sub(1, std::memory_order_acq_rel) == 1) OnUnowned();
    }
    void OnUnowned() const;
    /// Gives up the count that every object is born with.
    void HandOverToRefs();
    RuntimeDetail::Anchor* RetainAnchor();

    RuntimeDetail::Anchor* anchor = nullptr;
    mutable std::atomic<int32_t> owners = 1;
    bool destroyed = false;
};

/// While one exists on a thread, objects that lose their last Ref there are freed only when the outermost one ends. The
/// frame loop holds one for each frame, so a method may close and drop its own object and go on.
class FrameScope {
public:
    FrameScope();
    ~FrameScope();
    FrameScope(const FrameScope&) = delete;
    FrameScope& operator=(const FrameScope&) = delete;
};

/// Shares the ownership of an Object. It may be empty, and tests false once the object is destroyed; `->` then throws.
/// T may be incomplete where the Ref is only declared, and may be an interface that the object implements.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : Ref(target, RuntimeDetail::ObjectOf(target)) {}
    Ref(const Ref& other) : Ref(other.pointer, other.object) {}
    Ref(Ref&& other) noexcept
        : pointer(std::exchange(other.pointer, nullptr)), object(std::exchange(other.object, nullptr)) {}
    template <class U>
        requires std::convertible_to<U*, T*>
    Ref(const Ref<U>& other) : Ref(other.pointer, other.object) {}
    template <class U>
        requires std::convertible_to<U*, T*>
    Ref(const Handle<U>& other) : Ref(other.Get(), other ? other.anchor->object : nullptr) {}
    ~Ref() {
        if (object) object->Release();
    }

    Ref& operator=(Ref other) noexcept {
        std::swap(pointer, other.pointer);
        std::swap(object, other.object);
        return *this;
    }

    explicit operator bool() const { return object && !object->destroyed; }
    /// Null when empty or destroyed. Never keep the pointer.
    T* Get() const { return *this ? pointer : nullptr; }
    T* operator->() const {
        if (!*this) RuntimeDetail::ThrowEmpty(__PRETTY_FUNCTION__);
        return pointer;
    }
    T& operator*() const { return *operator->(); }

    /// The same object as a U; empty when it is none.
    template <class U>
    Ref<U> As() const {
        return *this ? Ref<U>(dynamic_cast<U*>(object), object) : nullptr;
    }
    /// As `As`, but an object of another type throws.
    template <class U>
    Ref<U> Cast() const {
        Ref<U> result = As<U>();
        if (*this && !result) RuntimeDetail::ThrowBadCast(typeid(*object), typeid(U));
        return result;
    }

    /// What equality and hashing compare. It does not change when the object is destroyed.
    const void* Identity() const { return object; }

    bool operator==(std::nullptr_t) const { return !*this; }
    template <class U>
    bool operator==(const Ref<U>& other) const {
        return object == other.object;
    }
    template <class U>
    bool operator==(U* other) const {
        return object == RuntimeDetail::ObjectOf(other);
    }

private:
    template <class>
    friend class Ref;
    template <class>
    friend class Handle;

    Ref(T* target, Object* owner) : pointer(owner ? target : nullptr), object(target ? owner : nullptr) {
        if (object) object->Retain();
    }

    T* pointer = nullptr;
    Object* object = nullptr;
};

template <class T>
Ref(Handle<T>) -> Ref<T>;

template <class T, class... Args>
Ref<T> MakeRef(Args&&... args) {
    T* object = new T(std::forward<Args>(args)...);
    Ref<T> result(object);
    static_cast<Object*>(object)->HandOverToRefs();
    return result;
}

/// Observes an Object without keeping it alive. It tests false once the object is destroyed or freed; `->` then throws.
/// Unlike Refs, the handles of one object all belong to one thread.
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* target) : Handle(target, RuntimeDetail::ObjectOf(target)) {}
    Handle(const Handle& other) : pointer(other.pointer), anchor(other.anchor) {
        if (anchor) ++anchor->users;
    }
    Handle(Handle&& other) noexcept
        : pointer(std::exchange(other.pointer, nullptr)), anchor(std::exchange(other.anchor, nullptr)) {}
    template <class U>
        requires std::convertible_to<U*, T*>
    Handle(const Handle<U>& other) : pointer(other.Get()), anchor(other.anchor) {
        if (anchor) ++anchor->users;
    }
    template <class U>
        requires std::convertible_to<U*, T*>
    Handle(const Ref<U>& other) : Handle(other.pointer, other.object) {}
    ~Handle() {
        if (anchor) anchor->Release();
    }

    Handle& operator=(Handle other) noexcept {
        std::swap(pointer, other.pointer);
        std::swap(anchor, other.anchor);
        return *this;
    }

    explicit operator bool() const { return anchor && anchor->object && !anchor->object->destroyed; }
    /// Null when empty or gone. Never keep the pointer.
    T* Get() const { return *this ? pointer : nullptr; }
    T* operator->() const {
        if (!*this) RuntimeDetail::ThrowEmpty(__PRETTY_FUNCTION__);
        return pointer;
    }
    T& operator*() const { return *operator->(); }

    /// The same object as a U; empty when it is none.
    template <class U>
    Handle<U> As() const {
        return *this ? Handle<U>(dynamic_cast<U*>(anchor->object), anchor->object) : nullptr;
    }
    /// As `As`, but an object of another type throws.
    template <class U>
    Handle<U> Cast() const {
        return Ref<T>(*this).template Cast<U>();
    }

    /// What equality and hashing compare. It does not change when the object goes, so a dead key can still be removed.
    const void* Identity() const { return anchor; }

    bool operator==(std::nullptr_t) const { return !*this; }
    template <class U>
    bool operator==(const Handle<U>& other) const {
        return anchor == other.anchor;
    }
    template <class U>
    bool operator==(const Ref<U>& other) const {
        return Observed() == other.object;
    }
    template <class U>
    bool operator==(U* other) const {
        return Observed() == RuntimeDetail::ObjectOf(other);
    }

private:
    template <class>
    friend class Ref;
    template <class>
    friend class Handle;

    Handle(T* target, Object* owner) : pointer(target), anchor(target && owner ? owner->RetainAnchor() : nullptr) {}
    Object* Observed() const { return anchor ? anchor->object : nullptr; }

    T* pointer = nullptr;
    RuntimeDetail::Anchor* anchor = nullptr;
};

template <class T>
Handle(Ref<T>) -> Handle<T>;

template <class T>
struct std::hash<Ref<T>> {
    size_t operator()(const Ref<T>& ref) const { return std::hash<const void*>()(ref.Identity()); }
};

template <class T>
struct std::hash<Handle<T>> {
    size_t operator()(const Handle<T>& handle) const { return std::hash<const void*>()(handle.Identity()); }
};
