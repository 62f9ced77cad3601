/*
 * Sends links through UriHandler and records in one string what was reported, what the browser was
 * given and how it ended. The order is checked too: result name, opened address, then yes or no.
 */
#include "net/links/uri_handler.h"

#include "platform/browser/browser.h"
#include "runtime/enum_names.h"
#include "tests/support/engine_test.h"

namespace Program::Core {
namespace {

using Links = EngineTest;

TEST_F(Links, EachKindIsReportedAndOnlyWebAddressesAreOpened) {
    const auto trace = std::make_shared<std::string>();
    Platform::Browser::Replace([trace](const std::string& address) { *trace += " " + address; });
    UriHandler::Open();
    UriImpl::Open();

    const std::pair<const char*, const char*> cases[] = {
        {"", " no"},
        {"not a link", " no"},
        {"file:///etc/passwd", " no"},
        {"HTTPS://example.org/a?b#c", "Web HTTPS://example.org/a?b#c yes"},
        {"corvello:shop", "NullOrEmptyUri no"},
        {"corvello://other/shop", "UnknownUri no"},
        {"corvello://InApp", "NullOrEmptyUri no"},
        {"corvello://inapp/shop?tab=1", "UnknownUri no"}};
    for (const auto& [link, expected] : cases) {
        trace->clear();
        UriHandler::Execute(
            link, [trace](UriHandler::ExecuteResult result) { *trace += EnumName(result); },
            [trace](bool done) { *trace += done ? " yes" : " no"; });
        EXPECT_EQ(*trace, expected) << link;
    }

    // The single log entry comes from this direct call; the file link in the table was turned away
    // without one.
    EXPECT_EQ(Platform::Browser::Open("file:///etc/passwd"), Platform::Browser::Result::Refused);
    EXPECT_EQ(TakeLog("NOT_A_WEB_ADDRESS"), 1);
    UriImpl::Close();
    // Checked before UriHandler closes, so that the zero shows UriImpl removed its own handlers.
    EXPECT_EQ(UriHandler::Count(), 0);
    UriHandler::Close();
    Platform::Browser::Replace(nullptr);
}

}
}
