/*
 * Asks ExceptHandler for the client-update dialog twice, first with no content rows and then with
 * them, and checks that the title and the opened address change from defaults to the rows' values.
 * A recording host takes the place of the real one, and the fixture answers Yes on the player's
 * behalf. Host, config, locale and channel model are all reached through static calls, so what is
 * set there is shared beyond a single object.
 */
#include <gmock/gmock.h>

#include "content/domain/asset/config_data.h"
#include "content/domain/asset/locale_data.h"
#include "content/domain/code/config_code.h"
#include "content/pipeline/contents_manager.h"
#include "content/services/config.h"
#include "content/services/locale.h"
#include "core/data/model.h"
#include "net/except_handler.h"
#include "tests/support/app_test.h"

namespace {

using namespace Program::Core;
using namespace Program::Model::Domain::Asset;
using Program::Model::Service::Content::Config;
using Program::Model::Service::Content::Locale;
using Program::Model::Service::Implement::ContentsManager;
namespace ConfigCode = Program::Model::Domain::Code::ConfigCode;

/// Notes what the policy shows and opens, and does nothing else.
class WatchingHost : public IExceptHost {
public:
    // Keeps a copy together with its onResult, so the answer can be given after the policy's call
    // has returned.
    void ShowDialog(const ExceptDialog& dialog) override { dialogs.push_back(dialog); }
    void ShowIndicator(float) override {}
    void HideIndicator() override {}
    bool IsLoggedIn() override { return false; }
    void Relogin(AccountCallback) override {}
    void UpdateAccessToken(AccountCallback) override {}
    void CheckAssetUpdate(Delegate<void(AssetCheck)>) override {}
    void OpenUrl(const std::string& url) override { urls.push_back(url); }
    void Reset() override {}
    void Quit() override {}

    std::vector<ExceptDialog> dialogs;
    std::vector<std::string> urls;
};

class PolicyContent : public AppTest {
protected:
    PolicyContent() {
        Start();
        // The host is declared further down, but its initializer runs before this body, so it is
        // never null here.
        ExceptHandler::SetHost(host);
        if (!Config::IsOpened()) Config::Open();
        if (!Locale::IsOpened()) Locale::Open();
    }

    /// The client-update dialog, answered.
    void AskForANewClient() {
        // Only the dialogs are cleared, so index 0 is the new one; urls pile up over the calls.
        host->dialogs.clear();
        ExceptHandler::ClientUpdatedExcept();
        // A failed ASSERT leaves only this helper, which is why callers wrap it in
        // ASSERT_NO_FATAL_FAILURE.
        ASSERT_EQ(host->dialogs.size(), 1u);
        host->dialogs[0].onResult(ExceptDialog::Result::Yes);
    }

    Ref<WatchingHost> host = MakeRef<WatchingHost>();
};

TEST_F(PolicyContent, TheStorePageAndTheTextsComeFromTheContentOnceItIsThere) {
    ASSERT_NO_FATAL_FAILURE(AskForANewClient());
    EXPECT_EQ(host->dialogs[0].title, "최신 버전 업데이트");
    EXPECT_THAT(host->urls, testing::ElementsAre("https://nuvo.world/download"));

    using Channel = MVC::Model<int64_t, ChannelConfigData>;
    auto store = MakeRef<ChannelConfigData>();
    store->code = ConfigCode::CHANNEL_STORE_URL;
    store->stringValue = "https://store.test/nuvo";
    Channel::Open([](const Ref<ChannelConfigData>& row) { return row->code; }, {store});
    auto title = MakeRef<LocaleData>();
    title->code = 90000701;
    title->text = "새 버전이 나왔어요";
    ContentsManager::DoParseLocale(Locale::LangaugeTag(), {title});

    ASSERT_NO_FATAL_FAILURE(AskForANewClient());
    EXPECT_EQ(host->dialogs[0].title, "새 버전이 나왔어요");
    // Two, because the default address from the first answer is still in the list.
    ASSERT_EQ(host->urls.size(), 2u);
    EXPECT_EQ(host->urls.back(), "https://store.test/nuvo");
    // The model was opened statically and would outlast the test with its row.
    Channel::Close();
}

}
