/*
 * Runs the clubs on three tables: the clubs, one row per player for a membership or an
 * application, and a log of leaves and expulsions. An action by a player reads that player's
 * Membership, checks grades, limits and texts by throwing Refusal, writes, and may then post an
 * alert to the club's chat channel. Enter and Remove are the shared ways in and out, so season
 * enrolment, the leave log, the succession of the master and the closing of an empty club follow
 * from them. CreateTables has to run first, since it also adds the name_form column that Create
 * writes.
 */
#include "server/community/clubs.h"

#include <algorithm>

#include "content/domain/type/item_types.h"
#include "net/api_code.h"
#include "runtime/text/strings.h"
#include "runtime/text/utf8.h"
#include "server/call.h"
#include "server/chat/chat_rooms.h"
#include "server/community/club_rules.h"
#include "server/community/club_seasons.h"
#include "server/game_rules.h"
#include "server/players.h"
#include "server/store/database.h"
#include "server/store/holdings.h"
#include "server/typed_text.h"

namespace Program::Server::Clubs {

namespace {

namespace Code = ApiCode::Community;
using Model::Domain::Type::ItemType;
using Tag = Model::Domain::Type::ItemTransactionTagType;

// The primary key on user_id gives a player one row, so a player is never in two clubs, nor a
// member of one and an applicant to another. community_leaves has no key, because repeated leaves
// of the same club are counted, and its community_id references nothing, because Remove logs the
// leave and may then delete the club. The name_form column is missing here on purpose of order:
// AddNameForms adds it afterwards.
constexpr const char* Schema = R"(
CREATE TABLE IF NOT EXISTS communities (
    id INTEGER PRIMARY KEY,
    name TEXT NOT NULL UNIQUE,
    description TEXT NOT NULL DEFAULT '',
    badge_id INTEGER NOT NULL,
    tendency INTEGER NOT NULL,
    open_type INTEGER NOT NULL,
    chat_url TEXT NOT NULL DEFAULT '',
    created_at INTEGER NOT NULL
);
-- A player's place in one club: grade 0 is an application, 1 to 4 a membership.
CREATE TABLE IF NOT EXISTS community_members (
    user_id INTEGER PRIMARY KEY REFERENCES users(id),
    community_id INTEGER NOT NULL REFERENCES communities(id),
    grade INTEGER NOT NULL,
    joined_at INTEGER NOT NULL
);
CREATE INDEX IF NOT EXISTS community_members_by_club ON community_members(community_id, grade);
-- Leaves (kind 0) and expulsions (kind 1), which keep a player out for a while.
CREATE TABLE IF NOT EXISTS community_leaves (
    user_id INTEGER NOT NULL REFERENCES users(id),
    community_id INTEGER NOT NULL,
    kind INTEGER NOT NULL,
    at INTEGER NOT NULL
);
CREATE INDEX IF NOT EXISTS community_leaves_by_user ON community_leaves(user_id, at);
)";

// One hour is 3,600,000 ms. The 64-bit type matters where the rules' hours are multiplied by it:
// 597 hours are already 2,149,200,000 ms, more than 32 signed bits hold.
constexpr int64_t HourMs = 60LL * 60 * 1000;
// Both kinds are stored in community_leaves, so changing a number would change what the rows
// already written mean.
constexpr int LeaveKind = 0;
constexpr int BanKind = 1;

int GradeValue(Grade grade) { return static_cast<int>(grade); }

// Refuses for an unknown player instead of returning an empty name. The alerts build their data
// before Alert looks at the channel, so this lookup runs even when nothing is posted.
std::string Nickname(Database& database, int64_t player) {
    Statement row = database.Prepare("SELECT nickname FROM users WHERE id = ?");
    if (!row.Bind(1, player).Step()) throw Refusal(ApiCode::NOT_EXISTS_USER);
    return row.Text(0);
}

// A row of communities without its creation time and name form, as ReadClub fills it.
struct Club {
    int64_t id = 0;
    std::string name;
    std::string desc;
    int32_t badgeId = 0;
    Tendency tendency{};
    OpenType openType{};
    std::string chatUrl;
};

// The order is fixed by ReadClub, which reads columns 0 to 6 by position. Search appends the
// member count as column 7, so a column added here moves that one too.
constexpr const char* ClubColumns = "id, name, description, badge_id, tendency, open_type, chat_url";

// The two casts accept any stored number; CheckChoices keeps the range when Create and Edit write.
Club ReadClub(const Statement& row) {
    return {row.Integer(0),
            row.Text(1),
            row.Text(2),
            row.Integer32(3),
            static_cast<Tendency>(row.Integer(4)),
            static_cast<OpenType>(row.Integer(5)),
            row.Text(6)};
}

std::optional<Club> FindClub(Database& database, int64_t community) {
    Statement row = database.Prepare(std::string("SELECT ") + ClubColumns + " FROM communities WHERE id = ?");
    if (!row.Bind(1, community).Step()) return std::nullopt;
    return ReadClub(row);
}

Club ClubOrRefuse(Database& database, int64_t community) {
    std::optional<Club> club = FindClub(database, community);
    if (!club) throw Refusal(Code::NOT_EXISTS_COMMUNITY_GROUP);
    return *club;
}

// Applications share the table, so the grade bound keeps them out of the count. COUNT yields a row
// even for a club without members, which is why the result of Step is not looked at.
int32_t MemberCount(Database& database, int64_t community) {
    Statement row = database.Prepare("SELECT COUNT(*) FROM community_members WHERE community_id = ? AND grade >= ?");
    row.BindAll(community, int64_t{GradeValue(Grade::Member)}).Step();
    return row.Integer32(0);
}

int32_t ApplicationCount(Database& database, int64_t community) {
    Statement row = database.Prepare("SELECT COUNT(*) FROM community_members WHERE community_id = ? AND grade = ?");
    row.BindAll(community, int64_t{GradeValue(Grade::Pending)}).Step();
    return row.Integer32(0);
}

// Asks the store for the members and the season's points anew for each club, so Search calls it
// only for the clubs on the page it returns.
Ref<Entity::CommunityEntity> EntityOf(Database& database, const GameRules& rules, const Club& club, int64_t nowMs) {
    const int32_t season = ClubSeasons::Current(rules, nowMs);
    const auto entity = MakeRef<Entity::CommunityEntity>();
    entity->objectId = club.id;
    entity->name = club.name;
    entity->chatUrl = club.chatUrl;
    entity->desc = club.desc;
    entity->badgeId = club.badgeId;
    entity->tendencyType = club.tendency;
    entity->openType = club.openType;
    entity->totalMemberCount = MemberCount(database, club.id);
    entity->actPoint = ClubSeasons::ClubPoints(database, club.id, season).Act();
    entity->seasonId = season;
    return entity;
}

// Leaves joined_at alone: a promotion or demotion does not cost a player the seniority by which
// heirs are chosen and members are listed.
void SetGrade(Database& database, int64_t player, Grade grade) {
    database.Prepare("UPDATE community_members SET grade = ? WHERE user_id = ?")
        .BindAll(int64_t{GradeValue(grade)}, player)
        .Run();
}

/// A member of the player's own club; NOT_JOINED_COMMUNITY for anyone else.
Membership TargetIn(Database& database, const Membership& mine, int64_t target) {
    // An applicant to the same club passes as well, so each caller checks the grade it needs:
    // Approve wants a pending one, while Promote and Demote refuse it.
    const std::optional<Membership> theirs = MembershipOf(database, target);
    if (!theirs || theirs->community != mine.community) throw Refusal(Code::NOT_JOINED_COMMUNITY);
    return *theirs;
}

// Posts to the channel of the club, and does nothing when the club or its channel address is gone.
// Leave depends on that: after the last member has left, Remove has already deleted the club. Ban
// and Leave pass the player who is no longer a member as `concerns`.
void Alert(Database& database, int64_t community, const char* customType, const Json& data, int64_t nowMs,
           std::optional<int64_t> concerns = {}) {
    const std::optional<Club> club = FindClub(database, community);
    if (!club || club->chatUrl.empty()) return;
    ChatRooms::PostAdmin(database, club->chatUrl, customType, data, nowMs, concerns);
}

// The limits are in UTF-16 units, so a character outside the basic plane, such as most emoji,
// counts as two. Length, hidden characters and blank text all end in the one status that the
// caller chose.
void CheckText(const std::string& text, int32_t min, int32_t max, TypedText::Lines lines, int32_t status) {
    const int length = Utf16Length(text);
    if (length < min || length > max || TypedText::HasHiddenCharacters(text, lines) ||
        TypedText::IsBlankOrUnseen(text)) {
        throw Refusal(status);
    }
}

void CheckChoices(Tendency tendency, OpenType openType) {
    // An enum can carry a number that none of its names has, so the numbers themselves are
    // compared.
    const int t = static_cast<int>(tendency);
    const int o = static_cast<int>(openType);
    // A club is open or closed; `Anithing` only means "either" in a search.
    if (t < 0 || t > 2 || o < 0 || o > 1) throw Refusal(ApiCode::BAD_REQUEST, "no such tendency or open type");
}

/// Every client draws a club's badge from the sheet, where another code has no picture.
void CheckBadge(const ClubRules& clubs, int32_t badgeId) {
    if (!clubs.IsBadge(badgeId)) throw Refusal(ApiCode::BAD_REQUEST, "no such badge");
}

/// Refuses a player whom a recent leave or expulsion keeps out of that club.
void CheckMayRejoin(Database& database, const ClubRules& clubs, int64_t player, int64_t community, int64_t nowMs) {
    // Only the leaves within the longer of the two periods can keep the player out, and a player's leaves only grow.
    const int64_t since = nowMs - std::max(clubs.banRestrictHours, clubs.leaveLimitPeriodHours) * HourMs;
    // Grouping by kind gives at most two rows, each with the newest time of its kind. With 48
    // hours for an expulsion and 24 for a leave, rows of the last 48 hours are read: an expulsion
    // 30 hours ago refuses the player, a leave 30 hours ago is read but lets the player in.
    Statement last = database.Prepare(
        "SELECT kind, MAX(at) FROM community_leaves WHERE user_id = ? AND at > ? AND community_id = ? GROUP BY kind");
    last.BindAll(player, since, community);
    while (last.Step()) {
        const int64_t at = last.Integer(1);
        // The period ends exactly at its last millisecond: at `at` plus the period the player may
        // join again.
        if (last.Integer(0) == BanKind && nowMs < at + clubs.banRestrictHours * HourMs) {
            throw Refusal(Code::BAN_RESTRICT_JOIN);
        }
        if (last.Integer(0) == LeaveKind && nowMs < at + clubs.leaveLimitPeriodHours * HourMs) {
            throw Refusal(Code::SAME_COMMUNITY_REJOIN_RESTRICT);
        }
    }
}

/// Until when so many recent leaves keep the player out of every club; none while they do not.
std::optional<int64_t> RestrictedUntil(Database& database, const ClubRules& clubs, int64_t player, int64_t nowMs) {
    // A limit of zero or less turns the rule off. Without this line even a player with no leaves
    // would reach a limit of 0.
    if (clubs.leaveLimitCount <= 0) return std::nullopt;
    Statement leaves =
        database.Prepare("SELECT COUNT(*), MAX(at) FROM community_leaves WHERE user_id = ? AND kind = ? AND at > ?");
    // Only voluntary leaves count, not expulsions. The aggregate returns a row even when nothing
    // matches; its MAX is then null, but it is read only after the count has reached a limit of at
    // least 1.
    leaves.BindAll(player, int64_t{LeaveKind}, nowMs - clubs.leaveLimitPeriodHours * HourMs).Step();
    if (leaves.Integer(0) < clubs.leaveLimitCount) return std::nullopt;
    // The restriction runs from the newest leave. With a limit of 3 leaves in 24 hours and a
    // restriction of 12, leaves at hours 1, 5 and 10 keep the player out until hour 22: at hour 20
    // the result is 22, at hour 23 it is none although all three still count.
    const int64_t until = leaves.Integer(1) + clubs.leaveRestrictHours * HourMs;
    return until > nowMs ? std::optional(until) : std::nullopt;
}

void CheckNotRestricted(Database& database, const ClubRules& clubs, int64_t player, int64_t nowMs) {
    if (RestrictedUntil(database, clubs, player, nowMs)) throw Refusal(Code::FREQUENT_LEAVE_RESTRICT_JOIN);
}

void Enter(Database& database, const GameRules& rules, int64_t player, int64_t community, Grade grade, int64_t nowMs) {
    // REPLACE acts on the key user_id: whatever row the player had is dropped, be it an
    // application to this club or to another. joined_at starts anew, so an approved applicant's
    // seniority counts from the approval. Callers must have ruled out an existing membership,
    // which would be overwritten without a leave being logged.
    database
        .Prepare(
            "INSERT OR REPLACE INTO community_members (user_id, community_id, grade, joined_at) VALUES (?, ?, ?, ?)")
        .BindAll(player, community, int64_t{GradeValue(grade)}, nowMs)
        .Run();
    // An applicant is not enrolled in the season; that happens when Approve enters the same player
    // as a member.
    if (grade >= Grade::Member) ClubSeasons::Enrol(database, rules, player, community, nowMs);
}

// Shared by a direct Join and by Approve, so both ways into a club announce themselves alike.
void AlertJoin(Database& database, int64_t community, int64_t player, int64_t nowMs) {
    Alert(database, community, "AJ", Json::Object({{"objectId", player}, {"nickname", Nickname(database, player)}}),
          nowMs);
}

/// Takes the player out of the club and keeps the club going: a master's place goes to the highest grade that has
/// been there longest, and a club that nobody is left in closes with its applications and its channel.
void Remove(Database& database, int64_t player, const Membership& membership, int kind, int64_t nowMs) {
    // The row goes first, so that the count and the search for an heir below no longer see the
    // player. `membership` is the caller's copy from before and still tells the club and the old
    // grade.
    database.Prepare("DELETE FROM community_members WHERE user_id = ?").Bind(1, player).Run();
    // A rejected or withdrawn application ends here: it is not logged, so it neither delays a new
    // one nor counts as a leave.
    if (membership.grade < Grade::Member) return;
    database.Prepare("INSERT INTO community_leaves (user_id, community_id, kind, at) VALUES (?, ?, ?, ?)")
        .BindAll(player, membership.community, int64_t{kind}, nowMs)
        .Run();
    // Only applicants can be left now. The club is read for its channel address before its row
    // goes, and the applicants' rows are deleted before the communities row that they reference.
    if (MemberCount(database, membership.community) == 0) {
        const std::optional<Club> club = FindClub(database, membership.community);
        if (club && !club->chatUrl.empty()) ChatRooms::CloseChannel(database, club->chatUrl);
        database.Prepare("DELETE FROM community_members WHERE community_id = ?").Bind(1, membership.community).Run();
        database.Prepare("DELETE FROM communities WHERE id = ?").Bind(1, membership.community).Run();
        return;
    }
    if (membership.grade == Grade::Master) {
        // Ordered by grade, then by the earliest joined_at, then by the lowest id. A vice master
        // who joined on day 5 comes before a senior member of day 2; of two vice masters the one
        // who joined first is chosen.
        Statement heir = database.Prepare(
            "SELECT user_id FROM community_members WHERE community_id = ? AND grade >= ? "
            "ORDER BY grade DESC, joined_at, user_id LIMIT 1");
        // The count above was not zero, so there is a row to read here.
        heir.BindAll(membership.community, int64_t{GradeValue(Grade::Member)}).Step();
        SetGrade(database, heir.Integer(0), Grade::Master);
    }
}

// What Search knows of a club while it chooses: the member count comes with the row and the points
// from the board, so filtering needs no further queries.
struct Summary {
    Club club;
    int32_t members = 0;
    int32_t points = 0;
};

/// Whether a club that the search's keyword found passes its filter.
bool Matches(const Summary& summary, const Query& query) {
    if (!query.filter) return true;
    const Filter& filter = *query.filter;
    // Both bounds are inclusive: with 5 and 10, clubs of 5 and 10 members pass, 4 and 11 do not. A
    // maximum of 0 sets no upper bound, and the points below work the same way.
    if (summary.members < filter.minMembers || (filter.maxMembers > 0 && summary.members > filter.maxMembers)) {
        return false;
    }
    if (summary.points < filter.minPoints || (filter.maxPoints > 0 && summary.points > filter.maxPoints)) {
        return false;
    }
    if (filter.openTypes && !filter.openTypes->IsEmpty() && !filter.openTypes->Contains(OpenType::Anithing) &&
        !filter.openTypes->Contains(summary.club.openType)) {
        return false;
    }
    // Only a missing or empty list means any tendency here, whereas the open types also have a
    // value for "either".
    if (filter.tendencies && !filter.tendencies->IsEmpty() && !filter.tendencies->Contains(summary.club.tendency)) {
        return false;
    }
    return true;
}

}

