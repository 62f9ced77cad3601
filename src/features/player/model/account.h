#pragma once

#include "content/domain/type/account_types.h"
#include "core/services/contents_singleton.h"
#include "features/player/model/my_account_data.h"
#include "net/sign_in/auth_provider_file.h"
#include "runtime/delegate.h"

namespace Program::Model::Service::Content {

/// The player's account: the saved logins, whether the game server has signed the player in, the balances and counters
/// of that player, and one small cache of theirs. Every operation answers once with an HttpResult; a refusal that the
/// error policy takes over answers with the outcome of the policy's resend, if any.
class Account : public Core::ContentsSingleton<Account> {
public:
    NUVO_NESTED_ENUM(HttpResult, Unknown = -1, Success = 0, ContainsBadWord = 1, NotExistsUser = 2,
                     UnverifiedAuthenticaitonCredential = 3, NotEnoughGold = 4, DuplicateNickname = 5,
                     NotEnoughCash = 6, NotEnoughTicket = 7, NotEnoughRankTicket = 8, IllegalNicknameLengthPolicy = 9,
                     IllegalCommentLengthPolicy = 10, ThirdPartyAuthProviderCommunicationFail = 11,
                     MaxUserCapacityReached = 12, AlreadyRegAuthenticationCredential = 13, HasAuth = 14,
                     DoNotHaveAuth = 15, MustLoginFirst = 16, NotFoundMyUserItemData = 17, BannedUser = 18)

    using CallbackDelegate = Delegate<void(HttpResult)>;
    using AuthType = Domain::Type::AuthProviderType;

    /// The player's own settings that outlive a run, in "data/alc.json".
    class LocalCache {
    public:
        /// A negative state reads as 0.
        int32_t InventoryFilterState();
        void SetInventoryFilterState(int32_t value) { inventoryFilterState = value; }
        /// Ignores a file of another player.
        void Load();
        void Save() const;

    private:
        int32_t inventoryFilterState = 0;
    };

    static LocalCache& Cache();
    static bool HasAuth();
    static bool IsLoggedIn();

    static int32_t Cash() { return Data().Get(Currency::cash); }
    static void SetCash(int32_t value) { Data().Set(Currency::cash, value); }
    static int32_t Gold() { return Data().Get(Currency::gold); }
    static void SetGold(int32_t value) { Data().Set(Currency::gold, value); }
    static int32_t FashionCoupon() { return Data().Get(Currency::fashionCoupon); }
    static void SetFashionCoupon(int32_t value) { Data().Set(Currency::fashionCoupon, value); }
    static int32_t Ticket() { return Data().Get(Currency::ticket); }
    static void SetTicket(int32_t value) { Data().Set(Currency::ticket, value); }
    static int32_t RankTicket() { return Data().Get(Currency::rankTicket); }
    static void SetRankTicket(int32_t value) { Data().Set(Currency::rankTicket, value); }
    static DateTime LastTicketCharge() { return Data().LastTicketCharge(); }
    static void SetLastTicketCharge(DateTime value) { Data().SetLastTicketCharge(value); }
    static DateTime LastRankTicketCharge() { return Data().LastRankTicketCharge(); }
    static void SetLastRankTicketCharge(DateTime value) { Data().SetLastRankTicketCharge(value); }
    static DateTime NextFreePurchasableAt() { return Data().NextFreePurchasableAt(); }
    static void SetNextFreePurchasableAt(DateTime value) { Data().SetNextFreePurchasableAt(value); }
    static int32_t TutorialStatus() { return Data().TutorialStatus(); }
    static int64_t LastTrophyRewardId() { return Data().LastTrophyRewardId(); }
    static void SetLastTrophyRewardId(int64_t value) { Data().SetLastTrophyRewardId(value); }
    static int32_t MaxCoordi() { return Data().MaxCoordi(); }
    static void SetMaxCoordi(int32_t value) { Data().SetMaxCoordi(value); }
    static int32_t MaxDeck() { return Data().MaxDeck(); }
    static void SetMaxDeck(int32_t value) { Data().SetMaxDeck(value); }

    /// Makes an account on the server and saves its login; it does not sign in. Refused with HasAuth while a login is
    /// saved.
    static void CreateNewAccount(const std::string& nickname, CallbackDelegate callback);
    /// With no login, the first saved one. Succeeds only when the server signed the player in and sent the record.
    static void Login(Ref<AuthProviderData> auth, CallbackDelegate callback);
    /// Here only: the saved logins stay.
    static void Logout(CallbackDelegate callback);
    /// Ties another login to the signed-in player on the server, then saves it.
    static void PutCredential(AuthType type, const std::string& id, const std::string& key, const std::string& info,
                              CallbackDelegate callback);
    /// Saves a login of the signed-in player without asking the server.
    static void AddAuthData(AuthType type, const std::string& id, const std::string& key, const std::string& info);
    /// A change of name costs cash, which is taken here once the server has taken it.
    static void ChangeNickname(const std::string& nickname, CallbackDelegate callback);
    static void SetComment(const std::string& comment, CallbackDelegate callback);
    /// Forgets every saved login, and signs out.
    static void ClearAuth();
    /// For saved logins that the server answers it does not know: they are kept in a file beside, not deleted.
    static void SetAsideAuth();
    /// A failed refresh signs out.
    static void UpdateAccessToken(CallbackDelegate callback);
    /// Signs in again with the first saved login while signed in, for the balances as the server holds them: the
    /// transport asks for it when it cannot tell whether a reply's balances are in them already, and when it refuses a
    /// reply whose balances it cannot take. Asked again before a login has answered, it sends nothing.
    static void ReadBalances();

    static Ref<AuthProviderData> GetAuth();
    static Ref<AuthProviderData> GetSNSAuth();
    static Ref<AuthProviderData> GetAuth(AuthType type);
    /// What the first social login says of its user; kept once read.
    static std::string GetUserInfo();

    /// The result of a refusal, for the thirteen that the account handles; Unknown for any other.
    static HttpResult ToHttpResult(int32_t status);

private:
    friend InternalSingleton;
    class Service;
    using Currency = MyAccountData::CurrencyType;

    static MyAccountData& Data();
    static void PrepareHttpException();
    static void SaveAuth(AuthType type, const std::string& id, const std::string& key,
                         std::optional<std::string> info);
    static void PutAuth(bool askServer, AuthType type, const std::string& id, const std::string& key,
                        const std::string& info, CallbackDelegate callback);
    static void SignOut();
};

class Account::Service : public Core::ISingleton {
public:
    AuthProviderFile auths;
    bool isLoggedIn = false;
    std::string userInfo;
    MyAccountData myData;
    LocalCache cache;
    /// From a new account's creation to its first login, which reports the new user.
    bool isFirstLogin = false;
    /// From ReadBalances until a login answers.
    bool isReadingBalances = false;

private:
    void OpenSingleton() override;
    void CloseSingleton() override;
};


inline Account::LocalCache& Account::Cache() { return Singleton().cache; }
inline bool Account::HasAuth() { return !Singleton().auths.Auths().IsEmpty(); }
inline bool Account::IsLoggedIn() { return Singleton().isLoggedIn; }

}
