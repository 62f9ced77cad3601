/*
 * Turns a link, a sheet address or the player's details into a web address, hands it to the
 * platform's browser and reports the outcome in a toast. Open and OpenAddress go through
 * OpenTelling, which pairs the browser call with TellOpening. The service centre first needs a
 * player from the installed source, and its address is a configured format filled in by
 * ServiceCenterAddress.
 */
#include "view/system/web_linker.h"

#include <optional>

#include "content/domain/code/config_code.h"
#include "content/services/config.h"
#include "content/services/locale.h"
#include "core/app/versions.h"
#include "engine/application.h"
#include "platform/browser/browser.h"
#include "runtime/format.h"
#include "runtime/text/strings.h"
#include "view/overlays/toast.h"

namespace Program::View::WebLinker {

namespace {

// Encoding comes first: "a b" becomes "a%20b" and then "a+b". Put in earlier, the plus would
// itself be open to encoding.
std::string QueryValue(std::string_view text) { return Replace(PercentEncode(text), "%20", "+"); }

std::string WithoutAny(std::string text, std::string_view characters) {
    std::erase_if(text, [characters](char c) { return characters.find(c) != std::string_view::npos; });
    return text;
}

// An address is read at the moment of the click, and is empty while Config is not open.
std::string ConfiguredString(int64_t code) {
    using Model::Service::Content::Config;
    return Config::IsOpened() ? Config::GetString(code, {}, true) : std::string();
}

using Platform::Browser::Result;
using Model::Domain::TextId;

// What the player is told of an opening.
constexpr TextId NoBrowserText = 130009003, PrivacyOpenedText = 130009004, TermsOpenedText = 130009005,
                 ServiceCenterOpenedText = 130009006, WithdrawalOpenedText = 130009007, PageOpenedText = 130009008,
                 NotHereText = 130009009;

// An id without its own case gets the wording of NotHereText, so a new opened text needs a case
// here as well.
std::string_view DefaultText(TextId id) {
    switch (id) {
        case NoBrowserText: return "이 기기에서는 웹 페이지를 열 수 없어요";
        case PrivacyOpenedText: return "브라우저에서 개인정보 처리방침을 열었어요";
        case TermsOpenedText: return "브라우저에서 이용약관을 열었어요";
        case ServiceCenterOpenedText: return "브라우저에서 고객 센터를 열었어요";
        case WithdrawalOpenedText: return "브라우저에서 청약 철회 안내를 열었어요";
        case PageOpenedText: return "브라우저에서 페이지를 열었어요";
        default: return "여기서는 열 수 없는 페이지예요";
    }
}

Result OpenTelling(const std::string& address, TextId opened, const Handle<Engine::Node>& place = nullptr) {
    const Result result = Platform::Browser::Open(address);
    TellOpening(result, opened, place);
    return result;
}

}

Result Open(Link link, const Handle<Engine::Node>& place) {
    using namespace Model::Domain::Code::ConfigCode;
    switch (link) {
        case Link::PrivacyPolicy: return OpenTelling(ConfiguredString(LINK_APP_PRIVACY), PrivacyOpenedText, place);
        case Link::TermsOfService: return OpenTelling(ConfiguredString(LINK_APP_TERMS), TermsOpenedText, place);
        case Link::Withdrawal: return OpenTelling(ConfiguredString(LINK_APP_TERMS_SHOP), WithdrawalOpenedText, place);
        case Link::ServiceCenter: return OpenServiceCenter();
    }
    // Reached only by a value outside the enumerators, as every case returns. No toast is shown
    // then.
    return Result::Refused;
}

void TellOpening(Result result, TextId opened, const Handle<Engine::Node>& place) {
    // Anything but Opened and NoBrowser, such as Refused, is told with NotHereText, and `opened`
    // then goes unused.
    const TextId text = result == Result::Opened      ? opened
                        : result == Result::NoBrowser ? NoBrowserText
                                                      : NotHereText;
    using Model::Service::Content::Locale;
    // The built-in wording serves twice: as the whole text while Locale is not open, and as the
    // fallback for an id Locale cannot find.
    const std::string shown =
        Locale::IsOpened() ? Locale::Get(text, DefaultText(text)) : std::string(DefaultText(text));
    Toast::Show(shown, place, 1.5f, true);
}

namespace {

// A function's static is built on first use, so a source can be installed even while other globals
// are still being initialised. There is one source, and a later one replaces it.
Delegate<std::optional<Player>()>& PlayerSource() {
    static Delegate<std::optional<Player>()> source;
    return source;
}

}

void SetPlayerSource(Delegate<std::optional<Player>()> source) { PlayerSource() = std::move(source); }

Result OpenServiceCenter() {
    // No source installed and a source that knows nobody end the same way, as an empty player.
    const std::optional<Player> me = PlayerSource() ? PlayerSource()() : std::nullopt;
    if (!me) {
        TellOpening(Result::Refused, ServiceCenterOpenedText);
        return Result::Refused;
    }
    const Details details{.userId = me->userId,
                          .nickname = me->nickname,
                          .deviceModel = Engine::Application::DeviceModel(),
                          .buildTarget = Model::Service::Versions::BuildTarget(),
                          .operatingSystem = Engine::Application::OperatingSystem(),
                          .appVersion = Model::Service::Versions::Version()};
    return OpenTelling(ServiceCenterAddress(ConfiguredString(Model::Domain::Code::ConfigCode::LINK_APP_CUSTOMER), details),
                       ServiceCenterOpenedText);
}

std::string ServiceCenterAddress(std::string_view format, const Details& details) {
    // Characters are dropped and dots replaced before encoding, since an encoded slash or space
    // would no longer match. "iOS 17.2" becomes "iOS17_2".
    const std::string system = Replace(WithoutAny(details.operatingSystem, "/ &"), ".", "_");
    // The order of the arguments is the contract with the configured format: {0} user id, {1}
    // nickname, {2} device model, {3} build target, {4} system, {5} version. Commas in the model
    // become underscores, so "iPhone14,2" is sent as "iPhone14_2".
    return Format(format, QueryValue(ToText(details.userId)), QueryValue(details.nickname),
                  QueryValue(Replace(details.deviceModel, ",", "_")), QueryValue(ToText(details.buildTarget)),
                  QueryValue(system), QueryValue(details.appVersion));
}

Result OpenAddress(const std::string& address) { return OpenTelling(address, PageOpenedText); }

}
