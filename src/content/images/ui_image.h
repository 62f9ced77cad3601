/*
 * Ties one row of the interface picture sheet to the sprite and the download content made from it.
 * The getters read the row itself, so they fall back to -1 or an empty text once Dispose has
 * dropped it. The nested service holds the map behind GetContent and the bundle that draws its
 * downloads from that map.
 */
#pragma once

#include "content/cdn/cdn_download_contents_bundle.h"
#include "content/domain/asset/resource_data.h"
#include "core/services/contents_containers.h"
#include "core/services/contents_singleton.h"

namespace Program::Model::Service::Content {

/// A picture of the user interface from the content network, by code, with its download size when the sheet knows it.
class UIImage : public Core::ContentsSingleton<UIImage>, public CdnHelper::ICdnDownloadContent {
    friend InternalSingleton;
    class Service;

public:
    // The SpriteUIImage case of the download helper spells this folder as its own literal, so a
    // change here does not reach the paths made there.
    static constexpr const char* BaseFolder = "uii/";

    explicit UIImage(Ref<Domain::Asset::UIImageData> row);

    static Ref<UIImage> GetContent(int64_t code);

    int64_t Code() const { return assetModel ? assetModel->code : -1; }
    int64_t Location() const { return assetModel ? assetModel->location : -1; }
    std::string Url() const { return assetModel ? assetModel->url : std::string(); }
    const Ref<CdnHelper::CdnSprite>& CdnSprite() const { return sprite; }
    Ref<CdnHelper::CdnDownloadContent> DownloadContent() const override { return cdnContents; }
    void Dispose();

private:
    Ref<Domain::Asset::UIImageData> assetModel;
    Ref<CdnHelper::CdnSprite> sprite;
    Ref<CdnHelper::CdnDownloadContent> cdnContents;
};

class UIImage::Service : public Core::ISingleton, public Core::ContentsMapBase<int64_t, UIImage> {
public:
    void OpenSingleton() override;
    void CloseSingleton() override;

    Ref<CdnHelper::CdnDownloadContentsBundle<int64_t, UIImage>> downloadContents =
        MakeRef<CdnHelper::CdnDownloadContentsBundle<int64_t, UIImage>>("UIImage");
};

}
