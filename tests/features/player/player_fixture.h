#pragma once

#include "content/domain/asset/config_data.h"
#include "content/domain/asset/item_data.h"
#include "content/domain/asset/mission_data.h"
#include "core/events/global_event_manager.h"
#include "features/player/model/account.h"
#include "features/player/model/invite.h"
#include "features/player/model/item.h"
#include "features/player/model/obtaining_item.h"
#include "features/player/model/ticket_charger.h"
#include "features/player/model/tutorial_controller.h"
#include "features/player/model/user_item.h"
#include "features/title_lobby/model/messenger.h"
#include "net/except_handler.h"
#include "net/net_time.h"
#include "tests/server/client_fixture.h"

namespace Program::Model::Service::Content {

using Domain::Asset::GameConfigData;
using Domain::Asset::InviteData;
using Domain::Asset::ItemData;
using Domain::Asset::AchieveMissionData;
using Domain::Asset::ParcelBoxData;
using Domain::Type::ItemType;

/// The sheets of a small game, which the client opens and the stand-in reads from its content tree.
struct SampleSheets {
    static constexpr int64_t Gold = 1, Cash = 2, Ticket = 3, RankTicket = 4, Coupon = 7, Bundle = 20;
    /// The box items: a starry box locked for an hour, as the sample coupon "NUVO2027" gives it, and an open one.
    static constexpr int64_t LockedBox = 50, OpenBox = 51;
    static constexpr int32_t LockedBoxGold = 200, BoxSlots = 4, BoxCashPerMinutes = 5;
    /// One daily and one limited mission, both for opening a box; their rewards.
    static constexpr int64_t DailyMission = 1001, LimitedMission = 2001;
    static constexpr int32_t DailyMissionGold = 300, LimitedMissionCash = 20;
    /// An attendance board that always runs: step N gives N × 10 gold.
    static constexpr int64_t Board = 1;
    static constexpr int32_t StartCash = 30, StartGold = 1500, StartTickets = 4, WelcomeCash = 20, RenamePrice = 10;

    List<Ref<ItemData>> items;
    List<Ref<InviteData>> invites;
    List<Ref<ParcelBoxData>> boxes;
    List<Ref<AchieveMissionData>> missions;
    List<Ref<Domain::Asset::AttendanceData>> attendances;
    List<Ref<GameConfigData>> config;
    /// Further sheets of other features: the lower-case sheet name and its rows as plain JSON.
    List<std::pair<std::string, std::string>> extraSheets;

    static SampleSheets Make();
    /// The tree that the content network serves: the common configuration and the encrypted sheets.
    void Write(const std::filesystem::path& contentFolder) const;
    /// Opens the client's stores of those rows.
    void Open() const;
};

/// The player's currencies, as the client or the server holds them.
struct Balances {
    int32_t cash, gold, coupon, ticket, rankTicket;

    static Balances OfClient() {
        return {Account::Cash(), Account::Gold(), Account::FashionCoupon(), Account::Ticket(), Account::RankTicket()};
    }
    static Balances Of(const Server::SelfUserEntity& self) {
        return {self.cash, self.gold, self.fashionToken, self.ticket, self.rankTicket};
    }
    bool operator==(const Balances&) const = default;
    friend std::ostream& operator<<(std::ostream& out, const Balances& b) {
        return out << b.cash << " cash, " << b.gold << " gold, " << b.coupon << " coupons, " << b.ticket
                   << " tickets, " << b.rankTicket << " rank tickets";
    }
};

/// The error policy's needs, as the game meets them: dialogs are noted, and a new login goes through the account.
class PlayerHost : public Core::IExceptHost {
public:
    void ShowDialog(const Core::ExceptDialog& dialog) override { dialogs.Add(dialog.title); }
    void ShowIndicator(float) override {}
    void HideIndicator() override {}
    bool IsLoggedIn() override { return Account::IsLoggedIn(); }
    void Relogin(AccountCallback callback) override;
    void UpdateAccessToken(AccountCallback callback) override;
    void CheckAssetUpdate(Delegate<void(AssetCheck)> callback) override { callback(AssetCheck::UpToDate); }
    void OpenUrl(const std::string&) override {}
    void Reset() override {}
    void Quit() override {}

    List<std::string> dialogs;
};

/// The player's services against the real stand-in, which reads the same sheets.
class PlayerTest : public Server::ClientTest {
protected:
    PlayerTest();
    /// `moreContent` adds to the sample's content tree, after it is written.
    explicit PlayerTest(const ContentWriter& moreContent);
    /// With the sheets that `make` gives, for the tests of features that need more of them.
    explicit PlayerTest(const std::function<SampleSheets()>& make, const ContentWriter& moreContent = nullptr);
    ~PlayerTest() override;

    /// Runs frames until the callback that `start` was given has been called, and gives what it got.
    template <class... T>
    std::tuple<T...> Await(const std::type_identity_t<std::function<void(Delegate<void(T...)>)>>& start) {
        const auto got = MakeRef<Got<T...>>();
        start([got](T... values) { got->values = std::tuple<T...>(std::move(values)...); });
        EXPECT_TRUE(FramesUntil([&] { return got->values.has_value(); })) << "no answer";
        return got->values.value_or(std::tuple<T...>());
    }

    /// Runs a call of a service that answers with its result alone, and gives the result.
    template <class Result>
    Result Run(void (*operation)(Delegate<void(Result)>)) {
        return std::get<0>(Await<Result>(operation));
    }
    /// The account's calls, which the tests also write as lambdas.
    Account::HttpResult Run(void (*operation)(Account::CallbackDelegate)) { return Run<Account::HttpResult>(operation); }
    /// Makes an account with that name and signs in with its saved login.
    void NewPlayer(const std::string& nickname);
    /// Closes and opens the content services, as a restart does, and signs in again with the saved login.
    void SignInAfresh();
    /// The server's record of the signed-in player, as a new login gives it.
    Ref<Server::SelfUserEntity> ServerRecord();
    /// Takes the message's rewards through the mailbox.
    Messenger::HttpResult Take(int64_t messageId);
    Ref<List<Ref<Message>>> ListMessages();

    Ref<PlayerHost> host = MakeRef<PlayerHost>();
    SampleSheets sheets = SampleSheets::Make();

private:
    template <class... T>
    struct Got : Object {
        std::optional<std::tuple<T...>> values;
    };

    void OpenContent();
    void CloseContent();
};

/// The player's services with alarms that run on the game clock, which follows the stand-in's time as the game's does.
class ClockedPlayerTest : public PlayerTest {
protected:
    explicit ClockedPlayerTest(const std::function<SampleSheets()>& make);
    ~ClockedPlayerTest() override;

    /// Moves the clock on for the client and the stand-in, synchronises the game clock as the game does, and lets
    /// the alarms that are due run.
    void Advance(TimeSpan span);
    void SyncTime();
};

}
