#include "core/services/internal_singleton.h"

#include "runtime/type_name.h"

namespace Program::Core {

void ThrowNotOpened(const std::type_info& service) {
    throw InvalidOperationException("SINGLETON:NOT_OPENED:" + FullTypeName(service) + "+_Singleton");
}

}