void CreateTables(Database& database) {
    // The tables have to exist before the form column can be added to communities.
    database.Execute(Schema);
    AddNameForms(database);
}

std::string NameForm(std::string_view name) { return Players::NameForm(TypedText::WithoutSelectors(name)); }

void AddNameForms(Database& database) {
    // Hands over the same NameForm that Create calls, so the forms filled in for existing rows and
    // those of new clubs can be compared.
    Players::AddFormColumn(database, {.table = "communities", .name = "name", .form = "name_form", .formOf = &NameForm});
}

bool IsOperator(Grade grade) { return grade == Grade::ViceMaster || grade == Grade::Master; }

// Also returns an applicant's row, with the grade `Pending`. Where only a member will do,
// MemberOrRefuse is the one to call.
std::optional<Membership> MembershipOf(Database& database, int64_t player) {
    Statement row = database.Prepare("SELECT community_id, grade, joined_at FROM community_members WHERE user_id = ?");
    if (!row.Bind(1, player).Step()) return std::nullopt;
    return Membership{row.Integer(0), static_cast<Grade>(row.Integer(1)), row.Integer(2)};
}

Membership MemberOrRefuse(Database& database, int64_t player) {
    const std::optional<Membership> membership = MembershipOf(database, player);
    if (!membership || membership->grade < Grade::Member) throw Refusal(Code::NOT_JOINED_COMMUNITY);
    return *membership;
}

