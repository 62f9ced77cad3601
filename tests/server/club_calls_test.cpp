#include <algorithm>
#include <functional>
#include <map>
#include <set>

#include <curl/curl.h>
#include <gtest/gtest.h>

#include "content/domain/asset/community_data.h"
#include "content/domain/asset/config_data.h"
#include "content/domain/code/config_code.h"
#include "content/pipeline/sheet_file.h"
#include "core/app/build_settings.h"
#include "net/api_code.h"
#include "runtime/system/file.h"
#include "runtime/system/program_folder.h"
#include "runtime/time/time_span.h"
#include "server/chat/chat_rooms.h"
#include "server/chat/chat_service.h"
#include "server/community/club_seasons.h"
#include "server/community/clubs.h"
#include "server/players.h"
#include "server/store/store.h"
#include "server/stand_in.h"
#include "tests/server/wire_client.h"
#include "tests/support/engine_test.h"

namespace Program::Server {
namespace {

namespace Code = ApiCode::Community;

/// The club calls on the wire, against the stand-in on the sample content that the build packs.
class ClubCallsTest : public EngineTest {
protected:
    // An account as the tests hold it. The login is the created account's answer and stays the
    // same, since its id and password are needed to sign in again; the token is replaced at each
    // sign-in. A test that moves the clock far therefore needs a Player that is not const.
    struct Player {
        std::string token;
        int64_t id = 0;
        Json login;
    };

    // The login is filled in before SignIn runs, because SignIn reads the id and the password from
    // it and then sets the token and the account's id.
    Player SignUp(const std::string& nickname) {
        const Json created = wire.Call("Account/create", Json::Array({nickname}));
        Player player{.login = created["result"]};
        SignIn(player);
        return player;
    }

    /// Again, for a token that the clock has let expire.
    void SignIn(Player& player) {
        // The id and the password come from the answer to the account's creation, so the same
        // account is signed in however often this runs.
        const Json login =
            wire.Call("Account/login", Json::Array({0, player.login["id"], player.login["password"], 1, 1}));
        // The token is not part of the login's result: it arrives as a pushed action beside it,
        // which PushedToken picks out of the whole reply.
        player.token = PushedToken(login);
        player.id = login["result"]["objectId"].As<int64_t>();
    }

    // Adds the service's name and the player's token, so that tests name just the method. A call
    // without a token, or to another service, has to go through the wire client itself.
    Json Call(const Player& player, const std::string& method, const Json& arguments = Json::Array()) {
        return wire.Call("Community/" + method, arguments, player.token);
    }
    // For calls of which just the outcome matters. The rest of the reply is thrown away, so a test
    // that needs a result as well must use Call, as asking twice would carry the action out twice.
    int Status(const Player& player, const std::string& method, const Json& arguments = Json::Array()) {
        return Call(player, method, arguments)["status"].As<int>();
    }

    /// A public club of the player's, made with the sample's gold.
    int64_t Found(const Player& master, const std::string& name, int openType = 1) {
        // The arguments go by position: name, badge, description, tendency, open type. An open
        // type of 1 lets anyone join at once, and 0 makes the club take applications, which the
        // master has to approve.
        const Json reply = Call(master, "create", Json::Array({name, 3, "소개", 0, openType}));
        // An EXPECT, since GoogleTest's ASSERT macros return without a value and so cannot stand
        // in a function that returns one. The reply's text is added because the status alone would
        // not show which club failed.
        EXPECT_EQ(reply["status"].As<int>(), ApiCode::SUCCESS) << reply.ToString();
        return reply["result"]["objectId"].As<int64_t>();
    }

    /// An action on the chat's own wire.
    Json Chat(const std::string& action, const std::string& body, const std::string& session = {}) {
        // The session travels in a header and not in the body. Without one the header is left out
        // altogether, as when connecting, where no session exists yet.
        httplib::Headers headers;
        if (!session.empty()) headers.emplace("X-Chat-Session", session);
        const auto reply = chat.Post("/chat/" + action, headers, body, "application/json");
        // A failed transport leaves no reply to dereference, so an empty Json is given back and
        // the caller's own check on its contents reports the failure.
        return reply ? Json::Parse(reply->body) : Json();
    }
    // The usual way in, with a body that is well-formed by construction. The overload above takes
    // raw text, which the tests use for bodies that are oversized or no JSON at all.
    Json Chat(const std::string& action, const Json& body, const std::string& session = {}) {
        return Chat(action, body.ToString(), session);
    }

    /// A chat session of the member's.
    std::string ChatSession(const Player& member) {
        // The chat token is handed out by getMyUser, and to members of a club alone, so the player
        // must have founded or joined one before a session can be opened.
        const std::string token = Call(member, "getMyUser")["result"]["chatAccessToken"].As<std::string>();
        // The chat's user id is a prefix, a hyphen and the account's id. The session goes on to
        // show other members' ids under the same prefix, so one word is used throughout these
        // tests.
        return Chat("connect", Json::Object({{"userId", "production-" + std::to_string(member.id)},
                                             {"accessToken", token}}))["session"]
            .As<std::string>();
    }

    // Reads a member's grade through somebody else's token, as the game's profile does. The values
    // the tests rely on are -1 for no club, 0 for an application that waits, 1 for a plain member,
    // 2 for the step above, 3 for a vice master and 4 for the master.
    int Grade(const Player& viewer, const Player& member) {
        const Json card = wire.Call("Account/getUserDetail", Json::Array({member.id}), viewer.token);
        return card["result"]["user"]["communityGrade"].As<int>();
    }

