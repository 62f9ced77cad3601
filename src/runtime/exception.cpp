/*
 * Names a failure by the class that was really thrown: `*this` and `exception` are polymorphic, so
 * typeid gives the derived type, and OriginOf tells an Exception from a standard one by a
 * dynamic_cast.
 */
#include "runtime/exception.h"

#include "runtime/type_name.h"

Exception::Exception(std::string message, std::source_location origin) : message(std::move(message)), origin(origin) {}

std::string Exception::TypeName() const { return ShortTypeName(typeid(*this)); }

std::string Exception::Origin() const {
    return "at " + std::string(origin.file_name()) + ":" + std::to_string(origin.line());
}

std::string Describe(const std::exception& exception) {
    return ShortTypeName(typeid(exception)) + ": " + exception.what();
}

std::string OriginOf(const std::exception& exception) {
    const auto* ours = dynamic_cast<const Exception*>(&exception);
    return ours ? ours->Origin() : "";
}