List<Ref<Entity::CommunityEntity>> Search(Database& database, const GameRules& rules, int64_t nowMs,
                                          const Query& query) {
    // A negative offset would later be used as an index into the found clubs.
    if (query.offset < 0 || query.display < 0) throw Refusal(ApiCode::BAD_REQUEST, "a negative page");
    const ClubRules& clubs = ClubRules::Of(rules);
    // Either a keyword or a filter, even one left at its defaults, makes this an ordinary search,
    // which also shows full clubs and those the player left.
    const bool recommended = query.keyword.empty() && !query.filter;
    // No club's name is longer than a name may be, so a longer keyword finds none, and is compared with none.
    if (Utf16Length(query.keyword) > clubs.maxNameLength) return {};
    List<int64_t> leftLately;
    if (recommended) {
        // Uses the same period as CheckMayRejoin does for a leave, so clubs that would refuse the
        // player for it are not recommended. Expulsions are not looked at here.
        Statement left = database.Prepare(
            "SELECT DISTINCT community_id FROM community_leaves WHERE user_id = ? AND kind = ? AND at > ?");
        left.BindAll(query.player, int64_t{LeaveKind}, nowMs - clubs.leaveLimitPeriodHours * HourMs);
        while (left.Step()) leftLately.Add(left.Integer(0));
    }
    ClubSeasons::KeepMadeUpMembersPlaying(database, rules, nowMs);
    // The one test that both passes below apply, so that clubs with and without points are chosen
    // by the same rule.
    const auto wanted = [&](const Summary& summary) {
        return recommended ? summary.members < clubs.maxMembers && !leftLately.Contains(summary.club.id)
                           : Matches(summary, query);
    };
    // The store looks for the keyword in every name in one pass: LIKE, as the names were compared before, ignores
    // the case of ASCII letters alone. The keyword's own "%", "_" and "\" stand for themselves.
    const std::string escaped = Replace(Replace(Replace(query.keyword, "\\", "\\\\"), "%", "\\%"), "_", "\\_");
    // The backslash is replaced first; done last, it would double the ones just added for "%" and
    // "_". The keyword 50% becomes 50\% and the pattern %50\%%. An empty keyword gives %%, which
    // matches every name.
    const std::string keyword = "%" + escaped + "%";
    // The count follows the seven club columns and is therefore column 7. The text ends within its
    // WHERE clause, so one use below can append a condition on the id and the other an order.
    const std::string named = std::string("SELECT ") + ClubColumns +
                              ", (SELECT COUNT(*) FROM community_members m WHERE m.community_id = communities.id "
                              "AND m.grade >= 1) FROM communities WHERE name LIKE ? ESCAPE '\\'";
    const auto read = [](const Statement& row, int32_t points) {
        return Summary{ReadClub(row), static_cast<int32_t>(row.Integer(7)), points};
    };

    // The clubs with points come first, most first, along the season's board; those without follow in the order
    // they were founded. Both are read only until the page is full, so that a search does not walk every club that
    // was ever founded or played for.
    const int32_t season = ClubSeasons::Current(rules, nowMs);
    // The rules cap the page, whatever was asked for. With offset 40, display 100 and a list size
    // of 20, display becomes 20 and wantedCount 60, and the page is made of the found clubs 40 to
    // 59.
    const int32_t display = std::min(query.display, clubs.searchListSize);
    // Widened before adding, since an offset near the 32-bit maximum would overflow.
    const int64_t wantedCount = int64_t{query.offset} + display;
    List<Summary> found;
    ClubSeasons::WalkBoard(database, season, [&](int64_t community, int32_t points) {
        Statement row = database.Prepare(named + " AND id = ?");
        // No row comes back when the name does not match the keyword or the club no longer exists,
        // and the walk goes on with the next one.
        if (row.BindAll(keyword, community).Step()) {
            if (const Summary summary = read(row, points); wanted(summary)) found.Add(summary);
        }
        // False once enough clubs are found, which ends the walk.
        return found.Count() < wantedCount;
    });
    // The clubs of this second pass have 0 points, so a filter that asks for more would reject
    // each of them; the pass is then skipped.
    if (found.Count() < wantedCount && (!query.filter || query.filter->minPoints <= 0)) {
        Statement rows = database.Prepare(named + " ORDER BY id");
        rows.Bind(1, keyword);
        while (found.Count() < wantedCount && rows.Step()) {
            // A club with points had its turn on the board, and would otherwise appear twice.
            if (ClubSeasons::HasPoints(database, rows.Integer(0), season)) continue;
            if (const Summary summary = read(rows, 0); wanted(summary)) found.Add(summary);
        }
    }
    List<Ref<Entity::CommunityEntity>> page;
    // An offset beyond the found clubs gives an empty page, not a refusal.
    for (int index = query.offset; index < found.Count() && page.Count() < display; ++index) {
        page.Add(EntityOf(database, rules, found[index].club, nowMs));
    }
    return page;
}

