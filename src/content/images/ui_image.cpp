/*
 * Builds a sprite and a download content for each row of the interface picture model and keeps the
 * pairs in the service's map by code. The service reads the model once, as it opens, so the rows
 * must be loaded by then. Its download bundle asks for the map's contents later, through a source
 * function.
 */
#include "content/images/ui_image.h"

#include "content/params/cdn_download_file_helper.h"
#include "core/data/model.h"

namespace Program::Model::Service::Content {

using Domain::Asset::UIImageData;

UIImage::UIImage(Ref<UIImageData> row) : assetModel(std::move(row)) {
    cdnContents = MakeRef<CdnHelper::CdnDownloadContent>();
    sprite = MakeRef<CdnHelper::CdnSprite>(CdnHelper::CdnDownloadFileHelper::CreateParam(
        CdnHelper::CdnDownloadFileType::SpriteUIImage, assetModel.Get()));
    cdnContents->Init();
    cdnContents->Add(sprite);
    // The row must not be null, since it is read here untested; OpenSingleton skips null rows.
    if (assetModel->size && *assetModel->size > 0) cdnContents->SetSize(*assetModel->size);
}

Ref<UIImage> UIImage::GetContent(int64_t code) { return Singleton().GetData(code); }

void UIImage::Dispose() {
    if (cdnContents) cdnContents->Release();
    if (sprite) sprite->Unload();
    assetModel = nullptr;
    sprite = nullptr;
}

void UIImage::Service::OpenSingleton() {
    InitContents();
    for (const Ref<UIImageData>& row : MVC::Model<int64_t, UIImageData>::Values()) {
        if (row) BaseData().Set(row->code, MakeRef<UIImage>(row));
    }
    // The source holds a handle and not the bare pointer, so a call after the service has gone
    // yields an empty list.
    downloadContents->Init(0.0, CdnHelper::CdnDownloadContentsBundle<int64_t, UIImage>::ListSource(
                                    [self = ::Handle<Service>(this)] {
                                        return self ? self->Datas() : List<Ref<UIImage>>();
                                    }));
}

void UIImage::Service::CloseSingleton() {
    downloadContents->Release();
    Dispose();
}

}
