#include "core/services/contents_singleton.h"

#include "runtime/ordered_map.h"

namespace Program::Core {
namespace {

OrderedMap<std::type_index, void (*)()> autoDisposer;

}

void ContentsSingletonDisposer::Add(std::type_index service, void (*close)()) { autoDisposer.TryAdd(service, close); }

void ContentsSingletonDisposer::Remove(std::type_index service) { autoDisposer.Remove(service); }

void ContentsSingletonDisposer::Clear() { autoDisposer.Clear(); }

void ContentsSingletonDisposer::Run() {
    const auto closers = autoDisposer.Values();
    Clear();
    for (auto close : closers) close();
}

}
