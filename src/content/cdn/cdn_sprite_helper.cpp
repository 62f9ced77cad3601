/*
 * Holds one picture as a sprite borrowed from CdnLoader. Open builds the cache path and queues it,
 * LoadSprite fetches the sprite through a callback, and UnloadSprite or Close gives it back. The
 * request counter links them: a callback that finds the number changed knows that its load is no
 * longer wanted.
 */
#include "content/cdn/cdn_sprite_helper.h"

#include "content/images/folder.h"
#include "content/pipeline/asset.h"
#include "core/files/app_storage.h"
#include "engine/render/sprite.h"

namespace Program::Model::Service::Content::CdnHelper {

namespace {

// A path that comes while Asset is not opened is dropped, not kept for later; RegistDownload can
// queue it again.
void Queue(const Ref<WWWFile::Path>& path) {
    if (!path || !::Program::Model::Service::Asset::IsOpened()) return;
    ::Program::Model::Service::Asset::AddDownloadPath(path);
}

}

void CdnSpriteHelper::Open(CdnLoader::SupportType type, int64_t code, int64_t location, std::string uriSubPath,
                           std::string downloadRoot, std::string downloadExt) {
    this->type = type;
    this->code = code;
    uriRoot = location;
    uriSub = std::move(uriSubPath);
    this->downloadRoot = std::move(downloadRoot);
    this->downloadExt = std::move(downloadExt);
    downloadPath = CreateDownloadPath();
    Queue(downloadPath);
}

void CdnSpriteHelper::Close() {
    // Goes before the path is cleared, because UnloadSprite tells the loader only while there is a
    // path.
    UnloadSprite();
    downloadPath = nullptr;
}

bool CdnSpriteHelper::IsValid() const { return code >= 0 && uriRoot >= 0 && !uriSub.empty() && !downloadRoot.empty(); }

Ref<WWWFile::Path> CdnSpriteHelper::CreateDownloadPath() const {
    if (!IsValid()) return nullptr;
    const std::string address = Folder::GetLocation(uriRoot) + uriSub;
    try {
        return Core::AppStorage::ToImagePath(address, downloadRoot, Format("{0}.{1}", code, downloadExt), false);
    } catch (const ArgumentException& error) {
        // The folder and extension come from rows: one that would leave the document folder gets no file.
        Log::Warning("CDN_SPRITE_HELPER:BAD_PATH:" + Describe(error));
        return nullptr;
    }
}

void CdnSpriteHelper::RegistDownload() const { Queue(downloadPath); }

void CdnSpriteHelper::LoadSprite(Delegate<void()> onComplete) {
    if (!downloadPath || sprite) {
        onComplete.CallIfSet();
        return;
    }
    // If this load takes number 5 and UnloadSprite moves the counter to 6, the callback sees the
    // difference, returns its hold and leaves onComplete uncalled.
    const int32_t current = ++request;
    // Copied, so that the callback names the same resource even if Open has changed the fields
    // since.
    const CdnLoader::SupportType kind = type;
    const int64_t key = code;
    CdnLoader::Load(kind, key, downloadPath, {this, [this, current, kind, key, onComplete](bool result) {
                        if (current != request) {
                            if (result) CdnLoader::Unload(kind, key, false);
                            return;
                        }
                        // A failed load still calls back, but leaves no sprite.
                        sprite = result ? CdnLoader::GetResource<Ref<Engine::Sprite>>(kind, key) : nullptr;
                        onComplete.CallIfSet();
                    }});
}

void CdnSpriteHelper::UnloadSprite() {
    // Raised even when no sprite is held, so that a load still under way becomes stale.
    ++request;
    if (!sprite) return;
    if (downloadPath) CdnLoader::Unload(type, code, false);
    sprite = nullptr;
}

}
