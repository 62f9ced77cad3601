/*
 * Keeps one close function for each store type, and CloseAll runs them all.
 */
#include "core/data/model_disposer.h"

namespace MVC {
namespace {

ModelDisposer::Registry stores;
bool work = false;

}

void ModelDisposer::Regist(std::type_index type, void (*close)()) { stores.Add(type, close); }

void ModelDisposer::Unregist(std::type_index type) {
    // A closing store unregisters itself, which during CloseAll would change the map under the
    // loop.
    if (!work) stores.Remove(type);
}

void ModelDisposer::CloseAll() {
    work = true;
    for (const auto& [type, close] : stores) close();
    stores.Clear();
    work = false;
}

const ModelDisposer::Registry& ModelDisposer::KeyValues() { return stores; }

bool ModelDisposer::IsWork() { return work; }

}
