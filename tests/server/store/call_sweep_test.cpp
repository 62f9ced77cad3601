#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>

#include "content/domain/asset/radadudir_data.h"
#include "content/domain/asset/raduv_data.h"
#include "core/app/build_settings.h"
#include "features/stage/model/token_rules.h"
#include "net/api_code.h"
#include "net/transport/wire_format.h"
#include "runtime/system/program_folder.h"
#include "server/dispatcher.h"
#include "server/remote_class.h"
#include "server/season_rules.h"
#include "server/stand_in.h"
#include "server/store/database.h"
#include "server/store/store.h"
#include "tests/server/wire_client.h"
#include "tests/support/engine_test.h"

namespace Program::Server {
namespace {

/// What one player's calls need to name: their login, their plays, their club and its lines.
struct Player {
    // Read from the database by NewPlayer, as is the club below, and not from a reply.
    int64_t id = 0;
    // Empty until the first sign-in, so the call that creates the account is sent with an empty
    // token. Later calls send whatever is here.
    std::string token;
    // The result of Account/create. Its provider, id and password are what both SignIn and the
    // swept Account/login send.
    Json login;
    int64_t club = 0;
    // Each is the objectId of the play that a start call returned. It stays 0 if that start did
    // not succeed, and the matching complete call is then signed for play 0.
    int64_t stagePlay = 0, rankPlay = 0, streamingPlay = 0, concertPlay = 0;
    // The message, box and cell are ids from the first entry of a listing call's reply. They stay
    // 0 when the listing is empty or refused, and the calls that name them then send 0.
    int64_t message = 0, box = 0, cell = 0, line = 0;
};

/// What each call cost, in statement steps, for the ordinary player and for the one who filled the store.
struct Costs {
    // Keyed by the call's full name, such as "Stage/start". A name listed twice in the table would
    // keep only its last cost. The calls that NewPlayer makes are not entered here, because they
    // go through Run and not StepsOf.
    std::map<std::string, int64_t> ordinary, filler;
};

/// Every call that the dispatcher serves, carried out through it on the sample content, once for an ordinary player
/// and once for a player who has filled the store with as many rows of every kind as one client can make: plays of
/// every mode, completed and open, a club chat's lines and likes, mail, boxes, leaves, ticket requests, kept replies.
/// A call's cost is what its statements step through, which no load on the machine changes.
class CallSweepTest : public EngineTest {
protected:
    /// One call in the order that the sweep makes it: the arguments, from what the player holds by then, and what
    /// the player keeps from its reply.
    struct Step {
        // The class and the method joined by a slash, which Run splits again. It must point to
        // text that outlives the step, as a string literal does.
        const char* call;
        // Evaluated just before its own call and not when the table is built, so it sees the ids
        // that earlier steps have kept.
        std::function<Json(const Player&)> arguments;
        // Left empty for a call whose reply nothing later needs. StepsOf checks for that before it
        // calls it, and calls it only for a successful reply.
        std::function<void(Player&, const Json&)> keep = {};
    };

    /// A stand-in on the packed sample content whose filling player has `rows` rows of every kind.
    Costs Sweep(int64_t rows) {
        // The row count is part of the folder's name so that the small and the large sweep of one
        // test do not open the same store.
        const std::filesystem::path folder = std::filesystem::path(TempFolder()) / ("rows" + std::to_string(rows));
        StandIn server{{.dataFolder = folder, .contentFolder = ProgramFolder() / "content"}};
        // Everything below, from NewPlayer to StepsOf, reaches the server through this pointer, so
        // it is set before the first of them.
        served = &server;
        // The nicknames must differ within one store, because NewPlayer finds the player's row by
        // nickname.
        Player ordinary = NewPlayer("보통" + std::to_string(rows));
        Player filler = NewPlayer("채움" + std::to_string(rows));
        // The fill comes before the first measured call and goes into the store that both players
        // share, so the ordinary player's costs would also show a query that wades through the
        // other's rows.
        Fill(filler, rows);
        Costs costs;
        // Both players make a call before either goes on to the next, so they move through the
        // table in step. The table is built once, after the fill, and serves both because its
        // functions take the player as an argument.
        for (const Step& step : Steps()) {
            costs.ordinary[step.call] = StepsOf(ordinary, step);
            costs.filler[step.call] = StepsOf(filler, step);
        }
        // The server is a local that ends with this function, so the pointer must not outlast it.
        served = nullptr;
        return costs;
    }

