/*
 * Adapts a concert balance row to the common play interface: the figures come from the row and the
 * rest are fixed answers. The nested service holds the instances by match mode and fills itself
 * when it opens, so callers go through GetData and do not build their own.
 */
#pragma once

#include "content/domain/asset/radadudir_data.h"
#include "content/domain/type/rank_types.h"
#include "core/services/contents_containers.h"
#include "core/services/contents_singleton.h"
#include "features/stage/model/play_rules.h"

namespace Program::Model::Service::Content {

/// The play of one concert match mode; the row's code is the mode plus 1. A concert play has no bonus missions and no
/// gimmicks.
class RadadudirBalance : public Core::ContentsSingleton<RadadudirBalance>, public IInGameInfo {
    friend InternalSingleton;
    class Service;

public:
    explicit RadadudirBalance(Ref<Domain::Asset::RadadudirBalanceData> row);

    /// None for a mode without a row.
    static Ref<RadadudirBalance> GetData(RankModeType type);

    // After Dispose the row is gone and its figures fall back to -1 or 0, while the mode and the
    // probabilities, computed at construction, stay readable.
    int64_t Code() const override { return assetModel ? assetModel->code : -1; }
    GameModeType GameMode() const override { return GameModeType::Radadudir; }
    int32_t MusicDifficult() const override { return assetModel ? assetModel->musicDifficult : 0; }
    double NoteDrop() const override { return assetModel ? assetModel->noteDrop : 0; }
    int32_t MissPenalty() const override { return assetModel ? assetModel->missPenalty : 0; }
    int32_t MinLife() const override { return assetModel ? assetModel->minLife : 0; }
    std::array<double, 4> FamilyProbs() const override { return familyProbs; }
    int32_t LimitedAutoBalance() const override { return -1; }
    List<Ref<BonusMission>> BonusMissions() const override { return {}; }
    RankModeType RankMode() const override { return modeType; }
    int32_t Grade() const override { return -1; }
    Ref<GimmickGroup> GimmickGroupModel() const override { return nullptr; }
    void Dispose() { assetModel = nullptr; }

private:
    // Must stay declared before the two fields below: members are initialised in declaration
    // order, and the constructor computes both from this one.
    Ref<Domain::Asset::RadadudirBalanceData> assetModel;
    RankModeType modeType;
    std::array<double, 4> familyProbs;
};

class RadadudirBalance::Service : public Core::ISingleton, public Core::ContentsMapBase<RankModeType, RadadudirBalance> {
    void OpenSingleton() override;
    void CloseSingleton() override { Dispose(); }
};

}
