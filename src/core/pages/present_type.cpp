#include "core/pages/present_type.h"

#include <map>

#include "core/pages/present.h"

namespace Program::Core {
namespace {

struct Registration {
    std::string fullName;
    PresentType::Factory create;
};

std::map<std::string, Registration>& Pages() {
    static std::map<std::string, Registration> pages;
    return pages;
}

}

PresentType PresentType::Find(const std::string& name) {
    return Pages().contains(name) ? PresentType(name) : PresentType();
}

bool PresentType::Register(const std::type_info& page, Factory create) {
    if (Pages().try_emplace(ShortTypeName(page), FullTypeName(page), create).second) return true;
    throw InvalidOperationException("Two pages are named " + ShortTypeName(page) + ".");
}

std::string PresentType::ToString() const { return Find(name) ? Pages().at(name).fullName : name; }

Ref<Present> PresentType::Create() const {
    if (!Find(name)) throw KeyNotFoundException("No page is named " + Name() + ".");
    return Pages().at(name).create();
}

}