Ref<Entity::CommunityEntity> Create(Database& database, const GameRules& rules, int64_t player, int64_t nowMs,
                                    const NewClub& club, Changes& changes) {
    const ClubRules& clubs = ClubRules::Of(rules);
    // A mere applicant may found a club; Enter then replaces the application with the master's
    // row.
    if (const auto membership = MembershipOf(database, player); membership && membership->grade >= Grade::Member) {
        throw Refusal(Code::IS_NOT_FREEMAN);
    }
    CheckNotRestricted(database, clubs, player, nowMs);
    CheckText(club.name, clubs.minNameLength, clubs.maxNameLength, TypedText::Lines::Refused,
              Code::ILLEGAL_COMMUNITY_NAME_LENGTH_POLICY);
    // A name with space at either end is refused, not trimmed, and with the same status as a wrong
    // length.
    if (Trim(club.name) != club.name) throw Refusal(Code::ILLEGAL_COMMUNITY_NAME_LENGTH_POLICY);
    CheckText(club.desc, 0, clubs.maxDescLength, TypedText::Lines::Allowed,
              Code::ILLEGAL_COMMUNITY_DESCRIPTION_LENGTH_POLICY);
    CheckChoices(club.tendency, club.openType);
    CheckBadge(clubs, club.badgeId);
    const std::string form = NameForm(club.name);
    // Compares the exact name as well as the form: a look-alike is found by its form, and an equal
    // name is answered with a refusal before the UNIQUE column can make the insert fail.
    Statement taken = database.Prepare("SELECT 1 FROM communities WHERE name = ? OR name_form = ?");
    if (taken.BindAll(club.name, form).Step()) throw Refusal(Code::DUPLICATE_COMMUNITY_NAME);

    // The price is given as a negative amount: a price of 500 is a gift of -500. Without a gold
    // item in the rules, or with a price of 0, founding costs nothing and `changes` stays as it
    // was.
    if (const auto gold = rules.FirstOf(ItemType::Gold); gold && clubs.createGoldPrice > 0) {
        changes.Add(Holdings::Give(database, rules, player, gold->code, -clubs.createGoldPrice,
                                   Tag::SPEND_GOLD_FROM_CREATE_COMMUNITY));
    }
    database
        .Prepare(
            "INSERT INTO communities (name, name_form, description, badge_id, tendency, open_type, created_at) "
            "VALUES (?, ?, ?, ?, ?, ?, ?)")
        .BindAll(club.name, form, club.desc, int64_t{club.badgeId}, int64_t{static_cast<int>(club.tendency)},
                 int64_t{static_cast<int>(club.openType)}, nowMs)
        .Run();
    // The channel is opened for the club's id, which exists only after the insert. So the row
    // starts with an empty chat_url and gets its address in a second step; the id is read at once,
    // before another insert can replace it.
    const int64_t community = database.LastInsertId();
    const std::string url = ChatRooms::OpenChannel(database, community);
    database.Prepare("UPDATE communities SET chat_url = ? WHERE id = ?").BindAll(url, community).Run();
    Enter(database, rules, player, community, Grade::Master, nowMs);
    // Read back from the store, so that the answer holds the channel's address and counts the
    // master as a member.
    return EntityOf(database, rules, ClubOrRefuse(database, community), nowMs);
}

