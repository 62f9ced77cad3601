#include "view/system/web_linker.h"

#include <optional>

#include "content/domain/code/config_code.h"
#include "content/services/config.h"
#include "core/app/versions.h"
#include "engine/application.h"
#include "platform/browser/browser.h"
#include "runtime/format.h"
#include "runtime/text/strings.h"

namespace Program::View::WebLinker {

namespace {

std::string QueryValue(std::string_view text) { return Replace(PercentEncode(text), "%20", "+"); }

std::string WithoutAny(std::string text, std::string_view characters) {
    std::erase_if(text, [characters](char c) { return characters.find(c) != std::string_view::npos; });
    return text;
}

std::string ConfiguredString(int64_t code) {
    using Model::Service::Content::Config;
    return Config::IsOpened() ? Config::GetString(code, {}, true) : std::string();
}

}

void Open(Link link) {
    using namespace Model::Domain::Code::ConfigCode;
    switch (link) {
        case Link::PrivacyPolicy: OpenAddress(ConfiguredString(LINK_APP_PRIVACY)); break;
        case Link::TermsOfService: OpenAddress(ConfiguredString(LINK_APP_TERMS)); break;
        case Link::Withdrawal: OpenAddress(ConfiguredString(LINK_APP_TERMS_SHOP)); break;
        case Link::ServiceCenter: OpenServiceCenter(); break;
    }
}

namespace {

Delegate<std::optional<Player>()>& PlayerSource() {
    static Delegate<std::optional<Player>()> source;
    return source;
}

}

void SetPlayerSource(Delegate<std::optional<Player>()> source) { PlayerSource() = std::move(source); }

void OpenServiceCenter() {
    const std::optional<Player> me = PlayerSource() ? PlayerSource()() : std::nullopt;
    if (!me) return;
    const Details details{.userId = me->userId,
                          .nickname = me->nickname,
                          .deviceModel = Engine::Application::DeviceModel(),
                          .buildTarget = Model::Service::Versions::BuildTarget(),
                          .operatingSystem = Engine::Application::OperatingSystem(),
                          .appVersion = Model::Service::Versions::Version()};
    OpenAddress(ServiceCenterAddress(ConfiguredString(Model::Domain::Code::ConfigCode::LINK_APP_CUSTOMER), details));
}

std::string ServiceCenterAddress(std::string_view format, const Details& details) {
    const std::string system = Replace(WithoutAny(details.operatingSystem, "/ &"), ".", "_");
    return Format(format, QueryValue(ToText(details.userId)), QueryValue(details.nickname),
                  QueryValue(Replace(details.deviceModel, ",", "_")), QueryValue(ToText(details.buildTarget)),
                  QueryValue(system), QueryValue(details.appVersion));
}

bool OpenAddress(const std::string& address) { return Platform::Browser::Open(address); }

}
