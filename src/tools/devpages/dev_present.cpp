#include "core/app/app_impl.h"
#include "core/pages/contents_present.h"
#include "content/pipeline/asset.h"
#include "features/player/model/account.h"
#include "features/player/model/user_item.h"
#include "features/title_lobby/model/login_helper.h"
#include "foundation/screen/sleep_timeout_wrapper.h"
#include "foundation/tasks/coroutine_task_manager.h"
#include "net/net_stat.h"
#include "runtime/log.h"
#include "tools/devpages/dev_view.h"
#include "tools/devpages/dummy_name_pool.h"
#include "widgets/common/topbar/account_label.h"
#include "widgets/common/topbar/top_view.h"

namespace Program::Dev {

REGISTER_COMPONENT(DevView);

}

namespace Program::Presents {

using Model::Service::Asset;
using Model::Service::Content::Account;
using Model::Service::Content::DummyNamePool;
using Model::Service::Content::LoginHelper;
using Model::Service::Content::UserItem;
using Model::Service::Implement::AppImpl;

/// Goes from start-up straight into the lobby: the network check, the content load and the sign-in of the saved
/// login, or of a new test account with a made-up nickname, without the entry and title screens.
class DevPresent : public Core::ContentsPresent<Dev::DevView> {
protected:
    void OnOpen(const Any& openArg) override {
        ContentsPresent::OnOpen(openArg);
        CoroutineTaskManager::AddTask(SimulateStartPresents());
    }

private:
    Task SimulateStartPresents();
    Task SimulateEntry();
    Task SimulateTitle();

    void CallbackAccountCreate(Account::HttpResult result);
    void CallbackAccountLogin(bool result, bool isRestrict);
    void SignIn();

    bool isError = false;
    bool isDoneLogin = false;
};

REGISTER_PRESENT(DevPresent);

Task DevPresent::SimulateStartPresents() {
    AppImpl::SetEnableAutoReset(false);
    co_await SimulateEntry();
    co_await SimulateTitle();
    // A refused sign-in leaves the page as it is, for the developer to read the log.
    if (isError) co_return;
    AppImpl::SetEnableAutoReset(true);
    OpenNextPresent("Lobby");
}

Task DevPresent::SimulateEntry() {
    Extension::Lumo3D::SleepTimeoutWrapper::SetNeverSleep();
    Core::NetStat::Start();
    // Whatever the check found, the content load tells more.
    while (!Core::NetStat::IsDone()) co_await NextFrame();
}

Task DevPresent::SimulateTitle() {
    // The title hooks the bar of the balances to the account's news; without it the bar would show zeros and "full".
    if (const auto label = View::Common::TopView::GetAccountLabel()) label->RegistEvent();
    Asset::Start(true);
    while (!Asset::IsDone()) co_await NextFrame();
    // A failed load still lets the sign-in try: the sheets that came may be enough for what is being tested.
    isError = false;
    isDoneLogin = false;
    if (Account::HasAuth()) {
        SignIn();
    } else {
        const std::string nickname = DummyNamePool::GetUniqueName();
        Log::Info("DevPresent: a new test account, " + nickname);
        Account::CreateNewAccount(nickname, {this, &DevPresent::CallbackAccountCreate});
    }
    while (!isDoneLogin && !isError) co_await NextFrame();
    // As the title does once signed in: the counters show what the player holds, not the zeros they started with.
    if (isDoneLogin) View::Common::TopView::UpdateAllCurrencyImmediate();
}

// The whole login chain, as the title runs it: the lobby needs the cells, clothes, club and ranked record it loads.
void DevPresent::SignIn() { LoginHelper::TryLogin(nullptr, [](const std::string&) {}, {this, &DevPresent::CallbackAccountLogin}); }

void DevPresent::CallbackAccountCreate(Account::HttpResult result) {
    if (result == Account::HttpResult::Success) {
        SignIn();
    } else {
        isError = true;
    }
}

void DevPresent::CallbackAccountLogin(bool result, bool /*isRestrict*/) {
    if (result) {
        // Which account this is, for the developer who reads the log.
        if (const Ref<UserItem> me = UserItem::MyDataIfOpen()) Log::Info("DevPresent: signed in as " + me->NickName());
        isDoneLogin = true;
    } else {
        isError = true;
    }
}

}
