#pragma once

#include "content/cdn/cdn_download_contents_bundle.h"
#include "content/domain/asset/rank_data.h"
#include "content/domain/type/family_type.h"
#include "content/domain/type/rank_types.h"
#include "core/services/contents_containers.h"
#include "core/services/contents_singleton.h"

namespace Program::Model::Service::Content {

class ShopClothes;

class GimmickGroup;
class Music;

/// One balance row: the match mode, songs and play settings of a grade in a balance period.
class RankModeBalance : public Core::ContentsSingleton<RankModeBalance> {
    friend InternalSingleton;
    class Service;

public:
    explicit RankModeBalance(Ref<Domain::Asset::RankModeBalanceData> row);

    static Ref<RankModeBalance> GetData(int64_t code);
    static int DataCount();
    /// The mode of a balance code: its thousands, less one.
    static Domain::Type::RankModeType ModeOf(int64_t code);
    static Domain::TextId GetModeNameLocale(Domain::Type::RankModeType type);
    static Domain::TextId GetModeDescLocale(Domain::Type::RankModeType type);

    int64_t Code() const { return assetModel ? assetModel->code : -1; }
    Domain::Type::RankModeType RankMode() const { return modeType; }
    Domain::TextId ModeName() const { return GetModeNameLocale(modeType); }
    Domain::TextId ModeDesc() const { return GetModeDescLocale(modeType); }
    int32_t Grade() const { return assetModel ? assetModel->grade : -1; }
    int32_t MusicDifficult() const { return assetModel ? assetModel->musicDifficult : 0; }
    double NoteDrop() const { return assetModel ? assetModel->noteDrop : 0; }
    int32_t MissPenalty() const { return assetModel ? assetModel->missPenalty : 0; }
    int32_t MinLife() const { return assetModel ? assetModel->minLife : 0; }
    int32_t UseGimmick() const { return assetModel ? assetModel->useGimmick : 0; }
    double LifeScore() const { return assetModel ? assetModel->lifeScore.value_or(0) : 0; }
    int32_t LimitedAutoBalance() const { return -1; }
    const List<double>& FamilyProbs() const { return familyProbs; }
    double GetFamilyProb(Domain::Type::FamilyType family) const;
    /// The families whose chance is above 0, in family order.
    const List<Domain::Type::FamilyType>& AppearFamilySet() const { return appearFamilySet; }
    /// The songs offered, in column order, without the empty columns and the codes that the song table lacks.
    const List<Ref<Music>>& MusicList() const { return musicList; }
    /// The gimmicks of the play; none when the row names no group the table has.
    const Ref<GimmickGroup>& GimmickGroupModel() const { return gimmickGroup; }
    /// The position of the song in MusicList; -1 for none.
    int GetMusicIndex(int64_t musicCode) const;
    /// The first song of MusicList whose installed chart of this difficulty does not open, or none. The server draws
    /// the match's song in the call that spends the rank ticket, so a match is only worth starting when every song it
    /// may draw can be played.
    Ref<Music> UnplayableMusic() const;

    void Dispose();

private:
    Ref<Domain::Asset::RankModeBalanceData> assetModel;
    Domain::Type::RankModeType modeType = Domain::Type::RankModeType::Health;
    List<Ref<Music>> musicList;
    Ref<GimmickGroup> gimmickGroup;
    List<double> familyProbs;
    List<Domain::Type::FamilyType> appearFamilySet;
};

class RankModeBalance::Service : public Core::ISingleton, public Core::ContentsMapBase<int64_t, RankModeBalance> {
    void OpenSingleton() override;
    void CloseSingleton() override { Dispose(); }
};

/// A ranked season: its time, and its balance periods with a balance for every grade.
class RankMode : public Core::ContentsSingleton<RankMode>, public CdnHelper::ICdnDownloadContent {
    friend InternalSingleton;
    class Service;

public:
    /// One balance period: [StartAt, EndAt) in milliseconds, and its balances by grade.
    struct BalanceGroup : Object {
        List<Ref<RankModeBalance>> Balances;
        int64_t StartAt = 0;
        int64_t EndAt = 0;

        /// None outside the list.
        Ref<RankModeBalance> Item(int index) const { return Balances.GetOrDefault(index); }
        bool IsCurrentBalance() const;
    };

    explicit RankMode(Ref<Domain::Asset::RankModeData> row);

    static Ref<RankMode> GetData(int64_t code);
    static int DataCount();
    /// The season that runs now by the game clock, or none.
    static Ref<RankMode> CalculateCurrentData();
    /// The first season that starts after now, or none.
    static Ref<RankMode> CalculateNextData();

    int64_t Code() const { return assetModel ? assetModel->code : -1; }
    /// Milliseconds; the season ends where its last balance period ends once Set has run.
    int64_t StartAt() const { return startAt; }
    int64_t EndAt() const { return endAt; }
    bool IsCurrentMode() const;
    int64_t Location() const { return assetModel ? assetModel->location : -1; }
    std::string ImageBanner() const { return assetModel ? assetModel->imageBanner : std::string(); }
    std::optional<int64_t> StickerRewardCode() const { return assetModel ? assetModel->clothesStikcerId : std::nullopt; }
    /// The fashion mall's outfit shown on the season's banner; none when the row names none or the mall lacks it.
    Ref<ShopClothes> BannerClothes() const;
    const List<Ref<BalanceGroup>>& BalanceGroups() const { return balanceGroups; }
    const Ref<BalanceGroup>& OnGoingBalanceGroup() const { return onGoingBalanceGroup; }
    /// The season's banner; made by Set, and only for the season that runs now.
    const Ref<CdnHelper::CdnSprite>& CdnSpriteBanner() const { return cdnSpriteBanner; }
    Ref<CdnHelper::CdnDownloadContent> DownloadContent() const override { return cdnContents; }

    /// Builds the balance periods, once.
    void Set();
    Ref<RankModeBalance> GetOnGoingBalance(int grade) const;
    /// The first period that runs now becomes the ongoing one; none when none runs.
    Ref<BalanceGroup> CalculateCurrentBalancesGroup();
    Ref<RankModeBalance> CalculateCurrentBalance(int grade);

    void Dispose();

private:
    Ref<Domain::Asset::RankModeData> assetModel;
    List<Ref<BalanceGroup>> balanceGroups;
    int64_t startAt = 0;
    int64_t endAt = 0;
    Ref<BalanceGroup> onGoingBalanceGroup;
    bool set = false;
    Ref<CdnHelper::CdnSprite> cdnSpriteBanner;
    Ref<CdnHelper::CdnDownloadContent> cdnContents = MakeRef<CdnHelper::CdnDownloadContent>();
};

/// The seasons in sheet order, which runs ascending in time without overlaps.
class RankMode::Service : public Core::ISingleton, public Core::ContentsSortMapBase<int64_t, RankMode> {
public:
    int currentDataIndex = -1;
    Ref<CdnHelper::CdnDownloadContentsBundle<int64_t, RankMode>> downloadContents =
        MakeRef<CdnHelper::CdnDownloadContentsBundle<int64_t, RankMode>>("RankMode");

    Ref<RankMode> CalculateCurrentData();
    Ref<RankMode> CalculateNextData();

private:
    void OpenSingleton() override;
    void CloseSingleton() override;
    bool SortComparison(const RankMode& left, const RankMode& right) const override {
        return left.Code() < right.Code();
    }
    int BinarySearchCurrent(int low, int high) const;
    int BinarySearchNext(int low, int high) const;
};

}
