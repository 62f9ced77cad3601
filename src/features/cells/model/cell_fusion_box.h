#pragma once

#include "content/cdn/cdn_download_content.h"
#include "content/domain/asset/cell_fusion_data.h"
#include "core/services/contents_containers.h"
#include "core/services/contents_singleton.h"

namespace Program::Model::Service::Content {

/// The box in which a fusion's result is revealed, chosen by the best grade received and how many cells came.
class CellFusionBox : public Core::ContentsSingleton<CellFusionBox> {
    friend InternalSingleton;
    class Service;

public:
    static constexpr const char* DownloadFolder = "fusion/";

    explicit CellFusionBox(Ref<Domain::Asset::CellFusionBoxData> row);

    /// The grade's box with the largest count not above `count`; the grade's first box when all are above; none for a
    /// grade without boxes.
    static Ref<CellFusionBox> CalculateBox(Domain::Type::CellGradeType grade, int32_t count);

    int64_t Code() const { return assetModel ? assetModel->code : -1; }
    Domain::Type::CellGradeType GradeType() const {
        return assetModel ? assetModel->grade : Domain::Type::CellGradeType::Lock;
    }
    int32_t Condition() const { return assetModel ? assetModel->count : 0; }
    Domain::Type::PackImageType PackType() const { return assetModel ? assetModel->packImageType : Domain::Type::PackImageType{}; }
    int64_t Location() const { return assetModel ? assetModel->location : -1; }
    std::string ImageThumb() const { return assetModel ? assetModel->imageThumb : std::string(); }
    const Ref<CdnHelper::CdnSprite>& CdnSpritePack() const { return cdnSpritePack; }

    void Dispose();

private:
    Ref<Domain::Asset::CellFusionBoxData> assetModel;
    Ref<CdnHelper::CdnSprite> cdnSpritePack;
    Ref<CdnHelper::CdnDownloadContent> cdnContents;
};

class CellFusionBox::Service : public Core::ISingleton, public Core::ContentsMapBase<int64_t, CellFusionBox> {
public:
    void OpenSingleton() override;
    void CloseSingleton() override;

    OrderedMap<Domain::Type::CellGradeType, List<Ref<CellFusionBox>>> gradeMap;
};

}
