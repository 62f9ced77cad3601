/*
 * Creates, reads and changes the players' rows in users, and builds from them the entities that
 * the client is shown. Names and comments are checked before anything is written, and a check that
 * fails throws a Refusal with the client's code. A nickname is stored beside its form, by which
 * lookalikes are found, so whatever writes one must write both. Free tickets are not added by a
 * timer: ChargeTickets works out from the stored clocks what has come due and writes it back, so a
 * balance is only as fresh as the last call to it.
 */
#include "server/players.h"

#include <limits>
#include <memory>

#include <unicode/normalizer2.h>
#include <unicode/unistr.h>
#include <unicode/uspoof.h>

#include "content/domain/type/tutorial_code.h"
#include "features/player/model/boxes/parcel_box.h"
#include "features/player/model/ticket_regeneration.h"
#include "net/api_code.h"
#include "runtime/text/strings.h"
#include "runtime/text/utf8.h"
#include "server/buffs.h"
#include "server/call.h"
#include "server/cells.h"
#include "server/community/clubs.h"
#include "server/ranked.h"
#include "server/streaming.h"
#include "server/store/database.h"
#include "server/store/holdings.h"
#include "server/store/wardrobe.h"
#include "server/typed_text.h"
#include "view/validation/unseen_letters.h"

namespace Program::Server::Players {

namespace {

/// The checks of the spoof checker never change it, so every call shares one.
const USpoofChecker& SpoofChecker() {
    // Opened by the first call that needs it, and once even when several threads come together; if
    // opening throws, the next call tries again. It is never destroyed, so a thread still running
    // while the program exits can go on using it.
    [[clang::no_destroy]] static const std::unique_ptr<USpoofChecker, decltype(&uspoof_close)> checker = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<USpoofChecker, decltype(&uspoof_close)> opened(uspoof_open(&status), &uspoof_close);
        if (U_FAILURE(status)) throw InvalidOperationException(std::string("no spoof checker: ") + u_errorName(status));
        return opened;
    }();
    return *checker;
}

// The player's own row is left out of the search, so that a player may change to a name that only
// resembles the present one. Create passes 0, having no id yet.
void CheckNickname(Database& database, const GameRules& rules, const std::string& nickname, int64_t player) {
    if (const std::optional<int32_t> refusal = NicknameRefusal(rules, nickname)) throw Refusal(*refusal);
    Statement holder = database.Prepare("SELECT id FROM users WHERE (nickname = ? OR nickname_form = ?) AND id <> ?");
    if (holder.BindAll(nickname, NameForm(nickname), player).Step()) throw Refusal(ApiCode::DUPLICATE_NICKNAME);
}

// Must follow its UPDATE directly, since it looks at how many rows the last change touched: none
// means that the player has no row.
void CheckChanged(Database& database) {
    if (database.Changes() == 0) throw Refusal(ApiCode::NOT_EXISTS_USER);
}

}

// Two names that look alike get the same form. Compatibility normalization first folds variants,
// such as full-width letters into plain ones; the skeleton then maps lookalikes to one letter,
// such as the Cyrillic and the Latin "a". The form serves for comparison only and is not meant to
// be shown.
std::string NameForm(std::string_view nickname) {
    // Texts that are no UTF-8 are refused before they are compared; one that slips through is its own form.
    UErrorCode status = U_ZERO_ERROR;
    const icu::UnicodeString typed =
        icu::UnicodeString::fromUTF8(icu::StringPiece(nickname.data(), static_cast<int32_t>(nickname.size())));
    const icu::UnicodeString normal = icu::Normalizer2::getNFKCInstance(status)->normalize(typed, status);
    icu::UnicodeString skeleton;
    if (U_SUCCESS(status)) uspoof_getSkeletonUnicodeString(&SpoofChecker(), 0, normal, skeleton, &status);
    // A name that ICU cannot work through is compared as it was typed.
    if (U_FAILURE(status)) return std::string(nickname);
    std::string form;
    skeleton.toUTF8String(form);
    return form;
}

