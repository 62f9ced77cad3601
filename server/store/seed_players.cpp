#include "server/players.h"
#include "server/store/store.h"

namespace Program::Server {

namespace {

struct MadeUpPlayer {
    const char* nickname;
    const char* comment;
    Players::Start start;
};

// Nobody can sign in as these: they have no login, only a profile for the others to meet.
// TODO(ranking): give them ranked results, so that the rankings are not empty
// TODO(community): put them in clubs
const MadeUpPlayer MadeUpPlayers[] = {
    {"별빛소나타", "오늘도 한 곡 더!", {.cash = 40, .gold = 8200}},
    {"리듬토끼", "토끼는 박자를 놓치지 않아요", {.cash = 15, .gold = 3100}},
    {"달빛셀", "셀 모으는 중", {.cash = 230, .gold = 12400}},
    {"새벽연습생", "", {.cash = 0, .gold = 950}},
    {"하모니", "같이 클럽 하실 분~", {.cash = 75, .gold = 5600}},
};

}

void SeedPlayers(Database& database, int64_t nowMs) {
    for (const MadeUpPlayer& made : MadeUpPlayers) {
        const int64_t player = Players::Create(database, {}, made.nickname, nowMs, made.start);
        Players::SetComment(database, {}, player, made.comment);
    }
}

}