std::string Join(Database& database, const GameRules& rules, int64_t player, int64_t community, int64_t nowMs) {
    const ClubRules& clubs = ClubRules::Of(rules);
    // An application, here or elsewhere, does not stand in the way. Joining an open club turns it
    // into the membership, and applying to another private club replaces it.
    const std::optional<Membership> membership = MembershipOf(database, player);
    if (membership && membership->grade >= Grade::Member) throw Refusal(Code::ALREADY_JOINED_COMMUNITY);
    const Club club = ClubOrRefuse(database, community);
    CheckNotRestricted(database, clubs, player, nowMs);
    CheckMayRejoin(database, clubs, player, community, nowMs);
    // Checked for private clubs too, so a full club takes no applications either.
    if (MemberCount(database, community) >= clubs.maxMembers) throw Refusal(Code::EXCEED_MAX_COMMUNITY_MEMBER);
    if (club.openType == OpenType::Private) {
        // A second application to the same club keeps the first one's time.
        if (!membership || membership->community != community) {
            // The game lists a club's applicants with its members and asks for all of their points at once.
            if (ApplicationCount(database, community) >= clubs.maxMembers) {
                throw Refusal(Code::EXCEED_MAX_COMMUNITY_MEMBER);
            }
            Enter(database, rules, player, community, Grade::Pending, nowMs);
        }
        // The empty text tells the caller that the player is waiting and has no chat token yet.
        return {};
    }
    Enter(database, rules, player, community, Grade::Member, nowMs);
    AlertJoin(database, community, player, nowMs);
    return ChatRooms::IssueToken(database, player, nowMs);
}

