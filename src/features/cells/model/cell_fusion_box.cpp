/*
 * Loads the fusion boxes and picks one by grade and count. Opening files each box twice, by code
 * in the base map and by grade in gradeMap, whose lists are then sorted by Condition for
 * CalculateBox to scan.
 */
#include "features/cells/model/cell_fusion_box.h"

#include "content/params/cdn_download_file_helper.h"
#include "core/data/model.h"

namespace Program::Model::Service::Content {

using Domain::Asset::CellFusionBoxData;

CellFusionBox::CellFusionBox(Ref<CellFusionBoxData> row) : assetModel(std::move(row)) {
    cdnSpritePack = MakeRef<CdnHelper::CdnSprite>(CdnHelper::CdnDownloadFileHelper::CreateParam(
        CdnHelper::CdnDownloadFileType::SpriteFusionBox, assetModel.Get()));
    cdnContents = MakeRef<CdnHelper::CdnDownloadContent>();
    cdnContents->Init();
    cdnContents->Add(cdnSpritePack);
}

Ref<CellFusionBox> CellFusionBox::CalculateBox(Domain::Type::CellGradeType grade, int32_t count) {
    const Service& service = Singleton();
    const List<Ref<CellFusionBox>>* found = service.gradeMap.Find(grade);
    if (!found) return nullptr;
    const List<Ref<CellFusionBox>>& boxes = *found;
    Ref<CellFusionBox> chosen;
    for (const Ref<CellFusionBox>& box : boxes) {
        if (!box) continue;
        // The lists ascend, so the first box above the count ends the search. With conditions 1, 5
        // and 10, a count of 7 gives the box of 5, and a count of 0 falls back to the box of 1.
        if (box->Condition() > count) break;
        chosen = box;
    }
    return chosen ? chosen : boxes.GetOrDefault(0);
}

void CellFusionBox::Dispose() {
    if (cdnContents) cdnContents->Release();
    assetModel = nullptr;
    cdnContents = nullptr;
    cdnSpritePack = nullptr;
}

void CellFusionBox::Service::OpenSingleton() {
    InitContents();
    for (const Ref<CellFusionBoxData>& row : MVC::Model<int64_t, CellFusionBoxData>::Values()) {
        if (!row) continue;
        const auto box = MakeRef<CellFusionBox>(row);
        BaseData().Set(row->code, box);
        gradeMap.GetOrAdd(row->grade).Add(box);
    }
    // Sorting waits until all rows are filed, as they may come in any order.
    for (auto& [grade, boxes] : gradeMap) {
        boxes.Sort([](const Ref<CellFusionBox>& left, const Ref<CellFusionBox>& right) {
            return left->Condition() < right->Condition();
        });
    }
}

void CellFusionBox::Service::CloseSingleton() {
    gradeMap.Clear();
    Dispose();
}

}
