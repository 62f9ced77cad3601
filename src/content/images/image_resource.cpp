/*
 * Turns image rows into pictures that can be downloaded and finds them by code or by file name.
 * When the service opens, it makes one object per accepted row and enters it in both maps, then
 * hands the bundle a function that lists the pictures by code. Closing releases the bundle before
 * the pictures are disposed and the maps emptied.
 */
#include "content/images/image_resource.h"

#include <charconv>

#include "content/domain/code/config_code.h"
#include "content/params/cdn_download_file_helper.h"
#include "content/services/config.h"
#include "core/data/model.h"

namespace Program::Model::Service::Content {

using Domain::Asset::ImageData;

ImageResource::ImageResource(Ref<ImageData> row) : assetModel(std::move(row)) {
    cdnContents = MakeRef<CdnHelper::CdnDownloadContent>();
    cdnSprite = MakeRef<CdnHelper::CdnSprite>(CdnHelper::CdnDownloadFileHelper::CreateParam(
        CdnHelper::CdnDownloadFileType::SpriteImageResource, assetModel.Get()));
    if (const auto& path = cdnSprite->WWWPath()) {
        const std::string& text = path->Version();
        int32_t number = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
        // The whole text has to be a number that fits 32 bits: "12" gives 12, while "12a", "+12",
        // an empty text or an overflow gives -1. Without a path the field keeps its initial -1.
        version = !text.empty() && error == std::errc() && end == text.data() + text.size() ? number : -1;
    }
    cdnContents->Init();
    cdnContents->Add(cdnSprite);
}

Ref<ImageResource> ImageResource::GetData(int64_t code) { return Singleton().map.GetOrDefault(code); }

Ref<ImageResource> ImageResource::GetDataAtFilename(const std::string& filename) {
    return Singleton().mapAtFileName.GetOrDefault(filename);
}

int ImageResource::DataCount() { return Singleton().map.Count(); }

List<Ref<ImageResource>> ImageResource::Datas() { return Singleton().map.Values(); }

// Afterwards Code and Location answer -1 and the name and address are empty, but Version still
// gives the number parsed at construction.
void ImageResource::Dispose() {
    assetModel = nullptr;
    if (cdnContents) cdnContents->Release();
}

void ImageResource::Service::OpenSingleton() {
    for (const Ref<ImageData>& row : MVC::Model<int64_t, ImageData>::Values()) {
        // The first row wins on either key.
        if (!row || map.ContainsKey(row->code) || mapAtFileName.ContainsKey(row->filename)) continue;
        const auto image = MakeRef<ImageResource>(row);
        map.Add(row->code, image);
        mapAtFileName.Add(row->filename, image);
    }
    const double averageSize = Config::GetDouble(Model::Domain::Code::ConfigCode::CDN_CHECK_STORAGE_IMAGERESOURCE, 75, true);
    // The bundle gets a function instead of a finished list, so it sees the map as it is at the
    // time of the call. The handle is tested because the function may outlive the service; the
    // list is then empty.
    downloadContents->Init(averageSize, CdnHelper::CdnDownloadContentsBundle<int64_t, ImageResource>::MapSource(
                                     [self = ::Handle<Service>(this)] {
                                         List<std::pair<int64_t, Ref<ImageResource>>> pairs;
                                         if (self) {
                                             for (const auto& [code, image] : self->map) pairs.Add({code, image});
                                         }
                                         return pairs;
                                     }));
}

void ImageResource::Service::CloseSingleton() {
    downloadContents->Release();
    for (const auto& [code, image] : map) image->Dispose();
    map.Clear();
    for (const auto& [name, image] : mapAtFileName) image->Dispose();
    mapAtFileName.Clear();
}

}