void Approve(Database& database, const GameRules& rules, int64_t player, int64_t applicant, int64_t nowMs) {
    const ClubRules& clubs = ClubRules::Of(rules);
    const Membership mine = MemberOrRefuse(database, player);
    if (!IsOperator(mine.grade)) throw Refusal(Code::PERMISSION_DENIED);
    const Membership theirs = TargetIn(database, mine, applicant);
    if (theirs.grade != Grade::Pending) throw Refusal(Code::ALREADY_JOINED_COMMUNITY);
    // For an application, joinedAt is the time it was made. With an expiry of 72 hours, one that
    // is exactly 72 hours old has already expired.
    if (nowMs >= theirs.joinedAt + clubs.joinRequestExpiryHours * HourMs) {
        // Answered, and kept: the refusal undoes this call's changes, so the application stays until it is rejected.
        throw Refusal(Code::EXPIRED_JOIN_REQUEST);
    }
    // Counted again, because the club may have filled up since the player applied.
    if (MemberCount(database, mine.community) >= clubs.maxMembers) throw Refusal(Code::EXCEED_MAX_COMMUNITY_MEMBER);
    Enter(database, rules, applicant, mine.community, Grade::Member, nowMs);
    AlertJoin(database, mine.community, applicant, nowMs);
}

void Ban(Database& database, const GameRules&, int64_t player, int64_t target, int64_t nowMs) {
    const Membership mine = MemberOrRefuse(database, player);
    // Nobody expels themselves; going of one's own will is Leave, which logs the other kind.
    if (!IsOperator(mine.grade) || target == player) throw Refusal(Code::PERMISSION_DENIED);
    const Membership theirs = TargetIn(database, mine, target);
    // Rejecting an applicant posts no alert, and Remove logs no expulsion for it, so the player
    // may apply again at once.
    if (theirs.grade == Grade::Pending) {
        Remove(database, target, theirs, BanKind, nowMs);
        return;
    }
    // Members and senior members may be expelled; vice masters and the master by nobody.
    if (theirs.grade > Grade::HonorableMember) throw Refusal(Code::PERMISSION_DENIED);
    Remove(database, target, theirs, BanKind, nowMs);
    // The names come from users, which Remove does not touch, so the expelled player's can still
    // be read.
    Alert(database, mine.community, "AB",
          Json::Object({{"admin.nickname", Nickname(database, player)},
                        {"ban.objectId", target},
                        {"ban.nickname", Nickname(database, target)}}),
          nowMs, target);
}

