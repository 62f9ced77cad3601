#include <array>

#include "content/domain/type/clothes_types.h"
#include "server/call.h"
#include "server/cell_rules.h"
#include "server/cells.h"
#include "server/chat/chat_rooms.h"
#include "server/community/club_rules.h"
#include "server/community/club_seasons.h"
#include "server/community/club_tickets.h"
#include "server/community/clubs.h"
#include "server/players.h"
#include "server/store/store.h"
#include "server/store/wardrobe.h"
#include "runtime/format.h"
#include "runtime/json/json.h"

namespace Program::Server {

namespace {

using Model::Domain::Type::ClothesPartsType;
using Model::Domain::Type::CommunityOpenType;
using Model::Domain::Type::CommunityTendencyType;

struct MadeUpPlayer {
    std::string nickname;
    std::string comment;
    Players::Start start;
};

// Nobody can sign in as these: they have no login, only a profile for the others to meet.
// Their ranked standings are made in each season as it is first used (server/ranked.cpp).
const MadeUpPlayer FirstPlayers[] = {
    {"별빛소나타", "오늘도 한 곡 더!", {.cash = 40, .gold = 8200}},
    {"리듬토끼", "토끼는 박자를 놓치지 않아요", {.cash = 15, .gold = 3100}},
    {"달빛셀", "셀 모으는 중", {.cash = 230, .gold = 12400}},
    {"새벽연습생", "", {.cash = 0, .gold = 950}},
    {"하모니", "같이 소모임 하실 분~", {.cash = 75, .gold = 5600}},
};

// clang-format off
const char* const Moods[] = {"반짝", "말랑", "포근", "노을", "봄날", "한여름",
                             "꿈결", "구름", "초코", "솜사탕", "은하", "달콤"};
const char* const Things[] = {"토끼", "고양이", "멜로디", "피아노", "댄서",
                              "리듬", "여우", "펭귄", "기타", "나비"};
const char* const Comments[] = {"퍼펙트 연습 중!", "주말엔 랭킹전", "소모임 친구 구해요", "",
                                "옷 자랑하러 왔어요", "하루 세 곡", "피버 타임 최고", "스토리 다 깼어요"};
// clang-format on

/// The first eleven moods with five things each, then the same moods with their other five things, then the last
/// mood with all ten: a hundred and twenty names, none twice. A store keeps those it made before, in the same order.
List<MadeUpPlayer> MadeUpPlayers() {
    List<MadeUpPlayer> players;
    for (const MadeUpPlayer& first : FirstPlayers) players.Add(first);
    const int things = static_cast<int>(std::size(Things));
    for (int index = 0; index < 120; ++index) {
        const int mood = index < 110 ? (index % 55) / 5 : 11;
        const int thing = index < 110 ? (6 * mood + index % 5 + (index < 55 ? 0 : 5)) % things : index - 110;
        players.Add({std::string(Moods[mood]) + Things[thing],
                     Comments[index % std::size(Comments)],
                     {.cash = (index * 37) % 300, .gold = 2000 + (index * 613) % 9000}});
    }
    return players;
}

struct MadeUpClub {
    const char* name;
    const char* desc;
    CommunityTendencyType tendency;
    CommunityOpenType openType;
    int badgeId;
    /// About what each made-up member earns in a season: a few points leave the box at level 0, many reach its top.
    int32_t pace;
    /// Its members by their place among the made-up players, the master first.
    std::initializer_list<int> members;
    /// Made-up players who wait for the master's answer.
    std::initializer_list<int> applicants;
    std::initializer_list<const char*> chat;
};

// clang-format off
const MadeUpClub MadeUpClubs[] = {
    {"별빛합창단", "매일 같이 노래해요", CommunityTendencyType::Society, CommunityOpenType::Public, 1, 120,
     {0, 4, 10, 11, 12, 13, 14}, {}, {"다들 안녕하세요!", "오늘 랭킹전 같이 해요"}},
    {"퍼펙트헌터", "퍼펙트만 노리는 사람들", CommunityTendencyType::Gaming, CommunityOpenType::Private, 2, 60,
     {2, 15, 16, 17, 18}, {19, 20}, {"이번 주 목표는 1위", "하드 모드 도전!"}},
    {"옷장정리", "코디 공유 환영", CommunityTendencyType::Sharing, CommunityOpenType::Public, 3, 40,
     {1, 21, 22, 23}, {}, {"새 옷 샀어요", "코디 공유합니다~"}},
    {"새벽리듬", "밤에 모이는 소모임", CommunityTendencyType::Gaming, CommunityOpenType::Public, 4, 300,
     {3, 24, 25, 26, 27, 28, 29, 30}, {}, {"아직 안 자는 사람?"}},
    {"말랑말랑", "초보도 환영해요", CommunityTendencyType::Society, CommunityOpenType::Public, 5, 20,
     {31, 32, 33}, {}, {"처음 왔어요 잘 부탁해요"}},
    {"은하수악단", "조용히 즐기는 소모임", CommunityTendencyType::Sharing, CommunityOpenType::Private, 6, 150,
     {34, 35, 36, 37, 38, 39}, {40}, {"티켓 부탁드려요"}},
};
// clang-format on

/// Clothes of each body part, in sheet order, that anyone may wear.
List<int64_t> ClothesOf(const GameRules& rules, ClothesPartsType part) {
    List<int64_t> codes;
    for (const auto& [code, clothes] : rules.clothes) {
        if (clothes->type == part && !(clothes->communityId && *clothes->communityId >= 0)) codes.Add(code);
    }
    return codes;
}

void Dress(Database& database, const GameRules& rules, int64_t player, int index, int64_t nowMs) {
    List<int64_t> outfit;
    const auto pick = [&](ClothesPartsType part) {
        const List<int64_t> codes = ClothesOf(rules, part);
        if (!codes.IsEmpty()) outfit.Add(codes[(index * 7 + static_cast<int>(part)) % codes.Count()]);
    };
    pick(ClothesPartsType::Hair);
    if (index % 3 == 0) {
        pick(ClothesPartsType::Onepiece);
    } else {
        pick(ClothesPartsType::Top);
        pick(ClothesPartsType::Bottoms);
    }
    if (index % 2 == 0) pick(ClothesPartsType::Accessory_Face);
    if (outfit.IsEmpty()) return;
    try {
        for (const int64_t code : outfit) Wardrobe::Give(database, rules, player, code, nowMs);
        Wardrobe::Equip(database, rules, player, 0, outfit);
        Wardrobe::Use(database, player, 0);
    } catch (const Refusal&) {
        // A sheet whose clothes cannot go together leaves the player in the defaults.
    }
}

/// The starting deck, with two other cells of the sheet in its last slots where the rules allow them.
void DealCells(Database& database, const GameRules& rules, int64_t player, int index) {
    if (!rules.cells || rules.cells->cells.Count() == 0) return;
    Cells::GiveStart(database, rules, player);
    const List<int64_t> codes = rules.cells->cells.Keys();
    int slot = 3;
    for (int step = 0; step < codes.Count() && slot <= 4; ++step) {
        const int64_t code = codes[(index * 5 + step) % codes.Count()];
        try {
            Cells::AddCopies(database, rules, player, code, 1);
            Cells::Equip(database, rules, player, 0, slot, code);
            ++slot;
        } catch (const Refusal&) {
            // Same skill group as a cell of the deck, or a cell that is not for decks: try the next.
        }
    }
}

/// What the members of the liveliest club have said, again and again, before anyone signs in.
constexpr const char* BackLogLines[] = {
    "오늘도 다들 화이팅!", "새 곡 너무 좋다", "하드 모드 드디어 클리어했어요", "누가 같이 랭킹전 할래요?",
    "콤보 끊겨서 아쉬워요 ㅠㅠ", "이번 주 목표는 상자 레벨 업!", "점심 먹고 한 판 더", "셀 강화 성공했어요",
    "이 노래 리듬 진짜 신나요", "퍼펙트 백 개 돌파!", "오늘 출석 보상 받으셨나요?", "잘 자요 내일 봐요",
};

/// The outfit that the member wears, as the dress room shares it: the worn piece of each place by the part's index,
/// "-1" where nothing is worn.
Json SharedOutfit(Database& database, int64_t member) {
    Json outfit = Json::Object();
    std::array<std::optional<int64_t>, 9> places;
    for (const Ref<Model::Domain::Entity::ClothesSlotEntity>& slot : Wardrobe::Outfits(database, member)) {
        if (!slot->equip) continue;
        places = {slot->hair, slot->onepiece, slot->top, slot->bottom, slot->accessoryBody, slot->accessoryHand,
                  slot->accessoryFace, slot->fullset, std::nullopt};
    }
    for (size_t place = 0; place < places.size(); ++place) {
        outfit.Set("clothesSlot" + std::to_string(place), Json(std::to_string(places[place].value_or(-1))));
    }
    return outfit;
}

/// 별빛합창단's channel: a long back-log, older than the rest, then one message of every kind that a club's chat
/// shows, so that every row of the chat has something to show on a fresh stand-in.
void SeedChatBackLog(Database& database, const MadeUpClub& made, const std::string& url, int64_t community,
                     const List<int64_t>& speakers, int64_t nowMs) {
    constexpr int Lines = 140;
    constexpr int64_t Minute = 60'000;
    const auto speaker = [&](int turn) { return speakers[turn % speakers.Count()]; };
    const auto say = [&](int turn, const std::string& text, const Json& data, const std::string& type, int64_t at) {
        return ChatRooms::PostUser(database, url, speaker(turn), text, data.ToString(), type, at).id;
    };
    int64_t at = nowMs - (Lines + 30) * Minute;
    for (int line = 0; line < Lines; ++line, at += Minute) {
        say(line, Format("{0} ({1})", BackLogLines[line % std::size(BackLogLines)], line + 1), Json::Object(), "", at);
    }
    const int64_t newcomer = speaker(3);
    ChatRooms::PostAdmin(database, url, "AJ",
                         Json::Object({{"objectId", newcomer}, {"nickname", ChatRooms::Nickname(database, newcomer)}}), at);
    // The club's own lines are well liked: every other speaker of the first few liked each.
    for (const char* line : made.chat) {
        const int64_t said = say(1, line, Json::Object(), "", at += Minute);
        for (int turn : {2, 3, 4}) ClubTickets::SeedLike(database, speaker(turn), said);
    }
    const int64_t emoji = say(2, "Good", Json::Object(), "Emoji", at += Minute);
    for (int turn : {3, 4}) say(turn, turn == 3 ? "Exite" : "Good", Json::Object({{"messageId", emoji}}), "MiniEmoji", at);
    const std::string notice = "이번 주 일요일 밤 9시에 다 같이 랭킹전 해요!";
    const int64_t noticeId = say(0, notice, Json::Object(), "N", at += Minute);
    ChatRooms::UpdateMetaData(database, url, {{"notice", notice}});
    ChatRooms::PostAdmin(database, url, "USB", Json::Object({{"CommunityActRewardData.code", 1}}), at += Minute);
    say(4, "20", Json::Object(), "ARG", at += Minute);
    say(5, "", SharedOutfit(database, speaker(5)), "SC", at += Minute);
    // A request helped twice: its record on the stand-in, then the request and the two helps in the chat.
    const int64_t asker = speaker(6);
    database.Prepare("INSERT INTO request_tickets (user_id, community_id, gauge, last_resend_at) VALUES (?, ?, 2, ?)")
        .BindAll(asker, community, at)
        .Run();
    const int64_t request = database.LastInsertId();
    at += Minute;
    const int64_t requestId = say(6, "100003302",
                                  Json::Object({{"request.id", request}, {"request.gauge", 0}, {"request.time", at},
                                                {"request.userId", asker}}),
                                  "RequestTicket", at);
    for (int turn : {1, 2}) {
        database.Prepare("INSERT INTO ticket_helps (ticket_id, helper_id, helped_at) VALUES (?, ?, ?)")
            .BindAll(request, speaker(turn), at)
            .Run();
        say(turn, "",
            Json::Object({{"messageId", requestId}, {"request.id", request}, {"request.gauge", 0},
                          {"request.time", at}, {"request.userId", asker}, {"help.gauge", 1}}),
            "RequestTicketHelp", at);
    }
    say(2, "", Json::Object({{"messageId", noticeId}}), "Like", at);
    ClubTickets::SeedLike(database, speaker(2), noticeId);
}

void FoundClubs(Database& database, const GameRules& rules, const List<int64_t>& players, int64_t nowMs) {
    const auto player = [&](int place) { return place < players.Count() ? players[place] : 0; };
    for (const MadeUpClub& made : MadeUpClubs) {
        const int64_t master = player(*made.members.begin());
        Statement founded = database.Prepare("SELECT 1 FROM communities WHERE name = ?");
        if (master == 0 || founded.Bind(1, made.name).Step()) continue;
        // The founding costs nothing here: the gold goes back before it is paid.
        database.Prepare("UPDATE users SET gold = gold + ? WHERE id = ?")
            .BindAll(int64_t{ClubRules::Of(rules).createGoldPrice}, master)
            .Run();
        Clubs::Changes paid;
        const auto club = Clubs::Create(database, rules, master, nowMs,
                                        {.name = made.name,
                                         .desc = made.desc,
                                         .badgeId = made.badgeId,
                                         .tendency = made.tendency,
                                         .openType = made.openType},
                                        paid);
        ClubSeasons::SetMadeUpPace(database, club->objectId, made.pace);
        for (const int place : made.members) {
            const int64_t member = player(place);
            if (member == 0 || member == master) continue;
            Clubs::Join(database, rules, member, club->objectId, nowMs);
            if (made.openType == CommunityOpenType::Private) Clubs::Approve(database, rules, master, member, nowMs);
        }
        for (const int place : made.applicants) {
            if (const int64_t applicant = player(place)) Clubs::Join(database, rules, applicant, club->objectId, nowMs);
        }
        // The made-up members were last seen minutes, hours, days and weeks ago.
        constexpr int64_t MinuteMs = 60'000;
        constexpr int64_t AgesInMinutes[] = {5, 42, 3 * 60, 20 * 60, 2 * 24 * 60, 5 * 24 * 60, 12 * 24 * 60, 30 * 24 * 60};
        int age = 0;
        for (const int place : made.members) {
            const int64_t member = player(place);
            if (member) ChatRooms::SetLastSeen(database, member, nowMs - AgesInMinutes[age++ % 8] * MinuteMs);
        }
        if (std::string_view(made.name) == "별빛합창단") {
            List<int64_t> speakers;
            for (const int place : made.members) {
                if (player(place)) speakers.Add(player(place));
            }
            SeedChatBackLog(database, made, club->chatUrl, club->objectId, speakers, nowMs);
            continue;
        }
        int speaker = 0;
        for (const char* line : made.chat) {
            const int64_t sender = player(made.members.begin()[speaker++ % made.members.size()]);
            if (!sender) continue;
            const int64_t said = ChatRooms::PostUser(database, club->chatUrl, sender, line, "{}", "", nowMs).id;
            // The next member liked it.
            const int64_t fan = player(made.members.begin()[speaker % made.members.size()]);
            if (fan && fan != sender) ClubTickets::SeedLike(database, fan, said);
        }
    }
}

}

void SeedPlayers(Database& database, const GameRules& rules, int64_t nowMs) {
    List<int64_t> players;
    int index = 0;
    for (const MadeUpPlayer& made : MadeUpPlayers()) {
        // A store from before the clubs holds the first few already; a real player may hold a name, too.
        Statement holder =
            database.Prepare("SELECT id, EXISTS (SELECT 1 FROM credentials WHERE user_id = users.id) FROM users "
                             "WHERE nickname_form = ?");
        int64_t player = 0;
        if (!holder.Bind(1, Players::NameForm(made.nickname)).Step()) {
            // Made up here, so the content's limits on names and greetings do not apply to them.
            player = Players::Create(database, {}, made.nickname, nowMs, made.start);
            Players::SetComment(database, {}, player, made.comment);
            Wardrobe::GiveDefaults(database, rules, player, nowMs);
        } else if (holder.Integer(1) == 0) {
            player = holder.Integer(0);
        }
        players.Add(player);
        if (player == 0) {
            ++index;
            continue;
        }
        // Those of an older store keep what they have.
        if (Wardrobe::Outfits(database, player).IsEmpty()) Dress(database, rules, player, index, nowMs);
        if (Cells::Decks(database, player).IsEmpty()) DealCells(database, rules, player, index);
        ++index;
    }
    FoundClubs(database, rules, players, nowMs);
    // Their clubs open the ranking of the season at once.
    ClubSeasons::KeepMadeUpMembersPlaying(database, rules, nowMs);
}

}
