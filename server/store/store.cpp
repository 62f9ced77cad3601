#include "server/store/store.h"

#include "runtime/time/clock.h"
#include "server/cells.h"
#include "server/chat/chat_rooms.h"
#include "server/community/club_seasons.h"
#include "server/community/club_tickets.h"
#include "server/access_tokens.h"
#include "server/credentials.h"
#include "server/community/clubs.h"
#include "server/store/boxes.h"
#include "server/store/call_replies.h"
#include "server/store/daily_items.h"
#include "server/store/installments.h"
#include "server/store/sign_ups.h"
#include "server/store/stage_progress.h"
#include "server/concert.h"
#include "server/players.h"
#include "server/ranked.h"
#include "server/streaming.h"

namespace Program::Server {

namespace {

constexpr int SchemaVersion = 7;

constexpr const char* Schema = R"(
CREATE TABLE users (
    id INTEGER PRIMARY KEY,
    nickname TEXT NOT NULL UNIQUE,
    comment TEXT NOT NULL DEFAULT '',
    cash INTEGER NOT NULL DEFAULT 0,
    gold INTEGER NOT NULL DEFAULT 0,
    fashion_token INTEGER NOT NULL DEFAULT 0,
    ticket INTEGER NOT NULL DEFAULT 0,
    rank_ticket INTEGER NOT NULL DEFAULT 0,
    max_coordi INTEGER NOT NULL DEFAULT 0,
    max_deck INTEGER NOT NULL DEFAULT 0,
    tutorial INTEGER NOT NULL DEFAULT 0,
    last_ticket_charge INTEGER,
    last_rank_ticket_charge INTEGER,
    last_free_purchased_at INTEGER,
    last_trophy_reward INTEGER,
    created_at INTEGER NOT NULL
);
-- The secret of a login is kept only as a salted hash.
CREATE TABLE credentials (
    provider INTEGER NOT NULL,
    auth_id TEXT NOT NULL,
    salt TEXT NOT NULL,
    secret_hash TEXT NOT NULL,
    user_id INTEGER NOT NULL REFERENCES users(id),
    PRIMARY KEY (provider, auth_id)
);
-- Likewise a token: the store holds its hash, so that a copy of the file opens no account.
CREATE TABLE tokens (
    token_hash TEXT PRIMARY KEY,
    user_id INTEGER NOT NULL REFERENCES users(id),
    expires_at INTEGER NOT NULL,
    state INTEGER NOT NULL
);
CREATE INDEX tokens_by_user ON tokens(user_id);
)";

// What version 2 adds: the mailbox and the invitations.
constexpr const char* SchemaMailAndInvites = R"(
CREATE TABLE messages (
    id INTEGER PRIMARY KEY,
    user_id INTEGER NOT NULL REFERENCES users(id),
    subject_id INTEGER NOT NULL,
    param TEXT NOT NULL DEFAULT '',
    item_id INTEGER NOT NULL,
    quantity INTEGER NOT NULL,
    expired_at INTEGER NOT NULL,
    taken INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX messages_by_user ON messages(user_id, taken);
-- A player's own invitation link; it names nothing but the player.
CREATE TABLE invite_links (
    token TEXT PRIMARY KEY,
    user_id INTEGER NOT NULL UNIQUE REFERENCES users(id)
);
-- A player accepts one invitation, ever.
CREATE TABLE invite_accepts (
    invited_id INTEGER PRIMARY KEY REFERENCES users(id),
    inviter_id INTEGER NOT NULL REFERENCES users(id),
    accepted_at INTEGER NOT NULL
);
CREATE INDEX invite_accepts_by_inviter ON invite_accepts(inviter_id);
)";

// What version 3 adds: the clothes that players own, their outfits, and their purchases in the shop.
constexpr const char* SchemaClothesAndShop = R"(
CREATE TABLE clothes (
    id INTEGER PRIMARY KEY,
    user_id INTEGER NOT NULL REFERENCES users(id),
    clothes_id INTEGER NOT NULL,
    created_at INTEGER NOT NULL,
    UNIQUE (user_id, clothes_id)
);
-- One outfit for each place; a part holds a clothes code, or NULL for nothing worn there.
CREATE TABLE outfits (
    user_id INTEGER NOT NULL REFERENCES users(id),
    sequence INTEGER NOT NULL,
    title TEXT NOT NULL DEFAULT '',
    equip INTEGER NOT NULL DEFAULT 0,
    hair INTEGER,
    onepiece INTEGER,
    top INTEGER,
    bottom INTEGER,
    accessory_body INTEGER,
    accessory_hand INTEGER,
    accessory_face INTEGER,
    fullset INTEGER,
    PRIMARY KEY (user_id, sequence)
);
CREATE TABLE purchases (
    user_id INTEGER NOT NULL REFERENCES users(id),
    shop_type INTEGER NOT NULL,
    shop_id INTEGER NOT NULL,
    count INTEGER NOT NULL,
    updated_at INTEGER NOT NULL,
    PRIMARY KEY (user_id, shop_type, shop_id)
);
)";

