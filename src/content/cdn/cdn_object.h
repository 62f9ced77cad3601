#pragma once

#include <optional>

#include "content/cdn/cdn_rules.h"
#include "runtime/task.h"

namespace Engine {
class Bundle;
class Sprite;
class Texture;
}

namespace Program::Model::Service::Content::CdnHelper {

/// One file that a content row needs from the content network: where it lives, where its cache copy goes, whether that
/// copy is current, and how it becomes something the game uses. Loads are counted and shared: callers that ask while a
/// load runs join it, and every Load is paired with one Unload. A download only fills the cache file.
class CdnObject : public Object {
public:
    enum class FileType { Audio = 0, Binary = 1, Image = 2, Video = 3 };

    struct CreateParam {
        CreateParam() = default;
        CreateParam(std::string uniqueKey, std::string identifier, Ref<WWWFile::Path> wwwPath)
            : uniqueKey(std::move(uniqueKey)), identifier(std::move(identifier)), wwwPath(std::move(wwwPath)) {}
        /// The cache file is the document folder, the base folder, the file name and the type's extension; the
        /// address's query is the wanted version.
        CreateParam(std::string uniqueKey, std::string identifier, const std::string& uri, const std::string& baseFolder,
                    const std::string& fileName, FileType fileType);

        /// A file type outside the four leaves the path as it was; so does a name that would leave the document
        /// folder.
        void SetWWWPath(const std::string& uri, const std::string& baseFolder, const std::string& fileName,
                        FileType fileType);

        std::string uniqueKey;
        std::string identifier;
        Ref<WWWFile::Path> wwwPath;
    };

    using OnComplete = Delegate<void(bool)>;
    using OnProgress = Delegate<void(float)>;

    static constexpr int LoadAttempts = 3;
    static constexpr float AttemptSeconds = 5.0f;

    /// What SetAsideUnreadable does besides setting the file aside.
    enum class Notice {
        /// The caller tells the player itself, or need not.
        None,
        /// The damaged-file notice tells the player, as after a load that failed, and the game starts again to fetch
        /// it. For a play that cannot start without the file: one that is damaged again after the restart fetched it
        /// anew is still told, without another restart.
        Damaged,
        /// As a load that failed: the damaged-file notice and a restart that fetches it again; once fetched anew, one
        /// that is damaged again is only logged, and the game goes on without it.
        AsFailedLoad,
    };

    explicit CdnObject(const CreateParam& param);
    ~CdnObject() override;

    /// The one way out for a downloaded file that proves unreadable where it is opened (a song, a chart): the objects
    /// whose cache file `uri` names, if it is still there, lose that file and its version mark, with a warning, and
    /// count as not downloaded, so that the next request fetches it again. A shipped copy is never touched. The first
    /// such object; nothing when the file is no object's.
    static Ref<CdnObject> SetAsideUnreadable(const std::string& uri, Notice notice = Notice::None);
    /// A downloaded picture that decoded but that GL or memory could not hold: its file is set aside as an unreadable
    /// one is, and its decoded copy leaves the memory cache, so that the next request fetches it again. Once a run for
    /// each file: one that still cannot be held once fetched again stays a broken picture, rather than being fetched
    /// without end. A picture with no file of its own (an atlas, one that ships) is left alone. The first object of
    /// that file; nothing when none was set aside.
    static Ref<CdnObject> SetAsideUnheld(const Engine::Texture& picture);

    const std::string& Identifier() const { return identifier; }
    /// The cache file below the document folder; empty without a path.
    std::string RelativePath() const;
    bool IsDownloaded() const { return isDownloaded; }
    bool IsLoaded() const { return isLoaded; }
    bool IsNowLoading() const { return isNowLoading; }
    const std::string& UniqueKey() const { return uniqueKey; }
    const Ref<WWWFile::Path>& WWWPath() const { return wwwPath; }
    int ReferenceCount() const { return refCount; }
    /// What a player opens itself, as a play does a song and a chart: the copy that ships with the game where there is
    /// one, else the cache file. Empty without a path, and while a file that does not ship has no file in place.
    std::string PlayUri() const;

    virtual WWWFile::ResourceType ResourceType() const = 0;
    /// When true, a failed load is not taken for a damaged file.
    virtual bool IsCancel() const { return false; }

    /// Loads, or joins the running load; completion reports whether the resource is in memory. A failed load holds
    /// nothing, so its callers have nothing to unload; a caller that unloads while the load runs gives its hold back.
    void Load(OnProgress onProgress, OnComplete onComplete);
    void Unload();
    /// Fetches the file into the cache without decoding it, or joins the running fetch.
    void Download(OnComplete onComplete);
    /// Deletes the cache file and its version mark; the object no longer counts as downloaded.
    void Remove();