    // Creates the account, signs in, founds a club and then looks up the ids of both. The nickname
    // must be new to the store.
    Player NewPlayer(const std::string& nickname) {
        Player player;
        player.login = Run(player, "Account/create", Json::Array({nickname}))["result"];
        // The token must be in place before the club is created, since Run sends the token that
        // the player holds at that moment.
        SignIn(player);
        const Json club = Run(player, "Community/create", Json::Array({nickname + "단", 1, "", 0, 1}));
        EXPECT_EQ(club["status"], Json(ApiCode::SUCCESS)) << club.ToString();
        // The join gives a row only if the account exists and is a member of a club, so a missing
        // row points to either step having failed.
        served->Store().InTransaction([&](Database& db) {
            Statement row = db.Prepare("SELECT u.id, m.community_id FROM users u JOIN community_members m "
                                       "ON m.user_id = u.id WHERE u.nickname = ?");
            // Step has to come before the columns are read, because it is what moves the statement
            // onto the row.
            EXPECT_TRUE(row.Bind(1, nickname).Step()) << nickname;
            player.id = row.Integer(0);
            player.club = row.Integer(1);
        });
        return player;
    }

    // Sends the credentials kept from the account's creation and takes the token that the reply
    // pushes, replacing the one held before.
    void SignIn(Player& player) {
        const Json& login = player.login;
        player.token = PushedToken(
            Run(player, "Account/login", Json::Array({login["provider"], login["id"], login["password"], 0, 1})));
    }