// What version 4 adds: the boxes, the missions, the coupons and the attendance.
constexpr const char* SchemaRewards = R"(
-- A box that a player owns until it is opened. A locked one has a slot; its timer runs once available_at is set.
CREATE TABLE parcel_boxes (
    id INTEGER PRIMARY KEY,
    user_id INTEGER NOT NULL REFERENCES users(id),
    box_code INTEGER NOT NULL,
    slot INTEGER,
    available_at INTEGER,
    UNIQUE (user_id, slot)
);
CREATE INDEX parcel_boxes_by_user ON parcel_boxes(user_id);
-- The day's five missions of a player, by slot 1 to 5.
CREATE TABLE daily_missions (
    user_id INTEGER NOT NULL REFERENCES users(id),
    slot INTEGER NOT NULL,
    day INTEGER NOT NULL,
    mission_id INTEGER NOT NULL,
    value INTEGER NOT NULL DEFAULT 0,
    taken INTEGER NOT NULL DEFAULT 0,
    PRIMARY KEY (user_id, slot)
);
-- The limited missions that a player has started counting.
CREATE TABLE limited_missions (
    user_id INTEGER NOT NULL REFERENCES users(id),
    mission_id INTEGER NOT NULL,
    value INTEGER NOT NULL DEFAULT 0,
    taken INTEGER NOT NULL DEFAULT 0,
    PRIMARY KEY (user_id, mission_id)
);
-- A serial gives its item once to each player, and once in all when it is single_use; a player takes part in a
-- campaign once, whichever of its serials they type.
CREATE TABLE coupons (
    serial TEXT PRIMARY KEY,
    campaign INTEGER NOT NULL,
    subject_id INTEGER NOT NULL,
    item_id INTEGER NOT NULL,
    quantity INTEGER NOT NULL,
    expires_at INTEGER NOT NULL,
    single_use INTEGER NOT NULL DEFAULT 0
);
CREATE TABLE coupon_uses (
    serial TEXT NOT NULL REFERENCES coupons(serial),
    user_id INTEGER NOT NULL REFERENCES users(id),
    campaign INTEGER NOT NULL,
    used_at INTEGER NOT NULL,
    PRIMARY KEY (serial, user_id)
);
CREATE INDEX coupon_uses_by_campaign ON coupon_uses(user_id, campaign);
-- How far a player has come on an attendance board, and when they last attended.
CREATE TABLE attendance (
    user_id INTEGER NOT NULL REFERENCES users(id),
    board_id INTEGER NOT NULL,
    step INTEGER NOT NULL DEFAULT 0,
    updated_at INTEGER NOT NULL DEFAULT 0,
    PRIMARY KEY (user_id, board_id)
);
)";

