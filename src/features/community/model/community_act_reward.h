#pragma once

#include "content/cdn/cdn_download_contents_bundle.h"
#include "content/domain/asset/community_data.h"
#include "core/services/contents_containers.h"
#include "core/services/contents_singleton.h"

namespace Program::Model::Service::Content {

class Item;

/// A level of a club's support box: the points that reach it, its reward, and the pictures of the box and of the
/// character who hands it over.
class CommunityActReward : public Core::ContentsSingleton<CommunityActReward>, public CdnHelper::ICdnDownloadContent {
    friend InternalSingleton;
    class Service;

public:
    static constexpr const char* BaseFolder = "car/";
    using SpriteCallback = Delegate<void(Ref<Engine::Sprite>)>;

    explicit CommunityActReward(Ref<Domain::Asset::CommunityActRewardData> row);

    static int64_t MaxLevel();
    static int ContentsCount();
    /// In level order.
    static List<Ref<CommunityActReward>> Contents();
    static Ref<CommunityActReward> GetContent(int64_t code);
    static Ref<CommunityActReward> GetByLevel(int64_t level);
    /// The next level's row, the top level's own at the top.
    static Ref<CommunityActReward> GetByNextLevel(int64_t level);
    /// The level that a point total reaches; 0 below the first.
    static int64_t ActPointToBoxLevel(int32_t actPoint);

    int64_t Code() const { return assetModel ? assetModel->code : -1; }
    int32_t PointCondition() const { return assetModel ? assetModel->pointCondition : 0; }
    int64_t Level() const { return assetModel ? assetModel->level : 0; }
    Domain::TextId NameCode() const { return assetModel ? assetModel->name : 0; }
    Domain::TextId MessageCode() const { return assetModel ? assetModel->message : 0; }
    int64_t Location() const { return assetModel ? assetModel->imageLocation : 0; }
    std::string ImageBox() const { return assetModel ? assetModel->boxImage : std::string(); }
    std::string ImageNpc() const { return assetModel ? assetModel->npcImage : std::string(); }
    const Ref<Content::Item>& Item() const { return item; }
    const Ref<CdnHelper::CdnSprite>& BoxCdnSprite() const { return box; }
    const Ref<CdnHelper::CdnSprite>& NpcCdnSprite() const { return npc; }
    Ref<CdnHelper::CdnDownloadContent> DownloadContent() const override { return cdnContents; }

    /// Calls back when the load has ended, either way, with what the picture then holds.
    void LoadBoxSprite(SpriteCallback callback);
    void LoadNpcSprite(SpriteCallback callback);
    void Dispose();

private:
    Ref<Domain::Asset::CommunityActRewardData> assetModel;
    Ref<Content::Item> item;
    Ref<CdnHelper::CdnSprite> box;
    Ref<CdnHelper::CdnSprite> npc;
    Ref<CdnHelper::CdnDownloadContent> cdnContents;
};

class CommunityActReward::Service : public Core::ISingleton,
                                    public Core::ContentsSortMapBase<int64_t, CommunityActReward> {
public:
    int64_t maxLevel = 0;
    Ref<CdnHelper::CdnDownloadContentsBundle<int64_t, CommunityActReward>> downloadContents =
        MakeRef<CdnHelper::CdnDownloadContentsBundle<int64_t, CommunityActReward>>("CommunityActReward");

private:
    void OpenSingleton() override;
    void CloseSingleton() override;
    bool SortComparison(const CommunityActReward& left, const CommunityActReward& right) const override {
        return left.Level() < right.Level();
    }
};

}