    // These members are initialised in the order they are declared: the server needs the folder,
    // and both clients need the server's address. They are destroyed in reverse, so the clients
    // are gone before the server is.
    const std::filesystem::path folder = TempFolder();
    // The sample content gives the tests their fixed numbers, such as six clubs, 30 places in a
    // club and badges 1 to 12. A change to that content can make them fail with the server's code
    // unchanged.
    StandIn server{{.dataFolder = folder / "data", .contentFolder = ProgramFolder() / "content"}};
    WireClient wire{server.Address()};
    // A second client on the same address: the chat's posts have paths and a session header of
    // their own and do not go through the wire client's calls.
    httplib::Client chat{server.Address()};
};

TEST_F(ClubCallsTest, EveryLoginGetsAMemberRecordWithAChatTokenOnlyForMembers) {
    const Player loner = SignUp("혼자선수");
    const Json alone = Call(loner, "getMyUser");
    ASSERT_EQ(alone["status"].As<int>(), ApiCode::SUCCESS);
    // The record exists before the player has ever been in a club. It names its owner but has the
    // grade -1, so a client can tell this from a failed call.
    EXPECT_EQ(alone["result"]["user"]["owner"].As<int64_t>(), loner.id);
    EXPECT_EQ(alone["result"]["user"]["communityGrade"].As<int>(), -1);
    EXPECT_EQ(alone["result"]["chatAccessToken"].As<std::string>(), "");

    const int64_t club = Found(loner, "혼자클럽");
    const Json master = Call(loner, "getMyUser");
    // Founding makes the player a member at once, as master with grade 4, and the same call now
    // gives the club's data and a chat token.
    EXPECT_EQ(master["result"]["user"]["communityId"].As<int64_t>(), club);
    EXPECT_EQ(master["result"]["user"]["communityGrade"].As<int>(), 4);
    EXPECT_EQ(master["result"]["user"]["community"]["name"].As<std::string>(), "혼자클럽");
    EXPECT_FALSE(master["result"]["chatAccessToken"].As<std::string>().empty());
    EXPECT_EQ(Status(loner, "getMyUser", Json::Array()), ApiCode::SUCCESS);
    // Without an access token the call is refused before it can say anything about a player.
    EXPECT_EQ(wire.Call("Community/getMyUser")["status"].As<int>(), ApiCode::INVALID_ACCESS_TOKEN);
}

TEST_F(ClubCallsTest, AMemberKeepsTheNewestFewChatTokensHoweverOftenTheGameLooks) {
    const Player member = SignUp("토큰회원");
    Found(member, "토큰클럽");
    std::vector<std::string> tokens;
    // Forty looks ask for forty tokens, far beyond the eight that may be held, so the oldest ones
    // must have been dropped by the end.
    for (int each = 0; each < 40; ++each) {
        tokens.push_back(Call(member, "getMyUser")["result"]["chatAccessToken"].As<std::string>());
    }
    // The tokens held are counted in the store, as no call tells their number. Reading inside a
    // transaction gives the count as it stands between the server's own writes.
    const int64_t held = server.Store().InTransaction([&](Database& database) {
        Statement count = database.Prepare("SELECT COUNT(*) FROM chat_tokens WHERE user_id = ?");
        count.Bind(1, member.id).Step();
        return count.Integer(0);
    });
    EXPECT_LE(held, 8);
    // Tries a token by connecting with it: a session in the answer means that it was still known.
    // The user id stays the same, so the token alone decides the outcome.
    const auto connects = [&](const std::string& token) {
        return Chat("connect", Json::Object({{"userId", "production-" + std::to_string(member.id)},
                                             {"accessToken", token}}))
            .Has("session");
    };
    // The newest tokens must both work, since a game that looked twice may connect with either.
    // The first of the forty has been pushed out and is refused.
    EXPECT_TRUE(connects(tokens.back()));
    EXPECT_TRUE(connects(tokens[tokens.size() - 2]));
    EXPECT_FALSE(connects(tokens.front()));
}

TEST_F(ClubCallsTest, CreatingChecksTheNameAndChargesGold) {
    const Player founder = SignUp("창립자");
    // One set of arguments for the create call and the status that it must be refused with.
    struct Case {
        Json arguments;
        int status;
    };
    // One founder tries all of these in turn. None may succeed: a club founded by mistake would
    // make the founder a member, and the creation after the table would then be refused. The rows
    // keep to the argument order name, badge, description, tendency, open type, and a row should
    // break one rule alone, so that its status shows which.
    const Case refused[] = {
        {Json::Array({"가", 1, "", 0, 1}), Code::ILLEGAL_COMMUNITY_NAME_LENGTH_POLICY},
        {Json::Array({"이름이너무나도긴클럽이름입니다", 1, "", 0, 1}), Code::ILLEGAL_COMMUNITY_NAME_LENGTH_POLICY},
        {Json::Array({" 공백클럽", 1, "", 0, 1}), Code::ILLEGAL_COMMUNITY_NAME_LENGTH_POLICY},
        {Json::Array({"긴소개클럽", 1, std::string(200, 'a'), 0, 1}),
         Code::ILLEGAL_COMMUNITY_DESCRIPTION_LENGTH_POLICY},
        {Json::Array({"별빛합창단", 1, "", 0, 1}), Code::DUPLICATE_COMMUNITY_NAME}, // a made-up club's
        // The same name to the eye, with a variation selector after it.
        {Json::Array({"별빛합창단\uFE0F", 1, "", 0, 1}), Code::DUPLICATE_COMMUNITY_NAME},
        {Json::Array({"이상한클럽", 1, "", 7, 1}), ApiCode::BAD_REQUEST},
        {Json::Array({"이상한클럽", 1, "", 0, 2}), ApiCode::BAD_REQUEST}, // "either" is for searches only
        {Json::Array({"이상한클럽", "", 1, 0, 1}), ApiCode::BAD_REQUEST}, // the badge comes second
        // The sample's badges are 1 to 12.
        {Json::Array({"배지클럽", -1, "", 0, 1}), ApiCode::BAD_REQUEST},
        {Json::Array({"배지클럽", 0, "", 0, 1}), ApiCode::BAD_REQUEST},
        {Json::Array({"배지클럽", 13, "", 0, 1}), ApiCode::BAD_REQUEST},
        {Json::Array({"배지클럽", 2147483647, "", 0, 1}), ApiCode::BAD_REQUEST},
        {Json::Array({"\u202E클럽이름", 1, "", 0, 1}), Code::ILLEGAL_COMMUNITY_NAME_LENGTH_POLICY},
        {Json::Array({"클럽\u200B이름", 1, "", 0, 1}), Code::ILLEGAL_COMMUNITY_NAME_LENGTH_POLICY},
        {Json::Array({"\uFEFF클럽이름", 1, "", 0, 1}), Code::ILLEGAL_COMMUNITY_NAME_LENGTH_POLICY},
        {Json::Array({"클럽이름\xC2\x85", 1, "", 0, 1}), Code::ILLEGAL_COMMUNITY_NAME_LENGTH_POLICY},
        {Json::Array({"줄\n바꿈클럽", 1, "", 0, 1}), Code::ILLEGAL_COMMUNITY_NAME_LENGTH_POLICY},
        {Json::Array({"숨은소개", 1, "소개\u2066", 0, 1}), Code::ILLEGAL_COMMUNITY_DESCRIPTION_LENGTH_POLICY},
        // Names that show as blank, or hold a letter that shows nothing.
        {Json::Array({"\u3164\u3164\u3164", 1, "", 0, 1}), Code::ILLEGAL_COMMUNITY_NAME_LENGTH_POLICY},
        {Json::Array({"\u2800\u2800\u2800", 1, "", 0, 1}), Code::ILLEGAL_COMMUNITY_NAME_LENGTH_POLICY},
        {Json::Array({"\u115F\u1160클럽", 1, "", 0, 1}), Code::ILLEGAL_COMMUNITY_NAME_LENGTH_POLICY},
        {Json::Array({"클럽\u034F이름", 1, "", 0, 1}), Code::ILLEGAL_COMMUNITY_NAME_LENGTH_POLICY},
        {Json::Array({"\u0301\u0301\u0301", 1, "", 0, 1}), Code::ILLEGAL_COMMUNITY_NAME_LENGTH_POLICY},
        {Json::Array({"클럽\uFFFE", 1, "", 0, 1}), Code::ILLEGAL_COMMUNITY_NAME_LENGTH_POLICY},
        // A description keeps to the names' rule, beside its line breaks.
        {Json::Array({"빈소개", 1, "\u3164\u3164", 0, 1}), Code::ILLEGAL_COMMUNITY_DESCRIPTION_LENGTH_POLICY},
        {Json::Array({"빈소개", 1, " \n\u2800", 0, 1}), Code::ILLEGAL_COMMUNITY_DESCRIPTION_LENGTH_POLICY},
        {Json::Array({"빈소개", 1, "소개\u3164글", 0, 1}), Code::ILLEGAL_COMMUNITY_DESCRIPTION_LENGTH_POLICY},
        {Json::Array({"빈소개", 1, "소개\u2800", 0, 1}), Code::ILLEGAL_COMMUNITY_DESCRIPTION_LENGTH_POLICY},
        {Json::Array({"빈소개", 1, "소\u034F개", 0, 1}), Code::ILLEGAL_COMMUNITY_DESCRIPTION_LENGTH_POLICY},
        {Json::Array({"빈소개", 1, "소개\uFFFC", 0, 1}), Code::ILLEGAL_COMMUNITY_DESCRIPTION_LENGTH_POLICY},
        {Json::Array({"빈소개", 1, "\n\n", 0, 1}), Code::ILLEGAL_COMMUNITY_DESCRIPTION_LENGTH_POLICY},
    };
    // The arguments are printed on a failure, as the rows share a few statuses and would otherwise
    // be hard to tell apart.
    for (const Case& c : refused) EXPECT_EQ(Status(founder, "create", c.arguments), c.status) << c.arguments.ToString();

    // The description holds a line break, which is allowed there although a name with one is
    // refused above. The badge 5 and the tendency 2 differ from each other, so fields that had
    // been swapped would show.
    const Json created = Call(founder, "create", Json::Array({"새클럽", 5, "설명\n둘째 줄", 2, 1}));
    ASSERT_EQ(created["status"].As<int>(), ApiCode::SUCCESS);
    EXPECT_EQ(created["result"]["name"].As<std::string>(), "새클럽");
    EXPECT_EQ(created["result"]["badge"].As<int>(), 5);
    EXPECT_EQ(created["result"]["description"].As<std::string>(), "설명\n둘째 줄");
    EXPECT_EQ(created["result"]["tendency"].As<int>(), 2);
    EXPECT_EQ(created["result"]["memberCount"].As<int>(), 1);
    EXPECT_FALSE(created["result"]["chatUrl"].As<std::string>().empty());
    // The one pushed action is the payment. Its quantity is the change and not the balance, so a
    // charge comes as a number below zero.
    ASSERT_EQ(created["spms"].Count(), 1);
    EXPECT_LT(created["spms"][0]["params"][0]["quantity"].As<int>(), 0);
    // The name, the badge and the rest are in order, so the refusal can come from one thing alone:
    // the founder already has a club.
    EXPECT_EQ(Status(founder, "create", Json::Array({"두번째클럽", 1, "", 0, 1})), Code::IS_NOT_FREEMAN);
}

TEST_F(ClubCallsTest, SearchTakesTwoThreeOrNineArguments) {
    const Player seeker = SignUp("찾는사람");
    // With two arguments, an offset and a count, the search gives recommended clubs. The sample
    // has six, so the offsets 0 and 3 with a count of 3 are two full pages.
    const Json recommended = Call(seeker, "search", Json::Array({0, 3}));
    ASSERT_EQ(recommended["status"].As<int>(), ApiCode::SUCCESS);
    ASSERT_EQ(recommended["result"].Count(), 3);
    // Pages follow each other without overlapping.
    const Json next = Call(seeker, "search", Json::Array({3, 3}));
    EXPECT_NE(next["result"][0]["objectId"], recommended["result"][0]["objectId"]);

    // The third argument is a keyword, which matches a part of a name: two syllables find the one
    // club that has them.
    const Json byName = Call(seeker, "search", Json::Array({0, 20, "합창"}));
    ASSERT_EQ(byName["result"].Count(), 1);
    EXPECT_EQ(byName["result"][0]["name"].As<std::string>(), "별빛합창단");

    // The nine arguments of a filtered search and the number of clubs that they must leave.
    struct Case {
        Json arguments;
        int count;
    };
    // By position the arguments are offset, count, keyword, fewest members, most members, two that
    // stay 0 here, a list of open types and a list for sharing. A 0 or a null switches its filter
    // off. The counts rest on the sample's six clubs, of which two are private. The last row
    // combines a keyword, an open type and a sharing value, and a club must meet all of them.
    const Case advanced[] = {
        {Json::Array({0, 20, "", 0, 0, 0, 0, nullptr, nullptr}), 6},          // a filter left alone finds all
        {Json::Array({0, 20, "", 0, 0, 0, 0, Json::Array({0}), nullptr}), 2}, // private ones
        {Json::Array({0, 20, "", 0, 0, 0, 0, Json::Array({2}), nullptr}), 6}, // "either"
        {Json::Array({0, 20, "", 0, 0, 0, 0, nullptr, Json::Array({1})}), 2}, // sharing
        {Json::Array({0, 20, "", 6, 0, 0, 0, nullptr, nullptr}), 3},          // six members or more
        {Json::Array({0, 20, "", 0, 4, 0, 0, nullptr, nullptr}), 2},          // four at most
        {Json::Array({0, 20, "리듬", 0, 0, 0, 0, Json::Array({1}), Json::Array({0})}), 1},
    };
    for (const Case& c : advanced) {
        const Json reply = Call(seeker, "search", c.arguments);
        ASSERT_EQ(reply["status"].As<int>(), ApiCode::SUCCESS) << c.arguments.ToString();
        EXPECT_EQ(reply["result"].Count(), c.count) << c.arguments.ToString();
    }
    // Four arguments are neither the keyword's form nor the whole filter, so the call is refused
    // instead of being read as one or the other. A negative offset is refused as well.
    EXPECT_EQ(Status(seeker, "search", Json::Array({0, 20, "", 0})), ApiCode::BAD_REQUEST);
    EXPECT_EQ(Status(seeker, "search", Json::Array({-1, 20})), ApiCode::BAD_REQUEST);
}

// Clubs that new accounts found and leave alone cost a search nothing: the recommended page is read from the clubs
// with points and the first of the others, and a keyword is looked for by the store.
TEST_F(ClubCallsTest, ASearchReadsTheClubsOfItsPageHoweverManyWereFounded) {
    const Player seeker = SignUp("많이찾기");
    // The three forms of a search: the recommended page, a keyword and a filter with nothing set.
    // Each is timed and its page compared before and after the clubs are added.
    const Json searches[] = {Json::Array({0, 3}), Json::Array({0, 20, "합창"}),
                             Json::Array({0, 6, "", 0, 0, 0, 0, nullptr, nullptr})};
    // Takes the shortest of ten runs, because other work on the machine can lengthen a run but
    // never make it faster than the search itself. Starting from the longest duration lets the
    // first run replace it.
    const auto fastest = [&](const Json& arguments) {
        auto best = std::chrono::steady_clock::duration::max();
        for (int run = 0; run < 10; ++run) {
            const auto start = std::chrono::steady_clock::now();
            EXPECT_EQ(Call(seeker, "search", arguments)["status"].As<int>(), ApiCode::SUCCESS);
            best = std::min(best, std::chrono::steady_clock::now() - start);
        }
        return best;
    };
    // The times and pages at the sample's clubs alone, kept by index so that each search is later
    // compared with itself. They must be taken before the clubs below are written.
    std::vector<std::chrono::steady_clock::duration> few;
    std::vector<Json> pages;
    for (const Json& arguments : searches) {
        few.push_back(fastest(arguments));
        pages.push_back(Call(seeker, "search", arguments)["result"]);
    }
    // Clubs founded after the sample's, each with its founder alone, all with room and none with points.
    constexpr int Founded = 4000;
    // The accounts and clubs are written straight into the store in one transaction. A founder
    // takes three rows: the account, the club and a membership with the master's grade 4.
    server.Store().InTransaction([&](Database& database) {
        for (int each = 0; each < Founded; ++each) {
            const std::string name = "founder-" + std::to_string(each);
            database.Prepare("INSERT INTO users (nickname, created_at) VALUES (?, 0)").Bind(1, name).Run();
            // Must be read before the next insert, which replaces the store's last id. The
            // founder's id is kept here, and the call further down then gives the id of the club.
            const int64_t founder = database.LastInsertId();
            database.Prepare("INSERT INTO communities (name, badge_id, tendency, open_type, created_at) "
                             "VALUES (?, 1, 0, 1, 0)")
                .Bind(1, "new club " + std::to_string(each))
                .Run();
            database.Prepare("INSERT INTO community_members (user_id, community_id, grade, joined_at) "
                             "VALUES (?, ?, 4, 0)")
                .BindAll(founder, database.LastInsertId())
                .Run();
        }
    });
    for (size_t index = 0; index < std::size(searches); ++index) {
        // Timed before the page is asked for again below, with the same ten runs as the first
        // time, so that the two figures compare like with like.
        const auto many = fastest(searches[index]);
        // Turns a clock duration into microseconds with a fraction, for the failure's message
        // alone. The comparison itself is made on the exact durations.
        const auto microseconds = [](auto duration) {
            return std::chrono::duration<double, std::micro>(duration).count();
        };
        // A walk of every club took some thirty times as long; a busy machine may slow any one run threefold.
        EXPECT_LT(many, few[index] * 6) << searches[index].ToString() << ": " << microseconds(few[index])
                                        << " us at the sample's clubs, " << microseconds(many) << " us beside "
                                        << Founded;
        // The sample's clubs come first, so the pages stay as they were.
        EXPECT_EQ(Call(seeker, "search", searches[index])["result"], pages[index]) << searches[index].ToString();
    }
    // The new clubs follow in the order they were founded, and a keyword finds them too.
    const Json after = Call(seeker, "search", Json::Array({6, 3, "", 0, 0, 0, 0, nullptr, nullptr}))["result"];
    // The offset 6 passes exactly the sample's six clubs, so the page starts at the first of the
    // added ones and shows that they keep the order of their founding.
    ASSERT_EQ(after.Count(), 3);
    EXPECT_EQ(after[0]["name"].As<std::string>(), "new club 0");
    EXPECT_EQ(after[2]["name"].As<std::string>(), "new club 2");
    // The keyword is in capitals and the stored name is not, so the match must ignore case. The
    // number 3999 belongs to the last club added, which a search that stopped early would miss.
    const Json named = Call(seeker, "search", Json::Array({0, 20, "CLUB 3999"}))["result"];
    ASSERT_EQ(named.Count(), 1);
    EXPECT_EQ(named[0]["name"].As<std::string>(), "new club 3999");
    // These characters have a meaning in a LIKE pattern and must be taken as plain text. No name
    // holds any of them, so nothing may be found; a percent sign read as a pattern would match
    // every club and fill the page.
    for (const char* wildcard : {"%", "_", "\\"}) {
        EXPECT_EQ(Call(seeker, "search", Json::Array({0, 20, wildcard}))["result"].Count(), 0) << wildcard;
    }

    // A keyword longer than any name finds nothing, at once: no slower than a search that is refused for its number
    // of arguments, which carries as much.
    const std::string huge(700 * 1024, 'a');
    // Both requests carry the same 716,800 letters, so sending and parsing cost them the same.
    // What is left between them is the search, as the second one is turned away for its four
    // arguments.
    const Json longKeyword = Json::Array({0, 20, huge});
    const Json refusedAsLong = Json::Array({0, 20, huge, 0});
    const Json page = Call(seeker, "search", longKeyword);
    ASSERT_EQ(page["status"].As<int>(), ApiCode::SUCCESS);
    EXPECT_EQ(page["result"].Count(), 0);
    // Both start from the longest duration, so that the first run of each replaces it.
    std::chrono::steady_clock::duration searched = std::chrono::steady_clock::duration::max(), refused = searched;
    // The two requests take turns within a run, so a slow spell of the machine is likely to touch
    // both and not just one of them.
    for (int run = 0; run < 5; ++run) {
        auto start = std::chrono::steady_clock::now();
        Call(seeker, "search", longKeyword);
        searched = std::min(searched, std::chrono::steady_clock::now() - start);
        start = std::chrono::steady_clock::now();
        EXPECT_EQ(Call(seeker, "search", refusedAsLong)["status"].As<int>(), ApiCode::BAD_REQUEST);
        refused = std::min(refused, std::chrono::steady_clock::now() - start);
    }
    EXPECT_LT(searched, refused * 2);
}

TEST_F(ClubCallsTest, APrivateClubTakesApplicationsThatBanAlsoRejects) {
    Player master = SignUp("방장");
    Player applicant = SignUp("지원자");
    Player member = SignUp("회원");
    // The 0 makes the club private, so the joins below leave applications instead of memberships.
    const int64_t club = Found(master, "비밀클럽", 0);
    EXPECT_EQ(Call(applicant, "join", Json::Array({club}))["result"].As<std::string>(), "");
    // An applicant already shows the grade 0, yet the club's member count stays at 1, the master
    // alone.
    EXPECT_EQ(Grade(master, applicant), 0);
    EXPECT_EQ(Call(master, "getGroup", Json::Array({club}))["result"]["memberCount"].As<int>(), 1);

    ASSERT_EQ(Status(member, "join", Json::Array({club})), ApiCode::SUCCESS);
    ASSERT_EQ(Status(master, "approve", Json::Array({member.id})), ApiCode::SUCCESS);
    EXPECT_EQ(Grade(master, member), 1);
    // Approving takes a higher grade than the 1 that the member has just been given.
    EXPECT_EQ(Status(member, "approve", Json::Array({applicant.id})), Code::PERMISSION_DENIED);
    // The list holds the master, the member and the applicant who still waits. It counts
    // differently from memberCount, which leaves applicants out.
    EXPECT_EQ(Call(master, "getMembersUser", Json::Array({0, 10, club}))["result"].Count(), 3);

    // For an applicant, ban means turning the application down. The grade goes back to -1, and the
    // count is 2 for the master and the approved member.
    ASSERT_EQ(Status(master, "ban", Json::Array({applicant.id})), ApiCode::SUCCESS);
    EXPECT_EQ(Grade(master, applicant), -1);
    EXPECT_EQ(Call(master, "getGroup", Json::Array({club}))["result"]["memberCount"].As<int>(), 2);
    // A rejected applicant may apply again; an expelled member may not, for a while.
    EXPECT_EQ(Status(applicant, "join", Json::Array({club})), ApiCode::SUCCESS);
    // The same call on an approved member is an expulsion, and this one leaves a period in which
    // the club cannot be joined again.
    ASSERT_EQ(Status(master, "ban", Json::Array({member.id})), ApiCode::SUCCESS);
    EXPECT_EQ(Status(member, "join", Json::Array({club})), Code::BAN_RESTRICT_JOIN);
    // Four days outlast three things at once: the expelled member's ban, the application that the
    // applicant has just sent anew, and the access tokens. All three players therefore sign in
    // again before the next calls.
    server.Clock().Advance(TimeSpan::FromDays(4));
    for (Player* player : {&master, &applicant, &member}) SignIn(*player);
    // The member's new application is made after the move and is fresh, whereas the applicant's
    // dates from before it and is too old to be approved.
    EXPECT_EQ(Status(member, "join", Json::Array({club})), ApiCode::SUCCESS);
    // An application older than its expiry is answered as expired.
    EXPECT_EQ(Status(master, "approve", Json::Array({applicant.id})), Code::EXPIRED_JOIN_REQUEST);
}

TEST_F(ClubCallsTest, APrivateClubTakesAsManyApplicationsAsItHasPlacesForMembers) {
    const Player master = SignUp("모집방장");
    const int64_t club = Found(master, "모집클럽", 0);
    // The sample's clubs take 30 members.
    const List<int64_t> waiting = server.Store().InTransaction([&](Database& database) {
        List<int64_t> ids;
        for (int index = 0; index < 30; ++index) {
            // The applicants are made by the server's own functions inside one transaction, at the
            // server's rules and time, and so without a login for each. Their names differ by the
            // index, from 0 to 29.
            const int64_t id = Players::Create(database, server.Rules(), "지원" + std::to_string(index),
                                               server.Clock().NowMs(), Players::Start::For(server.Rules()));
            Clubs::Join(database, server.Rules(), id, club, server.Clock().NowMs());
            ids.Add(id);
        }
        return ids;
    });
    const Player late = SignUp("늦은지원자");
    // Thirty applications wait beside the master, as many as the club has places, so the next one
    // is refused although the club has a single member.
    EXPECT_EQ(Status(late, "join", Json::Array({club})), Code::EXCEED_MAX_COMMUNITY_MEMBER);
    // Turning one application down frees its place at once, and the late applicant can take it.
    ASSERT_EQ(Status(master, "ban", Json::Array({waiting[0]})), ApiCode::SUCCESS);
    EXPECT_EQ(Status(late, "join", Json::Array({club})), ApiCode::SUCCESS);

    // What the game asks for all of them at once.
    Json ids = Json::Array();
    // The count of 100 is well above the 31 expected, so the page's size cannot be what limits the
    // list.
    const Json members = Call(master, "getMembersUser", Json::Array({0, 100, club}));
    for (const Json& member : members["result"].Items()) {
        ids.Add(member["user"]["owner"]);
    }
    // The master, the 29 applicants left of the first thirty and the late one come to 31, one more
    // than the places for members. The next call must accept a list of that length.
    EXPECT_EQ(ids.Count(), 31);
    // The ids are wrapped once more, because the call takes a single argument that is itself a
    // list.
    EXPECT_EQ(Call(master, "getMembersStatistics", Json::Array({ids}))["result"].Count(), 31);
}

TEST_F(ClubCallsTest, GradesMoveOneStepAndTheMasterHandsOver) {
    const Player master = SignUp("마스터");
    const Player vice = SignUp("부마스터");
    const Player member = SignUp("평회원");
    const int64_t club = Found(master, "계급클럽");
    // The club is open, so both join at once with the grade 1, and no approval is needed.
    ASSERT_FALSE(Call(vice, "join", Json::Array({club}))["result"].As<std::string>().empty());
    ASSERT_EQ(Status(member, "join", Json::Array({club})), ApiCode::SUCCESS);

    EXPECT_EQ(Status(member, "promote", Json::Array({vice.id})), Code::PERMISSION_DENIED);
    // A plain member has the lowest grade that a demotion may lead to. Going below it would be an
    // expulsion, which has its own call.
    EXPECT_EQ(Status(master, "demote", Json::Array({member.id})), Code::EXCEED_GRADE_TO);
    // Each promotion is a single step, so two of them take the member from 1 over 2 to 3, the vice
    // master's grade.
    ASSERT_EQ(Status(master, "promote", Json::Array({vice.id})), ApiCode::SUCCESS);
    ASSERT_EQ(Status(master, "promote", Json::Array({vice.id})), ApiCode::SUCCESS);
    EXPECT_EQ(Grade(master, vice), 3);
    // A vice master has more rights than a member but none over the master.
    EXPECT_EQ(Status(vice, "ban", Json::Array({master.id})), Code::PERMISSION_DENIED);
    // The arguments of edit are badge, description, tendency and open type. The club was founded
    // with the tendency 0, so the 1 here asks for a change that a vice master may not make.
    EXPECT_EQ(Status(vice, "edit", Json::Array({3, "소개", 1, 1})), Code::PERMISSION_DENIED); // the tendency
    // With the tendency left at 0, the same vice master may change the description and make the
    // club private.
    EXPECT_EQ(Status(vice, "edit", Json::Array({3, "바뀐 소개", 0, 0})), ApiCode::SUCCESS);
    // The sample's badges end at 12. The values on both sides of the range, and the largest 32-bit
    // number, are refused here for their value, as this vice master may edit the badge.
    for (const int badge : {-1, 13, 2147483647}) {
        EXPECT_EQ(Status(vice, "edit", Json::Array({badge, "바뀐 소개", 0, 0})), ApiCode::BAD_REQUEST) << badge;
    }
    // Stores the last valid badge. The next call sends exactly these four values again, so it
    // changes nothing and is accepted even from a plain member; it depends on this one having gone
    // first.
    EXPECT_EQ(Status(vice, "edit", Json::Array({12, "바뀐 소개", 0, 0})), ApiCode::SUCCESS);
    EXPECT_EQ(Status(member, "edit", Json::Array({12, "바뀐 소개", 0, 0})), ApiCode::SUCCESS); // nothing changes

    // The master steps down: the vice master takes over and is named in the answer.
    const Json stepped = Call(master, "demote", Json::Array({master.id}));
    // The master named himself in the call. The answer's result is the id of the one who took
    // over, from which a client can show the new master.
    ASSERT_EQ(stepped["status"].As<int>(), ApiCode::SUCCESS);
    EXPECT_EQ(stepped["result"].As<int64_t>(), vice.id);
    // The two have changed places: the vice master now has 4 and the old master 3, not the 1 of a
    // plain member.
    EXPECT_EQ(Grade(member, vice), 4);
    EXPECT_EQ(Grade(member, master), 3);
    // Promoting a vice master hands the club back.
    ASSERT_EQ(Status(vice, "promote", Json::Array({master.id})), ApiCode::SUCCESS);
    // A second handover, this time by promotion: going from 3 to 4 takes the master's place, and
    // the one who gave it drops to 3, so that there is one master at any time.
    EXPECT_EQ(Grade(member, master), 4);
    EXPECT_EQ(Grade(member, vice), 3);

    // A master who leaves hands on the club; the last one out closes it.
    ASSERT_EQ(Status(master, "leave"), ApiCode::SUCCESS);
    // The vice master follows, having a higher grade than the plain member.
    EXPECT_EQ(Grade(member, vice), 4);
    // Leaving twice is answered with a status of its own, and returning to the club just left is
    // refused for a time.
    EXPECT_EQ(Status(master, "leave"), Code::ALREADY_LEAVED_COMMUNITY);
    EXPECT_EQ(Status(master, "join", Json::Array({club})), Code::SAME_COMMUNITY_REJOIN_RESTRICT);
    ASSERT_EQ(Status(member, "leave"), ApiCode::SUCCESS);
    // With the last member gone the club itself is gone, so asking for it fails, even though its
    // id was valid a moment ago.
    ASSERT_EQ(Status(vice, "leave"), ApiCode::SUCCESS);
    EXPECT_EQ(Status(member, "getGroup", Json::Array({club})), Code::NOT_EXISTS_COMMUNITY_GROUP);
}

TEST_F(ClubCallsTest, LeavingOftenKeepsAPlayerOutOfEveryClubForAWhile) {
    // The sample lets five leaves go by: two more open clubs make room for them and one join after.
    Found(SignUp("첫째방장"), "첫째클럽");
    Found(SignUp("둘째방장"), "둘째클럽");
    Player wanderer = SignUp("떠돌이");
    // Asks for open clubs alone, as a private one would take an application and no membership, and
    // there would be nothing to leave.
    const Json open = Call(wanderer, "search", Json::Array({0, 20, "", 0, 0, 0, 0, Json::Array({1}), nullptr}));
    // Four of the sample's six clubs are open, and the two founded above make six. The loop uses
    // up the indexes 0 to 4 and leaves index 5 for the joins after it. Different clubs are needed
    // because one that was just left refuses its former member.
    ASSERT_GE(open["result"].Count(), 6);
    for (int club = 0; club < 5; ++club) {
        ASSERT_EQ(Status(wanderer, "join", Json::Array({open["result"][club]["objectId"]})), ApiCode::SUCCESS);
        ASSERT_EQ(Status(wanderer, "leave"), ApiCode::SUCCESS);
        // The end of the restriction stays null after the first four leaves, which are the indexes
        // 0 to 3, and is set by the fifth.
        EXPECT_EQ(Call(wanderer, "getMyUser")["result"]["restrictJoinEndAt"].IsNull(), club < 4) << club;
    }
    EXPECT_EQ(Status(wanderer, "join", Json::Array({open["result"][5]["objectId"]})),
              Code::FREQUENT_LEAVE_RESTRICT_JOIN);
    // Founding a club is refused with the same status as joining one, so the restriction cannot be
    // passed by making a new club.
    EXPECT_EQ(Status(wanderer, "create", Json::Array({"떠돌이클럽", 1, "", 0, 1})), Code::FREQUENT_LEAVE_RESTRICT_JOIN);
    // Twenty-five hours outlast the restriction, and the access token with it. The player signs in
    // again, finds the end time null and can join.
    server.Clock().Advance(TimeSpan::FromHours(25));
    SignIn(wanderer);
    EXPECT_TRUE(Call(wanderer, "getMyUser")["result"]["restrictJoinEndAt"].IsNull());
    EXPECT_EQ(Status(wanderer, "join", Json::Array({open["result"][5]["objectId"]})), ApiCode::SUCCESS);
}

// A club that the player left lately would refuse them: the recommended list leaves it out for them alone, until the
// period is over. A search by name still finds it.
TEST_F(ClubCallsTest, TheRecommendedClubsLeaveOutOnesThePlayerLeftLately) {
    // The ids on a player's recommended page, read with the two-argument search. Its count of 20
    // is well above the sample's six clubs, so an id that is missing was left out and did not just
    // fall on a later page.
    const auto recommended = [&](const Player& player) {
        List<int64_t> ids;
        const Json reply = Call(player, "search", Json::Array({0, 20}));
        for (const Json& club : reply["result"].Items()) {
            ids.Add(club["objectId"].As<int64_t>());
        }
        return ids;
    };
    Player wanderer = SignUp("떠돌이");
    const Player other = SignUp("구경꾼");
    // An open club: an application to a closed one is no membership, and leaving it is no leave.
    const Json first =
        Call(wanderer, "search", Json::Array({0, 20, "", 0, 0, 0, 0, Json::Array({1}), nullptr}))["result"][0];
    // The id is kept for the comparisons, and the whole entry too, as its name is searched for
    // later.
    const int64_t left = first["objectId"].As<int64_t>();
    ASSERT_EQ(Status(wanderer, "join", Json::Array({left})), ApiCode::SUCCESS);
    ASSERT_EQ(Status(wanderer, "leave"), ApiCode::SUCCESS);

    // The same list is read for two players: the club is missing for the one who left it and still
    // there for the other, so the omission belongs to the player and not to the club.
    EXPECT_FALSE(recommended(wanderer).Contains(left));
    EXPECT_TRUE(recommended(other).Contains(left));
    // The name is searched for by the same player who no longer sees the club in the list. The
    // keyword search must give the club all the same.
    const Json byName = Call(wanderer, "search", Json::Array({0, 20, first["name"]}));
    ASSERT_EQ(byName["result"].Count(), 1);
    EXPECT_EQ(byName["result"][0]["objectId"].As<int64_t>(), left);

    // Past the period, with a new token, the club comes back into the list without any other
    // action.
    server.Clock().Advance(TimeSpan::FromHours(25));
    SignIn(wanderer);
    EXPECT_TRUE(recommended(wanderer).Contains(left));
}

// The sample's 별빛합창단 has a piece of its own: its members wear it by belonging, and nobody else, also after leaving.
TEST_F(ClubCallsTest, AClubsOwnPieceIsWornByItsMembersAlone) {
    // The sample's code for the piece. The tests reach its club by the id 1 below, so both numbers
    // belong to the sample content.
    constexpr int64_t ClubPiece = 1100023;
    const Player member = SignUp("단원");
    // Tries to put on the one piece and gives back the status, so that the same attempt can be
    // made before, during and after the membership.
    const auto wear = [&](const Player& player) {
        return wire.Call("Dressroom/equip", Json::Array({0, Json::Array({ClubPiece})}), player.token)["status"].As<int>();
    };
    EXPECT_EQ(wear(member), Code::PERMISSION_DENIED);
    ASSERT_EQ(Status(member, "join", Json::Array({1})), ApiCode::SUCCESS);
    // Nothing was bought or given in between: joining is all that changed since the refusal above.
    EXPECT_EQ(wear(member), ApiCode::SUCCESS);
    ASSERT_EQ(Status(member, "leave"), ApiCode::SUCCESS);
    // The right to wear it ends with the membership, though the piece had been put on before.
    EXPECT_EQ(wear(member), Code::PERMISSION_DENIED);
}

TEST_F(ClubCallsTest, TicketRequestsAreHelpedOnceAndTakenOnce) {
    const Player asker = SignUp("부탁러");
    const Player helper = SignUp("도우미");
    const int64_t club = Found(asker, "티켓클럽");
    ASSERT_EQ(Status(helper, "join", Json::Array({club})), ApiCode::SUCCESS);
    // The argument true just looks and gives null when there is no request; false posts one. The
    // first call must therefore come before the second.
    EXPECT_TRUE(Call(asker, "getMyRequestTicket", Json::Array({true}))["result"].IsNull());
    const Json posted = Call(asker, "getMyRequestTicket", Json::Array({false}));
    ASSERT_EQ(posted["status"].As<int>(), ApiCode::SUCCESS);
    const int64_t request = posted["result"]["objectId"].As<int64_t>();
    // Posting again at once runs into the cool time, which starts with the request and not with
    // its being helped or taken.
    EXPECT_EQ(Status(asker, "getMyRequestTicket", Json::Array({false})), Code::COOL_TIME_LIMIT);

    // The asker cannot help with their own request, so the tickets need another member.
    EXPECT_EQ(Status(asker, "helpTicket", Json::Array({request})), Code::PERMISSION_DENIED);
    const Json helped = Call(helper, "helpTicket", Json::Array({request}));
    ASSERT_EQ(helped["status"].As<int>(), ApiCode::SUCCESS);
    EXPECT_TRUE(helped["result"].As<bool>());
    EXPECT_EQ(helped["spms"].Count(), 1); // the helper's gold
    // One member's help counts once for a request. This has a status of its own, apart from the
    // cool time that holds back help for other requests.
    EXPECT_EQ(Status(helper, "helpTicket", Json::Array({request})), Code::ALREADY_AFFECTED_MESSAGE_BEHAVIOR);
    // The gauge stands at 1 after the refused second try, so the refusal added nothing.
    EXPECT_EQ(Call(helper, "getReqeustTicketStatus", Json::Array({request}))["result"]["gauge"].As<int>(), 1);

    // Taking is the asker's alone, even for a member who has helped.
    EXPECT_EQ(Status(helper, "takeTicket", Json::Array({request})), Code::PERMISSION_DENIED);
    const Json taken = Call(asker, "takeTicket", Json::Array({request}));
    ASSERT_EQ(taken["status"].As<int>(), ApiCode::SUCCESS);
    ASSERT_EQ(taken["result"].Count(), 1);
    // An entry names the helper as its owner, which lets the asker see from whom the ticket came.
    EXPECT_EQ(taken["result"][0]["owner"].As<int64_t>(), helper.id);
    EXPECT_EQ(Status(asker, "takeTicket", Json::Array({request})), Code::REQUEST_TICKET_ALREADY_TAKEN);

    // The cool times are the sheet's minutes, as the client counts them down: an hour for a request, half an hour for
    // a member's next help.
    server.Clock().Advance(TimeSpan::FromMinutes(2));
    // Two minutes do not end the cool time. A limit read in seconds would have run out by now, 60
    // of them being just one minute.
    EXPECT_EQ(Status(asker, "getMyRequestTicket", Json::Array({false})), Code::COOL_TIME_LIMIT);
    const Player second = SignUp("둘째");
    // A second asker is needed for what follows, because the helper has used up the first request
    // and could not show the cool time on it.
    ASSERT_EQ(Status(second, "join", Json::Array({club})), ApiCode::SUCCESS);
    const Json asked = Call(second, "getMyRequestTicket", Json::Array({false}));
    ASSERT_EQ(asked["status"].As<int>(), ApiCode::SUCCESS);
    const Json secondRequest = Json::Array({asked["result"]["objectId"]});
    // The helper never touched this request, so it is the half hour since the last help that
    // stands in the way.
    EXPECT_EQ(Status(helper, "helpTicket", secondRequest), Code::COOL_TIME_LIMIT);
    // With the two minutes before, 61 have passed: more than the hour for the asker's next request
    // and the half hour for the helper's next help. The accounts' tokens still hold after that
    // time, so nobody signs in again.
    server.Clock().Advance(TimeSpan::FromMinutes(59));
    EXPECT_EQ(Status(asker, "getMyRequestTicket", Json::Array({false})), ApiCode::SUCCESS);
    EXPECT_EQ(Status(helper, "helpTicket", secondRequest), ApiCode::SUCCESS);
}

// The profile's club lines: the likes the owner's messages received, and the kinds of points in which the owner led
// the club.
TEST_F(ClubCallsTest, AProfileCountsTheLikesItsOwnerReceivedAndTheKindsItLed) {
    const Player singer = SignUp("노래왕");
    Player fan = SignUp("박수왕");
    const int64_t club = Found(singer, "박수클럽");
    ASSERT_EQ(Status(fan, "join", Json::Array({club})), ApiCode::SUCCESS);
    const std::string url = Call(singer, "getGroup", Json::Array({club}))["result"]["chatUrl"].As<std::string>();
    // Reads the profile as the fan does, whoever it belongs to. Only the fan's token has to be
    // fresh, which is why the fan alone signs in again after the week.
    const auto detail = [&](const Player& of) {
        return wire.Call("Account/getUserDetail", Json::Array({of.id}), fan.token)["result"];
    };
    // Both numbers are checked at zero first, so that what is read later can come from the likes
    // alone.
    EXPECT_EQ(detail(singer)["likeCount"].As<int>(), 0);
    EXPECT_EQ(detail(singer)["actKing"].As<int>(), 0);

    const std::string session = ChatSession(singer);
    // The singer's rank-up and outfit, two of the cards that carry a like button.
    for (const char* card : {"ARG", "SC"}) {
        // A card has no text of its own: its type and its data carry it, and the message stays
        // empty.
        const Json sent = Chat("send", Json::Object({{"url", url}, {"message", ""}, {"data", "{}"}, {"customType", card}}),
                               session);
        ASSERT_TRUE(sent.Has("message")) << sent.ToString();
        // The like is given by the message's id from the reply just received, one for each of the
        // two cards.
        ASSERT_EQ(Status(fan, "like", Json::Array({sent["message"]["messageId"]})), ApiCode::SUCCESS);
    }
    // The likes gave the fan society points, which nobody else has.
    EXPECT_EQ(detail(singer)["likeCount"].As<int>(), 2);
    // Receiving and giving are counted apart: the likes show at the singer, who wrote the cards,
    // and the points go to the fan, who gave them.
    EXPECT_EQ(detail(fan)["likeCount"].As<int>(), 0);
    EXPECT_EQ(detail(fan)["actKing"].As<int>(), 1);
    // A week later, the fan has led once, and still does.
    server.Clock().Advance(TimeSpan::FromDays(7));
    // The fan's token ended during the week, and the profiles below are read with it.
    SignIn(fan);
    EXPECT_EQ(detail(fan)["actKing"].As<int>(), 1);
    EXPECT_EQ(detail(singer)["likeCount"].As<int>(), 2);
}

// A like is for the cards that the chat draws with a like button, and stays with the message it was given to.
TEST_F(ClubCallsTest, OnlyACardIsLikedAndAMessageIdIsNeverGivenTwice) {
    const Player master = SignUp("카드방장");
    const Player fan = SignUp("카드팬");
    const int64_t club = Found(master, "카드클럽");
    ASSERT_EQ(Status(fan, "join", Json::Array({club})), ApiCode::SUCCESS);
    const std::string url = Call(master, "getGroup", Json::Array({club}))["result"]["chatUrl"].As<std::string>();
    const std::string session = ChatSession(master);
    // Sends one line of the given type and gives back its id. The channel is a parameter, because
    // the ids of two clubs' messages are compared later.
    const auto send = [&](const std::string& on, const std::string& session, const char* type) {
        // Plain lines and notices must show some text or they would be refused, while the other
        // types are sent with an empty message.
        const char* text = std::string_view(type).empty() || std::string_view(type) == "N" ? "안녕하세요" : "";
        const Json sent = Chat(
            "send", Json::Object({{"url", on}, {"message", text}, {"data", "{}"}, {"customType", type}}), session);
        // Has to be an EXPECT, as the lambda returns a value.
        EXPECT_TRUE(sent.Has("message")) << sent.ToString();
        return sent["message"]["messageId"].As<int64_t>();
    };
    // The likes on a player's profile, seen by the fan, who belongs to the first club alone.
    const auto likes = [&](const Player& of) {
        return wire.Call("Account/getUserDetail", Json::Array({of.id}), fan.token)["result"]["likeCount"].As<int>();
    };
    const Json page = Chat("messages", Json::Object({{"url", url}, {"limit", 10}}), session);
    // A page starts with the newest message. Nobody has written yet, so that is the notice of the
    // fan's joining.
    ASSERT_EQ(page["messages"][0]["customType"].As<std::string>(), "AJ") << page.ToString();
    const int64_t joined = page["messages"][0]["messageId"].As<int64_t>();
    // The joining notice and the four types sent here have no like button. The list is evaluated
    // from left to right, so the lines are sent in the order they are written.
    for (const int64_t refused : {joined, send(url, session, ""), send(url, session, "Emoji"),
                                  send(url, session, "MiniEmoji"), send(url, session, "Like")}) {
        EXPECT_EQ(Status(fan, "like", Json::Array({refused})), Code::CHAT_MESSAGE_RETRIEVAL_FAIL) << refused;
    }
    // A notice, a rank-up and an outfit can be liked. Together they give the 3 checked below,
    // which also shows that the five refusals left no like behind.
    for (const char* card : {"N", "ARG", "SC"}) {
        EXPECT_EQ(Status(fan, "like", Json::Array({send(url, session, card)})), ApiCode::SUCCESS) << card;
    }
    EXPECT_EQ(likes(master), 3);

    // The newest message, liked and then deleted, leaves its id behind: neither a line of this club nor of a new one
    // takes it, nor the like given to it.
    const int64_t outfit = send(url, session, "SC");
    // Brings the likes to 4 for the moment, and deleting the message takes that one away again.
    ASSERT_EQ(Status(fan, "like", Json::Array({outfit})), ApiCode::SUCCESS);
    // Success has no field to look for here, so the absence of an error is what is checked. The
    // message goes out of the same session that sent it.
    ASSERT_FALSE(Chat("delete", Json::Object({{"url", url}, {"messageId", outfit}}), session).Has("error"));
    EXPECT_EQ(likes(master), 3);
    const Player founder = SignUp("새방장");
    const int64_t second = Found(founder, "새카드클럽");
    const std::string secondUrl =
        Call(founder, "getGroup", Json::Array({second}))["result"]["chatUrl"].As<std::string>();
    const int64_t next = send(secondUrl, ChatSession(founder), "SC");
    // Ids grow across clubs. Had the deleted message's id been free again, the new club's line
    // could have received it, and with it the like given before.
    EXPECT_GT(next, outfit);
    EXPECT_GT(send(url, session, "SC"), next);
    // The new line starts without a like, although it came right after one that had been deleted
    // with a like on it.
    EXPECT_EQ(likes(founder), 0);
}

// The game locks its send after five quick lines; the stand-in takes twice as many, and reactions besides, and no more.
TEST_F(ClubCallsTest, AMemberSendsNoMoreQuickLinesThanTheGameCould) {
    const Player master = SignUp("수다방장");
    const int64_t club = Found(master, "수다떠는클럽");
    const std::string url = Call(master, "getGroup", Json::Array({club}))["result"]["chatUrl"].As<std::string>();
    const std::string session = ChatSession(master);
    // Gives 0 for a line that was taken, and the error's code for one that was not, so a loop can
    // compare it directly.
    const auto send = [&](const char* type) {
        const Json reply =
            Chat("send",
                 Json::Object({{"url", url}, {"message", *type ? "" : std::string(100, 'a')},
                               {"data", std::string(8000, ' ')}, {"customType", type}}),
                 session);
        return reply.Has("error") ? reply["error"]["code"].As<int>() : 0;
    };
    const auto lines = [&] {
        // Counts the rows in the store, as a page of the chat ends at its limit and could come
        // short of the number.
        return server.Store().InTransaction([&](Database& db) {
            Statement row = db.Prepare("SELECT COUNT(*) FROM chat_messages WHERE url = ?");
            row.Bind(1, url).Step();
            return row.Integer(0);
        });
    };
    const int64_t before = lines();
    // Plain text and emojis take turns, so the bound must hold for both together and not for each
    // kind.
    for (size_t line = 0; line < ChatService::MostQuickLines; ++line) {
        ASSERT_EQ(send(line % 2 ? "Emoji" : ""), 0) << line;
        // At 100 milliseconds a line, twice the game's five lines take about one second, so the
        // first is still inside the ten-second window when the bound is reached.
        server.Clock().Advance(TimeSpan::FromMilliseconds(100));
    }
    // Either kind is now refused. These two tries must not count as messages themselves, or the
    // reactions below would reach their bound too soon.
    EXPECT_EQ(send(""), ChatService::BadRequest);
    EXPECT_EQ(send("Emoji"), ChatService::BadRequest);
    // Reactions, which the game does not count, go on up to their own bound.
    for (size_t message = ChatService::MostQuickLines; message < ChatService::MostQuickMessages; ++message) {
        ASSERT_EQ(send("MiniEmoji"), 0) << message;
    }
    EXPECT_EQ(send("MiniEmoji"), ChatService::BadRequest);
    // The rows added are exactly the larger bound: everything that was accepted is stored and
    // nothing of what was refused.
    EXPECT_EQ(lines(), before + static_cast<int64_t>(ChatService::MostQuickMessages));
    // The window is the game's (`COMMUNITY_CHAT_DUPLICATION_CONDITION_TIME`, 10 s in the sample).
    server.Clock().Advance(TimeSpan::FromSeconds(10));
    // Once the window has passed, the lines in it no longer count and the member can write again.
    EXPECT_EQ(send(""), 0);
}

TEST_F(ClubCallsTest, AFinishedSeasonIsClosedOnceWithItsPlace) {
    Player player = SignUp("시즌선수");
    const int64_t club = Found(player, "시즌클럽");
    const std::string url = Call(player, "getGroup", Json::Array({club}))["result"]["chatUrl"].As<std::string>();
    // A line must have been sent before the next call, which earns a point for lines that the chat
    // holds and nothing without one.
    ASSERT_TRUE(Chat("send", Json::Object({{"url", url}, {"message", "첫 인사"}, {"data", "{}"}, {"customType", ""}}),
                     ChatSession(player))
                    .Has("message"));
    ASSERT_EQ(Status(player, "updateSendMessagePoint"), ApiCode::SUCCESS);
    const Json statistics = Call(player, "getGroupStatistics", Json::Array({club}));
    // Kept for the end of the season, when the closing has to report the same number.
    const int points = statistics["result"]["actPoint"].As<int>();
    EXPECT_GT(points, 0);
    const Json rank = Call(player, "getGroupRank", Json::Array({club}));
    // The answer is a pair: the club's place, and a second number that is never smaller than it.
    ASSERT_EQ(rank["result"].Count(), 2);
    EXPECT_GT(rank["result"][0].As<int64_t>(), 0);
    EXPECT_GE(rank["result"][1].As<int64_t>(), rank["result"][0].As<int64_t>());
    // During the first season there is nothing to close yet.
    EXPECT_EQ(Call(player, "getPastSeasons")["result"].Count(), 0);
    // The running season's id, kept because the club will name the next one after the week.
    // Closing it now is refused, as it has not ended.
    const Json season = Call(player, "getGroup", Json::Array({club}))["result"]["seasonId"];
    EXPECT_EQ(Status(player, "seasonOff", Json::Array({season})), ApiCode::NO_AVAILABLE_ONGOING_SEASON);

    // Seven days are one season, so exactly one season has passed for this player, and the list
    // below holds the id kept above.
    server.Clock().Advance(TimeSpan::FromDays(7));
    SignIn(player);
    const Json past = Call(player, "getPastSeasons");
    ASSERT_EQ(past["result"].Count(), 1);
    EXPECT_EQ(past["result"][0], season);
    const Json closed = Call(player, "seasonOff", Json::Array({past["result"][0]}));
    ASSERT_EQ(closed["status"].As<int>(), ApiCode::SUCCESS);
    ASSERT_EQ(closed["result"].Count(), 3);
    // The place is compared with the one read before the season ended: the closing must use the
    // standings of that season and not of the new one.
    EXPECT_EQ(closed["result"][0].As<int64_t>(), rank["result"][0].As<int64_t>());
    EXPECT_EQ(closed["result"][2].As<double>(), points);
    // A second closing is refused with the same status as a season that still runs, so a repeated
    // call cannot be paid twice.
    EXPECT_EQ(Status(player, "seasonOff", Json::Array({past["result"][0]})), ApiCode::NO_AVAILABLE_ONGOING_SEASON);
    // The new season counts from zero, while the old points could still be read by the closing
    // above.
    EXPECT_EQ(Call(player, "getGroupStatistics", Json::Array({club}))["result"]["actPoint"].As<int>(), 0);
}

TEST_F(ClubCallsTest, TheMadeUpPlayersFillClubsAndTheRanking) {
    Player newcomer = SignUp("새내기");
    const Json ranking = Call(newcomer, "getGroupRanking", Json::Array({0, 50}));
    ASSERT_EQ(ranking["status"].As<int>(), ApiCode::SUCCESS);
    // The sample's six clubs have points from the start, and the newcomer has no club that could
    // add a seventh.
    ASSERT_EQ(ranking["result"].Count(), 6);
    // They play on in the seasons after.
    server.Clock().Advance(TimeSpan::FromDays(7));
    SignIn(newcomer);
    const Json later = Call(newcomer, "getGroupRanking", Json::Array({0, 50}));
    ASSERT_EQ(later["result"].Count(), 6);
    // The ending time differs, so this is the next season's ranking and not the old one read
    // again.
    EXPECT_NE(later["result"][0]["endAt"], ranking["result"][0]["endAt"]);
    // The first club in the ranking is certain to have made-up members, whose number and profiles
    // are checked next.
    const int64_t top = ranking["result"][0]["community"]["communityId"].As<int64_t>();
    const Json members = Call(newcomer, "getMembersUser", Json::Array({0, 50, top}));
    ASSERT_GT(members["result"].Count(), 2);
    // Each made-up member wears an outfit and holds a deck.
    const int64_t someone = members["result"][1]["user"]["owner"].As<int64_t>();
    // The entry at index 1 is some member of that club. The profile is asked for by account id and
    // must lead back to the same club.
    const Json detail = wire.Call("Account/getUserDetail", Json::Array({someone}), newcomer.token);
    EXPECT_FALSE(detail["result"]["cell1"].IsNull());
    EXPECT_FALSE(detail["result"]["coordi"]["hair"].IsNull());
    EXPECT_EQ(detail["result"]["user"]["communityId"].As<int64_t>(), top);
    const Json kings = wire.Call("Community/getActKings", Json::Array(), newcomer.token);
    // Without a club the call has a status of its own, in place of an empty list.
    EXPECT_EQ(kings["status"].As<int>(), Code::NOT_JOINED_COMMUNITY);
    // Over fifty of them: the profile of the last one exists.
    EXPECT_EQ(wire.Call("Account/getUserDetail", Json::Array({60}), newcomer.token)["status"].As<int>(),
              ApiCode::SUCCESS);
}

TEST_F(ClubCallsTest, TheMadeUpClubsStandAtLevelZeroInBetweenAndAtTheTopOfTheSupportBox) {
    Player newcomer = SignUp("상자구경");
    // Maps the clubs' names to their support-box levels as the ranking shows them now. It is read
    // anew each week, as the levels belong to the season.
    const auto levels = [&] {
        std::map<std::string, int> found;
        const Json ranking = Call(newcomer, "getGroupRanking", Json::Array({0, 50}));
        for (int index = 0; index < ranking["result"].Count(); ++index) {
            const Json& club = ranking["result"][index];
            found[club["community"]["name"].As<std::string>()] = club["supportBox"].As<int>();
        }
        return found;
    };
    // In the week of the first start and in the weeks after.
    for (int week = 0; week < 3; ++week) {
        std::map<std::string, int> found = levels();
        EXPECT_EQ(found["말랑말랑"], 0) << week;
        EXPECT_GT(found["별빛합창단"], 0) << week;
        EXPECT_LT(found["별빛합창단"], 3) << week;
        EXPECT_EQ(found["새벽리듬"], 3) << week;
        // Moves to the next season at the end of each pass, so that the weeks 0, 1 and 2 are
        // looked at. The sign-in renews the token for the next reading.
        server.Clock().Advance(TimeSpan::FromDays(7));
        SignIn(newcomer);
    }
}

TEST_F(ClubCallsTest, TheMadeUpMembersOfEveryClubWereLastSeenSomeTimeAgo) {
    server.Store().InTransaction([&](Database& database) {
        // For each club the columns are its name, its members, those with a last-seen time and the
        // number of different times. The LEFT JOIN keeps a member without a chat record, who then
        // counts in the second column but not in the third. Grades from 1 up leave applicants out.
        Statement clubs = database.Prepare(
            "SELECT c.name, COUNT(*), COUNT(u.last_seen_at), COUNT(DISTINCT u.last_seen_at) FROM communities c "
            "JOIN community_members m ON m.community_id = c.id AND m.grade >= 1 "
            "LEFT JOIN chat_users u ON u.user_id = m.user_id GROUP BY c.id");
        int seen = 0;
        while (clubs.Step()) {
            ++seen;
            // Equal counts mean that no member lacks a time.
            EXPECT_EQ(clubs.Integer(2), clubs.Integer(1)) << clubs.Text(0);
            // Up to eight members all have different times, and beyond that eight are shared out:
            // five members show five, and twelve show eight.
            EXPECT_EQ(clubs.Integer(3), std::min<int64_t>(clubs.Integer(1), 8)) << clubs.Text(0);
        }
        // Without this an empty result would pass, as the checks in the loop would never run.
        EXPECT_EQ(seen, 6);
    });
}

TEST_F(ClubCallsTest, MembershipChangesPostTheirAlertsToTheClubsChannel) {
    const Player master = SignUp("알림방장");
    const Player member = SignUp("알림회원");
    const Player other = SignUp("알림손님");
    const int64_t club = Found(master, "알림클럽");
    const std::string url = Call(master, "getGroup", Json::Array({club}))["result"]["chatUrl"].As<std::string>();
    ASSERT_EQ(Status(member, "join", Json::Array({club})), ApiCode::SUCCESS);
    ASSERT_EQ(Status(other, "join", Json::Array({club})), ApiCode::SUCCESS);
    ASSERT_EQ(Status(master, "promote", Json::Array({member.id})), ApiCode::SUCCESS);
    ASSERT_EQ(Status(master, "demote", Json::Array({member.id})), ApiCode::SUCCESS);
    ASSERT_EQ(Status(master, "ban", Json::Array({other.id})), ApiCode::SUCCESS);
    // The last of six changes made in a fixed order: two joins, a promotion, a demotion, an
    // expulsion and a leave. The table below names them from the newest back.
    ASSERT_EQ(Status(member, "leave"), ApiCode::SUCCESS);

    // The master reads the channel on the chat's own wire.
    const Json page = Chat("messages", Json::Object({{"url", url}, {"limit", 10}}), ChatSession(master));
    // One field to check: the alert's type, the key within its data and the value there.
    struct Alert {
        const char* type;
        const char* key;
        Json value;
    };
    // The grades in the data are those after the change: the promotion leads from 1 to 2 and the
    // demotion back to 1. An expulsion also names the master who did it.
    const Alert expected[] = {
        {"AL", "ban.objectId", member.id}, {"AB", "ban.objectId", other.id}, {"AB", "admin.nickname", "알림방장"},
        {"AD", "demote.grade", 1},         {"AP", "promote.grade", 2},       {"AP", "promote.nickname", "알림회원"},
        {"AJ", "objectId", other.id},      {"AJ", "nickname", "알림회원"},
    };
    // Tells for each row above which message it belongs to, as the expulsion and the promotion are
    // checked twice. The page runs from the newest message, so 0 is the leave and 5 the first
    // join. A new row there needs its entry here.
    const int index[] = {0, 1, 1, 2, 3, 3, 4, 5};
    // Six messages for six changes: founding the club posted nothing.
    ASSERT_EQ(page["messages"].Count(), 6) << page.ToString();
    for (size_t i = 0; i < std::size(expected); ++i) {
        const Json& message = page["messages"][index[i]];
        EXPECT_EQ(message["kind"].As<std::string>(), "admin");
        EXPECT_EQ(message["customType"].As<std::string>(), expected[i].type);
        // The data is itself JSON text inside a string and has to be parsed before a key can be
        // looked up.
        EXPECT_EQ(Json::Parse(message["data"].As<std::string>())[expected[i].key], expected[i].value)
            << expected[i].type << " " << expected[i].key;
    }
}

/// A club whose chat reads its support box's level-ups, and the season's start line that a member posts.
class ClubLevelUpsTest : public ClubCallsTest {
protected:
    // The base comes first. The club's channel address is kept because both helpers below write to
    // it or read from it.
    void SetUp() override {
        ClubCallsTest::SetUp();
        master = SignUp("상자방장");
        club = Found(master, "상자클럽");
        url = Call(master, "getGroup", Json::Array({club}))["result"]["chatUrl"].As<std::string>();
    }
    // Adds points directly to the master's share for the club, without the play or chat that would
    // earn them. The time decides which season they fall in, so a test that moves the clock first
    // earns for the next one.
    void Earn(int32_t points) {
        server.Store().InTransaction([&](Database& database) {
            ClubSeasons::AddPoints(database, server.Rules(), master.id, ClubSeasons::Tendency::Gaming, points,
                                   server.Clock().NowMs());
        });
    }
    /// As the first member to open the chat in a season does.
    void AnnounceSeason() {
        // The line's text is the server's current time in milliseconds, and its type is what marks
        // it as a season's start.
        const Json sent = Chat("send",
                               Json::Object({{"url", url},
                                             {"message", std::to_string(server.Clock().NowMs())},
                                             {"data", "{}"},
                                             {"customType", "ASS"}}),
                               ChatSession(master));
        // Ends just this helper when it fails. The test goes on, and its comparison of the lines
        // then fails too.
        ASSERT_TRUE(sent.Has("message")) << sent.ToString();
    }
    /// The season starts ("S") and the level-ups' box codes, oldest first.
    List<std::string> Lines() {
        // Other kinds of message, such as joining notices, are passed over, so the tests compare
        // just the order of starts and level-ups.
        List<std::string> lines;
        const Json page = Chat("messages", Json::Object({{"url", url}, {"limit", 50}}), ChatSession(master));
        // Walks from the last message to the first, because a page begins with the newest and the
        // tests read more easily in order of time.
        for (int index = page["messages"].Count() - 1; index >= 0; --index) {
            const Json& message = page["messages"][index];
            const std::string type = message["customType"].As<std::string>();
            if (type == "ASS") lines.Add("S");
            if (type != "USB") continue;
            EXPECT_EQ(message["kind"].As<std::string>(), "admin");
            // The code of the reward row stands for the level reached: 1, 2 and 3 in the sample.
            lines.Add(std::to_string(
                Json::Parse(message["data"].As<std::string>())["CommunityActRewardData.code"].As<int64_t>()));
        }
        return lines;
    }

