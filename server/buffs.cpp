#include "server/buffs.h"

#include "features/player/model/buffs/buff_price.h"
#include "server/store/database.h"

namespace Program::Server::Buffs {

namespace {

constexpr int64_t MinuteMs = 60 * 1000;

}

double Biggest(Database& database, const GameRules& rules, int64_t player, Model::Domain::Type::BuffType type,
               int64_t nowMs) {
    double biggest = 0;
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
            if (!kind || kind->type != type || obtainedAt + int64_t{minutes.value_or(-1)} * MinuteMs <= nowMs) continue;
            biggest = std::max(biggest, value.value_or(0));
        }
    }
    return biggest;
}

int32_t Lowered(Database& database, const GameRules& rules, int64_t player, Model::Domain::Type::BuffType type,
                int32_t price, int64_t nowMs) {
    return Model::Rules::BuffPrice::Lowered(price, Biggest(database, rules, player, type, nowMs));
}

}