void Leave(Database& database, const GameRules&, int64_t player, int64_t nowMs) {
    // MembershipOf instead of MemberOrRefuse, so that an applicant gets through and can withdraw.
    const std::optional<Membership> membership = MembershipOf(database, player);
    if (!membership) throw Refusal(Code::ALREADY_LEAVED_COMMUNITY);
    Remove(database, player, *membership, LeaveKind, nowMs);
    // The grade is from the copy read before the removal. An applicant goes silently, and for a
    // last member Alert finds no club and posts nothing.
    if (membership->grade >= Grade::Member) {
        Alert(database, membership->community, "AL",
              Json::Object({{"ban.objectId", player}, {"ban.nickname", Nickname(database, player)}}), nowMs, player);
    }
}

void Edit(Database& database, const GameRules& rules, int64_t player, int32_t badgeId, const std::string& desc,
          Tendency tendency, OpenType openType) {
    const ClubRules& clubs = ClubRules::Of(rules);
    const Membership mine = MemberOrRefuse(database, player);
    // The stored record is needed to tell which settings really change, since the caller sends all
    // four each time.
    const Club club = ClubOrRefuse(database, mine.community);
    CheckText(desc, 0, clubs.maxDescLength, TypedText::Lines::Allowed,
              Code::ILLEGAL_COMMUNITY_DESCRIPTION_LENGTH_POLICY);
    CheckChoices(tendency, openType);
    // A club that an older store let wear another code keeps it until its badge is changed.
    if (badgeId != club.badgeId) CheckBadge(clubs, badgeId);
    // Operators change the description, the badge and the open type; the tendency is the master's.
    const bool changesOperatorsSettings = desc != club.desc || badgeId != club.badgeId || openType != club.openType;
    // Only differences need a right: a plain member who sends everything unchanged is not refused.
    // A vice master may send a new badge with the old tendency, but a new tendency along with it
    // refuses the whole edit.
    if ((changesOperatorsSettings && !IsOperator(mine.grade)) ||
        (tendency != club.tendency && mine.grade != Grade::Master)) {
        throw Refusal(Code::PERMISSION_DENIED);
    }
    database.Prepare("UPDATE communities SET description = ?, badge_id = ?, tendency = ?, open_type = ? WHERE id = ?")
        .BindAll(desc, int64_t{badgeId}, int64_t{static_cast<int>(tendency)}, int64_t{static_cast<int>(openType)},
                 mine.community)
        .Run();
}

void Promote(Database& database, int64_t player, int64_t target, int64_t nowMs) {
    const Membership mine = MemberOrRefuse(database, player);
    if (!IsOperator(mine.grade) || target == player) throw Refusal(Code::PERMISSION_DENIED);
    const Membership theirs = TargetIn(database, mine, target);
    if (theirs.grade < Grade::Member) throw Refusal(Code::NOT_JOINED_COMMUNITY);
    // There is no grade above the master's.
    if (theirs.grade == Grade::Master) throw Refusal(Code::EXCEED_GRADE_TO);
    // Promoting a vice master hands over the club, which only its master may do.
    if (theirs.grade == Grade::ViceMaster && mine.grade != Grade::Master) throw Refusal(Code::PERMISSION_DENIED);
    // Relies on the member grades being consecutive numbers from 1 to 4: a member goes from 1 to
    // 2, a vice master from 3 to 4.
    const Grade promoted = static_cast<Grade>(GradeValue(theirs.grade) + 1);
    SetGrade(database, target, promoted);
    // The club keeps exactly one master: the one who hands it over steps down to vice master. Only
    // the master gets this far with a vice master as target.
    if (promoted == Grade::Master) SetGrade(database, player, Grade::ViceMaster);
    Alert(database, mine.community, "AP",
          Json::Object({{"admin.nickname", Nickname(database, player)},
                        {"promote.objectId", target},
                        {"promote.nickname", Nickname(database, target)},
                        {"promote.grade", GradeValue(promoted)}}),
          nowMs);
}