    List<Ref<WWWFile::Path>> OnReturnOnce() const {
        return wwwPath ? List<Ref<WWWFile::Path>>{wwwPath} : List<Ref<WWWFile::Path>>();
    }

protected:
    /// One attempt: reports progress, and completion exactly once.
    virtual void _Load(OnProgress onProgress, OnComplete onComplete) = 0;
    virtual void _Unload() = 0;

private:
    ::Task LoadTask();
    void FinishLoad(bool result);
    /// Raises FoundDamagedFile, which tells the player and starts the game again once the file is gone.
    void ReportDamaged(bool stoppedPlay);

    bool isDownloaded = false;
    bool isLoaded = false;
    bool isNowLoading = false;
    int refCount = 0;
    Ref<WWWFile::Path> wwwPath;
    std::string uniqueKey;
    std::string identifier;
    std::optional<List<OnComplete>> downloadDoneCallbacks;
    std::optional<List<OnComplete>> loadDoneCallback;
    std::optional<List<OnProgress>> loadProgressCallback;

    // The attempt that the load task waits for; answers of an abandoned one are ignored.
    int attempt = 0;
    bool attemptWaiting = false;
    bool attemptSucceeded = false;
    TaskHandle loading;
};

/// A picture, as a sprite shared per texture.
class CdnSprite : public CdnObject {
public:
    explicit CdnSprite(const CreateParam& param) : CdnObject(param) {}
    /// Wraps a sprite that the game already has; it has nothing to fetch.
    explicit CdnSprite(Ref<Engine::Sprite> sprite);

    WWWFile::ResourceType ResourceType() const override { return WWWFile::ResourceType::Texture; }
    const Ref<Engine::Sprite>& Sprite() const { return sprite; }
    bool IsRawSprite() const { return isRawSprite; }

protected:
    void _Load(OnProgress onProgress, OnComplete onComplete) override;
    void _Unload() override;

    Ref<Engine::Sprite> sprite;

private:
    bool isRawSprite = false;
};

/// A picture that may already sit in a runtime atlas; without one it is fetched on its own.
class CdnSpriteInAtlas : public CdnSprite {
public:
    CdnSpriteInAtlas(const CreateParam& param, std::string atlasKey, int64_t partialKey)
        : CdnSprite(param), atlasKey(std::move(atlasKey)), partialKey(partialKey) {}

    const std::string& AtlasKey() const { return atlasKey; }
    int64_t PartialKey() const { return partialKey; }

protected:
    void _Load(OnProgress onProgress, OnComplete onComplete) override;
    void _Unload() override;

private:
    std::string atlasKey;
    int64_t partialKey = -1;
    bool fromAtlas = false;
};

/// A story scene's bundle. The load counts as done when the file loaded, even if it held no bundle.
class CdnAssetBundle : public CdnObject {
public:
    using CdnObject::CdnObject;
    WWWFile::ResourceType ResourceType() const override { return WWWFile::ResourceType::AssetBundle; }
    const Ref<Engine::Bundle>& AssetBundle() const { return assetBundle; }

protected:
    void _Load(OnProgress onProgress, OnComplete onComplete) override;
    void _Unload() override;

private:
    Ref<Engine::Bundle> assetBundle;
};

/// A chart, as its bytes. The chart reader opens its file itself; one that does not open is set aside
/// (SetAsideUnreadable).
class CdnBytes : public CdnObject {
public:
    using CdnObject::CdnObject;
    WWWFile::ResourceType ResourceType() const override { return WWWFile::ResourceType::Bytes; }
    const std::string& Bytes() const { return bytes; }

protected:
    void _Load(OnProgress onProgress, OnComplete onComplete) override;
    void _Unload() override;

private:
    std::string bytes;
};

/// A text file, read as UTF-8.
class CdnString : public CdnObject {
public:
    using CdnObject::CdnObject;
    WWWFile::ResourceType ResourceType() const override { return WWWFile::ResourceType::Bytes; }
    const std::string& Resource() const { return resource; }

protected:
    void _Load(OnProgress onProgress, OnComplete onComplete) override;
    void _Unload() override;

private:
    std::string resource;
};

/// A song: only downloaded. The players open its file themselves, and tell the mixer's listener of one that proves to
/// be no sound (SetAsideUnreadable), so that a damaged download is fetched again instead of failing every time.
class CdnAudio : public CdnObject {
public:
    using CdnObject::CdnObject;
    WWWFile::ResourceType ResourceType() const override { return WWWFile::ResourceType::Bytes; }

protected:
    /// Both throw NotImplementedException.
    void _Load(OnProgress onProgress, OnComplete onComplete) override;
    void _Unload() override;
};

}
