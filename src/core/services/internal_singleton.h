#pragma once

#include <mutex>

#include "runtime/object.h"

namespace Program::Core {

/// The state of a service while it is open.
class ISingleton : public Object {
public:
    /// The service already counts as open here, so start-up code may use its static operations.
    virtual void OpenSingleton() {}
    /// The service still counts as open here. Stop tasks and drop delegates.
    virtual void CloseSingleton() {}
};

[[noreturn]] void ThrowNotOpened(const std::type_info& service);

/// The base of every service: opened and closed explicitly, never on first use. Its static operations work on
/// `Singleton()`, which is the open T:
///
///     class Broker : public InternalSingleton<Broker> { ... };
///
/// Where T's own instances are something else (pages, content objects), the state is a nested `Service` instead:
///
///     class Cell : public ContentsSingleton<Cell> {
///         friend InternalSingleton;
///         class Service; // derives from ISingleton; defined further down in the header
///     };
template <class T>
class InternalSingleton : public ISingleton {
public:
    /// Closes the open instance first. If OpenSingleton throws, the service still counts as open.
    static void Open() {
        Close();
        const Ref<ISingleton> opening = MakeRef<typename decltype(StateType())::type>();
        instance = opening;
        opening->OpenSingleton();
    }

    static void Close() {
        const Ref<ISingleton> closing = instance;
        if (!closing) return;
        closing->CloseSingleton();
        instance = nullptr;
        ++generation;
    }

    static bool IsOpened() { return static_cast<bool>(instance); }

    /// Counts the closes. Work that may outlive the service notes it, and drops itself once it has changed.
    static int32_t Generation() { return generation; }

protected:
    /// Throws while the service is closed.
    static auto& Singleton() {
        if (!instance) ThrowNotOpened(typeid(T));
        return static_cast<typename decltype(StateType())::type&>(*instance);
    }

private:
    static auto StateType() {
        if constexpr (requires { typename T::Service; }) {
            return std::type_identity<typename T::Service>();
        } else {
            return std::type_identity<T>();
        }
    }

    // A service that is still open at exit is not torn down in the arbitrary order of static destructors.
    [[clang::no_destroy]] static inline Ref<ISingleton> instance;
    static inline int32_t generation = 0;
};

/// Holds a lock while the instance is looked up. Opening, closing and the service's own operations take none.
template <class T>
class InternalSingletonMT : public InternalSingleton<T> {
protected:
    static auto& Singleton() {
        std::scoped_lock lock(sync);
        return InternalSingleton<T>::Singleton();
    }

private:
    static inline std::mutex sync;
};

}
