#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/app/build_settings.h"
#include "runtime/delegate.h"

namespace Program::View::WebLinker {

enum class Link { PrivacyPolicy, TermsOfService, ServiceCenter, Withdrawal };

/// What the service centre is told of the player and the device.
struct Details {
    int64_t userId = 0;
    std::string nickname;
    std::string deviceModel;
    Model::Service::BuildTargetType buildTarget = Model::Service::BuildTargetType::Unknown;
    std::string operatingSystem;
    std::string appVersion;
};

/// Who the signed-in player is, for the service centre.
struct Player {
    int64_t userId = 0;
    std::string nickname;
};
/// The player's own profile installs where the player comes from; without it, or before sign-in, nobody is known.
void SetPlayerSource(Delegate<std::optional<Player>()> source);

/// Opens the configured address of the link in the system's browser.
void Open(Link link);
/// With the player's details; nothing before sign-in.
void OpenServiceCenter();
/// The service centre's address format, "{0}" to "{5}" filled with the details as query values.
std::string ServiceCenterAddress(std::string_view format, const Details& details);
/// The addresses come from downloaded sheets: only a web address is opened, anything else is refused with a warning.
bool OpenAddress(const std::string& address);

}
