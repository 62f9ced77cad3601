#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "content/domain/type/text_id.h"
#include "core/app/build_settings.h"
#include "runtime/object.h"
#include "platform/browser/browser.h"
#include "runtime/delegate.h"

namespace Engine {
class Node;
}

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

/// Opens the configured address of the link in the system's browser, and tells the player in a toast what became of
/// it: the page opened in the browser, this device opens no web pages, or the page cannot be opened here. Every screen
/// that offers the page opens it here, so that they all give the same answer. The toast goes to `place` when given.
Platform::Browser::Result Open(Link link, const Handle<Engine::Node>& place = nullptr);
/// With the player's details; refused before sign-in.
Platform::Browser::Result OpenServiceCenter();
/// The service centre's address format, "{0}" to "{5}" filled with the details as query values.
std::string ServiceCenterAddress(std::string_view format, const Details& details);
/// The addresses come from downloaded sheets: only a web address is opened, anything else is refused with a warning.
/// The player is told as for a link, of "the page".
Platform::Browser::Result OpenAddress(const std::string& address);
/// The toast of an opening; `opened` names the page that the browser took.
void TellOpening(Platform::Browser::Result result, Model::Domain::TextId opened,
                 const Handle<Engine::Node>& place = nullptr);

}
