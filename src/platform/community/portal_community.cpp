/*
 * Keeps one replacement slot for the process and looks into it at each call of Shared, so a swap
 * takes effect from the next call on.
 */
#include "platform/community/portal_community.h"

#include <utility>

#include "runtime/log.h"

namespace Platform {

namespace {

std::shared_ptr<PortalCommunity>& Replacement() {
    // Not destroyed at exit, so a destructor that runs late can still use it.
    [[clang::no_destroy]] static std::shared_ptr<PortalCommunity> replacement;
    return replacement;
}

}

PortalCommunity& PortalCommunity::Shared() {
    if (const std::shared_ptr<PortalCommunity>& replacement = Replacement()) return *replacement;
    [[clang::no_destroy]] static PortalCommunityDesktop desktop;
    return desktop;
}

void PortalCommunity::Replace(std::shared_ptr<PortalCommunity> replacement) { Replacement() = std::move(replacement); }

void PortalCommunityDesktop::TellMissing() {
    if (std::exchange(told, true)) return;
    Log::Info("PORTAL_COMMUNITY:NONE - this platform has no community plug-in; its widget and screens stay closed");
}

}
