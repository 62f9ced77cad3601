#pragma once

#include "content/cdn/cdn_download_contents_bundle.h"
#include "content/domain/asset/resource_data.h"
#include "core/services/contents_singleton.h"

namespace Program::Model::Service::Content {

/// A general picture of the content network, by code or by file name. Story scenes and chapter maps name them by file
/// name.
class ImageResource : public Core::ContentsSingleton<ImageResource>, public CdnHelper::ICdnDownloadContent {
    friend InternalSingleton;
    class Service;

public:
    static constexpr const char* BasePath = "image/";

    explicit ImageResource(Ref<Domain::Asset::ImageData> row);

    static Ref<ImageResource> GetData(int64_t code);
    /// Exact and case-sensitive.
    static Ref<ImageResource> GetDataAtFilename(const std::string& filename);
    static int DataCount();
    static List<Ref<ImageResource>> Datas();

    int64_t Code() const { return assetModel ? assetModel->code : -1; }
    /// The query of the picture's address as a number; -1 when it is none.
    int32_t Version() const { return version; }
    std::string FileName() const { return assetModel ? assetModel->filename : std::string(); }
    int64_t Location() const { return assetModel ? assetModel->location : -1; }
    std::string ImageUri() const { return assetModel ? assetModel->url : std::string(); }
    const Ref<CdnHelper::CdnSprite>& CdnSprite() const { return cdnSprite; }
    Ref<CdnHelper::CdnDownloadContent> DownloadContent() const override { return cdnContents; }
    void Dispose();

private:
    int32_t version = -1;
    Ref<Domain::Asset::ImageData> assetModel;
    Ref<CdnHelper::CdnSprite> cdnSprite;
    Ref<CdnHelper::CdnDownloadContent> cdnContents;
};

class ImageResource::Service : public Core::ISingleton {
public:
    void OpenSingleton() override;
    void CloseSingleton() override;

    OrderedMap<int64_t, Ref<ImageResource>> map;
    OrderedMap<std::string, Ref<ImageResource>> mapAtFileName;
    Ref<CdnHelper::CdnDownloadContentsBundle<int64_t, ImageResource>> downloadContents =
        MakeRef<CdnHelper::CdnDownloadContentsBundle<int64_t, ImageResource>>("ImageResource");
};

}
