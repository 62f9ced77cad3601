#include "features/season/model/season_story_bundle.h"

#include "content/services/config.h"

namespace Program::Model::Service::Content {

void SeasonStoryBundle::Init() {
    if (isInited) return;
    code = Config::GetInteger(configCode, Config::NoInteger, true);
    cdnContents->Init();
    // Without a story there is no file to fetch: the content download must not wait for one that does not exist.
    if (code > 0 && !Config::GetString(configCode, {}, true).empty()) {
        cdnAssetBundle =
            MakeRef<CdnHelper::CdnAssetBundle>(CdnHelper::CdnDownloadFileHelper::CreateParam(fileType, tableItem));
        cdnContents->Add(cdnAssetBundle);
    }
    cdnContents->SetSize(0.03);
    isInited = true;
}

void SeasonStoryBundle::Release() {
    if (!isInited) return;
    cdnContents->Release();
    cdnAssetBundle = nullptr;
    isInited = false;
}

}
