/*
 * Wraps a sheet row together with the download content of its icon, and offers lookups by code and
 * by type. The row is held by reference and every accessor checks it, so a buff that has been
 * disposed still answers with neutral values. The nested service owns the map by code and two
 * smaller views of it, which share the same Buff objects.
 */
#pragma once

#include "content/cdn/cdn_download_contents_bundle.h"
#include "content/domain/asset/buff_data.h"
#include "core/services/contents_containers.h"
#include "core/services/contents_singleton.h"
#include "runtime/ordered_map.h"

namespace Program::Model::Service::Content {

/// A kind of time-limited bonus, one per row of the buff sheet.
class Buff : public Core::ContentsSingleton<Buff>, public CdnHelper::ICdnDownloadContent {
public:
    using BuffType = Domain::Type::BuffType;
    static constexpr const char* DownloadFolder = "buff/";

    explicit Buff(Ref<Domain::Asset::BuffData> row);

    static Ref<Buff> Get(int64_t code);
    /// The first row of that type.
    static Ref<Buff> Get(BuffType type);
    static int DataCount();

    int64_t Code() const { return assetModel ? assetModel->code : 0; }
    // Without a row this is an ordinary type and not a marker, so a caller cannot tell a disposed
    // buff by its type; Code() gives 0 then.
    BuffType Type() const { return assetModel ? assetModel->type : BuffType::StickerPackOpenTimeAcceleration_X_Per; }
    Domain::TextId Description() const { return assetModel ? assetModel->desc : 0; }
    Domain::TextId DescValue() const { return assetModel ? assetModel->descValue : 0; }
    int64_t Location() const { return assetModel ? assetModel->location : 0; }
    std::string ImageIcon() const { return assetModel ? assetModel->imageIcon : std::string(); }

    /// The kind's icon; none for a row without one.
    const Ref<CdnHelper::CdnSprite>& CdnSprite() const { return cdnSprite; }
    Ref<CdnHelper::CdnDownloadContent> DownloadContent() const override { return cdnContents; }

    // Drops the row and releases the download content. The service calls it on closing, while
    // others may still hold the buff.
    void Dispose();

private:
    friend InternalSingleton;
    class Service;

    Ref<Domain::Asset::BuffData> assetModel;
    Ref<CdnHelper::CdnSprite> cdnSprite;
    Ref<CdnHelper::CdnDownloadContent> cdnContents = MakeRef<CdnHelper::CdnDownloadContent>();
};

class Buff::Service : public Core::ISingleton, public Core::ContentsMapBase<int64_t, Buff> {
public:
    OrderedMap<BuffType, Ref<Buff>> typeList;
    // The same buffs as in typeList, in sheet order, as the list that the bundle reads.
    List<Ref<Buff>> buffs;
    /// One icon a type: the kinds of a type share it.
    Ref<CdnHelper::CdnDownloadContentsBundle<int64_t, Buff>> downloadContents =
        MakeRef<CdnHelper::CdnDownloadContentsBundle<int64_t, Buff>>("Buff");

private:
    void OpenSingleton() override;
    void CloseSingleton() override;
};

}
