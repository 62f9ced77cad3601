#include "foundation/screen/resolution_checker.h"

#include "engine/scene/world.h"
#include "runtime/format.h"

namespace Extension {

namespace {

struct State {
    Ref<ResolutionChecker::ScreenInfo> currentCache;
    ResolutionChecker::OnGetScreenSizeCallback onGetScrrenSize;
    Listeners<void(Ref<ResolutionChecker::ScreenInfo>)> onChanged;
} state;

const Engine::PhaseHook reset(Engine::Phase::Close, [] { state = {}; });

}

std::string ResolutionChecker::ScreenSize::ToString() const {
    return Format(R"({{"Width":{0}, "Height":{1} }})", w, h);
}

void ResolutionChecker::ScreenInfo::Reset(ScreenSize newSize) {
    size = newSize;
    aspectRatio = size.Height() == 0 ? 0 : static_cast<float>(size.Width()) / size.Height();
    isLandscape = aspectRatio > 1;
}

std::string ResolutionChecker::ScreenInfo::ToString() const {
    return Format(R"({{"Size":{0}, "AspectRatio":{1}, "IsLandscape":{2} }})", size.ToString(), aspectRatio,
                  isLandscape ? "true" : "false");
}

void ResolutionChecker::Open(OnGetScreenSizeCallback onGetScreenSizeFunc, const List<Listener>& onChangedFuncs) {
    Close();
    state.currentCache = MakeRef<ScreenInfo>();
    state.onGetScrrenSize = std::move(onGetScreenSizeFunc);
    if (state.onGetScrrenSize) state.currentCache->Reset(state.onGetScrrenSize());
    for (const Listener& listener : onChangedFuncs) state.onChanged.Add(listener);
}

void ResolutionChecker::Close() {
    if (IsOpened()) state = {};
}

void ResolutionChecker::Update() {
    const Ref<ScreenInfo> info = Current();
    if (!info || !state.onGetScrrenSize) return;
    const ScreenSize size = state.onGetScrrenSize();
    if (size == info->size) return;
    info->Reset(size);
    state.onChanged(info);
}

Ref<ResolutionChecker::ScreenInfo> ResolutionChecker::Current() { return state.currentCache; }

ResolutionChecker::OnGetScreenSizeCallback ResolutionChecker::OnGetScreenSize() { return state.onGetScrrenSize; }

void ResolutionChecker::SetOnGetScreenSize(OnGetScreenSizeCallback provider) {
    state.onGetScrrenSize = std::move(provider);
}

Listeners<void(Ref<ResolutionChecker::ScreenInfo>)>& ResolutionChecker::OnChanged() { return state.onChanged; }

}