    // Not const, as a test that goes past the season has to sign the master in again before the
    // chat can be opened.
    Player master;
    int64_t club = 0;
    std::string url;
};

TEST_F(ClubLevelUpsTest, PointsThatLiftAClubOverABoxLevelPostItsLevelUpOnce) {
    // Comes before any points, so that level-ups are posted as they happen and do not wait.
    AnnounceSeason();
    // The sample's first level takes 100 points: 60 stay under it, 50 more pass it, and 10 more pass nothing.
    Earn(60);
    EXPECT_EQ(Lines(), List<std::string>({"S"}));
    // The points are now 110 and past the first level's 100. The 10 after them make 120 and reach
    // nothing new, so one line must be enough for both.
    Earn(50);
    Earn(10);
    EXPECT_EQ(Lines(), List<std::string>({"S", "1"}));
    // Past two levels at once, the higher one is announced.
    Earn(1500);
    // The club now has 1620 points and goes from the first level to the third. No line for the
    // second appears.
    EXPECT_EQ(Lines(), List<std::string>({"S", "1", "3"}));
}

TEST_F(ClubLevelUpsTest, ASeasonsLevelUpsComeAfterItsStartLine) {
    // Nobody has opened the chat this season: its level-ups wait for the start line, and follow it in their order.
    Earn(120);
    // The points pass one level at 120 and another at 620, in two separate steps, so two lines are
    // waiting when the season is announced.
    Earn(500);
    // The chat shows nothing so far, neither a start line nor a level-up, although both levels
    // have been reached.
    EXPECT_TRUE(Lines().IsEmpty());
    AnnounceSeason();
    EXPECT_EQ(Lines(), List<std::string>({"S", "1", "2"}));
    // Once announced, a level-up is posted as it comes.
    Earn(1000);
    // With 1620 points the third level is reached and shows up without another start line.
    EXPECT_EQ(Lines(), List<std::string>({"S", "1", "2", "3"}));
}

TEST_F(ClubLevelUpsTest, ALevelUpHeldOverASeasonsEndStaysBeforeTheNextStart) {
    Earn(120);
    // Ends the season while the first level-up is still waiting, as nobody announced that season.
    server.Clock().Advance(TimeSpan::FromDays(7));
    // The start line is sent through a chat session, for which the master's token has to be valid
    // again.
    SignIn(master);
    // The new season's points start from nothing.
    Earn(600);
    AnnounceSeason();
    // The old season's level-up comes first, then the start, then the new one. The 600 points lead
    // straight to the second level, so no second line for the first level is posted.
    EXPECT_EQ(Lines(), List<std::string>({"1", "S", "2"}));
}

TEST_F(ClubCallsTest, AChatLineIsVisibleTextWithinThePlainLinesLimitWhateverItsKind) {
    const Player master = SignUp("수다방장");
    const int64_t club = Found(master, "수다클럽");
    const std::string url = Call(master, "getGroup", Json::Array({club}))["result"]["chatUrl"].As<std::string>();
    const std::string session = ChatSession(master);
    const auto lines = [&] {
        // Fifty is well above the lines written here, so the counts before and after are not cut
        // off by the page.
        return Chat("messages", Json::Object({{"url", url}, {"limit", 50}}), session)["messages"];
    };
    // Founding the club may or may not leave something in the channel, so the end is compared with
    // this number.
    const int before = lines().Count();
    struct Case {
        std::string text, customType;
        bool isTaken;
    };
    // Each row has the text, the type and whether it is taken. Five rows are, and the count at the
    // end rests on that number. The row with a zero byte gives its length, as a string made from
    // the literal alone would end before that byte. All the lines go out within moments, so rows
    // that are taken also count towards the bound on quick lines.
    const Case cases[] = {
        {"안녕\n반가워요", "", true},
        {std::string(100, 'a'), "", true},
        {std::string(101, 'a'), "", false},
        {std::string(200'000, 'a'), "", false},
        {std::string(101, 'a'), "Emoji", false},
        {std::string(101, 'a'), "MadeUp", false},
        {std::string("a\0b", 3), "", false},
        {"\u202E거꾸로", "", false},
        {"숨은\u200B글자", "", false},
        {"끝\xC2\x85", "", false},
        // Lines that show nothing; a like carries its message in its data.
        {"", "", false},
        {"\u3164\u3164\u3164", "", false},
        {" \n\u2800\u115F\u1160", "", false},
        {"\n", "", false},
        // Lines and notices keep to the names' rule: no letter that shows nothing, nor a code point that is no
        // character.
        {"안녕\u3164하세요", "", false},
        {"점자\u2800", "", false},
        {"별\u034F빛", "", false},
        {"\u0301\u0301", "", false},
        {"끝\uFFFF", "", false},
        {"그림\uFFFC", "", false},
        // A picture as a phone keyboard types it, with its variation selector; selectors alone show nothing.
        {"좋아요\u2764\uFE0F", "", true},
        {"\uFE0F\uFE0F", "", false},
        {"공지\u3164", "N", false},
        {"", "N", false},
        {"", "MadeUp", false},
        {"", "Like", true},
        {"Good", "Emoji", true},
    };
    for (const Case& c : cases) {
        const Json reply = Chat(
            "send", Json::Object({{"url", url}, {"message", c.text}, {"data", "{}"}, {"customType", c.customType}}),
            session);
        // The length is printed in place of a long text, since some rows hold up to 200,000
        // letters.
        EXPECT_EQ(reply.Has("message"), c.isTaken) << c.customType << " " << c.text.size() << " " << reply.ToString();
        if (!c.isTaken) EXPECT_EQ(reply["error"]["code"].As<int>(), ChatService::BadRequest);
    }
    // A well-formed body of more than two megabytes. It is refused as a whole for its size, with
    // the same code as a bad line.
    const Json tooLong = Chat("send", "{\"url\": \"" + std::string(1 << 21, 'u') + "\"}", session);
    EXPECT_EQ(tooLong["error"]["code"].As<int>(), ChatService::BadRequest);
    // The five rows that were taken are all that was stored; neither a refused line nor the
    // oversized body left anything.
    EXPECT_EQ(lines().Count(), before + 5);
}

// A message's data is held to its bound as sent and as a reply writes it, where a control byte takes six bytes; a page
// of messages, or a batch of events, ends short of what one reply holds, and paging on or fetching again gets the rest.
TEST_F(ClubCallsTest, AChatReplyHoldsBoundedDataAndPagesAndPagingOnGetsEveryMessage) {
    const Player master = SignUp("긴글방장");
    const Player member = SignUp("긴글회원");
    const int64_t club = Found(master, "긴글클럽");
    const std::string url = Call(master, "getGroup", Json::Array({club}))["result"]["chatUrl"].As<std::string>();
    ASSERT_EQ(Status(member, "join", Json::Array({club})), ApiCode::SUCCESS);
    const std::string session = ChatSession(master);
    // The second session is opened before any line is sent, so that its events hold all of them
    // when they are fetched at the end.
    const std::string listener = ChatSession(member);
    ASSERT_TRUE(Chat("channel", Json::Object({{"url", url}}), listener).Has("members"));
    // A second between lines, so that they keep under the lines that a member may send in a short while.
    const auto send = [&](const std::string& data) {
        // At 1001 milliseconds apart, eleven lines span 10,010, just past the ten-second window.
        // At most ten fall into it, which is twice the game's five and the number that is allowed.
        server.Clock().Advance(TimeSpan::FromMilliseconds(1001));
        const Json reply =
            Chat("send", Json::Object({{"url", url}, {"message", "a"}, {"data", data}, {"customType", ""}}), session);
        return reply.Has("message");
    };
    // Plain letters go up to 8192 bytes and no further. A control byte is written as six: 2048 of
    // them come to 12,288 and are taken, while 3072 come to 18,432 and are refused, although both
    // are short as sent.
    const struct {
        size_t length;
        char byte;
        bool isTaken;
    } cases[] = {
        {8 * 1024, 'd', true},
        {8 * 1024 + 1, 'd', false},
        {2 * 1024, '\x01', true},
        {3 * 1024, '\x01', false},
        {8 * 1024, '\x01', false},
    };
    // One of the rows that are taken is a heavy line like those below, which is why the totals at
    // the end are one more than the loop sends.
    for (const auto& [length, byte, isTaken] : cases) {
        EXPECT_EQ(send(std::string(length, byte)), isTaken) << length << " of " << int(byte);
    }
    // Forty lines of 12,288 written bytes are 491,520, almost twice the 262,144 that a reply
    // holds. One page cannot carry them, so paging has to happen.
    constexpr int heavy = 40;
    for (int index = 0; index < heavy; ++index) ASSERT_TRUE(send(std::string(2 * 1024, '\x01')));
    // What a reply holds, and the few bytes around its list.
    constexpr size_t longestReply = 256 * 1024 + 64;
    // Counts the messages that came back with their data whole. The comparison is on the decoded
    // value, so a line cut short to fit would not count.
    const auto heavyIn = [](const Json& messages) {
        return std::ranges::count_if(messages.Items(), [](const Json& message) {
            return message["data"] == Json(std::string(2 * 1024, '\x01'));
        });
    };

    // The ids over all pages in the order they came, from which gaps in the order and repeats can
    // be seen at the end.
    std::vector<int64_t> ids;
    int heavyPaged = 0;
    int pages = 0;
    std::optional<int64_t> before;
    // Goes on as long as the reply says that there is more. The bound of 100 pages keeps a reply
    // that always says so from running the test forever.
    for (bool hasMore = true; hasMore && pages < 100; ++pages) {
        Json request = Json::Object({{"url", url}, {"limit", 200}});
        // The first page is asked for without a starting point. After that the oldest id seen so
        // far is passed on, and the next page holds what came before it.
        if (before) request.Set("before", *before);
        const Json page = Chat("messages", request, session);
        ASSERT_TRUE(page.Has("messages")) << page.ToString().substr(0, 200);
        // Asks for 200 messages, yet the reply stays within its size: the page gives way and not
        // the bound.
        EXPECT_LE(page.ToString().size(), longestReply);
        for (const Json& message : page["messages"].Items()) ids.push_back(message["messageId"].As<int64_t>());
        heavyPaged += heavyIn(page["messages"]);
        // A page runs from the newest to the oldest, so the last id is the one to go on from. An
        // empty page leaves the old value.
        if (!ids.empty()) before = ids.back();
        hasMore = page["hasMore"].As<bool>();
    }
    EXPECT_GT(pages, 1);
    EXPECT_EQ(heavyPaged, heavy + 1);
    // Sorted downwards and with no equal neighbours means that each id is smaller than the one
    // before, so no message came twice across the pages.
    EXPECT_TRUE(std::ranges::is_sorted(ids, std::greater<>()) &&
                std::ranges::adjacent_find(ids) == ids.end());

    int heavyHeard = 0;
    int batches = 0;
    // Fetching takes events away, so the loop reads until a batch comes back empty, again with a
    // bound against running forever.
    for (bool isEmpty = false; !isEmpty && batches < 100; ++batches) {
        const Json events = Chat("events", Json::Object(), listener);
        ASSERT_TRUE(events.Has("events"));
        EXPECT_LE(events.ToString().size(), longestReply);
        Json messages = Json::Array();
        for (const Json& event : events["events"].Items()) {
            // Other kinds of event are left out, as just received lines carry a message to count.
            if (event["kind"] == Json("received")) messages.Add(event["message"]);
        }
        heavyHeard += heavyIn(messages);
        isEmpty = events["events"].Count() == 0;
    }
    // Two batches at least are needed for the 41 heavy lines, and the empty one that ends the loop
    // makes three.
    EXPECT_GT(batches, 2);
    EXPECT_EQ(heavyHeard, heavy + 1);
}

TEST_F(ClubCallsTest, TheChatShowsEachMemberUnderTheNameOfTheirAccount) {
    const Player master = SignUp("채팅방장");
    const Player member = SignUp("채팅회원");
    const int64_t club = Found(master, "채팅클럽");
    const std::string url = Call(master, "getGroup", Json::Array({club}))["result"]["chatUrl"].As<std::string>();
    ASSERT_EQ(Status(member, "join", Json::Array({club})), ApiCode::SUCCESS);
    // The session belongs to the member, so the names tried below are all attempts to rename that
    // one account in the chat.
    const std::string session = ChatSession(member);
    // Refused are a name far too long, an empty one, a blank one, the master's, the member's own
    // with an invisible letter after it and one that belongs to neither.
    for (const std::string& nickname : {std::string(900'000, 'a'), std::string(), std::string("\u3164\u3164\u3164"),
                                        std::string("채팅방장"), std::string("채팅회원\u034F"), std::string("남의이름")}) {
        const Json reply = Chat("updateUser", Json::Object({{"nickname", nickname}}), session);
        // Just the first 40 bytes are printed on a failure, as one of the names has 900,000.
        EXPECT_EQ(reply["error"]["code"].As<int>(), ChatService::BadRequest) << nickname.substr(0, 40);
    }
    // The account's own name is accepted and answered with an empty object, so a game that sends
    // it on connecting goes on as usual.
    EXPECT_EQ(Chat("updateUser", Json::Object({{"nickname", "채팅회원"}}), session), Json::Object());

    // A multiset, so that two members shown under the same name would both count and the
    // comparison would fail.
    std::multiset<std::string> names;
    const Json channel = Chat("channel", Json::Object({{"url", url}}), session);
    for (const Json& entry : channel["members"].Items()) {
        names.insert(entry["nickname"].As<std::string>());
    }
    EXPECT_EQ(names, std::multiset<std::string>({"채팅방장", "채팅회원"}));
    const Json sent = Chat("send", Json::Object({{"url", url}, {"message", "안녕"}, {"data", "{}"}, {"customType", ""}}),
                           session);
    // Lines are checked too and not just the member list, since the sender's name travels in the
    // message itself.
    EXPECT_EQ(sent["message"]["senderNickname"].As<std::string>(), "채팅회원");
}

TEST_F(ClubCallsTest, AChatUserIdStartsWithAShortWordThatEveryMemberIdIsGivenBackIn) {
    const Player master = SignUp("접두방장");
    const Player member = SignUp("접두회원");
    const int64_t club = Found(master, "접두클럽");
    const std::string url = Call(master, "getGroup", Json::Array({club}))["result"]["chatUrl"].As<std::string>();
    ASSERT_EQ(Status(member, "join", Json::Array({club})), ApiCode::SUCCESS);
    // One token serves for all the connections below, so connecting does not use it up.
    const std::string token = Call(member, "getMyUser")["result"]["chatAccessToken"].As<std::string>();
    // Just the prefix changes from case to case; the id and the token stay valid, so a refusal can
    // come from the prefix alone.
    const auto connect = [&](const std::string& prefix) {
        return Chat("connect", Json::Object({{"userId", prefix + "-" + std::to_string(member.id)},
                                             {"accessToken", token}}));
    };

    struct Case {
        std::string prefix;
        bool isTaken;
    };
    // Letters, digits and underscores pass, up to 32 of them, and 33 are one too many. Spaces,
    // line breaks, invisible characters and letters outside ASCII are refused.
    const Case cases[] = {
        {"production", true},
        {"staging", true},
        {"", true},
        {std::string(32, 'p'), true},
        {"build_7", true},
        {std::string(33, 'p'), false},
        {std::string(512 * 1024, 'p'), false},
        {"prod uction", false},
        {"\u202Eproduction", false},
        {"prod\u200Buction", false},
        {"프로덕션", false},
        {"prod\nuction", false},
    };
    for (const Case& c : cases) {
        const Json reply = connect(c.prefix);
        if (c.isTaken) {
            ASSERT_TRUE(reply.Has("session")) << c.prefix << " " << reply.ToString();
            // Each member's id comes back in the session's own form.
            const Json channel = Chat("channel", Json::Object({{"url", url}}), reply["session"].As<std::string>());
            // The set must hold the master's id under the prefix that this member connected with,
            // although the master never used it. With the prefix staging both come back as
            // staging, a hyphen and the id.
            std::set<std::string> ids;
            for (const Json& entry : channel["members"].Items()) ids.insert(entry["userId"].As<std::string>());
            EXPECT_EQ(ids, std::set<std::string>({c.prefix + "-" + std::to_string(master.id),
                                                  c.prefix + "-" + std::to_string(member.id)}));
        } else {
            ASSERT_FALSE(reply.Has("session")) << c.prefix.substr(0, 40);
            EXPECT_EQ(reply["error"]["code"].As<int>(), ChatService::BadRequest) << c.prefix.substr(0, 40);
            // The answer stays short even for the prefix of 512 kilobytes, so the refused text is
            // not sent back in it.
            EXPECT_LT(reply.ToString().size(), 200u) << c.prefix.substr(0, 40);
        }
    }
}

TEST_F(ClubCallsTest, AChannelHoldsAtMostItsKeysOverEveryWriteAndValuesThatFitANotice) {
    const Player master = SignUp("메타방장");
    const int64_t club = Found(master, "메타클럽");
    const std::string url = Call(master, "getGroup", Json::Array({club}))["result"]["chatUrl"].As<std::string>();
    const std::string session = ChatSession(master);
    // One write of several keys at a time. Its answer holds all of the channel's values after the
    // write, which is what the counts below are taken from.
    const auto write = [&](const Json& values) {
        return Chat("updateMetadata", Json::Object({{"url", url}, {"values", values}}), session);
    };
    // Builds a run of keys: from 20 with a count of 10 gives key.20 to key.29. The ranges decide
    // which keys are new to the channel and which are held already.
    const auto keys = [](int from, int count, const std::string& value) {
        Json values = Json::Object();
        for (int key = from; key < from + count; ++key) values.Set("key." + std::to_string(key), value);
        return values;
    };
    // The number of rows and the sum of their values' lengths, as the store holds them. Without
    // rows a SUM is null, which COALESCE turns into 0. Together they show both a key added and a
    // value changed.
    const auto stored = [&] {
        return server.Store().InTransaction([&](Database& database) {
            Statement row =
                database.Prepare("SELECT COUNT(*), COALESCE(SUM(length(value)), 0) FROM chat_metadata WHERE url = ?");
            row.Bind(1, url).Step();
            return std::pair(row.Integer(0), row.Integer(1));
        });
    };

    // What the game writes there: a notice at the club's limit (the sample's 200), three bytes a letter, and a
    // season's end.
    std::string notice;
    // Each of these letters takes three bytes in UTF-8, so the notice has 600, well within the
    // 2048 that a value may have.
    for (int letter = 0; letter < 200; ++letter) notice += "공";
    ASSERT_EQ(write(Json::Object({{"notice", notice}, {"season.start", "1767225600000"}}))["metadata"].Count(), 2);
    // A key is a short printable name.
    for (const std::string& key : {std::string("a\0b", 3), std::string("\u202Enotice"), std::string("no tice"),
                                  std::string(""), std::string(65, 'k'), std::string("공지")}) {
        // The value is a harmless one letter, so the key alone is what each of these writes is
        // refused for. The keys are empty, too long at 65, or hold a character that is not
        // allowed.
        EXPECT_EQ(write(Json::Object({{key, "x"}}))["error"]["code"].As<int>(), ChatService::BadRequest) << key;
    }
    // A notice written there keeps to the rule of the notices that are sent.
    EXPECT_EQ(write(Json::Object({{"notice", "공지\u2800"}}))["error"]["code"].As<int>(), ChatService::BadRequest);
    // Keys gather over writes up to the bound.
    EXPECT_EQ(write(keys(0, 20, "a"))["metadata"].Count(), 22);
    // The two keys at the start, twenty and then ten make 32, which is exactly the bound and still
    // accepted.
    EXPECT_EQ(write(keys(20, 10, "b"))["metadata"].Count(), 32);
    // One key more is refused, alone or beside the keys held, and nothing of the write is kept.
    Json besideHeld = keys(0, 31, "c");
    // The first write brings the 33rd key alone. The second brings it beside thirty that are held,
    // and these would be allowed new values if they came by themselves.
    for (const Json& values : {keys(30, 1, "c"), besideHeld}) {
        EXPECT_EQ(write(values)["error"]["code"].As<int>(), ChatService::BadRequest) << values.Count();
    }
    const Json held =
        Chat("metadata", Json::Object({{"url", url}, {"keys", Json::Array({"key.0", "key.30"})}}), session)["metadata"];
    // The first key still has its a and not the c of the refused write, and key.30 is missing. A
    // write is taken as a whole or not at all.
    EXPECT_EQ(held, Json::Object({{"key.0", "a"}}));
    // The keys held take new values, up to the value's bound and not past it.
    const std::string longest(2 * 1024, 'v');
    // A full channel still accepts new values for the keys it has, and the count stays at 32. The
    // next write, with a single byte more, is over the value's bound.
    EXPECT_EQ(write(keys(0, 30, longest))["metadata"].Count(), 32);
    EXPECT_EQ(write(keys(0, 1, longest + "v"))["error"]["code"].As<int>(), ChatService::BadRequest);

    // Writes of 32 new keys of 8 KB each, which once piled up without end, change nothing.
    const auto before = stored();
    // Taken before the loop with the channel full, so that the comparison after it covers the
    // number of keys as well as the size of the values.
    EXPECT_EQ(before.first, 32);
    for (int call = 0; call < 20; ++call) {
        // The keys start at 100 and move on by 32 with each call, so no call repeats a key of
        // another one or meets one that is held.
        EXPECT_EQ(write(keys(100 + 32 * call, 32, std::string(8 * 1024, 'x')))["error"]["code"].As<int>(),
                  ChatService::BadRequest);
    }
    EXPECT_EQ(stored(), before);
}

TEST_F(ClubCallsTest, AChatPointIsEarnedOnceForEachTextOrEmojiThatTheMemberSent) {
    const Player master = SignUp("수다방장");
    const int64_t club = Found(master, "수다클럽");
    const std::string url = Call(master, "getGroup", Json::Array({club}))["result"]["chatUrl"].As<std::string>();
    const std::string session = ChatSession(master);
    // Read anew at each check. The points are compared with the start and not with zero, so the
    // test does not depend on what founding a club gives.
    const auto society = [&] { return Call(master, "getMyStatistics")["result"]["societyPoint"].As<int>(); };
    const auto send = [&](const std::string& customType, const std::string& text) {
        const Json sent =
            Chat("send", Json::Object({{"url", url}, {"message", text}, {"data", "{}"}, {"customType", customType}}),
                 session);
        EXPECT_TRUE(sent.Has("message")) << sent.ToString();
    };
    const auto ask = [&](int times) {
        // Every request must be answered with success, including those that earn nothing. Whether
        // a point was given shows in the statistics alone.
        for (int call = 0; call < times; ++call) ASSERT_EQ(Status(master, "updateSendMessagePoint"), ApiCode::SUCCESS);
    };
    const int start = society();

    // Nothing sent yet: the client asks without waiting for the answer, so it is no refusal, and earns nothing.
    ask(3);
    // Three requests without a line sent leave the points as they were, and they are not saved up
    // for later lines either, as the next count shows.
    EXPECT_EQ(society(), start);
    // A text and an emoji earn a point each (the sample's 1), however often the client asks; an outfit and a notice,
    // which the client never asks for, earn none.
    send("", "안녕하세요");
    send("Emoji", "Good");
    send("SC", "");
    send("N", "이번 주도 힘내요");
    ask(10);
    // Ten requests follow four lines, of which two are of a kind that earns, so the points rise by
    // 2: not by 4 and not by 10.
    EXPECT_EQ(society(), start + 2);
    // Another member's line is theirs to earn for.
    Player member = SignUp("수다회원");
    ASSERT_EQ(Status(member, "join", Json::Array({club})), ApiCode::SUCCESS);
    // This line goes out over the member's session, so the master asking afterwards must not be
    // paid for it.
    ASSERT_TRUE(Chat("send", Json::Object({{"url", url}, {"message", "반가워요"}, {"data", "{}"}, {"customType", ""}}),
                     ChatSession(member))
                    .Has("message"));
    ask(2);
    EXPECT_EQ(society(), start + 2);
    send("", "또 왔어요");
    ask(2);
    // A new line of the master's own earns one more point, so the earlier requests have not closed
    // the way for later ones.
    EXPECT_EQ(society(), start + 3);
}

/// A chat action posted as the game's transport posts it, which asks before it sends a long body: the HTTP status and
/// the answer's body, or 0 when no answer came.
std::pair<long, std::string> PostAsTheGame(const std::string& url, const std::string& session, const std::string& body) {
    CURL* easy = curl_easy_init();
    // The list is not copied by libcurl and has to live until the transfer is over. It is freed
    // further down, after the request has been made.
    curl_slist* headers = curl_slist_append(nullptr, ("X-Chat-Session: " + session).c_str());
    headers = curl_slist_append(headers, "Content-Type: application/json");
    std::string answer;
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
    // The body is not copied either, so the caller's string must outlast this function's transfer.
    // Its length is set next, because without it libcurl would measure the text up to its first
    // zero byte.
    curl_easy_setopt(easy, CURLOPT_POSTFIELDS, body.data());
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
    // Ten seconds at most, after which the request counts as unanswered and the status stays 0.
    curl_easy_setopt(easy, CURLOPT_TIMEOUT, 10L);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &answer);
    // The plus sign turns the lambda into a plain function pointer, which a variadic call needs.
    // The answer may come in several pieces, so each is appended, and returning the full count
    // tells libcurl that nothing was lost.
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, +[](char* bytes, size_t, size_t count, void* to) {
        static_cast<std::string*>(to)->append(bytes, count);
        return count;
    });
    long status = 0;
    // The status is asked for just when the transfer went through; otherwise the 0 from above is
    // what the caller sees.
    if (curl_easy_perform(easy) == CURLE_OK) curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    curl_slist_free_all(headers);
    curl_easy_cleanup(easy);
    return {status, answer};
}

TEST_F(ClubCallsTest, ABodyThatCouldNotBeReadReachesNoChatAction) {
    const Player master = SignUp("큰짐방장");
    Found(master, "큰짐클럽");
    const std::string session = ChatSession(master);
    // Past what the stand-in reads through, and past what it hands to an action: neither ends the session, nor
    // answers with the events.
    for (const size_t size : {size_t{17} << 20, size_t{2} << 20}) {
        // These two actions need nothing from the body, so one that ran with an unread body would
        // do its work: it would end the session or give out the events.
        for (const std::string action : {"disconnect", "events"}) {
            const auto [status, answer] =
                PostAsTheGame(server.Address() + "/chat/" + action, session, std::string(size, ' '));
            // The body of 17 MiB is past the 16 MiB that are read and gets the HTTP status 413
            // with no text. The one of 2 MiB is read but not passed on, and is answered as the
            // chat answers a bad request, with 200 and an error code.
            if (size > (16 << 20)) {
                EXPECT_EQ(status, 413) << action;
                EXPECT_EQ(answer, "") << action;
            } else {
                EXPECT_EQ(status, 200) << action;
                EXPECT_EQ(Json::Parse(answer)["error"]["code"].As<int>(), ChatService::BadRequest) << action;
            }
        }
    }
    // The session still answers after two attempts to disconnect it with oversized bodies, so
    // neither was carried out.
    EXPECT_TRUE(Chat("events", Json::Object(), session).Has("events"));
    // An empty body is refused as well and does not count as an empty object. The std::string
    // picks the overload that sends the text as it is.
    EXPECT_EQ(Chat("events", std::string(), session)["error"]["code"].As<int>(), ChatService::BadRequest);
}

/// The stand-in on a content tree of its own: a reset on Mondays, and rank and support-box rewards.
class ClubSeasonRewardsTest : public EngineTest {
protected:
    // Writes the whole content tree before a test starts its server, which is given the folder
    // when it is made. This is why the server here is made in the test and is not a member of the
    // fixture.
    ClubSeasonRewardsTest() {
        using namespace Model::Domain::Asset;
        const auto config = MakeRef<GameConfigData>();
        config->code = Model::Domain::Code::ConfigCode::COMMUNITY_RESET_DAY;
        config->stringValue = "MONDAY";
        // The folder's path is a member with an initialiser of its own, so it is ready before this
        // body runs.
        File::WriteAtomic(content / "builtin/Data/Config.Comm.json",
                          Json(List<Ref<GameConfigData>>{config}).ToString());
        // A reward for the places from min to max, both included, as one item and its quantity.
        const auto band = [](int64_t code, int32_t min, int32_t max, int64_t item, int32_t quantity) {
            const auto row = MakeRef<CommunityRankRewardData>();
            row->code = code;
            row->min = min;
            row->max = max;
            row->reward1 = item;
            row->quantity1 = quantity;
            return row;
        };
        // A support-box level, with the points that it takes and the item that it gives.
        const auto box = [](int64_t code, int32_t level, int32_t points, int64_t item) {
            const auto row = MakeRef<CommunityActRewardData>();
            row->code = code;
            row->level = level;
            row->pointCondition = points;
            row->itemId = item;
            return row;
        };
        // The sheets are written encrypted under the key of the current build settings, whereas
        // the configuration above is plain JSON.
        const std::string& key = Model::Service::BuildSettings::Current().SheetKey();
        // First place gives three of item 901, and the places 2 to 10 give one of 902. The box
        // gives 911 from 1 point on and 912 from 5. All four items differ, so the mail shows
        // exactly which rows were used.
        const std::pair<std::string, Json> sheets[] = {
            {"communityrankrewarddata",
             Json(List<Ref<CommunityRankRewardData>>{band(1, 1, 1, 901, 3), band(2, 2, 10, 902, 1)})},
            // Out of level order, as a sheet may be.
            {"communityactrewarddata", Json(List<Ref<CommunityActRewardData>>{box(1, 2, 5, 912), box(2, 1, 1, 911)})},
        };
        Json list = Json::Object();
        for (const auto& [name, rows] : sheets) {
            File::WriteAtomic(content / ("data/client/common/1/" + name + ".json"),
                              Model::Service::SheetFile::Encrypt(rows.ToString(), key));
            // Lists each sheet under its name with the number 1, the same number that stands in
            // the path where the sheets are written.
            list.Set(name, 1);
        }
        File::WriteAtomic(content / "bundle/common.json", list.ToString());
    }

    // Declared last but initialised before the constructor's body, which writes below it. The
    // sheets, the bundle's list and the configuration all go into this one tree.
    const std::filesystem::path content = std::filesystem::path(TempFolder()) / "content";
};

TEST_F(ClubSeasonRewardsTest, ClosingASeasonMailsTheRewardsOfThePlaceAndTheBox) {
    // The server's own data has a folder beside the content, so what it stores does not mix with
    // the files written by the fixture.
    StandIn server({.dataFolder = std::filesystem::path(TempFolder()) / "data", .contentFolder = content});
    WireClient wire(server.Address());
    const Json created = wire.Call("Account/create", Json::Array({"보상선수"}))["result"];
    // Signs the same account in each time and gives back its newest token. It is needed a second
    // time after the week, when the first token has ended.
    const auto signIn = [&] {
        return PushedToken(wire.Call("Account/login", Json::Array({0, created["id"], created["password"], 1, 1})));
    };
    std::string token = signIn();
    const Json club = wire.Call("Community/create", Json::Array({"보상클럽", 1, "", 0, 1}), token)["result"];
    // A line of the player's in the club's chat, which the point is for.
    const int64_t player =
        wire.Call("Community/getMyUser", Json::Array(), token)["result"]["user"]["owner"].As<int64_t>();
    server.Store().InTransaction([&](Database& database) {
        // Puts the line into the chat's store directly, so no chat session is needed. It has to
        // come before the next call, which would otherwise earn nothing.
        ChatRooms::PostUser(database, club["chatUrl"].As<std::string>(), player, "첫 인사", "{}", "",
                            server.Clock().NowMs());
    });
    ASSERT_EQ(wire.Call("Community/updateSendMessagePoint", Json::Array(), token)["status"].As<int>(),
              ApiCode::SUCCESS);
    const Json statistics = wire.Call("Community/getGroupStatistics", Json::Array({club["objectId"]}), token);
    // The season ends at a Monday's midnight.
    constexpr int64_t DayMs = 24LL * 60 * 60 * 1000;
    // The season's end in milliseconds since 1970. A remainder of 0 after division by a day's
    // length means midnight in UTC.
    const int64_t endAt = statistics["result"]["endAt"].As<int64_t>();
    EXPECT_EQ(endAt % DayMs, 0);
    // Counts the days of the week with Sunday as 0. The first of January 1970 was a Thursday,
    // hence the 4: the fifth was day 4 after it, and 4 + 4 leaves 1 after division by 7, a Monday.
    EXPECT_EQ((endAt / DayMs + 4) % 7, 1);
    // The single point reaches the box's first level, which takes 1, and not the second, which
    // takes 5. The rows are out of order in the sheet, so the level cannot be found by taking them
    // as they stand.
    EXPECT_EQ(statistics["result"]["supportBox"].As<int>(), 1);
    // Behind the made-up players' clubs.
    const Json rank = wire.Call("Community/getGroupRank", Json::Array({club["objectId"]}), token);
    const int64_t place = rank["result"][0].As<int64_t>();
    // An ASSERT, as the mail expected at the end is that of the places from 2 on. A first place
    // would bring another item.
    ASSERT_GT(place, 1);

    server.Clock().Advance(TimeSpan::FromDays(7));
    token = signIn();
    // Closes the season that the club named when it was founded, which is the one that has just
    // ended.
    const Json closed = wire.Call("Community/seasonOff", Json::Array({club["seasonId"]}), token);
    ASSERT_EQ(closed["status"].As<int>(), ApiCode::SUCCESS) << closed.ToString();
    // The place is the one read before the week passed, and the second number is the box level
    // that was reached, 1.
    EXPECT_EQ(closed["result"][0].As<int64_t>(), place);
    EXPECT_EQ(closed["result"][1].As<int64_t>(), 1);
    List<std::pair<int64_t, int>> mail;
    const Json messages = wire.Call("Messenger/getMessages", Json::Array(), token);
    for (const Json& message : messages["result"].Items()) {
        mail.Add({message["itemId"].As<int64_t>(), message["quantity"].As<int>()});
    }
    // Sorted by item and quantity, so that the comparison does not depend on the order in which
    // the two messages are listed.
    mail.Sort();
    // One of item 902 for the place and one of 911 for the box's first level. Item 912 must be
    // missing, because 1 point is short of the 5 that it takes.
    EXPECT_EQ(mail, (List<std::pair<int64_t, int>>{{902, 1}, {911, 1}}));
    // The second closing is refused, so the rewards are mailed once.
    EXPECT_EQ(wire.Call("Community/seasonOff", Json::Array({club["seasonId"]}), token)["status"].As<int>(),
              ApiCode::NO_AVAILABLE_ONGOING_SEASON);
}

}
}
