/*
 * Turns a store's failure into a ModelException and gives it to one process-wide handler, or
 * throws it when no handler is set. It also spells values and type names for the message.
 */
#include "core/data/model_exception.h"

#include "runtime/format.h"
#include "runtime/type_name.h"

namespace MVC {
namespace {

Config::Handler exceptHandler;

}

// The base is built before the members, so the message is formatted while the parameters still
// hold their text.
ModelException::ModelException(std::string clazz, std::string func, std::string args, std::exception_ptr inner)
    : Exception(Format("METHOD:{0}.{1}, ARGS:{2}", clazz, func, args)),
      clazz(std::move(clazz)),
      func(std::move(func)),
      args(std::move(args)),
      inner(std::move(inner)) {}

Config::Handler Config::ExceptHandler() { return exceptHandler; }

void Config::SetExceptHandler(Handler handler) { exceptHandler = std::move(handler); }

std::string Config::ToStringOrNull(const Any& value) { return value.HasValue() ? value.ToString() : "null"; }

void Config::ReportFailure(std::string clazz, std::string func, const List<Any>& args) {
    std::string text;
    // Two arguments of which the second is empty give the first one's text followed by ", null".
    for (int index = 0; index < args.Count(); ++index) text += (index > 0 ? ", " : "") + ToStringOrNull(args[index]);

    const ModelException failure(std::move(clazz), std::move(func), std::move(text), std::current_exception());
    if (!exceptHandler) throw failure;
    exceptHandler(failure);
}

std::string StoreTypeName(const std::type_info& type) {
    if (type == typeid(int64_t)) return "Int64";
    if (type == typeid(int32_t)) return "Int32";
    if (type == typeid(std::string)) return "String";
    return ShortTypeName(type);
}

}
