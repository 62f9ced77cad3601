/*
 * Turns a std::type_info into a readable name, in full or cut down to its last part.
 */
#include "runtime/type_name.h"

#include <cstdlib>
#include <memory>

#include <cxxabi.h>

std::string FullTypeName(const std::type_info& type) {
    // The demangler returns a buffer from malloc, which has to be released with free, or null when
    // it fails; then the raw name is used.
    std::unique_ptr<char, decltype(&std::free)> readable(abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr),
                                                         &std::free);
    std::string name = readable ? readable.get() : type.name();
    for (size_t at = name.find("::"); at != std::string::npos; at = name.find("::", at)) name.replace(at, 2, ".");
    return name;
}

std::string ShortTypeName(const std::type_info& type) {
    std::string name;
    int templateDepth = 0;
    for (char c : FullTypeName(type)) {
        if (c == '<') {
            ++templateDepth;
        } else if (c == '>') {
            --templateDepth;
        } else if (templateDepth == 0) {
            // A dot outside template arguments discards what came before it, so "A.B<C.D>" leaves
            // "B".
            c == '.' ? name.clear() : name.push_back(c);
        }
    }
    return name;
}
