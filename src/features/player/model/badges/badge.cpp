/*
 * Builds one badge for each row of the badge sheet when the service opens and looks them up by
 * code from then on. Each badge owns its picture and a download entry for it, and the service
 * offers all of them to one download bundle. Pictures load on request and answer through a
 * callback or a task; closing the service disposes of every badge.
 */
#include "features/player/model/badges/badge.h"

#include "content/domain/code/config_code.h"
#include "content/params/cdn_download_file_helper.h"
#include "content/services/config.h"
#include "core/data/model.h"
#include "runtime/random.h"
#include "runtime/wait.h"

namespace Program::Model::Service::Content {

using CdnHelper::CdnDownloadFileHelper;
using CdnHelper::CdnDownloadFileType;
using Domain::Asset::BadgeData;

Badge::Badge(Ref<BadgeData> row) : assetModel(std::move(row)) {
    sprite = MakeRef<CdnHelper::CdnSprite>(
        CdnDownloadFileHelper::CreateParam(CdnDownloadFileType::SpriteBadge, assetModel.Get()));
    cdnContents = MakeRef<CdnHelper::CdnDownloadContent>();
    cdnContents->Init();
    cdnContents->Add(sprite);
}

Ref<Badge> Badge::GetContent(int64_t code) { return Singleton().map.GetOrDefault(code); }

List<Ref<Badge>> Badge::Badges() { return Singleton().map.Values(); }

int64_t Badge::GetRandomCode() {
    const auto& map = Singleton().map;
    if (map.IsEmpty()) return -1;
    // The range leaves out its end, so the last badge is never picked unless it is the only one.
    const int32_t index = Random::Shared().Range(0, std::max(map.Count() - 1, 0));
    return map.Values()[std::min(index, map.Count() - 1)]->Code();
}

Ref<Engine::Sprite> Badge::Sprite() const { return sprite && sprite->IsLoaded() ? sprite->Sprite() : nullptr; }

void Badge::LoadSprite(SpriteCallback callback) {
    if (!sprite) return callback.CallIfSet(nullptr);
    // Keeps the badge alive until the load ends, even if the map drops it.
    const Ref<Badge> self(this);
    // The load's own result is not needed: Sprite() gives none unless the picture is loaded.
    sprite->Load({}, [self, callback](bool) { callback.CallIfSet(self->Sprite()); });
}

Task Badge::LoadSpriteTask(SpriteCallback callback) {
    struct Waiting : Object {
        bool waiting = true;
    };
    // The flag is shared rather than local, so the callback can still write it if the task is
    // gone. A callback that comes at once ends the wait before its first frame.
    const auto mark = MakeRef<Waiting>();
    LoadSprite([mark, callback](Ref<Engine::Sprite> loaded) {
        mark->waiting = false;
        callback.CallIfSet(std::move(loaded));
    });
    while (mark->waiting) co_await NextFrame();
}

void Badge::UnloadSprite() {
    if (sprite && sprite->IsLoaded()) sprite->Unload();
}

// Unloads while the sprite is still held. A badge that others keep afterwards answers code -1 and
// no picture.
void Badge::Dispose() {
    UnloadSprite();
    if (cdnContents) cdnContents->Release();
    cdnContents = nullptr;
    assetModel = nullptr;
    sprite = nullptr;
}

void Badge::Service::OpenSingleton() {
    for (const Ref<BadgeData>& row : MVC::Model<int64_t, BadgeData>::Values()) {
        if (row) map.Set(row->code, MakeRef<Badge>(row));
    }
    const double averageSize = Config::GetDouble(Domain::Code::ConfigCode::CDN_CHECK_STORAGE_BADGE, 19.0, true);
    // The source runs later, so it tests its handle and gives an empty list once the service is
    // gone.
    downloadContents->Init(averageSize, CdnHelper::CdnDownloadContentsBundle<int64_t, Badge>::MapSource(
                                            [self = ::Handle<Service>(this)] {
                                                List<std::pair<int64_t, Ref<Badge>>> pairs;
                                                if (self) {
                                                    for (const auto& [code, badge] : self->map) pairs.Add({code, badge});
                                                }
                                                return pairs;
                                            }));
}

void Badge::Service::CloseSingleton() {
    // Released first, because its source reads the map that is emptied below.
    downloadContents->Release();
    for (const auto& [code, badge] : map) badge->Dispose();
    map.Clear();
}

}
