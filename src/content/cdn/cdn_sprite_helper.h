#pragma once

#include "content/cdn/cdn_loader.h"

namespace Program::Model::Service::Content::CdnHelper {

/// One picture of one row through the loader: its address is a folder's location and a path below it, its cache file
/// "<downloadRoot>/<code>.<downloadExt>.p", and it is queued for the content download when opened.
class CdnSpriteHelper : public Object {
public:
    void Open(CdnLoader::SupportType type, int64_t code, int64_t location, std::string uriSubPath,
              std::string downloadRoot, std::string downloadExt = "thumb");
    void Close();

    /// A code and a folder that are not negative, a sub-path and a folder for the cache file.
    bool IsValid() const;
    /// Nothing unless valid.
    Ref<WWWFile::Path> CreateDownloadPath() const;
    /// Queues the picture for the content download again.
    void RegistDownload() const;
    /// Calls back at once when there is no path or the sprite is held already.
    void LoadSprite(Delegate<void()> onComplete);
    void UnloadSprite();
    /// True without a path.
    bool IsLoadComplete() const { return !downloadPath || sprite; }

    const Ref<Engine::Sprite>& Sprite() const { return sprite; }
    const Ref<WWWFile::Path>& DownloadPath() const { return downloadPath; }

private:
    CdnLoader::SupportType type = CdnLoader::SupportType::ImageData;
    int64_t code = -1;
    int64_t uriRoot = -1;
    std::string uriSub;
    std::string downloadRoot;
    std::string downloadExt = "thumb";
    Ref<WWWFile::Path> downloadPath;
    Ref<Engine::Sprite> sprite;
    // A load that was let go before it finished gives its hold back when it ends.
    int32_t request = 0;
};

}