int64_t Demote(Database& database, int64_t player, int64_t target, int64_t nowMs) {
    const Membership mine = MemberOrRefuse(database, player);
    // Members may step down by themselves, so the caller's own row serves as the target's, and the
    // permission check below is skipped.
    const Membership theirs = target == player ? mine : TargetIn(database, mine, target);
    if (theirs.grade < Grade::Member) throw Refusal(Code::NOT_JOINED_COMMUNITY);
    // Below the lowest member grade is only the application; getting rid of a member is for Ban or
    // Leave.
    if (theirs.grade == Grade::Member) throw Refusal(Code::EXCEED_GRADE_TO);
    if (target != player) {
        // A vice master may demote senior members; only the master may demote a vice master.
        const bool allowed = theirs.grade == Grade::HonorableMember
                                 ? IsOperator(mine.grade)
                                 : theirs.grade == Grade::ViceMaster && mine.grade == Grade::Master;
        if (!allowed) throw Refusal(Code::PERMISSION_DENIED);
    }
    int64_t heir = 0;
    // Only a master demoting themselves arrives here, as the check above refuses a master as
    // anyone else's target. The query leaves out `player`, whose row still has the highest grade
    // and would be found first. Applicants are no heirs, so a master with nobody but applicants is
    // refused.
    if (theirs.grade == Grade::Master) {
        Statement next = database.Prepare(
            "SELECT user_id FROM community_members WHERE community_id = ? AND grade >= ? AND user_id != ? "
            "ORDER BY grade DESC, joined_at, user_id LIMIT 1");
        if (!next.BindAll(mine.community, int64_t{GradeValue(Grade::Member)}, player).Step()) {
            throw Refusal(Code::EXCEED_GRADE_TO, "a club of one keeps its master");
        }
        heir = next.Integer(0);
        SetGrade(database, heir, Grade::Master);
    }
    // The target's old grade was read before the heir was raised. A master goes from 4 to 3 and
    // stays in the club as a vice master.
    const Grade demoted = static_cast<Grade>(GradeValue(theirs.grade) - 1);
    SetGrade(database, target, demoted);
    Alert(database, mine.community, "AD",
          Json::Object({{"admin.nickname", Nickname(database, player)},
                        {"demote.objectId", target},
                        {"demote.nickname", Nickname(database, target)},
                        {"demote.grade", GradeValue(demoted)}}),
          nowMs);
    return heir;
}

Ref<Entity::CommunityEntity> Group(Database& database, const GameRules& rules, int64_t community, int64_t nowMs) {
    ClubSeasons::KeepMadeUpMembersPlaying(database, rules, nowMs);
    return EntityOf(database, rules, ClubOrRefuse(database, community), nowMs);
}

List<Ref<Entity::CommunityMemberEntity>> Members(Database& database, int64_t community, int32_t offset,
                                                 int32_t display) {
    if (offset < 0 || display < 0) throw Refusal(ApiCode::BAD_REQUEST, "a negative page");
    // Called only for its refusal: without it, an unknown club would look like one with an empty
    // list.
    ClubOrRefuse(database, community);
    // Applicants are included and, having the lowest grade, come after all members. The id as last
    // key keeps the order fixed between pages when two players joined at the same time.
    Statement rows = database.Prepare(
        "SELECT user_id, joined_at FROM community_members WHERE community_id = ? "
        "ORDER BY grade DESC, joined_at, user_id LIMIT ? OFFSET ?");
    rows.BindAll(community, int64_t{display}, int64_t{offset});
    List<Ref<Entity::CommunityMemberEntity>> members;
    while (rows.Step()) {
        const auto member = MakeRef<Entity::CommunityMemberEntity>();
        member->userManifeset = Players::Card(database, rows.Integer(0));
        member->joinAt = rows.Integer(1);
        members.Add(member);
    }
    return members;
}

Ref<Entity::CommunityMemberEntity> MyUser(Database& database, const GameRules& rules, int64_t player, int64_t nowMs) {
    const auto member = MakeRef<Entity::CommunityMemberEntity>();
    member->userManifeset = Players::Card(database, player);
    // An applicant gets joinAt, here the time of the application, but no token. A player without a
    // row still gets the card and any restriction.
    if (const std::optional<Membership> membership = MembershipOf(database, player)) {
        member->joinAt = membership->joinedAt;
        if (membership->grade >= Grade::Member) {
            member->chatAccessToken = ChatRooms::IssueToken(database, player, nowMs);
            // Enter enrols a player only on becoming a member; here the enrolment is repeated each
            // time a member's own state is asked for.
            ClubSeasons::Enrol(database, rules, player, membership->community, nowMs);
        }
    }
    // Empty while the player may join; otherwise the end of the restriction that Create and Join
    // enforce through the same function.
    member->restrictJoinEndAt = RestrictedUntil(database, ClubRules::Of(rules), player, nowMs);
    return member;
}

void FillCard(Database& database, int64_t player, Entity::UserManifestEntity& card) {
    const std::optional<Membership> membership = MembershipOf(database, player);
    if (!membership) {
        // Set explicitly, to keep a player without a club apart from an applicant, whose grade is
        // `Pending`.
        card.communityGrade = Grade::None;
        return;
    }
    card.communityId = membership->community;
    card.communityGrade = membership->grade;
    // If the club has no record, the card still carries the id and the grade, and only the name
    // and badge are left out.
    if (const std::optional<Club> club = FindClub(database, membership->community)) {
        card.community = MakeRef<Entity::CommunityManifest>();
        card.community->communityId = club->id;
        card.community->name = club->name;
        card.community->badge = club->badgeId;
    }
}

}
