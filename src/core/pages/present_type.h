#pragma once

#include <string>

#include "runtime/object.h"
#include "runtime/type_name.h"

/// In a page's .cpp file, inside its namespace. The class's name is the name of its scene and of that scene's root.
#define REGISTER_PRESENT(Class)                                                                        \
    [[maybe_unused]] static const bool is##Class##Registered = ::Program::Core::PresentType::Register( \
        typeid(Class), [] { return Ref<::Program::Core::Present>(MakeRef<Class>()); })

namespace Program::Core {

class Present;

/// Which page: `PresentType::Of<Lobby>()`, or just "Lobby" where its header is not wanted. It may be empty.
class PresentType {
public:
    using Factory = Ref<Present> (*)();

    PresentType() = default;
    PresentType(std::nullptr_t) {}
    PresentType(const char* name) : name(name) {}
    explicit PresentType(std::string name) : name(std::move(name)) {}

    template <class Page>
    static PresentType Of() {
        return PresentType(ShortTypeName(typeid(Page)));
    }
    /// Empty when no page has that name.
    static PresentType Find(const std::string& name);
    static bool Register(const std::type_info& page, Factory create);

    explicit operator bool() const { return !name.empty(); }
    bool operator==(const PresentType&) const = default;
    template <class Page>
    bool Is() const {
        return *this == Of<Page>();
    }

    /// "Null" when empty.
    std::string Name() const { return name.empty() ? "Null" : name; }
    /// With the namespaces.
    std::string ToString() const;
    /// Throws when no page has this name.
    Ref<Present> Create() const;

private:
    std::string name;
};

}
