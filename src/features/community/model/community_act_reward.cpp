/*
 * Holds the rows of the club support box, one object per level, and answers which level a point
 * total reaches. The service builds the rows from the asset table, sorts them by level and notes
 * the highest one; the static lookups then read that sorted list. Each row groups its two pictures
 * for download, and the service offers the rows to a download bundle.
 */
#include "features/community/model/community_act_reward.h"

#include "content/domain/code/config_code.h"
#include "content/params/cdn_download_file_helper.h"
#include "content/services/config.h"
#include "core/data/model.h"
#include "features/player/model/item.h"

namespace Program::Model::Service::Content {

using CdnHelper::CdnDownloadFileHelper;
using CdnHelper::CdnDownloadFileType;
using Domain::Asset::CommunityActRewardData;

// The row must not be null, since its fields are read here. The item stays null for good if Item
// is not open yet, so Item has to be opened before these rows are built.
CommunityActReward::CommunityActReward(Ref<CommunityActRewardData> row) : assetModel(std::move(row)) {
    cdnContents = MakeRef<CdnHelper::CdnDownloadContent>();
    cdnContents->Init();
    item = Item::IsOpened() ? Item::GetData(assetModel->itemId) : nullptr;
    box = MakeRef<CdnHelper::CdnSprite>(
        CdnDownloadFileHelper::CreateParam(CdnDownloadFileType::SpriteCommunityActRewardBox, assetModel.Get()));
    npc = MakeRef<CdnHelper::CdnSprite>(
        CdnDownloadFileHelper::CreateParam(CdnDownloadFileType::SpriteCommunityActRewardNpc, assetModel.Get()));
    cdnContents->Add(box);
    cdnContents->Add(npc);
}

int64_t CommunityActReward::MaxLevel() { return Singleton().maxLevel; }
int CommunityActReward::ContentsCount() { return Singleton().DataCount(); }
List<Ref<CommunityActReward>> CommunityActReward::Contents() { return Singleton().Datas(); }
Ref<CommunityActReward> CommunityActReward::GetContent(int64_t code) { return Singleton().GetData(code); }

Ref<CommunityActReward> CommunityActReward::GetByLevel(int64_t level) {
    for (const Ref<CommunityActReward>& row : Singleton().Datas()) {
        if (row->Level() == level) return row;
    }
    return nullptr;
}

// With a top level of 5, level 3 gives the row of level 4, while level 5 asks for min(6, 5) and
// gets its own row.
Ref<CommunityActReward> CommunityActReward::GetByNextLevel(int64_t level) {
    return GetByLevel(std::min(level + 1, MaxLevel()));
}

int64_t CommunityActReward::ActPointToBoxLevel(int32_t actPoint) {
    if (!IsOpened()) return 0;
    int64_t level = 0;
    for (const Ref<CommunityActReward>& row : Singleton().Datas()) {
        // Stopping here relies on conditions that rise with the level. With conditions 100, 300
        // and 600 for levels 1 to 3, 350 points pass the first two and stop at the third, giving
        // 2; exactly 300 also gives 2.
        if (row->PointCondition() > actPoint) break;
        level = row->Level();
    }
    return level;
}

void CommunityActReward::LoadBoxSprite(SpriteCallback callback) {
    if (!box) return callback.CallIfSet(nullptr);
    const Ref<CdnHelper::CdnSprite> sprite = box;
    // The callback holds its own reference, so the picture lives until the load ends even if the
    // row has gone. The flag it receives is ignored in favour of what the sprite itself reports.
    sprite->Load({}, [sprite, callback](bool) { callback.CallIfSet(sprite->IsLoaded() ? sprite->Sprite() : nullptr); });
}

void CommunityActReward::LoadNpcSprite(SpriteCallback callback) {
    if (!npc) return callback.CallIfSet(nullptr);
    const Ref<CdnHelper::CdnSprite> sprite = npc;
    sprite->Load({}, [sprite, callback](bool) { callback.CallIfSet(sprite->IsLoaded() ? sprite->Sprite() : nullptr); });
}

void CommunityActReward::Dispose() {
    if (cdnContents) cdnContents->Release();
    cdnContents = nullptr;
    assetModel = nullptr;
}

void CommunityActReward::Service::OpenSingleton() {
    InitContents();
    for (const Ref<CommunityActRewardData>& row : MVC::Model<int64_t, CommunityActRewardData>::Values()) {
        if (row) CheckAddData(row->code, [&row] { return MakeRef<CommunityActReward>(row); });
    }
    Sort();
    maxLevel = 0;
    for (const Ref<CommunityActReward>& row : Datas()) maxLevel = std::max(maxLevel, row->Level());
    const double averageSize =
        Config::GetDouble(Domain::Code::ConfigCode::CDN_CHECK_STORAGE_COMMUNITY_ACT_REWARD, 20.0, true);
    // The source is a function, so the rows are read when the bundle calls it, and a handle whose
    // service has gone yields an empty list.
    downloadContents->Init(averageSize, CdnHelper::CdnDownloadContentsBundle<int64_t, CommunityActReward>::MapSource(
                                            [self = ::Handle<Service>(this)] {
                                                List<std::pair<int64_t, Ref<CommunityActReward>>> pairs;
                                                if (self) {
                                                    for (const Ref<CommunityActReward>& row : self->Datas()) {
                                                        pairs.Add({row->Code(), row});
                                                    }
                                                }
                                                return pairs;
                                            }));
}

void CommunityActReward::Service::CloseSingleton() {
    downloadContents->Release();
    Dispose();
}

}
