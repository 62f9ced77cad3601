#pragma once

#include "content/cdn/cdn_download_contents_bundle.h"
#include "content/domain/asset/community_data.h"
#include "core/services/contents_singleton.h"
#include "runtime/ordered_map.h"
#include "runtime/task.h"

namespace Program::Model::Service::Content {

/// A club's emblem, one per row of the badge sheet, with its picture on the content network.
class Badge : public Core::ContentsSingleton<Badge>, public CdnHelper::ICdnDownloadContent {
public:
    static constexpr const char* BaseFolder = "badge/";
    using SpriteCallback = Delegate<void(Ref<Engine::Sprite>)>;

    explicit Badge(Ref<Domain::Asset::BadgeData> row);

    static Ref<Badge> GetContent(int64_t code);
    static List<Ref<Badge>> Badges();
    /// A badge's code for a club that has none; -1 without badges.
    static int64_t GetRandomCode();

    int64_t Code() const { return assetModel ? assetModel->code : -1; }
    int64_t Location() const { return assetModel ? assetModel->location : 0; }
    std::string FileName() const { return assetModel ? assetModel->filename : std::string(); }
    /// None while the picture is not loaded.
    Ref<Engine::Sprite> Sprite() const;
    const Ref<CdnHelper::CdnSprite>& CdnSprite() const { return sprite; }
    bool IsDownloaded() const { return sprite && sprite->IsDownloaded(); }
    Ref<CdnHelper::CdnDownloadContent> DownloadContent() const override { return cdnContents; }

    /// Calls back with the picture once the load has ended, with none when it failed.
    void LoadSprite(SpriteCallback callback);
    Task LoadSpriteTask(SpriteCallback callback);
    /// Gives back one use of a loaded picture.
    void UnloadSprite();
    void Dispose();

private:
    friend InternalSingleton;
    class Service;

    Ref<Domain::Asset::BadgeData> assetModel;
    Ref<CdnHelper::CdnSprite> sprite;
    Ref<CdnHelper::CdnDownloadContent> cdnContents;
};

class Badge::Service : public Core::ISingleton {
public:
    OrderedMap<int64_t, Ref<Badge>> map;
    Ref<CdnHelper::CdnDownloadContentsBundle<int64_t, Badge>> downloadContents =
        MakeRef<CdnHelper::CdnDownloadContentsBundle<int64_t, Badge>>("Badge");

private:
    void OpenSingleton() override;
    void CloseSingleton() override;
};

}
