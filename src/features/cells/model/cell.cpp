/*
 * Builds the cells from their asset rows and links them to the services around them. The service's
 * OpenSingleton walks the rows, the constructor resolves each cell's skill, upgrade and stat, and
 * the sorted result then feeds the download bundle. Those links are made once, at construction, so
 * the skill, upgrade, stat and chapter services have to be open before this one. The static
 * getters forward to the service.
 */
#include "features/cells/model/cell.h"

#include "content/domain/code/config_code.h"
#include "content/domain/code/locale_code.h"
#include "content/params/cdn_download_file_helper.h"
#include "content/services/config.h"
#include "core/data/model.h"
#include "features/cells/model/cell_stat.h"
#include "features/cells/model/cell_upgrade.h"
#include "features/stage/model/chapter.h"
#include "play/rules/skill.h"

namespace Program::Model::Service::Content {

using Domain::Asset::CellData;
using Domain::Type::CellGradeType;
namespace LocaleCode = Domain::Code::LocaleCode;

Cell::Cell(Ref<CellData> row) : assetModel(std::move(row)) {
    // A closed service gives none here, and nothing looks the reference up again later. The
    // Content:: prefix is needed because inside Cell the bare name Skill means the accessor.
    skill = Content::Skill::IsOpened() ? Content::Skill::GetSkill(assetModel->skill) : nullptr;
    cellUpgrade = Content::CellUpgrade::IsOpened() ? Content::CellUpgrade::GetData(assetModel->upgradeRule) : nullptr;
    cellStat = Content::CellStat::IsOpened() ? Content::CellStat::GetData(assetModel->stat) : nullptr;
    using CdnHelper::CdnDownloadFileHelper;
    using CdnHelper::CdnDownloadFileType;
    cdnSpriteSmall = MakeRef<CdnHelper::CdnSprite>(
        CdnDownloadFileHelper::CreateParam(CdnDownloadFileType::SpriteCellSmall, assetModel.Get()));
    cdnSpriteLarge = MakeRef<CdnHelper::CdnSprite>(
        CdnDownloadFileHelper::CreateParam(CdnDownloadFileType::SpriteCellLarge, assetModel.Get()));
    cdnContents = MakeRef<CdnHelper::CdnDownloadContent>();
    cdnContents->Init();
    cdnContents->Add(cdnSpriteSmall);
    cdnContents->Add(cdnSpriteLarge);
    // Each chapter lists the cells that it unlocks.
    if (const Ref<Chapter> chapter = Chapter::IsOpened() ? Chapter::GetDataAtChapterNumber(UnlockChapter()) : nullptr) {
        chapter->AddCell(Ref(this));
    }
}

Ref<Cell> Cell::GetData(int64_t code) { return Singleton().GetData(code); }
int Cell::DataCount() { return Singleton().DataCount(); }
const List<Ref<Cell>>& Cell::Datas() { return Singleton().Datas(); }
Ref<Cell> Cell::GetDataAtIndex(int index) { return Singleton().GetDataAtIndex(index); }

Domain::TextId Cell::GetGradeLocaleCode(CellGradeType grade) {
    switch (grade) {
        // The text names count from 1 and the grades from 0, so Lv02 takes the text ending in 3.
        case CellGradeType::Lv00: return LocaleCode::CELL_INFO_GRADE_LONG_1;
        case CellGradeType::Lv01: return LocaleCode::CELL_INFO_GRADE_LONG_2;
        case CellGradeType::Lv02: return LocaleCode::CELL_INFO_GRADE_LONG_3;
        case CellGradeType::Lv03: return LocaleCode::CELL_INFO_GRADE_LONG_4;
        case CellGradeType::Lv04: return LocaleCode::CELL_INFO_GRADE_LONG_5;
        default: return -1;
    }
}

void Cell::Dispose() {
    if (cdnContents) cdnContents->Release();
    if (cdnSpriteSmall) cdnSpriteSmall->Unload();
    if (cdnSpriteLarge) cdnSpriteLarge->Unload();
    // From here on the accessors that read the row give their fallbacks: Code is -1 and GradeType
    // is Lock.
    assetModel = nullptr;
    cellUpgrade = nullptr;
    skill = nullptr;
    cellStat = nullptr;
    cdnContents = nullptr;
}

void Cell::Service::OpenSingleton() {
    InitContents();
    for (const Ref<CellData>& row : MVC::Model<int64_t, CellData>::Values()) {
        // A factory is passed, not a finished cell, because building a cell also registers it with
        // its chapter. It captures the loop's row by reference, so it has to run within this
        // iteration.
        if (row) CheckAddData(row->code, [&row] { return MakeRef<Cell>(row); });
    }
    Sort();
    namespace ConfigCode = Domain::Code::ConfigCode;
    const double averageSize = Config::IsOpened() ? Config::GetDouble(ConfigCode::CDN_CHECK_STORAGE_CELL, 38.0) : 38.0;
    downloadContents->Init(averageSize, CdnHelper::CdnDownloadContentsBundle<int64_t, Cell>::ListSource(
                                            [self = ::Handle<Service>(this)] {
                                                return self ? self->Datas() : List<Ref<Cell>>();
                                            }));
}

void Cell::Service::CloseSingleton() {
    downloadContents->Release();
    Dispose();
}

}
