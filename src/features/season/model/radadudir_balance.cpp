/*
 * Builds one play setting for each concert match mode from the balance rows when the service
 * opens, and answers lookups by mode from that map.
 */
#include "features/season/model/radadudir_balance.h"

#include "core/data/model.h"

namespace Program::Model::Service::Content {

using Domain::Asset::RadadudirBalanceData;

// Code 1 becomes mode 0. The rows give the four probabilities in percent: 25 is kept as 0.25. The
// row must not be null, since it is read here without a check.
RadadudirBalance::RadadudirBalance(Ref<RadadudirBalanceData> row)
    : assetModel(std::move(row)), modeType(static_cast<RankModeType>(assetModel->code - 1)),
      familyProbs{assetModel->noteTypeProb1 / 100, assetModel->noteTypeProb2 / 100, assetModel->noteTypeProb3 / 100,
                  assetModel->noteTypeProb4 / 100} {}

Ref<RadadudirBalance> RadadudirBalance::GetData(RankModeType type) { return Singleton().GetData(type); }

void RadadudirBalance::Service::OpenSingleton() {
    InitContents();
    // The first row of a mode wins.
    for (const Ref<RadadudirBalanceData>& row : MVC::Model<int64_t, RadadudirBalanceData>::Values()) {
        if (!row) continue;
        const auto balance = MakeRef<RadadudirBalance>(row);
        if (!ContainsKey(balance->RankMode())) BaseData().Set(balance->RankMode(), balance);
    }
}

}
