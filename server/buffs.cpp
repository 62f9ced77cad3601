/*
 * Works out when a player's buffs of one kind run, and what the biggest does to a timer or a
 * price. RunningOf reads the spans afresh from the player's clothes on each call, and BiggestAt
 * picks the value at one moment; values never add up. Between neighbouring starts and ends that
 * value is constant, so Integral and SpedUpEnd go from edge to edge instead of through every
 * millisecond.
 */
#include "server/buffs.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "features/player/model/buffs/buff_price.h"
#include "server/store/database.h"

namespace Program::Server::Buffs {

namespace {

constexpr int64_t MinuteMs = 60 * 1000;

/// A buff that a piece of clothing grants: from when it was obtained for its minutes, with its value.
struct Running {
    // The span includes `from` and excludes `to`, so of two buffs that meet at a moment only the
    // later one runs then.
    int64_t from = 0, to = 0;
    double value = 0;
};

std::vector<Running> RunningOf(Database& database, const GameRules& rules, int64_t player,
                               Model::Domain::Type::BuffType type) {
    std::vector<Running> buffs;
    Statement owned = database.Prepare("SELECT clothes_id, created_at FROM clothes WHERE user_id = ?");
    owned.Bind(1, player);
    while (owned.Step()) {
        const auto row = rules.clothes.GetOrDefault(owned.Integer(0));
        if (!row) continue;
        const int64_t obtainedAt = owned.Integer(1);
        const std::tuple<const std::optional<int64_t>&, const std::optional<double>&, const std::optional<int32_t>&>
            granted[] = {{row->buffCode1, row->buffValue1, row->buffExpMins1},
                         {row->buffCode2, row->buffValue2, row->buffExpMins2},
                         {row->buffCode3, row->buffValue3, row->buffExpMins3},
                         {row->buffCode4, row->buffValue4, row->buffExpMins4}};
        for (const auto& [code, value, minutes] : granted) {
            if (!code || *code <= 0) continue;
            const auto kind = rules.buffs.GetOrDefault(*code);
            // A buff without minutes has ended before it starts; one ends at the moment its time is up.
            if (!kind || kind->type != type) continue;
            // Missing minutes count as -1, which puts `to` a minute before `from`, so BiggestAt
            // never finds the buff running. Its ends still serve as edges, where they merely split
            // a stretch in two.
            buffs.push_back({obtainedAt, obtainedAt + int64_t{minutes.value_or(-1)} * MinuteMs, value.value_or(0)});
        }
    }
    return buffs;
}

double BiggestAt(const std::vector<Running>& buffs, int64_t atMs) {
    // Starting from 0 means that a negative value never wins, which keeps the speed in SpedUpEnd
    // at 1 or more.
    double biggest = 0;
    for (const Running& buff : buffs) {
        if (buff.from <= atMs && atMs < buff.to) biggest = std::max(biggest, buff.value);
    }
    return biggest;
}

}

double Biggest(Database& database, const GameRules& rules, int64_t player, Model::Domain::Type::BuffType type,
               int64_t nowMs) {
    return BiggestAt(RunningOf(database, rules, player, type), nowMs);
}

double Integral(Database& database, const GameRules& rules, int64_t player, Model::Domain::Type::BuffType type,
                int64_t fromMs, int64_t toMs) {
    // Without this, a reversed range would be sorted into a forward one and could give a positive
    // sum.
    if (toMs <= fromMs) return 0;
    const std::vector<Running> buffs = RunningOf(database, rules, player, type);
    // The biggest value only changes where a buff starts or ends.
    std::vector<int64_t> edges{fromMs, toMs};
    for (const Running& buff : buffs) {
        for (const int64_t edge : {buff.from, buff.to}) {
            if (fromMs < edge && edge < toMs) edges.push_back(edge);
        }
    }
    std::sort(edges.begin(), edges.end());
    double sum = 0;
    // The value at a stretch's left edge holds until its right one, and repeated edges add
    // nothing. With 0.5 running from 1000 to 3000, the range 0 to 4000 gives 0.5 * 2000 = 1000.
    for (size_t index = 0; index + 1 < edges.size(); ++index) {
        sum += BiggestAt(buffs, edges[index]) * static_cast<double>(edges[index + 1] - edges[index]);
    }
    return sum;
}

int64_t SpedUpEnd(Database& database, const GameRules& rules, int64_t player, Model::Domain::Type::BuffType type,
                  int64_t startMs, int64_t lengthMs) {
    const std::vector<Running> buffs = RunningOf(database, rules, player, type);
    std::vector<int64_t> edges;
    for (const Running& buff : buffs) {
        for (const int64_t edge : {buff.from, buff.to}) {
            // A buff already running at `startMs` needs no edge for its start, as BiggestAt sees
            // it from the first stretch on.
            if (edge > startMs) edges.push_back(edge);
        }
    }
    std::sort(edges.begin(), edges.end());
    // `left` counts the timer's own milliseconds, `at` the clock's. A timer of 10000 started at 0,
    // with a value of 1 until 4000, uses up 8000 by then and ends at 4000 + 2000 = 6000.
    auto left = static_cast<double>(lengthMs);
    int64_t at = startMs;
    for (const int64_t edge : edges) {
        if (edge <= at) continue;
        const double speed = 1 + BiggestAt(buffs, at);
        const double span = static_cast<double>(edge - at) * speed;
        if (left <= span) return at + static_cast<int64_t>(std::floor(left / speed));
        left -= span;
        at = edge;
    }
    // Past the last edge no buff runs, so the rest passes at plain speed.
    return at + static_cast<int64_t>(std::floor(left));
}

std::vector<int64_t> Changes(Database& database, const GameRules& rules, int64_t player,
                             Model::Domain::Type::BuffType type, int64_t fromMs) {
    std::vector<int64_t> edges;
    for (const Running& buff : RunningOf(database, rules, player, type)) {
        for (const int64_t edge : {buff.from, buff.to}) {
            if (edge > fromMs) edges.push_back(edge);
        }
    }
    std::sort(edges.begin(), edges.end());
    // Unique drops only neighbours that are equal, so the sort must come first.
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
    return edges;
}

int32_t Lowered(Database& database, const GameRules& rules, int64_t player, Model::Domain::Type::BuffType type,
                int32_t price, int64_t nowMs) {
    return Model::Rules::BuffPrice::Lowered(price, Biggest(database, rules, player, type, nowMs));
}

}
