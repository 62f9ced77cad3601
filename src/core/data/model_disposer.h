#pragma once

#include <typeindex>

#include "runtime/ordered_map.h"

namespace MVC {

/// Knows the open stores, so that closing the game's content closes them all.
class ModelDisposer {
public:
    using Registry = OrderedMap<std::type_index, void (*)()>;

    /// Throws when the type is already registered.
    static void Regist(std::type_index type, void (*close)());
    /// Ignored during CloseAll, which forgets every store at its end.
    static void Unregist(std::type_index type);
    static void CloseAll();

    static int Count() { return KeyValues().Count(); }
    static const Registry& KeyValues();
    static bool IsWork();
};

}
