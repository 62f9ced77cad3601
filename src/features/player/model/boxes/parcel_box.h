#pragma once

#include "content/cdn/cdn_download_contents_bundle.h"
#include "content/domain/asset/item_data.h"
#include "content/domain/type/cell_types.h"
#include "content/domain/type/text_id.h"
#include "core/services/contents_containers.h"
#include "core/services/contents_singleton.h"

namespace Program::Model::Service::Content {

/// A kind of timed box, one per row of the box sheet: how long it stays locked and what it gives.
class ParcelBox : public Core::ContentsSingleton<ParcelBox>, public CdnHelper::ICdnDownloadContent {
public:
    using ParcelBoxData = Domain::Asset::ParcelBoxData;
    using ParcelBoxType = Domain::Type::ParcelBoxType;
    using CellGradeType = Domain::Type::CellGradeType;

    static constexpr const char* DownloadFolder = "parcelbox/";

    explicit ParcelBox(Ref<ParcelBoxData> row);

    static Ref<ParcelBox> GetData(int64_t code);
    /// In ascending code.
    static const List<Ref<ParcelBox>>& Datas();
    static int DataCount();
    /// The name of a box grade; any other value names a common box.
    static Domain::TextId GetGradeLocale(ParcelBoxType grade);
    /// The name of a cell grade in the box information; -1 for the grades that have none.
    static Domain::TextId GetCardGradeLocale(CellGradeType grade);
    /// The tutorial's box: kept out of the service, drawn like the first kind.
    static Ref<ParcelBox> CreateItem_Dummy();
    /// A box that only shows a picture variant.
    static Ref<ParcelBox> CreateItem_Skin(Domain::Type::PackImageType imageType);

    int64_t Code() const { return assetModel ? assetModel->code : 0; }
    /// The sheet row; none once disposed.
    const Ref<ParcelBoxData>& Row() const { return assetModel; }
    ParcelBoxType GradeType() const { return assetModel ? assetModel->grade : ParcelBoxType::Common; }
    Domain::Type::PackImageType PackImageType() const { return assetModel ? assetModel->packImageType : Domain::Type::PackImageType::Type0; }
    int64_t ChapterCode() const { return assetModel ? assetModel->chapterCode : 0; }
    bool ChapterInfoExpose() const { return assetModel && assetModel->chapterInfo; }
    int32_t LockMinutes() const { return assetModel ? assetModel->lockMinutes : 0; }
    int32_t TotalCellQuantity() const { return totalCellQuantity; }
    int32_t GoldQuantity() const { return assetModel ? assetModel->goldQuantity : 0; }
    int64_t Location() const { return assetModel ? assetModel->location : 0; }
    std::string ImageThumb() const { return assetModel ? assetModel->imageThumb : std::string(); }
    Domain::TextId GradeLocale() const { return GetGradeLocale(GradeType()); }
    /// Lv01 rare, Lv02 epic, Lv03 legend, anything else normal.
    int32_t CellQuantity(CellGradeType grade) const;

    /// The box's picture; none for a row without one.
    const Ref<CdnHelper::CdnSprite>& CdnSprite() const { return cdnSprite; }
    /// None until the picture has loaded.
    Ref<Engine::Sprite> Sprite() const;
    Ref<CdnHelper::CdnDownloadContent> DownloadContent() const override { return cdnContents; }

    void Dispose();

private:
    friend InternalSingleton;
    class Service;

    Ref<ParcelBoxData> assetModel;
    Ref<CdnHelper::CdnSprite> cdnSprite;
    int32_t totalCellQuantity = 0;
    Ref<CdnHelper::CdnDownloadContent> cdnContents = MakeRef<CdnHelper::CdnDownloadContent>();
};

class ParcelBox::Service : public Core::ISingleton, public Core::ContentsMapBase<int64_t, ParcelBox> {
public:
    List<Ref<ParcelBox>> sorted;
    Ref<CdnHelper::CdnDownloadContentsBundle<int64_t, ParcelBox>> downloadContents =
        MakeRef<CdnHelper::CdnDownloadContentsBundle<int64_t, ParcelBox>>("ParcelBox");

private:
    void OpenSingleton() override;
    void CloseSingleton() override;
};

}