// Fills the column in only when it has just been added, so later starts return at once. Rows
// written afterwards must bring their own form, since the default is the empty text.
void AddFormColumn(Database& database, const FormColumn& column) {
    if (!database.AddColumn(column.table, column.form, "TEXT NOT NULL DEFAULT ''")) return;
    const std::string table = column.table;
    const std::string form = column.form;
    // All names are read before the first update, so that no row changes under a query that is
    // still stepping through the table.
    List<std::pair<int64_t, std::string>> names;
    Statement rows = database.Prepare("SELECT id, " + std::string(column.name) + " FROM " + table);
    while (rows.Step()) names.Add({rows.Integer(0), rows.Text(1)});
    for (const auto& [id, name] : names) {
        database.Prepare("UPDATE " + table + " SET " + form + " = ? WHERE id = ?").BindAll(column.formOf(name), id).Run();
    }
    // Not a unique index: names stored before forms were compared may share one.
    database.Execute("CREATE INDEX " + table + "_by_" + form + " ON " + table + "(" + form + ")");
}

void AddNameForms(Database& database) {
    AddFormColumn(database, {.table = "users", .name = "nickname", .form = "nickname_form", .formOf = &NameForm});
}

// Gives the refusal's code, or nothing for a name that may be used; whether somebody else holds it
// is left to CheckNickname. Lengths count UTF-16 units, so an emoji beyond the basic plane counts
// as two.
std::optional<int32_t> NicknameRefusal(const GameRules& rules, const std::string& nickname) {
    const int length = Utf16Length(nickname);
    // Hidden characters, blanks at either end and names that cannot be seen are all refused under
    // the length policy's code, as a wrong length is.
    if (length < rules.minNicknameLength || length > rules.maxNicknameLength ||
        TypedText::HasHiddenCharacters(nickname, TypedText::Lines::Refused) || Trim(nickname) != nickname ||
        Presents::Helper::IsUnseenName(nickname)) {
        return ApiCode::ILLEGAL_NICKNAME_LENGTH_POLICY;
    }
    if (rules.badWords->HasBadWord(nickname)) return ApiCode::CONTAINS_BAD_WORD;
    return std::nullopt;
}

// The tutorial is a mask with one bit a step, and a new player has the account's creation already
// cleared. The outfit and deck limits are not named here and keep the defaults of Start.
Start Start::For(const GameRules& rules) {
    using Model::Domain::Type::TutorialCode;
    return {.cash = rules.initCash,
            .gold = rules.initGold,
            .ticket = rules.initTicket,
            .rankTicket = rules.maxRankTicket,
            .tutorial = 1 << static_cast<int>(TutorialCode::CREATE_ACCOUNT)};
}

