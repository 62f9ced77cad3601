/*
 * Turns the sheet rows into box kinds and serves them by code or as a list in code order. When the
 * service opens, it wraps the first row of each code in a box, and the box's constructor prepares
 * the picture download, adds up the cells and enters the box with its chapter. The download bundle
 * reads the same sorted list, so lookup, listing and download work on one set of boxes. The
 * tutorial and skin boxes go through the same constructor but are not added to the service.
 */
#include "features/player/model/boxes/parcel_box.h"

#include "content/cdn/cdn_object.h"
#include "content/domain/code/config_code.h"
#include "content/params/cdn_download_file_helper.h"
#include "content/services/config.h"
#include "core/data/model.h"
#include "features/stage/model/chapter.h"

namespace Program::Model::Service::Content {

using ImageType = Domain::Type::PackImageType;

// A null row gives a box whose getters answer with their defaults. A row without a thumbnail gets
// no sprite, so Sprite() stays null for it.
ParcelBox::ParcelBox(Ref<ParcelBoxData> row) : assetModel(std::move(row)) {
    if (!assetModel) return;
    cdnContents->Init();
    if (!assetModel->imageThumb.empty()) {
        using CdnHelper::CdnDownloadFileHelper;
        cdnSprite = MakeRef<CdnHelper::CdnSprite>(
            CdnDownloadFileHelper::CreateParam(CdnHelper::CdnDownloadFileType::SpriteParcelBox, assetModel.Get()));
        cdnContents->Add(cdnSprite);
    }
    totalCellQuantity = assetModel->normalCellQuantity + assetModel->rareCellQuantity + assetModel->epicCellQuantity +
                        assetModel->legendCellQuantity;
    // Only a row that exposes its chapter info is listed with the chapter, and only while the
    // chapter service is open; a chapter that is not found is passed over.
    if (!ChapterInfoExpose() || !Chapter::IsOpened()) return;
    if (const Ref<Chapter> chapter = Chapter::GetData(ChapterCode())) chapter->AddBox(Ref(this));
}

Ref<Engine::Sprite> ParcelBox::Sprite() const {
    return cdnSprite && cdnSprite->IsLoaded() ? cdnSprite->Sprite() : nullptr;
}

// The getters test the row and the sprite for null, so a disposed box can still be asked and
// answers with defaults.
void ParcelBox::Dispose() {
    assetModel = nullptr;
    if (cdnContents) cdnContents->Release();
    if (cdnSprite && cdnSprite->IsLoaded()) cdnSprite->Unload();
    cdnSprite = nullptr;
}

Ref<ParcelBox> ParcelBox::GetData(int64_t code) { return Singleton().ContentsMapBase::GetData(code); }
const List<Ref<ParcelBox>>& ParcelBox::Datas() { return Singleton().sorted; }
int ParcelBox::DataCount() { return Singleton().ContentsMapBase::DataCount(); }

Domain::TextId ParcelBox::GetGradeLocale(ParcelBoxType grade) {
    const auto index = static_cast<int32_t>(grade);
    // Index 2 gives 100002, while -1 or an index past Legend falls back to 100001.
    return index >= 0 && index <= static_cast<int32_t>(ParcelBoxType::Legend) ? 100000 + index : 100001;
}

Domain::TextId ParcelBox::GetCardGradeLocale(CellGradeType grade) {
    const auto index = static_cast<int32_t>(grade);
    return index >= 0 && index <= static_cast<int32_t>(CellGradeType::Lv03) ? 140003001 + index : -1;
}

int32_t ParcelBox::CellQuantity(CellGradeType grade) const {
    if (!assetModel) return 0;
    switch (grade) {
        case CellGradeType::Lv01: return assetModel->rareCellQuantity;
        case CellGradeType::Lv02: return assetModel->epicCellQuantity;
        case CellGradeType::Lv03: return assetModel->legendCellQuantity;
        default: return assetModel->normalCellQuantity;
    }
}

Ref<ParcelBox> ParcelBox::CreateItem_Dummy() {
    auto row = MakeRef<ParcelBoxData>();
    row->code = 0;
    row->packImageType = ImageType::Type0;
    row->grade = ParcelBoxType::Common;
    row->lockMinutes = 60;
    row->normalCellQuantity = 1;
    row->rareCellQuantity = 2;
    row->goldQuantity = 100;
    // Chapter, location and thumbnail come from the box with the lowest code; while the service is
    // closed or empty the row keeps its own defaults for them.
    if (IsOpened() && !Singleton().sorted.IsEmpty()) {
        const Ref<ParcelBoxData>& first = Singleton().sorted[0]->assetModel;
        row->chapterCode = first->chapterCode;
        row->location = first->location;
        row->imageThumb = first->imageThumb;
    }
    return MakeRef<ParcelBox>(row);
}

Ref<ParcelBox> ParcelBox::CreateItem_Skin(ImageType imageType) {
    auto row = MakeRef<ParcelBoxData>();
    row->packImageType = imageType;
    row->grade = ParcelBoxType::Common;
    return MakeRef<ParcelBox>(row);
}

void ParcelBox::Service::OpenSingleton() {
    InitContents();
    for (const Ref<ParcelBoxData>& row : MVC::Model<int64_t, ParcelBoxData>::Values()) {
        if (!row || ContainsKey(row->code)) continue; // the first row of a code wins
        const auto box = MakeRef<ParcelBox>(row);
        BaseData().Add(row->code, box);
        sorted.Add(box);
    }
    // Datas() promises this order, and CreateItem_Dummy relies on it when it takes element 0 as
    // the first kind.
    sorted.Sort([](const Ref<ParcelBox>& left, const Ref<ParcelBox>& right) { return left->Code() < right->Code(); });
    const double averageSize =
        Config::IsOpened() ? Config::GetDouble(Domain::Code::ConfigCode::CDN_CHECK_STORAGE_PARCELBOX, 98.0, true) : 98.0;
    // The source reads the list when it is asked, not now, and tests its handle first: once the
    // service is gone it yields an empty list.
    downloadContents->Init(averageSize, CdnHelper::CdnDownloadContentsBundle<int64_t, ParcelBox>::ListSource(
                                            [self = ::Handle<Service>(this)] {
                                                return self ? self->sorted : List<Ref<ParcelBox>>();
                                            }));
}

void ParcelBox::Service::CloseSingleton() {
    downloadContents->Release();
    sorted.Clear();
    Dispose();
}

}
