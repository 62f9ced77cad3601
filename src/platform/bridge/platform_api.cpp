/*
 * Holds the one platform bridge and gives out its services. Construct has to run before the
 * service getters, which use the instance unchecked; Destruct closes the bridge and lets go of it,
 * and may run without one.
 */
#include "platform/bridge/platform_api.h"

#include "platform/bridge/platform_api_desktop.h"

namespace Extension {

namespace {

Delegate<Ref<PlatformApi>()> makeBridge;
Ref<PlatformApi> instance;

}

void PlatformApi::SetFactory(Delegate<Ref<PlatformApi>()> factory) { makeBridge = std::move(factory); }

void PlatformApi::Construct() {
    // The factory is read here, so setting another one does not affect a bridge already made.
    instance = makeBridge ? makeBridge() : MakeRef<PlatformApiDesktop>();
    instance->Open();
}

void PlatformApi::Destruct() {
    if (instance) instance->Close();
    instance = nullptr;
}

bool PlatformApi::IsConstructed() { return bool(instance); }

Ref<IDeepLink> PlatformApi::DeepLink() { return instance->deeplink; }
Ref<IMessageBox> PlatformApi::MessageBox() { return instance->messageBox; }
Ref<IMobileShare> PlatformApi::MobileShare() { return instance->mobileShare; }
bool PlatformApi::AllowAutorotation() { return instance && instance->GetAutorotateSetting(); }

void PlatformApi::Close() {
    deeplink = nullptr;
    messageBox = nullptr;
}

}
