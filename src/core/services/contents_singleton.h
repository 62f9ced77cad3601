#pragma once

#include <typeindex>

#include "core/services/internal_singleton.h"

namespace Program::Core {

/// Knows the open content services, so that closing the game's content closes them all.
class ContentsSingletonDisposer {
public:
    /// A service that is already known keeps its place.
    static void Add(std::type_index service, void (*close)());
    static void Remove(std::type_index service);
    static void Clear();
    /// Closes the services in the order of their opening.
    static void Run();
};

/// A service that is built from the downloaded content and closes with it.
template <class T, class Base = InternalSingleton<T>>
class ContentsSingleton : public Base {
public:
    static void Open() {
        Base::Open();
        ContentsSingletonDisposer::Add(typeid(T), &Close);
    }
    static void Close() {
        Base::Close();
        ContentsSingletonDisposer::Remove(typeid(T));
    }
};

template <class T>
using ContentsSingletonMT = ContentsSingleton<T, InternalSingletonMT<T>>;

}