    /// The player's rows of every kind that a client can make grow, put straight through SQL in one transaction.
    void Fill(Player& player, int64_t rows) {
        // Taken from the server's own clock, so that the ages given to the rows below are measured
        // from the time the server goes by.
        const int64_t now = served->Clock().NowMs();
        const int64_t today = served->Rules().Day(now);
        served->Store().InTransaction([&](Database& db) {
            // Binds the player ?1, the rows ?2, the time ?3 and the day ?4, whichever of them a fill uses.
            const std::string n = "WITH RECURSIVE bound(a, b, c, d) AS (SELECT ?1, ?2, ?3, ?4), "
                                  "n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?2) ";
            // Puts the shared prefix before one insert and runs it. The prefix yields i from 1 to
            // the row count, and its bound table mentions all four parameters, so the four values
            // can be bound even where an insert uses fewer of them; SQLite refuses a value for a
            // parameter that the statement does not have.
            const auto each = [&](const std::string& sql) {
                db.Prepare(n + sql).BindAll(player.id, rows, now, today).Run();
            };
            // Completed plays, as open is 0, each started one millisecond before the last: with
            // 200 rows they reach back 200 ms.
            each("INSERT INTO stage_sessions (user_id, stage_id, started_at, open) SELECT ?1, 10001, ?3 - i, 0 FROM n");
            // The season is a day number here, spread over today and the 29 days before. With 200
            // rows, i % 30 is 0 six times and 1 seven times, so today gets 6 plays and yesterday,
            // which Raduv/seasonOff asks for, gets 7.
            each("INSERT INTO raduv_sessions (user_id, season_id, music_id, difficult, score) "
                 "SELECT ?1, ?4 - i % 30, 1, 0, 1000 FROM n");
            // Spread over seasons 1 to 3: 200 rows give season 1 66 plays and seasons 2 and 3 67
            // each.
            each("INSERT INTO radadudir_sessions (user_id, season_id, music_id, score) SELECT ?1, 1 + i % 3, 1, 1000 FROM n");
            // The same three seasons, with the result alternating between 1 for odd i and 0 for
            // even i.
            each("INSERT INTO rank_sessions (user_id, season_id, music_id, balance_id, opponent_score, score, result) "
                 "SELECT ?1, 1 + i % 3, 1, 1, 1000, 1000, i % 2 FROM n");
            // All are already taken, and they expire a day (86400000 ms) from now for even i. For
            // odd i two days are subtracted, so those expired a day ago.
            each("INSERT INTO messages (user_id, subject_id, item_id, quantity, expired_at, taken) "
                 "SELECT ?1, 1, 1, 1, ?3 + 86400000 - (i % 2) * 172800000, 1 FROM n");
            // All seven days are delivered, and the latest row, i = 1, began 8 days ago, so its
            // seventh day was 2 days ago. No row has anything left to deliver.
            each("INSERT INTO installments (user_id, shop_type, shop_id, item_id, quantity, days, first_day, delivered) "
                 "SELECT ?1, 1, 1, 1, 1, 7, ?4 - 7 - i, 7 FROM n");
            // Each row names a club id of its own from 1000001 up, and lies more than 30 days
            // back.
            each("INSERT INTO community_leaves (user_id, community_id, kind, at) SELECT ?1, 1000000 + i, i % 2, "
                 "?3 - 86400000 * 30 - i FROM n");
            // Tickets already taken, with club ids numbered as above and a last resend more than
            // 30 days ago. The next insert reads these rows, so it has to follow.
            each("INSERT INTO request_tickets (user_id, community_id, gauge, taken, last_resend_at) "
                 "SELECT ?1, 1000000 + i, 1, 1, ?3 - 86400000 * 30 - i FROM n");
            // Makes one help for each of the player's tickets by selecting from the tickets
            // themselves instead of from n, so that ticket_id is an id that exists.
            each("INSERT INTO ticket_helps (ticket_id, helper_id, helped_at) SELECT id, ?1, last_resend_at "
                 "FROM request_tickets WHERE user_id = ?1 AND ?2 > 0");
            // The number in the hash, 'filled1', 'filled2' and so on, keeps the rows distinct for
            // the one player.
            each("INSERT INTO call_replies (user_id, call_hash, call, body_hash, reply) "
                 "SELECT ?1, 'filled' || i, 'Platform/getTimestamp', '', '{}' FROM n");
            // The club's chat: the player's lines, the events they made, and a like of each.
            Statement url = db.Prepare("SELECT chat_url FROM communities WHERE id = ?");
            // The chat rows are keyed by the channel's url and not by the club's id, so the url is
            // looked up first.
            url.Bind(1, player.club).Step();
            const std::string channel = url.Text(0);
            // Written out without the shared prefix because its parameters differ: ?3 is the
            // channel here and ?4 the time. It has to run before the two inserts below, which copy
            // from these messages.
            db.Prepare("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?2) "
                       "INSERT INTO chat_messages (url, kind, sender_id, text, data, custom_type, created_at) "
                           "SELECT ?3, 0, ?1, 'hi', '{}', '', ?4 - i FROM n")
                .BindAll(player.id, rows, channel, now)
                .Run();
            // Covers every message in the channel, so lines that were there before the fill get an
            // event too.
            db.Prepare("INSERT INTO chat_events (url, deleted, message_id, actor_id) SELECT url, 0, id, sender_id "
                       "FROM chat_messages WHERE url = ?")
                .Bind(1, channel)
                .Run();
            // A message without a sender has nobody to record as its liker and is left out. A like
            // that already exists is skipped instead of failing the whole transaction.
            db.Prepare("INSERT OR IGNORE INTO message_behaviours (user_id, message_id, kind) SELECT sender_id, id, 2 "
                       "FROM chat_messages WHERE url = ? AND sender_id IS NOT NULL")
                .Bind(1, channel)
                .Run();
        });
    }

