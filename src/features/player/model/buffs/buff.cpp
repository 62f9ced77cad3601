/*
 * Builds one Buff for each distinct code in the buff sheet and stores it in a map by code. Opening
 * the service fills that map, then an index with the first buff of each type, and gives the
 * download bundle a way to read that second set. Closing disposes the buffs before the bundle and
 * the indexes let go of them.
 */
#include "features/player/model/buffs/buff.h"

#include "content/cdn/cdn_object.h"
#include "content/domain/code/config_code.h"
#include "content/params/cdn_download_file_helper.h"
#include "content/services/config.h"
#include "core/data/model.h"

namespace Program::Model::Service::Content {

Buff::Buff(Ref<Domain::Asset::BuffData> row) : assetModel(std::move(row)) {
    cdnContents->Init();
    // Without a row or an icon the download content stays initialised but empty, and the sprite
    // stays null.
    if (!assetModel || assetModel->imageIcon.empty()) return;
    cdnSprite = MakeRef<CdnHelper::CdnSprite>(CdnHelper::CdnDownloadFileHelper::CreateParam(
        CdnHelper::CdnDownloadFileType::SpriteBuff, assetModel.Get()));
    cdnContents->Add(cdnSprite);
}

void Buff::Dispose() {
    assetModel = nullptr;
    if (cdnContents) cdnContents->Release();
}

Ref<Buff> Buff::Get(int64_t code) { return Singleton().ContentsMapBase::GetData(code); }
Ref<Buff> Buff::Get(BuffType type) { return Singleton().typeList.GetOrDefault(type); }
int Buff::DataCount() { return Singleton().ContentsMapBase::DataCount(); }

void Buff::Service::OpenSingleton() {
    InitContents();
    for (const Ref<Domain::Asset::BuffData>& row : MVC::Model<int64_t, Domain::Asset::BuffData>::Values()) {
        // The first row of a code wins; later duplicates are skipped.
        if (!row || ContainsKey(row->code)) continue;
        const auto buff = MakeRef<Buff>(row);
        BaseData().Add(row->code, buff);
        // Rows of types A, A, B give three map entries but two in buffs, the first A and the B.
        if (!typeList.ContainsKey(row->type)) {
            typeList.Set(row->type, buff);
            buffs.Add(buff);
        }
    }
    const double averageSize =
        Config::IsOpened() ? Config::GetDouble(Domain::Code::ConfigCode::CDN_CHECK_STORAGE_BUFF, 10.0, true) : 10.0;
    // The list is read through the handle when asked for, and is empty once the handle no longer
    // yields the service.
    downloadContents->Init(averageSize, CdnHelper::CdnDownloadContentsBundle<int64_t, Buff>::ListSource(
                                            [self = ::Handle<Service>(this)] {
                                                return self ? self->buffs : List<Ref<Buff>>();
                                            }));
}

void Buff::Service::CloseSingleton() {
    for (const Ref<Buff>& buff : Datas()) {
        if (buff) buff->Dispose();
    }
    downloadContents->Release();
    buffs.Clear();
    typeList.Clear();
}

}
