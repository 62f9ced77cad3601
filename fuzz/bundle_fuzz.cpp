// A downloaded bundle: its table of files, and the templates in it, placed as a screen would place them.
#include "engine/assets/bundle.h"
#include "engine/scene/world.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Setup();
    Ref<Engine::Bundle> bundle;
    try {
        bundle = Engine::Bundle::FromMemory(Fuzz::Bytes(data, size), "fuzz");
    } catch (const std::exception&) {
        return 0;
    }
    (void)bundle->Paths();
    try {
        for (const Ref<Engine::Template>& found : bundle->LoadTemplates()) {
            if (const Handle<Engine::Node> placed = found->Instantiate()) placed->DestroyNow();
        }
    } catch (const std::exception&) {
    }
    bundle->Unload(true);
    Engine::World::Close();
    return 0;
}