// Both ticket clocks start at the moment of creation, so the first free ticket is counted from
// there.
int64_t Create(Database& database, const GameRules& rules, const std::string& nickname, int64_t nowMs,
               const Start& start) {
    CheckNickname(database, rules, nickname, 0);
    database
        .Prepare("INSERT INTO users (nickname, nickname_form, cash, gold, ticket, rank_ticket, max_coordi, max_deck, "
                 "tutorial, last_ticket_charge, last_rank_ticket_charge, created_at) "
                 "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
        .BindAll(nickname, NameForm(nickname), int64_t{start.cash}, int64_t{start.gold}, int64_t{start.ticket},
                 int64_t{start.rankTicket}, int64_t{start.maxCoordi}, int64_t{start.maxDeck}, int64_t{start.tutorial},
                 nowMs, nowMs, nowMs)
        .Run();
    // Read before the wardrobe is filled, as further inserts would replace the last id.
    const int64_t player = database.LastInsertId();
    Wardrobe::GiveDefaults(database, rules, player, nowMs);
    return player;
}

// Columns are read by their place in the SELECT, so a change to its list must be carried through
// the numbers below.
Ref<Entity::SelfUserEntity> Self(Database& database, int64_t player) {
    Statement row = database.Prepare(
        "SELECT cash, ticket, fashion_token, rank_ticket, max_coordi, max_deck, gold, last_ticket_charge, "
        "last_rank_ticket_charge, last_free_purchased_at, nickname, comment, last_trophy_reward, tutorial "
        "FROM users WHERE id = ?");
    if (!row.Bind(1, player).Step()) throw Refusal(ApiCode::NOT_EXISTS_USER);
    const auto self = MakeRef<Entity::SelfUserEntity>();
    self->objectId = player;
    self->cash = row.Integer32(0);
    self->ticket = row.Integer32(1);
    self->fashionToken = row.Integer32(2);
    self->rankTicket = row.Integer32(3);
    self->maxCoordi = row.Integer32(4);
    self->maxDeck = row.Integer32(5);
    self->gold = row.Integer32(6);
    // The clocks and the free purchase may be NULL, and stay unset in the entity then.
    self->lastTicketCharge = row.OptionalInteger(7);
    self->lastRankTicketCharge = row.OptionalInteger(8);
    self->lastFreePurchasedAt = row.OptionalInteger(9);
    self->nickname = row.Text(10);
    self->comment = row.Text(11);
    self->lastTrophyReward = row.OptionalInteger(12);
    self->tutorial = row.Integer32(13);
    return self;
}

Ref<Entity::UserDetailEntity> Detail(Database& database, int64_t player) {
    Statement row = database.Prepare("SELECT comment FROM users WHERE id = ?");
    if (!row.Bind(1, player).Step()) throw Refusal(ApiCode::NOT_EXISTS_USER);
    const auto detail = MakeRef<Entity::UserDetailEntity>();
    detail->objectId = player;
    detail->user = Card(database, player);
    detail->comment = row.Text(0);
    // Without an equipped outfit the field stays unset.
    for (const Ref<Entity::ClothesSlotEntity>& outfit : Wardrobe::Outfits(database, player)) {
        if (outfit->equip) detail->coordi = outfit;
    }
    // The best standing of every ranked season: a higher grade with its point, or a higher point at the same grade,
    // so that it is a standing the player really reached; and the longest run of wins. No final place is kept.
    Statement best = database.Prepare(
        "SELECT grade, point FROM rank_status WHERE user_id = ? ORDER BY grade DESC, point DESC LIMIT 1");
    if (best.Bind(1, player).Step()) {
        detail->bestGrade = best.Integer32(0);
        detail->bestPoint = best.Integer32(1);
    }
    // MAX gives a row even for a player with no ranked season, holding NULL, which is read as 0.
    Statement streak = database.Prepare("SELECT MAX(best_streak) FROM rank_status WHERE user_id = ?");
    if (streak.Bind(1, player).Step()) detail->bestStreakWin = static_cast<int32_t>(streak.OptionalInteger(0).value_or(0));
    const auto deck = Cells::EquippedCells(database, player);
    detail->cell1 = deck[0];
    detail->cell2 = deck[1];
    detail->cell3 = deck[2];
    detail->cell4 = deck[3];
    return detail;
}

// Only the owner and the nickname come from users; the ranked, streaming and club code each add
// their own part to the same card.
Ref<Entity::UserManifestEntity> Card(Database& database, int64_t player) {
    Statement row = database.Prepare("SELECT nickname FROM users WHERE id = ?");
    if (!row.Bind(1, player).Step()) throw Refusal(ApiCode::NOT_EXISTS_USER);
    const auto card = MakeRef<Entity::UserManifestEntity>();
    card->owner = player;
    card->nickname = row.Text(0);
    Ranked::FillCard(database, player, *card);
    Streaming::FillCard(database, player, *card);
    Clubs::FillCard(database, player, *card);
    return card;
}

namespace {

/// The free tickets due by `nowMs`, as the client's charger adds them frame by frame: a ticket-time buff shortens the
/// period by its minutes while it runs, so the period is worked out anew wherever a buff starts or ends.
Model::Rules::TicketRegeneration::State ChargeFreeTickets(Database& database, const GameRules& rules, int64_t player,
                                                         Model::Rules::TicketRegeneration::State state, int64_t nowMs) {
    using Model::Domain::Type::BuffType;
    constexpr auto Kind = BuffType::MusicTicketChargeTimeDown_X_Mins;
    const int64_t period = int64_t{rules.ticketPeriodSeconds} * 1000;
    // Without a period no free ticket ever comes due, and the state goes back as it came.
    if (period <= 0) return state;
    // A period of 1800 seconds under a buff of 5 minutes is 1,800,000 - 300,000 = 1,500,000 ms.
    // Only the biggest buff running at that moment counts; they do not add up.
    const auto periodAt = [&](int64_t atMs) {
        return period - static_cast<int64_t>(Buffs::Biggest(database, rules, player, Kind, atMs) * 60 * 1000);
    };
    // The walk below needs these moments in ascending order, since it takes each as the end of one
    // stretch and the start of the next.
    const std::vector<int64_t> changes = Buffs::Changes(database, rules, player, Kind, state.lastCharge);
    while (state.count < rules.maxTicket) {
        // The first moment of the running period at which it has passed, looked for between the buffs' changes.
        std::optional<int64_t> charged;
        // Say the period is 30 minutes, the last charge was at 0, and a buff of 10 runs from
        // minute 15 to 40. The stretch up to 15 would need 30, so nothing falls due in it; from 15
        // on the period is 20, and the ticket comes at 20. The next would come at 40, just as the
        // buff ends, so it takes the full 30 and comes at 50.
        int64_t from = state.lastCharge;
        for (size_t index = 0; !charged && from <= nowMs; ++index) {
            const auto to = index < changes.size() ? changes[index] : std::numeric_limits<int64_t>::max();
            if (to <= from) continue;
            const int64_t length = periodAt(from);
            // A buff may start when its shorter period has already passed: with a last charge at 0
            // and a period cut to 20 from minute 25, the ticket falls due at 25. The clock still
            // moves to 20 only, so the 5 minutes over count towards the next ticket.
            const int64_t due = std::max(from, state.lastCharge + length);
            if (due < to && due <= nowMs) charged = state.lastCharge + length;
            from = to;
        }
        if (!charged) break;
        ++state.count;
        state.lastCharge = *charged;
    }
    // Time spent with a full stock earns nothing: the clock is set to now, so a ticket spent later
    // is not made good at once out of the hours before.
    if (state.count >= rules.maxTicket) state.lastCharge = nowMs;
    return state;
}

}

// Brings both kinds of ticket up to `nowMs` and stores counts and clocks together. A clock that is
// NULL starts now and so yields nothing yet. Rank tickets have a fixed period that no buff
// shortens here, hence the plain catch-up.
void ChargeTickets(Database& database, const GameRules& rules, int64_t player, int64_t nowMs) {
    namespace Rule = Model::Rules::TicketRegeneration;
    Statement row = database.Prepare(
        "SELECT ticket, last_ticket_charge, rank_ticket, last_rank_ticket_charge FROM users WHERE id = ?");
    if (!row.Bind(1, player).Step()) throw Refusal(ApiCode::NOT_EXISTS_USER);
    const Rule::State ticket = ChargeFreeTickets(
        database, rules, player, {row.Integer32(0), row.OptionalInteger(1).value_or(nowMs)}, nowMs);
    const Rule::State rank = Rule::CatchUp({row.Integer32(2), row.OptionalInteger(3).value_or(nowMs)},
                                           nowMs, int64_t{rules.rankTicketPeriodSeconds} * 1000, rules.maxRankTicket);
    database
        .Prepare("UPDATE users SET ticket = ?, last_ticket_charge = ?, rank_ticket = ?, last_rank_ticket_charge = ? "
                 "WHERE id = ?")
        .BindAll(int64_t{ticket.count}, ticket.lastCharge, int64_t{rank.count}, rank.lastCharge, player)
        .Run();
}

// The name is judged before the balance, so a player who lacks the cash still hears first that a
// name is taken or not allowed.
void ChangeNickname(Database& database, const GameRules& rules, int64_t player, const std::string& nickname) {
    CheckNickname(database, rules, nickname, player);
    Statement cash = database.Prepare("SELECT cash FROM users WHERE id = ?");
    if (!cash.Bind(1, player).Step()) throw Refusal(ApiCode::NOT_EXISTS_USER);
    if (cash.Integer(0) < rules.nicknameChangePrice) throw Refusal(ApiCode::NOT_ENOUGH_CASH);
    // Name, form and price change in one statement, so none is stored without the others.
    database.Prepare("UPDATE users SET nickname = ?, nickname_form = ?, cash = cash - ? WHERE id = ?")
        .BindAll(nickname, NameForm(nickname), int64_t{rules.nicknameChangePrice}, player)
        .Run();
    CheckChanged(database);
}

// There is no shortest length here, unlike for a nickname. Too long a comment and one with hidden
// characters or line breaks share one code.
void SetComment(Database& database, const GameRules& rules, int64_t player, const std::string& comment) {
    if (Utf16Length(comment) > rules.maxCommentLength ||
        TypedText::HasHiddenCharacters(comment, TypedText::Lines::Refused)) {
        throw Refusal(ApiCode::ILLEGAL_COMMENT_LENGTH_POLICY);
    }
    if (rules.badWords->HasBadWord(comment)) throw Refusal(ApiCode::CONTAINS_BAD_WORD);
    database.Prepare("UPDATE users SET comment = ? WHERE id = ?").BindAll(comment, player).Run();
    CheckChanged(database);
}

// True only when the step was not cleared before; clearing it again is no error and changes
// nothing.
bool ClearTutorialStep(Database& database, int64_t player, int32_t step) {
    using Model::Domain::Type::TutorialCode;
    if (step < 0 || step > static_cast<int32_t>(TutorialCode::EnumEnd)) {
        throw Refusal(ApiCode::BAD_REQUEST, "no tutorial step " + std::to_string(step));
    }
    Statement row = database.Prepare("SELECT tutorial, gold FROM users WHERE id = ?");
    if (!row.Bind(1, player).Step()) throw Refusal(ApiCode::NOT_EXISTS_USER);
    // With a mask of 5 (steps 0 and 2), step 1 gives bit 2; 5 & 2 is 0, so it is a first time and
    // 7 is stored. Sent again, 7 & 2 is not 0, so no gold is added a second time.
    const int64_t bit = int64_t{1} << step;
    const bool first = (row.Integer(0) & bit) == 0;
    // The tutorial's box is opened on the device alone; its gold counts here once the step is first cleared.
    const int64_t gold =
        first && step == static_cast<int32_t>(TutorialCode::OPEN_CELL_PACK) ? Model::Service::Content::ParcelBox::TutorialBoxGold : 0;
    // A balance past what its record holds is refused as every gain is, and the step waits with the gold.
    if (row.Integer(1) + gold > std::numeric_limits<int32_t>::max()) {
        throw Holdings::Overflow("the balance cannot hold the lesson's gold");
    }
    // The bit and the gold go in together, so the gold cannot be given without the mark that keeps
    // it from being given again.
    database.Prepare("UPDATE users SET tutorial = tutorial | ?, gold = gold + ? WHERE id = ?")
        .BindAll(bit, gold, player)
        .Run();
    return first;
}

}
