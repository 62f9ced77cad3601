/*
 * Keeps one process-wide table of remote methods, filled by RemoteClass constructors and read by
 * Find and Names.
 */
#include "server/remote_class.h"

#include <map>
#include <string>

namespace Program::Server {

namespace {

// Built on first use, so file-scope registrations in other files can run in any order.
std::map<std::string, RemoteMethod, std::less<>>& Methods() {
    static std::map<std::string, RemoteMethod, std::less<>> methods;
    return methods;
}

std::string Key(std::string_view clazz, std::string_view method) {
    return std::string(clazz) + "/" + std::string(method);
}

}

RemoteClass::RemoteClass(std::string_view name, std::initializer_list<RemoteMethod> methods) {
    // A repeated class and method pair replaces the earlier entry.
    for (const RemoteMethod& method : methods) Methods().insert_or_assign(Key(name, method.name), method);
}

const RemoteMethod* RemoteClass::Find(std::string_view clazz, std::string_view method) {
    const auto found = Methods().find(Key(clazz, method));
    return found == Methods().end() ? nullptr : &found->second;
}

List<std::string> RemoteClass::Names() {
    List<std::string> names;
    for (const auto& [name, method] : Methods()) names.Add(name);
    return names;
}

}
