/*
 * Declares a read-only view of one cell row, together with the objects resolved for it, and the
 * private service that owns all cells. Row values are read through accessors that test the row
 * first, so a disposed cell still answers, with fallback values. Callers reach cells through the
 * static getters; the service fills its map on opening and empties it on closing.
 */
#pragma once

#include "content/cdn/cdn_download_contents_bundle.h"
#include "content/domain/asset/cell_data.h"
#include "core/services/contents_containers.h"
#include "core/services/contents_singleton.h"

namespace Program::Model::Service::Content {

class CellStat;
class CellUpgrade;
class Skill;

/// A cell that the player can collect: its grade, its skill, its stat and upgrade tables, and its two pictures.
class Cell : public Core::ContentsSingleton<Cell>, public CdnHelper::ICdnDownloadContent {
    // Service is a private nested class, so the singleton base needs friendship to reach it.
    friend InternalSingleton;
    class Service;

public:
    static constexpr const char* DownloadFolder = "cell/";

    explicit Cell(Ref<Domain::Asset::CellData> row);

    static Ref<Cell> GetData(int64_t code);
    static int DataCount();
    /// In ascending code order.
    static const List<Ref<Cell>>& Datas();
    static Ref<Cell> GetDataAtIndex(int index);
    /// The text id of a grade's long name; -1 for Lock.
    static Domain::TextId GetGradeLocaleCode(Domain::Type::CellGradeType grade);

    const Ref<Domain::Asset::CellData>& AssetModel() const { return assetModel; }
    // Without a row the numeric accessors give -1, which is also what the sort comparison would
    // then see.
    int64_t Code() const { return assetModel ? assetModel->code : -1; }
    Domain::TextId NameCode() const { return assetModel ? assetModel->name : -1; }
    Domain::TextId DescriptionCode() const { return assetModel ? assetModel->desc : -1; }
    Domain::Type::CellGradeType GradeType() const {
        return assetModel ? assetModel->grade : Domain::Type::CellGradeType::Lock;
    }
    Domain::Type::CellSpecialType SpecialType() const {
        return assetModel ? assetModel->specialType : Domain::Type::CellSpecialType::Common;
    }
    int32_t UnlockChapter() const { return assetModel ? assetModel->unlockChapter : -1; }
    Domain::TextId UnlockLocaleCode() const { return assetModel ? assetModel->unlockLocale : -1; }
    int64_t LocationSmall() const { return assetModel ? assetModel->locationSmall : -1; }
    int64_t LocationLarge() const { return assetModel ? assetModel->locationLarge : -1; }
    std::string ImageSmall() const { return assetModel ? assetModel->imageSmall : std::string(); }
    std::string ImageLarge() const { return assetModel ? assetModel->imageLarge : std::string(); }
    const Ref<CdnHelper::CdnSprite>& CdnSpriteSmall() const { return cdnSpriteSmall; }
    const Ref<CdnHelper::CdnSprite>& CdnSpriteLarge() const { return cdnSpriteLarge; }
    // Both pictures sit in this one content object, so a download of the cell covers the small and
    // the large one together.
    Ref<CdnHelper::CdnDownloadContent> DownloadContent() const override { return cdnContents; }
    // Each may be none when the row names a missing row.
    const Ref<Content::CellUpgrade>& CellUpgrade() const { return cellUpgrade; }
    const Ref<Content::CellStat>& CellStat() const { return cellStat; }
    const Ref<Content::Skill>& Skill() const { return skill; }

    void Dispose();

private:
    Ref<Domain::Asset::CellData> assetModel;
    Ref<CdnHelper::CdnSprite> cdnSpriteSmall;
    Ref<CdnHelper::CdnSprite> cdnSpriteLarge;
    // Content:: is required on these types: within the class, the plain names CellUpgrade, Skill
    // and CellStat refer to the accessor functions.
    Ref<Content::CellUpgrade> cellUpgrade;
    Ref<Content::Skill> skill;
    Ref<Content::CellStat> cellStat;
    Ref<CdnHelper::CdnDownloadContent> cdnContents;
};

class Cell::Service : public Core::ISingleton, public Core::ContentsSortMapBase<int64_t, Cell> {
public:
    void OpenSingleton() override;
    void CloseSingleton() override;

    // Created along with the service but not usable as a bundle until OpenSingleton calls Init on
    // it with a size and a source of cells.
    Ref<CdnHelper::CdnDownloadContentsBundle<int64_t, Cell>> downloadContents =
        MakeRef<CdnHelper::CdnDownloadContentsBundle<int64_t, Cell>>("Cell");

protected:
    // Strictly less, as a sort needs: two equal codes compare false both ways. Codes 30, 10, 20
    // end up as 10, 20, 30.
    bool SortComparison(const Cell& left, const Cell& right) const override { return left.Code() < right.Code(); }
};

}