    // Calls the dispatcher directly, with the arguments encoded in the wire format but no
    // connection in between. A refusal is not checked here: callers read the status in the parsed
    // body.
    Json Run(const Player& player, const std::string& name, const Json& arguments) {
        // The name must contain a slash. For "Stage/start" it is found at 5, giving "Stage" before
        // it and "start" from 6 on.
        const size_t slash = name.find('/');
        const DispatchedReply reply = Dispatch(served->Store(), served->Rules(), served->Clock().NowMs(),
                                               name.substr(0, slash), name.substr(slash + 1),
                                               Core::Web::WireFormat::EncodeParams(arguments), player.token);
        return Json::Parse(reply.body);
    }

    // Reads the store's running count of steps before and after the call and returns the
    // difference. Nothing else may use the store meanwhile, or its steps would be counted as this
    // call's.
    int64_t StepsOf(Player& player, const Step& step) {
        const auto steps = [&] { return served->Store().InTransaction([](Database& db) { return db.StatementSteps(); }); };
        // Built before the first reading, so that only the call itself lies between the two.
        const Json arguments = step.arguments(player);
        const int64_t before = steps();
        const Json reply = Run(player, step.call, arguments);
        const int64_t spent = steps() - before;
        // A refused call still has its cost returned, but its reply is not kept, so the player's
        // ids and token stay as they were.
        if (step.keep && reply["status"] == Json(ApiCode::SUCCESS)) step.keep(player, reply);
        return spent;
    }

    /// A result of the play, signed as the game signs it.
    std::string Signed(const char* mode, int64_t play) const {
        namespace TokenRules = Model::Service::Content::JWTHelper::TokenRules;
        const auto& settings = Model::Service::BuildSettings::Current();
        // The play's id and its mode are both part of what is signed, so a result made for one
        // play does not fit another.
        const std::string payload = Json::Object({{"iss", "production"}, {"sub", mode}, {"so", play}, {"s", 41000},
                                                  {"mv", Json::Array()}, {"gg", 0}})
                                        .ToString();
        // The signing key depends on the time window, so the window is worked out from the
        // server's clock and not from the machine's.
        const int64_t window = TokenRules::WindowOf(served->Clock().NowMs(), settings.tokenWindowMs);
        return TokenRules::Sign(R"({"alg":"HS256","typ":"JWT"})", payload,
                                TokenRules::SigningKey(settings.tokenSeed, window));
    }

