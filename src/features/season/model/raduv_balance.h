#pragma once

#include "content/domain/asset/raduv_data.h"
#include "core/services/contents_containers.h"
#include "core/services/contents_singleton.h"

namespace Program::Model::Service::Content {

/// The play of one difficulty of the streaming mode: how densely notes come, what a miss costs, the life floor and
/// the gimmick group.
class RaduvModeBalance : public Core::ContentsSingleton<RaduvModeBalance> {
    friend InternalSingleton;
    class Service;

public:
    explicit RaduvModeBalance(Ref<Domain::Asset::RaduvModeBalanceData> row) : assetModel(std::move(row)) {}

    /// The first row of that difficulty in sheet order; none without one.
    static Ref<RaduvModeBalance> GetDataWithDiff(Domain::Type::DifficultType difficult);

    int64_t Code() const { return assetModel ? assetModel->code : -1; }
    Domain::Type::DifficultType Difficult() const {
        return assetModel ? assetModel->difficult : Domain::Type::DifficultType::Easy;
    }
    double NoteDrop() const { return assetModel ? assetModel->noteDrop : 0.0; }
    int32_t MissPenalty() const { return assetModel ? assetModel->missPenalty : 0; }
    int32_t MinLife() const { return assetModel ? assetModel->minLife : 0; }
    int32_t UseGimmick() const { return assetModel ? assetModel->useGimmick : -1; }
    void Dispose() { assetModel = nullptr; }

private:
    Ref<Domain::Asset::RaduvModeBalanceData> assetModel;
};

class RaduvModeBalance::Service : public Core::ISingleton, public Core::ContentsMapBase<int64_t, RaduvModeBalance> {
    void OpenSingleton() override;
    void CloseSingleton() override { Dispose(); }
};

/// A mix of the four note families in percent, of which one is drawn for every streaming play.
class RaduvNoteTypeBalance : public Core::ContentsSingleton<RaduvNoteTypeBalance> {
    friend InternalSingleton;
    class Service;

public:
    explicit RaduvNoteTypeBalance(Ref<Domain::Asset::RaduvNoteTypeBalanceData> row) : assetModel(std::move(row)) {}

    /// Every row has the same chance; none for an empty table.
    static Ref<RaduvNoteTypeBalance> GetRandomData();

    int64_t Code() const { return assetModel ? assetModel->code : -1; }
    double NoteTypeProb1() const { return assetModel ? assetModel->noteTypeProb1 : 0.0; }
    double NoteTypeProb2() const { return assetModel ? assetModel->noteTypeProb2 : 0.0; }
    double NoteTypeProb3() const { return assetModel ? assetModel->noteTypeProb3 : 0.0; }
    double NoteTypeProb4() const { return assetModel ? assetModel->noteTypeProb4 : 0.0; }
    void Dispose() { assetModel = nullptr; }

private:
    Ref<Domain::Asset::RaduvNoteTypeBalanceData> assetModel;
};

class RaduvNoteTypeBalance::Service : public Core::ISingleton,
                                      public Core::ContentsMapBase<int64_t, RaduvNoteTypeBalance> {
    void OpenSingleton() override;
    void CloseSingleton() override { Dispose(); }
};

}
