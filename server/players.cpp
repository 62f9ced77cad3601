#include "server/players.h"

#include "content/domain/type/tutorial_code.h"
#include "features/player/model/ticket_regeneration.h"
#include "net/api_code.h"
#include "runtime/text/strings.h"
#include "runtime/text/utf8.h"
#include "server/call.h"
#include "server/cells.h"
#include "server/ranked.h"
#include "server/streaming.h"
#include "server/store/database.h"
#include "server/store/wardrobe.h"

namespace Program::Server::Players {

namespace {

bool HasControlCharacters(std::string_view text) {
    return std::any_of(text.begin(), text.end(), [](char character) {
        return static_cast<unsigned char>(character) < 0x20 || character == 0x7f;
    });
}

void CheckNickname(Database& database, const GameRules& rules, const std::string& nickname, int64_t player) {
    // TODO(word filter): refuse the names that hold a bad word of the sheet with CONTAINS_BAD_WORD
    const int length = Utf16Length(nickname);
    if (length < rules.minNicknameLength || length > rules.maxNicknameLength || HasControlCharacters(nickname) ||
        Trim(nickname) != nickname) {
        throw Refusal(ApiCode::ILLEGAL_NICKNAME_LENGTH_POLICY);
    }
    Statement holder = database.Prepare("SELECT id FROM users WHERE nickname = ?");
    if (holder.Bind(1, nickname).Step() && holder.Integer(0) != player) throw Refusal(ApiCode::DUPLICATE_NICKNAME);
}

void CheckChanged(Database& database) {
    if (database.Changes() == 0) throw Refusal(ApiCode::NOT_EXISTS_USER);
}

}

Start Start::For(const GameRules& rules) {
    using Model::Domain::Type::TutorialCode;
    return {.cash = rules.initCash,
            .gold = rules.initGold,
            .ticket = rules.initTicket,
            .rankTicket = rules.maxRankTicket,
            .tutorial = 1 << static_cast<int>(TutorialCode::CREATE_ACCOUNT)};
}

int64_t Create(Database& database, const GameRules& rules, const std::string& nickname, int64_t nowMs,
               const Start& start) {
    CheckNickname(database, rules, nickname, 0);
    database
        .Prepare("INSERT INTO users (nickname, cash, gold, ticket, rank_ticket, max_coordi, max_deck, tutorial, "
                 "last_ticket_charge, last_rank_ticket_charge, created_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
        .BindAll(nickname, int64_t{start.cash}, int64_t{start.gold}, int64_t{start.ticket}, int64_t{start.rankTicket},
                 int64_t{start.maxCoordi}, int64_t{start.maxDeck}, int64_t{start.tutorial}, nowMs, nowMs, nowMs)
        .Run();
    const int64_t player = database.LastInsertId();
    Wardrobe::GiveDefaults(database, rules, player, nowMs);
    return player;
}

Ref<Entity::SelfUserEntity> Self(Database& database, int64_t player) {
    Statement row = database.Prepare(
        "SELECT cash, ticket, fashion_token, rank_ticket, max_coordi, max_deck, gold, last_ticket_charge, "
        "last_rank_ticket_charge, last_free_purchased_at, nickname, comment, last_trophy_reward, tutorial "
        "FROM users WHERE id = ?");
    if (!row.Bind(1, player).Step()) throw Refusal(ApiCode::NOT_EXISTS_USER);
    const auto self = MakeRef<Entity::SelfUserEntity>();
    self->objectId = player;
    self->cash = static_cast<int32_t>(row.Integer(0));
    self->ticket = static_cast<int32_t>(row.Integer(1));
    self->fashionToken = static_cast<int32_t>(row.Integer(2));
    self->rankTicket = static_cast<int32_t>(row.Integer(3));
    self->maxCoordi = static_cast<int32_t>(row.Integer(4));
    self->maxDeck = static_cast<int32_t>(row.Integer(5));
    self->gold = static_cast<int32_t>(row.Integer(6));
    self->lastTicketCharge = row.OptionalInteger(7);
    self->lastRankTicketCharge = row.OptionalInteger(8);
    self->lastFreePurchasedAt = row.OptionalInteger(9);
    self->nickname = row.Text(10);
    self->comment = row.Text(11);
    self->lastTrophyReward = row.OptionalInteger(12);
    self->tutorial = static_cast<int32_t>(row.Integer(13));
    return self;
}

Ref<Entity::UserDetailEntity> Detail(Database& database, int64_t player) {
    Statement row = database.Prepare("SELECT nickname, comment FROM users WHERE id = ?");
    if (!row.Bind(1, player).Step()) throw Refusal(ApiCode::NOT_EXISTS_USER);
    // TODO(ranking): the best results, once the profile carries them
    // TODO(dressroom): fill the outfit once the stand-in keeps it
    const auto card = MakeRef<Entity::UserManifestEntity>();
    card->owner = player;
    card->nickname = row.Text(0);
    Ranked::FillCard(database, player, *card);
    Streaming::FillCard(database, player, *card);
    const auto detail = MakeRef<Entity::UserDetailEntity>();
    detail->objectId = player;
    detail->user = card;
    detail->comment = row.Text(1);
    const auto deck = Cells::EquippedCells(database, player);
    detail->cell1 = deck[0];
    detail->cell2 = deck[1];
    detail->cell3 = deck[2];
    detail->cell4 = deck[3];
    return detail;
}

void ChargeTickets(Database& database, const GameRules& rules, int64_t player, int64_t nowMs) {
    namespace Rule = Model::Rules::TicketRegeneration;
    Statement row = database.Prepare(
        "SELECT ticket, last_ticket_charge, rank_ticket, last_rank_ticket_charge FROM users WHERE id = ?");
    if (!row.Bind(1, player).Step()) throw Refusal(ApiCode::NOT_EXISTS_USER);
    const Rule::State ticket = Rule::CatchUp({static_cast<int32_t>(row.Integer(0)), row.OptionalInteger(1).value_or(nowMs)},
                                             nowMs, int64_t{rules.ticketPeriodSeconds} * 1000, rules.maxTicket);
    const Rule::State rank = Rule::CatchUp({static_cast<int32_t>(row.Integer(2)), row.OptionalInteger(3).value_or(nowMs)},
                                           nowMs, int64_t{rules.rankTicketPeriodSeconds} * 1000, rules.maxRankTicket);
    database
        .Prepare("UPDATE users SET ticket = ?, last_ticket_charge = ?, rank_ticket = ?, last_rank_ticket_charge = ? "
                 "WHERE id = ?")
        .BindAll(int64_t{ticket.count}, ticket.lastCharge, int64_t{rank.count}, rank.lastCharge, player)
        .Run();
}

void ChangeNickname(Database& database, const GameRules& rules, int64_t player, const std::string& nickname) {
    CheckNickname(database, rules, nickname, player);
    Statement cash = database.Prepare("SELECT cash FROM users WHERE id = ?");
    if (!cash.Bind(1, player).Step()) throw Refusal(ApiCode::NOT_EXISTS_USER);
    if (cash.Integer(0) < rules.nicknameChangePrice) throw Refusal(ApiCode::NOT_ENOUGH_CASH);
    database.Prepare("UPDATE users SET nickname = ?, cash = cash - ? WHERE id = ?")
        .BindAll(nickname, int64_t{rules.nicknameChangePrice}, player)
        .Run();
    CheckChanged(database);
}

void SetComment(Database& database, const GameRules& rules, int64_t player, const std::string& comment) {
    // TODO(word filter): refuse a greeting that holds a bad word of the sheet with CONTAINS_BAD_WORD
    if (Utf16Length(comment) > rules.maxCommentLength || HasControlCharacters(comment)) {
        throw Refusal(ApiCode::ILLEGAL_COMMENT_LENGTH_POLICY);
    }
    database.Prepare("UPDATE users SET comment = ? WHERE id = ?").BindAll(comment, player).Run();
    CheckChanged(database);
}

void ClearTutorialStep(Database& database, int64_t player, int32_t step) {
    if (step < 0 || step > static_cast<int32_t>(Model::Domain::Type::TutorialCode::EnumEnd)) throw Refusal(ApiCode::BAD_REQUEST, "no tutorial step " + std::to_string(step));
    database.Prepare("UPDATE users SET tutorial = tutorial | ? WHERE id = ?")
        .BindAll(int64_t{1} << step, player)
        .Run();
    CheckChanged(database);
}

}
