/*
 * Offers two separate switches for a node: activity is the node's own flag, while showing and
 * hiding go through the LumoExtension transform functions.
 */
#include "foundation/components/managed_component.h"

#include "foundation/scene/visibility.h"

namespace Extension::Lumo3D {

REGISTER_COMPONENT(ManagedComponent);

bool ManagedComponent::IsActivated() const { return GetNode()->IsActiveSelf(); }

void ManagedComponent::SetActive(bool active) { GetNode()->SetActive(active); }

bool ManagedComponent::IsShown() const { return !LumoExtension::IsHideTransform(CachedTransform()); }

void ManagedComponent::SetShow(bool show) {
    if (show) {
        LumoExtension::ShowTransform(CachedTransform());
    } else {
        LumoExtension::HideTransform(CachedTransform());
    }
}

}
