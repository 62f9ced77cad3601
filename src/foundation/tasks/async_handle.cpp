/*
 * Drives the handles on which tasks wait for a result. A resource handle starts its own coroutine,
 * which lets a frame pass, runs the request and then reports itself done. A custom handle changes
 * only as its owner tells it to, and Reset prepares it for another load.
 */
#include "foundation/tasks/async_handle.h"

#include "engine/scene/guarded.h"
#include "engine/scene/world.h"
#include "runtime/numeric.h"

namespace Extension::Lumo3D {

Ref<AsyncHandle_Immediate> AsyncHandle_Immediate::Create(Any data) {
    return data.HasValue() ? MakeRef<AsyncHandle_Immediate>(std::move(data)) : nullptr;
}

void AsyncHandle_Custom::SetProgress(float value) { progress = Clamp01(value); }

void AsyncHandle_Custom::SetComplete(Any value) {
    done = true;
    data = std::move(value);
}

void AsyncHandle_Custom::Reset() {
    progress = 0;
    done = false;
    data = {};
}

Ref<AsyncHandle_ResourceRequest> AsyncHandle_ResourceRequest::Create(Request request) {
    if (!request) return nullptr;
    auto handle = MakeRef<AsyncHandle_ResourceRequest>();
    World::StartTask(handle->Load(std::move(request)));
    return handle;
}

// The request is taken by value because the coroutine still needs it after Create has returned.
Task AsyncHandle_ResourceRequest::Load(Request request) {
    co_await NextFrame();
    Guarded([&] { asset = request(); });
    // Set last, so that whoever sees the load done also finds the asset in place, if there is one.
    done = true;
}

}