/// How many have accepted each player's invitations, counted as they accept, since counting them would read a row
/// for each new account that accepted. An acceptance is never taken back.
void CountInvitations(Database& database) {
    bool counted = false;
    {
        // Read to its end, so that it holds no lock on the schema that is about to change.
        Statement trigger =
            database.Prepare("SELECT 1 FROM sqlite_master WHERE type = 'trigger' AND name = 'invite_accepted'");
        counted = trigger.Step();
    }
    database.Execute(R"(
CREATE TABLE IF NOT EXISTS invite_counts (
    inviter_id INTEGER PRIMARY KEY REFERENCES users(id),
    accepted INTEGER NOT NULL
);
CREATE TRIGGER IF NOT EXISTS invite_accepted AFTER INSERT ON invite_accepts BEGIN
    INSERT INTO invite_counts (inviter_id, accepted) VALUES (new.inviter_id, 1)
        ON CONFLICT (inviter_id) DO UPDATE SET accepted = accepted + 1;
END;
)");
    if (counted) return;
    database.Execute(
        "DELETE FROM invite_counts;"
        "INSERT INTO invite_counts (inviter_id, accepted) SELECT inviter_id, COUNT(*) FROM invite_accepts "
        "GROUP BY inviter_id");
}

}

Store::Store(const std::filesystem::path& dataFolder, const GameRules& rules) : database(dataFolder / FileName) {
    try {
        Migrate(rules);
        InTransaction([](Database& db) {
            Players::AddNameForms(db);
            Clubs::AddNameForms(db);
            Credentials::CreateIndexes(db);
            AccessTokens::CreateColumns(db);
            ClubSeasons::CreateIndexes(db);
            Cells::CreateTables(db);
            DailyItems::CreateTables(db);
            Installments::CreateTables(db);
            Boxes::CreateTables(db);
            StageProgress::EnsureTables(db);
            Ranked::CreateTables(db);
            Streaming::CreateTables(db);
            Concert::CreateTables(db);
            ChatRooms::KeepMessageIdsUnique(db);
            ChatRooms::CreateIndexes(db);
            ClubTickets::CountLikes(db);
            CallReplies::CreateTables(db);
            SignUps::CreateTables(db);
            CountInvitations(db);
        });
    } catch (const StoreException& exception) {
        // Each step ran in a transaction that rolled back, so the file is as it was, for whoever can mend it.
        throw StoreException("cannot read " + (dataFolder / FileName).string() + ": " + exception.what());
    }
}

void Store::Migrate(const GameRules& rules) {
    // Read, and let go, before the steps: a statement that is still reading locks the tables that a step drops.
    const int64_t found = [&] {
        Statement version = database.Prepare("PRAGMA user_version");
        version.Step();
        return version.Integer(0);
    }();
    if (found == SchemaVersion) return;
    if (found > SchemaVersion) throw StoreException("the store was written by a newer stand-in");
    InTransaction([found, &rules](Database& db) {
        if (found == 0) db.Execute(Schema);
        // Before the made-up players are seeded, who are named like everybody.
        Players::AddNameForms(db);
        if (found < 2) db.Execute(SchemaMailAndInvites);
        if (found < 3) db.Execute(SchemaClothesAndShop);
        if (found < 4) {
            db.Execute(SchemaRewards);
            SeedCoupons(db);
        }
        // Version 5: the streaming and concert seasons.
        Streaming::CreateTables(db);
        Concert::CreateTables(db);
        // Version 6: the clubs, their seasons and their chat, and the made-up players who fill them.
        if (found < 6) {
            // The cells' tables are made after the migration otherwise, and the made-up players hold decks.
            Cells::CreateTables(db);
            Clubs::CreateTables(db);
            ClubSeasons::CreateTables(db);
            ClubTickets::CreateTables(db);
            ChatRooms::CreateTables(db);
            SeedPlayers(db, rules, Clock::UnixMs());
        }
        // Version 7: twice as many made-up players, so that a leaderboard has two full pages.
        if (found == 6) {
            // The made-up players' likes are counted as they are seeded.
            ClubTickets::CreateTables(db);
            SeedPlayers(db, rules, Clock::UnixMs());
        }
        db.Execute("PRAGMA user_version = " + std::to_string(SchemaVersion));
    });
}

}
