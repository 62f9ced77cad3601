#pragma once

#include <string_view>
#include <typeinfo>
#include <vector>

#include "runtime/object.h"

namespace Engine {

class Component;

/// When a type's hooks run among those of other types.
enum class RunOrder { Early, Normal, Late };

/// What the engine knows of a component class.
struct ComponentType {
    const std::type_info& info;
    /// Null for an abstract class.
    Ref<Component> (*create)();
    RunOrder order;
    bool hasFixedStep;
    bool hasFrame;
    bool hasLateFrame;

    template <class T, class Root = Component>
    static const ComponentType& Of() {
        // A hook that nobody overrides is still a member of Component. One that cannot be named is an override.
        using Inherited = void (Root::*)();
        static constexpr ComponentType type{typeid(T), Creator<T, Root>(), T::HookOrder,
                                            !requires {requires std::is_same_v<decltype(&T::OnFixedStep), Inherited>;
    }
    , !requires { requires std::is_same_v<decltype(&T::OnFrame), Inherited>; },
        !requires { requires std::is_same_v<decltype(&T::OnLateFrame), Inherited>; },
};
return type;
}

/// Makes the type known to scene files. REGISTER_COMPONENT calls it.
static bool Register(const ComponentType& type);
/// The registered types whose dotted full name ends in `name`: "ItemView" or "Shop.ItemView".
static std::vector<const ComponentType*> Named(std::string_view name);

private:
template <class T, class Root>
static constexpr auto Creator() -> Ref<Root> (*)() {
    if constexpr (std::is_default_constructible_v<T>) {
        return [] { return Ref<Root>(MakeRef<T>()); };
    } else {
        return nullptr;
    }
}
}
;
}
