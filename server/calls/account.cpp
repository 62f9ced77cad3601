#include "content/domain/code/locale_code.h"
#include "content/domain/type/tutorial_code.h"
#include "net/api_code.h"
#include "runtime/crypto/crypto.h"
#include "server/access_tokens.h"
#include "server/call.h"
#include "server/cells.h"
#include "server/community/club_seasons.h"
#include "server/community/club_tickets.h"
#include "server/credentials.h"
#include "server/players.h"
#include "server/ranked.h"
#include "server/remote_class.h"
#include "server/store/call_replies.h"
#include "server/store/database.h"
#include "server/store/mailbox.h"
#include "server/store/missions.h"
#include "server/store/sign_ups.h"

namespace Program::Server {

namespace {

using Access = RemoteMethod::Access;
using Model::Domain::Type::AuthProviderType;
using Model::Domain::Type::ChannelType;

/// An enumeration that travels as its number, refused unless it names a member.
template <class T>
T MemberArg(const Call& call, int index, T last) {
    const auto number = call.Arg<int32_t>(index);
    if (number < 0 || number > static_cast<int32_t>(last)) {
        throw Refusal(ApiCode::BAD_REQUEST, "argument " + std::to_string(index) + " names nothing");
    }
    return static_cast<T>(number);
}

/// The player's guest login under that id, with that secret.
Ref<Players::Entity::AuthenticationEntity> GuestLogin(Database& database, int64_t player, std::string id,
                                                      std::string secret) {
    const auto login = MakeRef<Players::Entity::AuthenticationEntity>();
    login->provider = AuthProviderType::Guest;
    login->id = std::move(id);
    login->password = std::move(secret);
    Credentials::Put(database, login->provider, login->id, login->password, player);
    return login;
}

/// A later send of a sign-up: its first reply may have been lost, or may yet arrive after this one, and the game keeps
/// whichever came last. Every send of the id is given the one secret, so neither leaves the game with a dead login.
Ref<Players::Entity::AuthenticationEntity> SignUpAgain(Call& call, const CallReplies::SignUp& made,
                                                       const std::string& nickname) {
    // The account may have been renamed since; the send is held to the name that the first one asked for.
    if (!made.sameNickname.value_or(Players::Self(call.Store(), made.player)->nickname == nickname)) {
        throw Refusal(ApiCode::BAD_REQUEST, "the sign-up's id asked for another nickname");
    }
    Statement guest = call.Store().Prepare("SELECT auth_id FROM credentials WHERE user_id = ? AND provider = ?");
    if (!guest.BindAll(made.player, static_cast<int64_t>(AuthProviderType::Guest)).Step()) {
        throw Refusal(ApiCode::NOT_EXISTS_USER);
    }
    // A sign-up that an older store kept has only its secret's hash: its resend can but be given a new one.
    if (!made.secret) {
        return GuestLogin(call.Store(), made.player, guest.Text(0), Credentials::Fresh("guest secret", 24));
    }
    const auto login = MakeRef<Players::Entity::AuthenticationEntity>();
    login->provider = AuthProviderType::Guest;
    login->id = guest.Text(0);
    login->password = *made.secret;
    // The player may have tied another guest login in its place since; then this one is refused as it would be at
    // its login.
    Credentials::Verify(call.Store(), login->provider, login->id, login->password);
    return login;
}

Json Create(Call& call) {
    const std::string nickname = call.Arg<std::string>(0);
    // A resend of a sign-up finds the account that its first send made, where a second account would find the name
    // taken. An id too short to be a secret is kept for nothing: whoever counted or guessed it would be given the
    // account.
    const bool kept = call.CallId().size() >= CallReplies::ShortestSignUpId;
    if (kept) {
        if (const std::optional<CallReplies::SignUp> made =
                CallReplies::SignedUp(call.Store(), call.CallId(), nickname)) {
            // The game signed in with the login already, and holds it: a send of the id now is nobody's to answer.
            if (made->spent) throw Refusal(ApiCode::BAD_REQUEST, "the sign-up's login is in use");
            return SignUpAgain(call, *made, nickname);
        }
    }
    const SignUps::Turns turns = SignUps::Admit(call.Store(), call.NowMs());
    const int64_t player =
        Players::Create(call.Store(), call.Rules(), nickname, call.NowMs(), Players::Start::For(call.Rules()));
    SignUps::Mark(call.Store(), player, turns);
    const std::string secret =
        kept ? CallReplies::KeepSignUp(call.Store(), call.CallId(), player, nickname, call.NowMs())
             : Credentials::Fresh("guest secret", 24);
    Cells::GiveStart(call.Store(), call.Rules(), player);
    // The welcome's cash waits in the mailbox.
    const auto cash = call.Rules().FirstOf(Model::Domain::Type::ItemType::Cash);
    if (call.Rules().welcomeGift > 0 && cash) {
        Mailbox::Send(call.Store(), player,
                      {.subject = Model::Domain::Code::LocaleCode::MAILBOX_MAIL_GM_GIFT, .itemId = cash->code,
                       .quantity = call.Rules().welcomeGift});
    }
    return GuestLogin(call.Store(), player, "guest-" + Crypto::ToHex(Crypto::RandomBytes(12)), secret);
}

Json Login(Call& call) {
    const auto provider = MemberArg(call, 0, AuthProviderType::GameCenter);
    const auto id = call.Arg<std::string>(1), secret = call.Arg<std::string>(2);
    call.Arg<int32_t>(3); // the client's version: every one is served
    MemberArg(call, 4, ChannelType::OneStore);
    const int64_t player = Credentials::Verify(call.Store(), provider, id, secret);
    CallReplies::SpendSignUps(call.Store(), player);
    Players::ChargeTickets(call.Store(), call.Rules(), player, call.NowMs());
    call.Push(SpmAction::ActionType::NewAccessToken,
              Json::Array({AccessTokens::IssueForLogin(call.Store(), player, call.NowMs(), call.CallId())}));
    return Players::Self(call.Store(), player);
}

Json PutCredential(Call& call) {
    const auto provider = MemberArg(call, 0, AuthProviderType::GameCenter);
    Credentials::Put(call.Store(), provider, call.Arg<std::string>(1), call.Arg<std::string>(2), call.Player());
    return {};
}

Json ChangeNickname(Call& call) {
    Players::ChangeNickname(call.Store(), call.Rules(), call.Player(), call.Arg<std::string>(0));
    return {};
}

Json SetComment(Call& call) {
    Players::SetComment(call.Store(), call.Rules(), call.Player(), call.Arg<std::string>(0));
    return {};
}

Json GetUserDetail(Call& call) {
    const int64_t player = call.Arg<int64_t>(0);
    const auto detail = Players::Detail(call.Store(), player);
    detail->bestRank = Ranked::BestRank(call.Store(), call.Rules(), player, call.NowMs());
    // The made-up members have played this week too before anyone is counted against them.
    ClubSeasons::KeepMadeUpMembersPlaying(call.Store(), call.Rules(), call.NowMs());
    detail->actKing = ClubSeasons::ActKingCount(call.Store(), call.Rules(), player, call.NowMs());
    detail->likeCount = ClubTickets::LikesReceived(call.Store(), player);
    // This week's points of the three kinds in the player's club: the club's latest season the player earned in.
    Statement week = call.Store().Prepare(
        "SELECT p.gaming, p.sharing, p.society FROM club_points p JOIN community_members m "
        "ON m.user_id = p.user_id AND m.community_id = p.community_id WHERE p.user_id = ? "
        "ORDER BY p.season_id DESC LIMIT 1");
    if (week.Bind(1, player).Step()) {
        detail->gamingPoint = week.Integer32(0);
        detail->sharingPoint = week.Integer32(1);
        detail->societyPoint = week.Integer32(2);
    }
    return detail;
}

Json SetTutorialStep(Call& call) {
    using Model::Domain::Type::TutorialCode;
    const auto step = MemberArg(call, 0, TutorialCode::EnumEnd);
    const bool first = Players::ClearTutorialStep(call.Store(), call.Player(), static_cast<int32_t>(step));
    // The guide's box is opened on the device alone; for the missions it is the player's first box all the same.
    if (first && step == TutorialCode::OPEN_CELL_PACK) {
        Missions::Count(call.Store(), call.Rules(), call.Player(), Missions::AchieveType::StageClearParcelBoxOpen, 1,
                        call.NowMs());
    }
    return {};
}

const RemoteClass account("Account", {
                                         {"create", Access::Anyone, &Create},
                                         {"login", Access::Anyone, &Login},
                                         {"putCredential", Access::Player, &PutCredential},
                                         {"changeNickname", Access::Player, &ChangeNickname},
                                         {"setComment", Access::Player, &SetComment},
                                         {"getUserDetail", Access::Player, &GetUserDetail},
                                         {"setTutorialStep", Access::Player, &SetTutorialStep},
                                     });

}

}
