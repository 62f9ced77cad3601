#pragma once

#include "content/cdn/cdn_download_content.h"
#include "content/cdn/cdn_object.h"
#include "content/params/cdn_download_file_helper.h"

namespace Program::Model::Service::Content {

/// The story that a season mode downloads with the content: a bundle whose file the configuration key names as text
/// and whose story it numbers. A key with a number of 0 or less, or without a file, means no story: no bundle, which
/// the story page skips.
class SeasonStoryBundle : public Object, public CdnHelper::ICdnDownloadContent {
public:
    SeasonStoryBundle(int64_t configCode, CdnHelper::CdnDownloadFileType fileType, CdnHelper::CdnTableItem tableItem)
        : configCode(configCode), fileType(fileType), tableItem(std::move(tableItem)) {}

    /// Reads the code and makes the bundle; nothing when it is made already.
    void Init();
    void Release();

    int32_t Code() const { return code; }
    const Ref<CdnHelper::CdnAssetBundle>& CdnAssetBundle() const { return cdnAssetBundle; }
    Ref<CdnHelper::CdnDownloadContent> DownloadContent() const override { return cdnContents; }

private:
    int64_t configCode;
    CdnHelper::CdnDownloadFileType fileType;
    CdnHelper::CdnTableItem tableItem;
    bool isInited = false;
    int32_t code = -1;
    Ref<CdnHelper::CdnDownloadContent> cdnContents = MakeRef<CdnHelper::CdnDownloadContent>();
    Ref<CdnHelper::CdnAssetBundle> cdnAssetBundle;
};

}