    /// Every call, each once, in an order that lets the later ones find what the earlier made: a play is started
    /// before it is revived and completed, and the player leaves the club last.
    List<Step> Steps() {
        const SeasonRules& seasons = *served->Rules().seasons;
        const int64_t now = served->Clock().NowMs();
        // Both stay 0 if no song can be picked, and the calls that name a song then send 0.
        int64_t song = 0, artist = 0;
        for (const auto& row : seasons.songs) {
            // Only the first pickable song is taken: once song is set, the test for it skips the
            // rest.
            if (!song && seasons.PickableSong(row->musicCode)) {
                song = row->musicCode;
                artist = seasons.music.GetOrDefault(song)->artistCode[0];
            }
        }
        // Nothing may be running at this time. The calls then name music 1 instead, so that the
        // table can still be built.
        const auto concert = seasons.CurrentConcert(now);
        const int64_t concertSong = concert ? concert->music1 : 1;
        // The day before the server's current one, which the fill has given plays for the filling
        // player.
        const int64_t yesterday = served->Rules().Day(now) - 1;
        const auto none = [](const Player&) { return Json::Array(); };
        const auto self = [](const Player& p) { return Json::Array({p.id}); };
        const auto club = [](const Player& p) { return Json::Array({p.club}); };
        const auto page = [](const Player&) { return Json::Array({0, 20}); };
        // A reply without a token leaves the old one in place; overwriting it with an empty one
        // would leave the later calls without a sign-in.
        const auto retoken = [](Player& p, const Json& reply) {
            if (const std::string token = PushedToken(reply); !token.empty()) p.token = token;
        };
        // A play is kept as it starts, and its result is signed for the same play.
        const auto started = [](int64_t Player::* play) {
            // The pointer to member picks which of the player's fields takes the id, so one helper
            // serves every mode.
            return [play](Player& p, const Json& reply) { p.*play = reply["result"]["objectId"].As<int64_t>(); };
        };
        // The play's id is read when the call is about to be made. Reading it here would sign for
        // play 0, as no play has started when the table is built.
        const auto completed = [this](const char* mode, int64_t Player::* play) {
            return [this, mode, play](const Player& p) { return Json::Array({Signed(mode, p.*play)}); };
        };
        // Keeps one value of a listing's first entry. The checks leave the field alone when the
        // result is no list or an empty one, as an ordinary player's may be.
        const auto first = [](int64_t Player::* field, const char* key) {
            return [field, key](Player& p, const Json& reply) {
                if (reply["result"].IsArray() && reply["result"].Count() > 0) p.*field = reply["result"][0][key].As<int64_t>();
            };
        };
        // Listings stand before the calls that use their first entry: getMessages before take,
        // getBoxes before unpack and open, getCells before upgrade and equip. Functions that need
        // the song, artist, concert song or day capture copies, since the table outlives this
        // function's locals. A new call goes after whatever makes the ids it needs, and before
        // Community/leave if it needs the club.
        return {
            {"Platform/getTimestamp", none},
            {"Account/login",
             [](const Player& p) {
                 // The same five arguments as in SignIn, so this is a repeated sign-in to the
                 // account that already exists.
                 return Json::Array({p.login["provider"], p.login["id"], p.login["password"], 0, 1});
             },
             retoken},
            {"Account/create", [](const Player& p) { return Json::Array({"새" + std::to_string(p.id)}); }},
            {"Account/putCredential",
             [](const Player& p) { return Json::Array({1, "sweep" + std::to_string(p.id), "secret"}); }},
            {"Account/getUserDetail", self},
            {"Account/setComment", [](const Player&) { return Json::Array({"안녕하세요"}); }},
            {"Account/setTutorialStep", [](const Player&) { return Json::Array({1}); }},
            {"Account/changeNickname", [](const Player& p) { return Json::Array({"바뀐" + std::to_string(p.id)}); }},
            {"Platform/updateAccessToken", [](const Player&) { return Json::Array({0}); }, retoken},
            {"Messenger/getMessages", none, first(&Player::message, "objectId")},
            {"Messenger/take", [](const Player& p) { return Json::Array({p.message}); }},
            {"Messenger/takeAll", none},
            {"Invite/getLink", none},
            {"Invite/getCount", none},
            {"Invite/accept", [](const Player&) { return Json::Array({"nobodys"}); }},
            {"Parcel/getBoxes", none, first(&Player::box, "objectId")},
            {"Parcel/getFreeOpenCount", none},
            {"Parcel/unpack", [](const Player& p) { return Json::Array({p.box}); }},
            {"Parcel/open", [](const Player& p) { return Json::Array({p.box, true}); }},
            {"Event/getStatus", none},
            {"Event/takeReward", none},
            {"Achieve/getDaily", none},
            {"Achieve/getLimited", none},
            {"Achieve/getDailyReward", none},
            {"Achieve/getLimitedReward", [](const Player&) { return Json::Array({1}); }},
            {"Achieve/renewLimited", [](const Player&) { return Json::Array({1}); }},
            {"Attendance/getBoard", none},
            {"Attendance/attend", none},
            {"Coupon/use", [](const Player&) { return Json::Array({"NOSUCHSERIAL"}); }},
            {"Dressroom/getClothes", none},
            {"Dressroom/getCoordiBooks", none},
            {"Dressroom/equip", [](const Player&) { return Json::Array({0, Json::Array()}); }},
            {"Dressroom/setTitle", [](const Player&) { return Json::Array({0, "외출"}); }},
            {"Dressroom/use", [](const Player&) { return Json::Array({0}); }},
            {"Store/getPurchaseStatus", none},
            {"Store/getDailyItemSlots", none},
            {"Store/purchase", [](const Player&) { return Json::Array({1, 0}); }},
            {"Store/purchaseDailyItem", [](const Player&) { return Json::Array({0}); }},
            {"CellDeck/getCells", none, first(&Player::cell, "objectId")},
            {"CellDeck/getDecks", none},
            {"CellDeck/upgrade", [](const Player& p) { return Json::Array({p.cell}); }},
            {"CellDeck/fusion", [](const Player&) { return Json::Array({Json::Array()}); }},
            {"CellDeck/equip", [](const Player& p) { return Json::Array({0, 0, p.cell}); }},
            {"CellDeck/use", [](const Player&) { return Json::Array({0}); }},
            {"CellDeck/swap", [](const Player&) { return Json::Array({0, 0, 1}); }},
            {"Stage/getScores", [](const Player&) { return Json::Array({Json::Array({1})}); }},
            {"Stage/getStageStatus", [](const Player&) { return Json::Array({Json::Array({1})}); }},
            {"Stage/getLastChapterIndex", none},
            {"Stage/getTrophyCount", none},
            {"Stage/start", [](const Player&) { return Json::Array({10001}); }, started(&Player::stagePlay)},
            {"Stage/revive", none},
            {"Stage/complete", completed("Stage", &Player::stagePlay)},
            {"Stage/takeTrophyReward", [](const Player&) { return Json::Array({1}); }},
            {"Rank/getRankStatus", none},
            {"Rank/getMyRank", none},
            {"Rank/getPastRankStatus", none},
            {"Rank/getRanking", page},
            {"Rank/getCellTrend", page},
            {"Rank/isTakeStickerReward", [](const Player&) { return Json::Array({1100001}); }},
            {"Rank/getTotalSticker", [](const Player&) { return Json::Array({1}); }},
            {"Rank/start", none, started(&Player::rankPlay)},
            {"Rank/complete", completed("Rank", &Player::rankPlay)},
            {"Rank/seasonOff", [](const Player&) { return Json::Array({1}); }},
            {"Raduv/getRaduvStatus", none},
            {"Raduv/pick", [=](const Player&) { return Json::Array({artist, song}); }},
            {"Raduv/getMyRank", none},
            {"Raduv/getMusicRank", [=](const Player&) { return Json::Array({song}); }},
            {"Raduv/getMusicRanking", page},
            {"Raduv/getUserRanking", [=](const Player&) { return Json::Array({song, 0, 20}); }},
            {"Raduv/getPastRaduvStatus", none},
            {"Raduv/getVictoryMusic", [](const Player&) { return Json::Array({1}); }},
            {"Raduv/start", [](const Player&) { return Json::Array({1}); }, started(&Player::streamingPlay)},
            {"Raduv/revive", none},
            {"Raduv/complete", completed("Raduv", &Player::streamingPlay)},
            {"Raduv/seasonOff", [=](const Player&) { return Json::Array({yesterday}); }},
            {"Raduv/reset", none},
            {"Radadudir/getStatistics", none},
            {"Radadudir/getMyRank", none},
            {"Radadudir/getPastStatistics", none},
            {"Radadudir/getRanking", page},
            {"Radadudir/start", [=](const Player&) { return Json::Array({concertSong}); },
             started(&Player::concertPlay)},
            {"Radadudir/revive", none},
            {"Radadudir/complete", completed("Radadudir", &Player::concertPlay)},
            {"Radadudir/seasonOff", [](const Player&) { return Json::Array({1}); }},
            {"Community/getMyUser", none},
            {"Community/getGroup", club},
            {"Community/getGroupStatistics", club},
            {"Community/getGroupRank", club},
            {"Community/getMembersUser", [](const Player& p) { return Json::Array({0, 20, p.club}); }},
            {"Community/getMembersStatistics", [](const Player& p) { return Json::Array({Json::Array({p.id})}); }},
            {"Community/getMyStatistics", none},
            {"Community/getActKings", none},
            {"Community/getGroupRanking", page},
            {"Community/getPastSeasons", none},
            {"Community/seasonOff", [](const Player&) { return Json::Array({1}); }},
            {"Community/search", [](const Player&) { return Json::Array({0, 10}); }},
            {"Community/getMyRequestTicket", [](const Player&) { return Json::Array({false}); }},
            {"Community/helpTicket", [](const Player&) { return Json::Array({1}); }},
            {"Community/takeTicket", [](const Player&) { return Json::Array({1}); }},
            {"Community/getReqeustTicketStatus", [](const Player&) { return Json::Array({1}); }},
            {"Community/like", [](const Player&) { return Json::Array({1}); }},
            {"Community/shareCoordi", [](const Player&) { return Json::Array({1}); }},
            {"Community/updateSendMessagePoint", none},
            {"Community/edit", [](const Player&) { return Json::Array({1, "함께 노래해요", 0, 1}); }},
            {"Community/promote", self},
            {"Community/demote", self},
            {"Community/approve", self},
            {"Community/ban", self},
            {"Community/join", club},
            {"Community/create", [](const Player& p) { return Json::Array({"또" + std::to_string(p.id), 1, "", 0, 1}); }},
            {"Community/leave", none},
        };
    }

