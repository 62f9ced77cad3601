#include "app/local_server.h"
#include "content/domain/type/tutorial_code.h"
#include "net/sign_in/auth_provider_file.h"
#include "runtime/time/clock.h"
#include "server/cells.h"
#include "server/community/clubs.h"
#include "server/credentials.h"
#include "server/players.h"
#include "server/ranked.h"
#include "server/stage_book.h"
#include "server/store/boxes.h"
#include "server/store/stage_progress.h"
#include "server/store/store.h"
#include "server/store/wardrobe.h"
#include "tests/driver/verb.h"

namespace Driver {

namespace {

using Program::Model::Domain::Type::AuthProviderType;
using Program::Model::Domain::Type::TutorialCode;
namespace Server = Program::Server;

/// The level of every cell of an expert, who has upgraded them a long while.
constexpr int32_t ExpertCellLevel = 8;

/// The bit set of tutorials done for each kind of prepared player. A veteran has also met every mission of the first
/// chapter's easy map; an expert is a veteran whose cells are upgraded.
int32_t TutorialsOf(const std::string& kind) {
    int32_t all = 0;
    for (int code = 0; code < static_cast<int>(TutorialCode::EnumSize); ++code) all |= 1 << code;
    if (kind == "settled" || kind == "veteran" || kind == "expert") return all;
    // Back from the first stages, with the lobby's upgrade and stage-selection tutorials still to come.
    if (kind == "newcomer") {
        return all & ~(1 << static_cast<int>(TutorialCode::UPGRADE_CELL)) &
               ~(1 << static_cast<int>(TutorialCode::SELECT_STAGE));
    }
    // Handed over from the stage page's cell guide, with the lobby's equip tutorial before those two.
    if (kind == "beginner") {
        return all & ~(1 << static_cast<int>(TutorialCode::EQUIP_CELL)) &
               ~(1 << static_cast<int>(TutorialCode::UPGRADE_CELL)) & ~(1 << static_cast<int>(TutorialCode::SELECT_STAGE));
    }
    throw Failure("there is no prepared account \"" + kind + "\"; there is: settled, newcomer, beginner, veteran, expert");
}

/// The words that start another part of the account line.
bool IsKeyword(const std::string& word) {
    return word == "with" || word == "without" || word == "cleared" || word == "ranked" || word == "rank";
}

/// What a journey asks of its prepared player beyond its kind.
struct Extras {
    List<int64_t> clothes;
    /// Lessons still to come, although the kind has them done.
    List<TutorialCode> lessonsAhead;
    /// Story stages already cleared, so that the ones after them are open.
    List<int64_t> clearedStages;
    /// The level of every cell, when the journey names one.
    int32_t cellLevel = 0;
    /// A copy of each of these cells beside the starting ones.
    List<int64_t> cells;
    /// A deck (2 to 4) of these cells in its first slots, the others empty; 0 leaves a slot empty, which the game
    /// fills with the slot's default cell.
    std::optional<std::pair<int32_t, List<int64_t>>> deck;
    /// A played standing in the ranked season of the start day.
    std::optional<std::pair<int32_t, int32_t>> ranked;
    std::optional<int32_t> rankTickets;
    /// The seeded club that the player is a member of.
    std::string club;
    std::optional<int32_t> cash;
    std::optional<int32_t> gold;
    /// Music tickets at the start.
    std::optional<int32_t> tickets;
    /// Locked boxes waiting in the slots, their timers not started.
    int32_t boxes = 0;
};

/// The first box of the sheet that waits in a slot: one with a lock.
int64_t SlottedBoxCode(const Server::GameRules& rules) {
    for (const auto& [code, box] : rules.boxes) {
        if (box && box->lockMinutes > 0) return code;
    }
    throw Failure("the box sheet has no box with a lock");
}

/// Makes the player a member of the seeded club of that name, let in by its master when it is private.
void JoinClub(Server::Database& database, const Server::GameRules& rules, int64_t player, const std::string& name) {
    Server::Statement found = database.Prepare("SELECT id FROM communities WHERE name = ?");
    if (!found.Bind(1, name).Step()) throw Failure("there is no seeded club \"" + name + "\"");
    const int64_t community = found.Integer(0);
    Server::Clubs::Join(database, rules, player, community, Clock::UnixMs());
    if (Server::Clubs::MembershipOf(database, player)->grade != Server::Clubs::Grade::Pending) return;
    Server::Statement master =
        database.Prepare("SELECT user_id FROM community_members WHERE community_id = ? AND grade = ?");
    if (!master.BindAll(community, static_cast<int64_t>(Server::Clubs::Grade::Master)).Step()) {
        throw Failure("the club \"" + name + "\" has no master to let the player in");
    }
    Server::Clubs::Approve(database, rules, master.Integer(0), player, Clock::UnixMs());
}

/// Makes the player in the stand-in's store, as its own sign-up would, and saves the guest login that opens it, so
/// that the game signs in unasked. The store is opened and closed here, before the stand-in keeps it open itself.
void Prepare(Session& game, const std::string& kind, const Extras& extras) {
    int32_t tutorials = TutorialsOf(kind);
    for (const TutorialCode lesson : extras.lessonsAhead) tutorials &= ~(1 << static_cast<int>(lesson));
    const std::string id = "guest-journey-" + kind, secret = "journey-" + kind + "-secret";
    const Server::GameRules rules = Server::GameRules::Read(Program::LocalServer::PackedContent());
    {
        Server::Store store(game.DataFolder() / "server", rules);
        store.InTransaction([&](Server::Database& database) {
            Server::Players::Start start = Server::Players::Start::For(rules);
            start.tutorial = tutorials;
            if (extras.rankTickets) start.rankTicket = *extras.rankTickets;
            if (extras.cash) start.cash = *extras.cash;
            if (extras.gold) start.gold = *extras.gold;
            if (extras.tickets) start.ticket = *extras.tickets;
            const int64_t player = Server::Players::Create(database, rules, "별빛누보", Clock::UnixMs(), start);
            Server::Cells::GiveStart(database, rules, player);
            for (const int64_t code : extras.cells) {
                if (!Server::Cells::Knows(rules, code)) throw Failure("there is no cell " + std::to_string(code));
                Server::Cells::AddCopies(database, rules, player, code, 1);
            }
            if (extras.boxes > rules.boxSlots) {
                throw Failure("there are only " + std::to_string(rules.boxSlots) + " box slots");
            }
            for (int box = 0; box < extras.boxes; ++box) Server::Boxes::Give(database, rules, player, SlottedBoxCode(rules));
            if (extras.deck) {
                std::array<std::optional<int64_t>, 4> slots;
                for (int slot = 0; slot < extras.deck->second.Count(); ++slot) {
                    if (extras.deck->second[slot] == 0) continue;
                    Server::Statement held = database.Prepare("SELECT id FROM cells WHERE user_id = ? AND cell_code = ?");
                    held.BindAll(player, extras.deck->second[slot]);
                    if (!held.Step()) throw Failure("the player holds no cell " + std::to_string(extras.deck->second[slot]));
                    slots[slot] = held.Integer(0);
                }
                database
                    .Prepare("INSERT OR REPLACE INTO decks (user_id, sequence, slot1, slot2, slot3, slot4, equip) "
                             "VALUES (?, ?, ?, ?, ?, ?, 0)")
                    .BindAll(player, int64_t{extras.deck->first - 1}, slots[0], slots[1], slots[2], slots[3])
                    .Run();
            }
            // Every mission of the first chapter's easy map met, which opens the second chapter on every map.
            if (kind == "veteran" || kind == "expert") {
                for (int64_t stage = 10001; stage <= 10005; ++stage) {
                    Server::StageProgress::Record(database, player, stage, 1, 0b111, 50000);
                }
            }
            const int32_t level = extras.cellLevel > 0 ? extras.cellLevel : kind == "expert" ? ExpertCellLevel : 0;
            if (level > 0) {
                database.Prepare("UPDATE cells SET level = ? WHERE user_id = ?").BindAll(int64_t{level}, player).Run();
            }
            // Owned from now, so that any buff the clothes grant is running when the game starts.
            for (const int64_t code : extras.clothes) Server::Wardrobe::Give(database, rules, player, code, Clock::UnixMs());
            for (const int64_t code : extras.clearedStages) {
                const Server::StageBook::Stage* stage = rules.stages ? rules.stages->FindStage(code) : nullptr;
                if (!stage) throw Failure("there is no stage " + std::to_string(code));
                // Cleared at its clear score, with no bonus mission, as a first careful play would leave it.
                Server::StageProgress::Record(database, player, code, stage->row->chapterId, 0, stage->row->clearValue);
            }
            if (extras.ranked) {
                const auto season = rules.ranks ? rules.ranks->CurrentSeason(Clock::UnixMs()) : nullptr;
                if (!season) throw Failure("no ranked season runs on the start day: move the clock on before the account");
                database
                    .Prepare("INSERT INTO rank_status (user_id, season_id, grade, point, played, changed_at) "
                             "VALUES (?, ?, ?, ?, 1, ?)")
                    .BindAll(player, season->code, int64_t{extras.ranked->first}, int64_t{extras.ranked->second},
                             Clock::UnixMs())
                    .Run();
            }
            if (!extras.club.empty()) JoinClub(database, rules, player, extras.club);
            Server::Credentials::Put(database, AuthProviderType::Guest, id, secret, player);
        });
    }
    Program::Model::Service::AuthProviderFile logins;
    logins.LoadAuthFromFile();
    logins.SaveAuth(AuthProviderType::Guest, id, secret, std::nullopt);
}

const Verb account(
    "account",
    "settled | newcomer | beginner | veteran | expert | unknown [with clothes CODE...] [with cells CODE...] "
    "[with deck N CODE...: 0 for an empty slot] "
    "[with cells at level N] [with cash N] [with gold N] [with tickets N] [with boxes N] "
    "[without lesson CODE] [cleared STAGE...] [ranked GRADE POINT] [rank tickets N]",
    [](Session& game, Arguments& arguments) {
        if (game.IsRunning()) throw Failure("prepare the account before the game starts");
        const std::string kind = arguments.Word();
        if (kind == "unknown") {
            // A login saved on this device for an account that the stand-in has never had, or has lost.
            Program::Model::Service::AuthProviderFile logins;
            logins.LoadAuthFromFile();
            logins.SaveAuth(AuthProviderType::Guest, "guest-journey-lost", "journey-lost-secret", std::nullopt);
            return;
        }
        Extras extras;
        while (!arguments.IsEmpty()) {
            const std::string word = arguments.Word();
            if (word == "with") {
                const std::string what = arguments.Word();
                if (what == "cash" || what == "gold") {
                    const int64_t amount = arguments.Integer();
                    if (amount < 0) throw Failure("write: with " + what + " N, at least 0");
                    (what == "cash" ? extras.cash : extras.gold) = static_cast<int32_t>(amount);
                    continue;
                }
                if (what == "boxes") {
                    const int64_t boxes = arguments.Integer();
                    if (boxes < 0) throw Failure("write: with boxes N, at least 0");
                    extras.boxes = static_cast<int32_t>(boxes);
                    continue;
                }
                if (what == "tickets") {
                    const int64_t tickets = arguments.Integer();
                    if (tickets < 0) throw Failure("write: with tickets N, at least 0");
                    extras.tickets = static_cast<int32_t>(tickets);
                    continue;
                }
                if (what == "cells") {
                    if (!arguments.IsEmpty() && arguments.Peek() == "at") {
                        if (arguments.Word() != "at" || arguments.Word() != "level") throw Failure("write: with cells at level N");
                        extras.cellLevel = static_cast<int32_t>(arguments.Integer());
                        continue;
                    }
                    if (arguments.IsEmpty()) throw Failure("write: with cells CODE... or with cells at level N");
                    while (!arguments.IsEmpty() && !IsKeyword(arguments.Peek())) extras.cells.Add(arguments.Integer());
                    continue;
                }
                if (what == "deck") {
                    const int64_t number = arguments.Integer();
                    if (number < 2 || number > 4) throw Failure("write: with deck N CODE..., a deck of 2 to 4");
                    List<int64_t> codes;
                    while (!arguments.IsEmpty() && !IsKeyword(arguments.Peek())) codes.Add(arguments.Integer());
                    if (codes.IsEmpty() || codes.Count() > 4) throw Failure("write: with deck N CODE..., one to four cells");
                    extras.deck = {static_cast<int32_t>(number), codes};
                    continue;
                }
                if (what != "clothes" || arguments.IsEmpty()) {
                    throw Failure("write: with clothes CODE..., with cells CODE..., with cells at level N, with cash N, "
                                  "with gold N, with tickets N or with boxes N");
                }
                while (!arguments.IsEmpty() && arguments.Peek() != "with" && arguments.Peek() != "without" &&
                       arguments.Peek() != "cleared" && arguments.Peek() != "ranked" && arguments.Peek() != "rank" &&
                       arguments.Peek() != "in") {
                    extras.clothes.Add(arguments.Integer());
                }
            } else if (word == "without") {
                if (arguments.Word() != "lesson") throw Failure("write: without lesson CODE");
                const int code = arguments.Integer();
                if (code < 0 || code >= static_cast<int>(TutorialCode::EnumSize)) {
                    throw Failure("there is no lesson " + std::to_string(code));
                }
                extras.lessonsAhead.Add(static_cast<TutorialCode>(code));
            } else if (word == "cleared") {
                if (arguments.IsEmpty()) throw Failure("write: cleared STAGE...");
                while (!arguments.IsEmpty() && arguments.Peek() != "with" && arguments.Peek() != "without" &&
                       arguments.Peek() != "ranked" && arguments.Peek() != "rank" && arguments.Peek() != "in") {
                    extras.clearedStages.Add(arguments.Integer());
                }
            } else if (word == "ranked") {
                const int64_t grade = arguments.Integer(), point = arguments.Integer();
                if (grade < 0 || grade > 26 || point < 0) throw Failure("write: ranked GRADE POINT, a grade of 0 to 26");
                extras.ranked = {static_cast<int32_t>(grade), static_cast<int32_t>(point)};
            } else if (word == "rank") {
                if (arguments.Word() != "tickets") throw Failure("write: rank tickets N");
                const int64_t tickets = arguments.Integer();
                if (tickets < 0) throw Failure("write: rank tickets N, at least 0");
                extras.rankTickets = static_cast<int32_t>(tickets);
            } else if (word == "in") {
                if (arguments.Word() != "club" || arguments.IsEmpty()) throw Failure("write: in club NAME");
                extras.club = arguments.Word();
            } else {
                throw Failure("write: with clothes CODE..., with cells at level N, without lesson CODE, cleared STAGE..., "
                              "ranked GRADE POINT, rank tickets N or in club NAME");
            }
        }
        Prepare(game, kind, extras);
    },
    Verb::Needs::Nothing);

}

}
