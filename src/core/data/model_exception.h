#pragma once

#include "runtime/any.h"
#include "runtime/delegate.h"

namespace MVC {

/// A store's operation failed.
class ModelException : public Exception {
public:
    ModelException(std::string clazz, std::string func, std::string args, std::exception_ptr inner);

    const std::string& Clazz() const { return clazz; }
    const std::string& Function() const { return func; }
    const std::string& Arguments() const { return args; }
    const std::exception_ptr& Inner() const { return inner; }

private:
    std::string clazz;
    std::string func;
    std::string args;
    std::exception_ptr inner;
};

class Config {
public:
    using Handler = Delegate<void(const ModelException&)>;

    /// While one is set it receives the stores' failures, which are otherwise thrown.
    static Handler ExceptHandler();
    static void SetExceptHandler(Handler handler);

    static std::string ToStringOrNull(const Any& value);

    /// Call it while handling an exception: wraps that, and hands it to the handler or throws it.
    static void ReportFailure(std::string clazz, std::string func, const List<Any>& args);
};

/// How a store's name spells a type: "Int64" for a code, "String" for a text, else the type's short name.
std::string StoreTypeName(const std::type_info& type);

}