    // Not owned. It points to the server inside Sweep and is null outside it, and the helpers use
    // it without a check.
    StandIn* served = nullptr;
};

// Whatever one player holds, another's calls cost what they cost in a small store, and so do the player's own: each
// call finds the player's rows by index and reads no more of them than its reply shows.
TEST_F(CallSweepTest, NoCallCostsMoreForWhatOnePlayerHasPiledUp) {
    // A larger fill, for a table of the costs: NUVO_SWEEP_ROWS=300000.
    const char* asked = std::getenv("NUVO_SWEEP_ROWS");
    // The default is 100 times the small sweep's 200 rows. Text that does not begin with a number
    // is read as 0 by atoll.
    const int64_t many = asked ? std::atoll(asked) : 20'000;
    // Each sweep has a server and players of its own, so the large one starts from a new store and
    // not from what the small one left.
    const Costs small = Sweep(200), large = Sweep(many);
    // A call added to the stand-in is swept too, once the sweep knows what to send it.
    for (const std::string& name : RemoteClass::Names()) {
        // Expected and not asserted, so that one run names every call that the table lacks.
        EXPECT_TRUE(small.ordinary.contains(name)) << name << " is not swept";
    }
    // Both sweeps walk the same table for both players, so all four maps hold the same names and
    // the lookups with at find each of them.
    for (const auto& [name, cost] : small.filler) {
        const int64_t ordinary = large.ordinary.at(name), filler = large.filler.at(name);
        // The constant keeps cheap calls from failing over a few steps, and the factor gives room
        // to dearer ones. A call that took 500 steps in the small store must stay below 3 * 500 +
        // 1000 = 2500 in the large one, while reading 20,000 rows at even one step each would go
        // far beyond that.
        EXPECT_LT(ordinary, 3 * small.ordinary.at(name) + 1000)
            << name << " for another player: " << small.ordinary.at(name) << " then " << ordinary;
        // The filling player is measured against their own cost at 200 rows, not against the
        // ordinary player's. A page of 20 is thus full in both sweeps, and what is compared is the
        // effect of the rows beyond it.
        EXPECT_LT(filler, 3 * cost + 1000) << name << " for the player: " << cost << " then " << filler;
        if (asked) {
            // The columns are the ordinary player's cost in the small and the large store, then
            // the filling player's in the same order.
            std::printf("%-36s %10lld %10lld %10lld %10lld\n", name.c_str(), static_cast<long long>(small.ordinary.at(name)),
                        static_cast<long long>(ordinary), static_cast<long long>(cost), static_cast<long long>(filler));
        }
    }
}

}
}
