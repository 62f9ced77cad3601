#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "runtime/json/json.h"
#include "runtime/list.h"

namespace Program::Server {

class Call;

/// One method of a remote class: what it needs and what it does. It gives the reply's result, or null for none.
struct RemoteMethod {
    enum class Access {
        /// Needs the access token of a signed-in player.
        Player,
        /// Ignores any token: a new login arrives with the stale one.
        Anyone,
    };

    std::string_view name;
    Access access;
    Json (*run)(Call& call);
};

/// A class of the game server, as the client's table of calls names it. Each file of server/calls/ declares one at file
/// scope, which registers it:
///
///     const RemoteClass platform("Platform", {{"getTimestamp", Access::Anyone, &GetTimestamp}});
class RemoteClass {
public:
    RemoteClass(std::string_view name, std::initializer_list<RemoteMethod> methods);

    /// Null for a class or method that the stand-in does not serve.
    static const RemoteMethod* Find(std::string_view clazz, std::string_view method);
    /// Every call that the stand-in serves, as "Class/method", in the order of their names.
    static List<std::string> Names();
};

}
