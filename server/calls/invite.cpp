/*
 * Lets a player share a personal link and rewards them when others accept it. GetLink yields the
 * prefix plus a token kept in invite_links. Accept looks that token up to find the inviter,
 * records the acceptance in invite_accepts and then checks the inviter's count against the reward
 * rules. Rewards go to the inviter's mailbox, since it is the invited player who makes the call.
 */
#include "content/domain/code/locale_code.h"
#include "net/api_code.h"
#include "runtime/crypto/crypto.h"
#include "server/call.h"
#include "server/remote_class.h"
#include "server/store/database.h"
#include "server/store/mailbox.h"

namespace Program::Server {

namespace {

using Access = RemoteMethod::Access;
namespace LocaleCode = Model::Domain::Code::LocaleCode;

/// The link's prefix, which the game reads when it starts from one.
constexpr const char* LinkPrefix = "nuvoworld://invite/";

// An inviter without a row counts as 0. Accept calls this straight after its insert and relies on
// the new acceptance being included.
int64_t AcceptedCount(Database& database, int64_t inviter) {
    Statement count = database.Prepare("SELECT accepted FROM invite_counts WHERE inviter_id = ?");
    return count.Bind(1, inviter).Step() ? count.Integer(0) : 0;
}

/// The player's own token, made on first use.
std::string TokenOf(Database& database, int64_t player) {
    Statement found = database.Prepare("SELECT token FROM invite_links WHERE user_id = ?");
    // An existing token is reused, so links already shared keep working.
    if (found.Bind(1, player).Step()) return found.Text(0);
    // 16 random bytes become 32 hex characters.
    const std::string token = Crypto::ToHex(Crypto::RandomBytes(16));
    database.Prepare("INSERT INTO invite_links (token, user_id) VALUES (?, ?)").BindAll(token, player).Run();
    return token;
}

/// A token that nobody was given, the player's own, and a second acceptance are all refused alike.
Json Accept(Call& call) {
    const auto token = call.Arg<std::string>(0);
    Statement owner = call.Store().Prepare("SELECT user_id FROM invite_links WHERE token = ?");
    if (!owner.Bind(1, token).Step()) throw Refusal(ApiCode::INVITE_TOKEN_UNVERIFIED, "no such invitation");
    const int64_t inviter = owner.Integer(0);
    if (inviter == call.Player()) throw Refusal(ApiCode::INVITE_TOKEN_UNVERIFIED, "the player's own invitation");
    // The search is by invited player alone, so a second acceptance is refused even with another
    // inviter's token.
    Statement earlier = call.Store().Prepare("SELECT 1 FROM invite_accepts WHERE invited_id = ?");
    if (earlier.Bind(1, call.Player()).Step()) throw Refusal(ApiCode::INVITE_TOKEN_UNVERIFIED, "accepted before");
    call.Store()
        .Prepare("INSERT INTO invite_accepts (invited_id, inviter_id, accepted_at) VALUES (?, ?, ?)")
        .BindAll(call.Player(), inviter, call.NowMs())
        .Run();
    // The inviter's reward for reaching this count waits in their mailbox.
    const int64_t count = AcceptedCount(call.Store(), inviter);
    // The test is equality, not a threshold: a reward with code 5 is sent when the count is 5 and
    // not again at 6. Null entries are skipped, and entries that share a code are all sent.
    for (const auto& reward : call.Rules().inviteRewards) {
        if (reward && reward->code == count) {
            Mailbox::Send(call.Store(), inviter,
                          {.subject = LocaleCode::MAILBOX_MAIL_GM_GIFT, .itemId = reward->item,
                           .quantity = reward->quantity});
        }
    }
    return {};
}

Json GetCount(Call& call) { return AcceptedCount(call.Store(), call.Player()); }

Json GetLink(Call& call) { return std::string(LinkPrefix) + TokenOf(call.Store(), call.Player()); }

const RemoteClass invite("Invite", {
                                       {"accept", Access::Player, &Accept},
                                       {"getCount", Access::Player, &GetCount},
                                       {"getLink", Access::Player, &GetLink},
                                   });

}

}
