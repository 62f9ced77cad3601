/*
 * Keeps one network file per object, cached on disk, and turns it into a sprite, bundle, bytes or
 * text on request. Load gathers callbacks and starts LoadTask, which runs the kind's _Load up to
 * three times; most kinds go through LoadThroughResources to the shared resource sets, and
 * FinishLoad then answers the callers. refCount holds the callers' claims, and the last Unload
 * calls the kind's _Unload. Download is a separate path that only fills the cache. A global list
 * of live objects lets the SetAside functions go from a bad file back to its owners, whose Remove
 * makes the next request fetch it again.
 */
#include "content/cdn/cdn_object.h"

#include <filesystem>
#include <set>

#include "content/files/cdn_resources.h"
#include "content/images/sprite_packer_rt.h"
#include "core/analytics/client_error_log_handler.h"
#include "core/events/global_event_manager.h"
#include "core/files/app_storage.h"
#include "engine/assets/bundle.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/scene/frame_time.h"
#include "foundation/tasks/coroutine_task_manager.h"
#include "foundation/text/make_file_uri.h"
#include "native/uri_file.h"
#include "runtime/format.h"
#include "runtime/log.h"
#include "storage/files/storage.h"

namespace Program::Model::Service::Content::CdnHelper {

using Core::AppStorage;
using Extension::Lumo3D::CoroutineTaskManager;
using Extension::Lumo3D::Cdn::CdnResources;
using Implement::AnalystClientErrorCode;
using Implement::ClientErrorLogHandler;
using STORAGE::Storage;
using STORAGE::StorageCodes;

// CreateParam

CdnObject::CreateParam::CreateParam(std::string uniqueKey, std::string identifier, const std::string& uri,
                                    const std::string& baseFolder, const std::string& fileName, FileType fileType)
    : uniqueKey(std::move(uniqueKey)), identifier(std::move(identifier)) {
    // wwwPath is still null at this point, so a name that is refused makes an object without a
    // path: its Load and Download report false and its PlayUri is empty.
    SetWWWPath(uri, baseFolder, fileName, fileType);
}

void CdnObject::CreateParam::SetWWWPath(const std::string& uri, const std::string& baseFolder,
                                        const std::string& fileName, FileType fileType) {
    try {
        // A throw leaves before the assignment is made, so wwwPath is either replaced as a whole
        // or untouched.
        switch (fileType) {
            case FileType::Audio: wwwPath = AppStorage::ToAudioPath(uri, baseFolder, fileName, false); break;
            case FileType::Binary: wwwPath = AppStorage::ToBinaryPath(uri, baseFolder, fileName, false); break;
            case FileType::Image: wwwPath = AppStorage::ToImagePath(uri, baseFolder, fileName, false); break;
            case FileType::Video: wwwPath = AppStorage::ToVideoPath(uri, baseFolder, fileName, false); break;
        }
    } catch (const ArgumentException& error) {
        // Names come from downloaded rows: one that points out of the document folder gets no file at all.
        Log::Warning("CDN_OBJECT:BAD_PATH:" + Describe(error));
    }
}

// CdnObject

namespace {

/// Every object alive, so that a file that proves unreadable where it is opened can be traced to its object. Kept to
/// the end, as objects held by other statics outlive it at exit.
List<CdnObject*>& Objects() {
    [[clang::no_destroy]] static List<CdnObject*> objects;
    return objects;
}

}

CdnObject::CdnObject(const CreateParam& param)
    : wwwPath(param.wwwPath), uniqueKey(param.uniqueKey), identifier(param.identifier) {
    // The cache is asked only here, with the wanted version; from then on loads, downloads and
    // Remove keep the flag up to date.
    isDownloaded = wwwPath && WWWFile::ExistsFile(wwwPath->Filename(), wwwPath->Version(), {});
    // The list holds bare pointers, so the destructor must take this one out again before SetAside
    // could follow it.
    Objects().Add(this);
}

CdnObject::~CdnObject() { Objects().Remove(this); }

namespace {

/// The file that a file address or a plain path names, as the objects' paths are compared.
std::optional<std::filesystem::path> FileOf(const std::string& uri) {
    // An address that names no file gives nothing, and both callers then stop before they touch an
    // object.
    const std::optional<std::string> file = Native::PathOfUri(Extension::MakeFileUri::Rebuild(uri));
    if (!file) return std::nullopt;
    return std::filesystem::path(*file).lexically_normal();
}

/// Objects of one address share its file: each of them has to fetch it again. Empty when the file is no object's, or
/// is gone already.
List<Ref<CdnObject>> SetAside(const std::filesystem::path& file, std::string_view why) {
    List<Ref<CdnObject>> owners;
    for (CdnObject* object : Objects()) {
        const Ref<WWWFile::Path>& path = object->WWWPath();
        // Both sides are normalised as text, so "a/./b.png" and "a/b.png" count as the same file.
        if (path && !path->Filename().empty() && std::filesystem::path(path->Filename()).lexically_normal() == file) {
            owners.Add(Ref<CdnObject>(object));
        }
    }
    // All owners name the same file, so looking at the first is enough. Once the file is gone a
    // second report of it ends here, without another warning or notice.
    if (owners.IsEmpty() || !Storage::ExistsFile(owners[0]->WWWPath()->Filename())) return {};
    Log::Warning(Format("CDN_OBJECT:{0}:{1}, FILE:{2}", why, owners[0]->Identifier(), owners[0]->RelativePath()));
    // Each owner has its own downloaded flag, so each is told to remove: the first call deletes
    // the file, and the later ones find nothing on disk but still clear their flag.
    for (const Ref<CdnObject>& owner : owners) owner->Remove();
    return owners;
}

/// The pictures set aside for not being held since the program started, which restarts do not end: a server that
/// sends one too large for this device again would otherwise have it fetched at every drawing.
std::set<std::filesystem::path>& UnheldFiles() {
    [[clang::no_destroy]] static std::set<std::filesystem::path> files;
    return files;
}

}

Ref<CdnObject> CdnObject::SetAsideUnreadable(const std::string& uri, Notice notice) {
    const std::optional<std::filesystem::path> file = FileOf(uri);
    if (!file) return nullptr;
    const List<Ref<CdnObject>> owners = SetAside(*file, "UNREADABLE");
    if (owners.IsEmpty()) return nullptr;
    // One notice goes out per file, not one per owner. AsFailedLoad passes false, just as LoadTask
    // does after its last failed attempt.
    if (notice != Notice::None) owners[0]->ReportDamaged(notice == Notice::Damaged);
    return owners[0];
}

Ref<CdnObject> CdnObject::SetAsideUnheld(const Engine::Texture& picture) {
    if (picture.Origin().empty()) return nullptr;
    const std::optional<std::filesystem::path> file = FileOf(picture.Origin());
    if (!file) return nullptr;
    // This has to come before SetAside: a file already given its second chance stays on disk
    // instead of being deleted and fetched again.
    if (UnheldFiles().contains(*file)) {
        Log::Info("CDN_OBJECT:STILL_UNHELD:" + picture.Origin());
        return nullptr;
    }
    const List<Ref<CdnObject>> owners = SetAside(*file, "UNHELD");
    if (owners.IsEmpty()) return nullptr;
    // The file is marked only after something was really set aside, so a picture that belongs to
    // no object does not use up its one chance.
    UnheldFiles().insert(*file);
    // The memory cache would hand the same copy out again, which is never tried again.
    for (const Ref<CdnObject>& owner : owners) {
        if (!owner->WWWPath()->Uri().empty()) WWWFile::RemoveRamCache(owner->WWWPath()->Uri());
    }
    return owners[0];
}

void CdnObject::ReportDamaged(bool stoppedPlay) {
    Core::GlobalEventManager::Notify(Core::GlobalEvents::Category::System,
                                     Core::GlobalEvents::SystemType::FoundDamagedFile,
                                     {Any(Ref<CdnObject>(this)), Any(stoppedPlay)});
}

std::string CdnObject::PlayUri() const {
    if (!wwwPath || wwwPath->Filename().empty()) return {};
    // A shipped copy is not looked for in storage; only a file that must come from the cache has
    // to exist there.
    if (!wwwPath->HasBuiltIn() && !Storage::ExistsFile(wwwPath->Filename())) return {};
    return wwwPath->FileInstalledUri();
}

std::string CdnObject::RelativePath() const {
    if (!wwwPath) return {};
    std::string name = wwwPath->Filename();
    const std::string document = AppStorage::FolderDocument().ToString();
    // A name that does not contain the document folder is returned whole. With the folder
    // "/data/doc", "/data/doc/img/a.png" becomes "/img/a.png".
    if (const size_t at = name.find(document); at != name.npos) name.erase(at, document.size());
    return name;
}

void CdnObject::Load(OnProgress onProgress, OnComplete onComplete) {
    // A filled callback list is the sign that a load is running. A caller who joins takes a hold
    // of its own, and is answered together with the first one by FinishLoad.
    if (loadProgressCallback) {
        loadProgressCallback->Add(std::move(onProgress));
        loadDoneCallback->Add(std::move(onComplete));
        ++refCount;
        return;
    }
    loadProgressCallback.emplace().Add(std::move(onProgress));
    loadDoneCallback.emplace().Add(std::move(onComplete));
    // Without a key or a path no hold is taken and the answer is false. An object already in
    // memory takes the hold and answers true at once, without a task.
    if (!uniqueKey.empty() && wwwPath) {
        ++refCount;
        if (!isLoaded) {
            loading = CoroutineTaskManager::AddTask(LoadTask());
            return;
        }
    }
    FinishLoad(isLoaded);
}

void CdnObject::FinishLoad(bool result) {
    // Taken first, so that a callback may start the next load of this object.
    const List<OnProgress> progress = loadProgressCallback.value_or(List<OnProgress>());
    const List<OnComplete> done = loadDoneCallback.value_or(List<OnComplete>());
    loadProgressCallback.reset();
    loadDoneCallback.reset();
    // Every progress callback hears 1 before any completion callback runs, after a failure as
    // well, so a progress bar does not stay half full.
    for (const OnProgress& callback : progress) callback.CallIfSet(1.0f);
    for (const OnComplete& callback : done) callback.CallIfSet(result);
}

::Task CdnObject::LoadTask() {
    isNowLoading = true;
    bool succeeded = false;
    for (int tries = 0; tries < LoadAttempts && !succeeded; ++tries) {
        // Each attempt remembers its own number, and the counter moves on again once the wait is
        // over. The first attempt is 1 and the counter then becomes 2, so a late answer from 1 no
        // longer matches; the second attempt is 3.
        const int current = ++attempt;
        // Both flags must be set before _Load, which may answer within the call itself, as a
        // sprite found in an atlas does. The wait below is then skipped altogether.
        attemptWaiting = true;
        attemptSucceeded = false;
        _Load({this,
               [this, current](float value) {
                   if (current != attempt || !loadProgressCallback) return;
                   // The loop runs over a copy, because a callback may call Load and so add to the
                   // list while it is being walked.
                   for (const OnProgress& callback : List<OnProgress>(*loadProgressCallback)) callback.CallIfSet(value);
               }},
              {this, [this, current](bool result) {
                   if (current != attempt) return;
                   attemptSucceeded = result;
                   attemptWaiting = false;
               }});
        float elapsed = 0;
        while (attemptWaiting) {
            co_await NextFrame();
            elapsed += Engine::FrameTime::Delta();
            // The time is the sum of frame deltas and starts anew for each attempt, so three
            // silent attempts take a little over 15 seconds before the load fails.
            if (elapsed > AttemptSeconds) {
                Log::Info("[CdnObject] timeout! - " + uniqueKey);
                break;
            }
        }
        // Whatever the abandoned attempt says later is not heard.
        ++attempt;
        // After a timeout attemptWaiting is still true, which makes the attempt a failure.
        succeeded = !attemptWaiting && attemptSucceeded;
        // Pairs every failed _Load with one _Unload before the next try, so a kind's _Unload must
        // cope with a load that brought nothing.
        if (!succeeded) _Unload();
    }
    isNowLoading = false;
    if (succeeded) {
        isLoaded = isDownloaded = true;
        // Every caller let go while it loaded.
        if (refCount <= 0) {
            refCount = 0;
            _Unload();
            isLoaded = false;
        }
        // Reports false when the resource was just let go. With two callers who both unload during
        // the load, refCount goes 2, 1, 0, and both hear false although the file did arrive and
        // still counts as downloaded.
        FinishLoad(isLoaded);
        co_return;
    }
    isLoaded = isDownloaded = false;
    // The callers of a failed load hold nothing, so none of them has anything to unload.
    refCount = 0;
    // The file is deleted before the callers hear of the failure, so one that asks again does not
    // meet the same bad copy. A cancelled load keeps its file and raises no notice.
    if (!IsCancel()) Remove();
    FinishLoad(false);
    if (!IsCancel()) ReportDamaged(false);
}

void CdnObject::Unload() {
    if (!isLoaded) {
        // While a load runs only the count drops; LoadTask sees the zero when it finishes and lets
        // the resource go itself. With no load running there is nothing to give back.
        if (isNowLoading && refCount > 0) --refCount;
        return;
    }
    // With two holds the first Unload leaves 1 and keeps the resource, and the second reaches 0
    // and frees it.
    if (--refCount > 0) return;
    refCount = 0;
    _Unload();
    isLoaded = false;
}

void CdnObject::Download(OnComplete onComplete) {
    if (downloadDoneCallbacks) {
        downloadDoneCallbacks->Add(std::move(onComplete));
        return;
    }
    downloadDoneCallbacks.emplace().Add(std::move(onComplete));
    // The list is emptied before the callbacks run, so one of them may call Download again and
    // start afresh instead of joining a fetch that is over.
    const auto finish = [this](bool result) {
        const List<OnComplete> done = downloadDoneCallbacks.value_or(List<OnComplete>());
        downloadDoneCallbacks.reset();
        for (const OnComplete& callback : done) callback.CallIfSet(result);
    };
    if (uniqueKey.empty() || !wwwPath) return finish(false);
    if (isDownloaded || isLoaded) return finish(true);
    WWWFile::Load(ResourceType(), {}, wwwPath, WWWFile::OPTION_MULTIPLEX | WWWFile::OPTION_NO_LOAD,
                  WWWFile::ORDER::Default, {this, [this, finish](Ref<WWWFile::Handle> handle) {
                      // The flag is set before finish, so callbacks that ask IsDownloaded see the
                      // new state. The handle's data is only read when the handle is valid.
                      isDownloaded = handle->Valid() && handle->GetData()->Succeed();
                      finish(isDownloaded);
                  }});
}

void CdnObject::Remove() {
    if (!wwwPath || wwwPath->Filename().empty()) return;
    isDownloaded = false;
    // A file that is not there is no error. A deletion that fails is logged with the storage's
    // last error and does not keep the other file from being deleted.
    const auto remove = [](const std::string& name, AnalystClientErrorCode code) {
        if (!Storage::ExistsFile(name)) return;
        if (const int32_t result = Storage::DeleteFile(name); result < StorageCodes::OK) {
            const auto error = StorageCodes::GetLastError();
            ClientErrorLogHandler::OnErrorLog(code, std::to_string(result), error ? error->ToString() : std::string());
        }
    };
    remove(WWWFile::MakeVFilename(wwwPath->Filename()), AnalystClientErrorCode::CdnObject_Remove_VFail_File);
    remove(wwwPath->Filename(), AnalystClientErrorCode::CdnObject_Remove_Fail_File);
}

// The kinds

namespace {

/// One attempt through the resource sets: `take` keeps the first resource of the loaded set and says whether it
/// counts.
template <class T>
void LoadThroughResources(CdnObject& object, LoadRule::Type rule, typename CdnResources<T>::ParseRule parse,
                          typename CdnResources<T>::UnloadRule unload, CdnObject::OnProgress onProgress,
                          CdnObject::OnComplete onComplete, Delegate<bool(const T*)> take) {
    // The callback keeps its own copy of the key, with which it finds the loaded set again.
    CdnResources<T>::Load(object.UniqueKey(), object.OnReturnOnce(), LoadRule::Of(rule), std::move(parse),
                          std::move(unload),
                          [key = object.UniqueKey(), onComplete, take](bool result) {
                              const Ref<CdnResources<T>> set =
                                  result ? CdnResources<T>::GetResources(key, true) : nullptr;
                              const auto* element = set ? (*set)[0] : nullptr;
                              // take stands first so that it runs after a failure too, with null,
                              // and the object drops what it held from before. The result still
                              // has to be true for the attempt to count.
                              onComplete.CallIfSet(take(element ? &element->data : nullptr) && result);
                          },
                          std::move(onProgress));
}

}

CdnSprite::CdnSprite(Ref<Engine::Sprite> sprite) : CdnObject(CreateParam({}, "R.BI", nullptr)), sprite(std::move(sprite)) {
    // Makes _Unload leave the sprite in place, since this object has no way to fetch it back.
    isRawSprite = true;
}

void CdnSprite::_Load(OnProgress onProgress, OnComplete onComplete) {
    if (isRawSprite) {
        onProgress.CallIfSet(1.0f);
        onComplete.CallIfSet(true);
        return;
    }
    LoadThroughResources<Ref<Engine::Sprite>>(*this, LoadRule::Type::Texture, &ParseRule::ToSprite,
                                              &UnloadRule::FromSprite, std::move(onProgress), std::move(onComplete),
                                              {this, [this](const Ref<Engine::Sprite>* loaded) {
                                                  sprite = loaded ? *loaded : nullptr;
                                                  // Only a nameless sprite is named, as it may be
                                                  // shared and already carry the name another user
                                                  // gave it.
                                                  if (sprite && sprite->Name().empty()) sprite->SetName(UniqueKey());
                                                  // A file that loaded but gave no sprite is a failed
                                                  // attempt, so LoadTask tries again and in the end
                                                  // deletes the file.
                                                  return bool(sprite);
                                              }});
}

void CdnSprite::_Unload() {
    if (isRawSprite) return;
    sprite = nullptr;
    CdnResources<Ref<Engine::Sprite>>::Unload(UniqueKey(), false);
}

void CdnSpriteInAtlas::_Load(OnProgress onProgress, OnComplete onComplete) {
    onProgress.CallIfSet(0.0f);
    if (!atlasKey.empty() && SpritePackerRT::IsOpened()) {
        if (const Ref<SpritePackerRT::Atlas> atlas = SpritePackerRT::Load(atlasKey)) {
            if (Ref<Engine::Sprite> packed = atlas->GetSprite(partialKey)) {
                sprite = std::move(packed);
                // Remembers that the hold is on the atlas and not on a resource set, so that
                // _Unload gives back the right one.
                fromAtlas = true;
                onProgress.CallIfSet(1.0f);
                onComplete.CallIfSet(true);
                return;
            }
            // The atlas is there but lacks this picture, so its hold is returned before the
            // picture is fetched on its own.
            SpritePackerRT::Release(atlasKey);
        }
    }
    CdnSprite::_Load(std::move(onProgress), std::move(onComplete));
}

void CdnSpriteInAtlas::_Unload() {
    // The flag is cleared as it is read, so each atlas load is released once and the next load may
    // take either way.
    if (!std::exchange(fromAtlas, false)) return CdnSprite::_Unload();
    sprite = nullptr;
    // The packer may have been closed since the load, and then there is no atlas left to release.
    if (SpritePackerRT::IsOpened()) SpritePackerRT::Release(atlasKey);
}

void CdnAssetBundle::_Load(OnProgress onProgress, OnComplete onComplete) {
    LoadThroughResources<Ref<Engine::Bundle>>(*this, LoadRule::Type::AssetBundle, &ParseRule::ToAssetBundle,
                                              &UnloadRule::FromAssetBundle, std::move(onProgress),
                                              std::move(onComplete), {this, [this](const Ref<Engine::Bundle>* loaded) {
                                                  assetBundle = loaded ? *loaded : nullptr;
                                                  // Success rests on the load result alone, so
                                                  // AssetBundle may be null on a loaded object and its
                                                  // users must check it.
                                                  return true;
                                              }});
}

void CdnAssetBundle::_Unload() {
    assetBundle = nullptr;
    CdnResources<Ref<Engine::Bundle>>::Unload(UniqueKey(), false);
}

void CdnBytes::_Load(OnProgress onProgress, OnComplete onComplete) {
    LoadThroughResources<std::string>(*this, LoadRule::Type::Bytes, &ParseRule::ToBytes, &UnloadRule::FromBytes,
                                      std::move(onProgress), std::move(onComplete),
                                      {this, [this](const std::string* loaded) {
                                          bytes = loaded ? *loaded : std::string();
                                          // An empty file counts as a failed load, so it is tried
                                          // again and finally removed like a damaged one.
                                          return !bytes.empty();
                                      }});
}

void CdnBytes::_Unload() {
    bytes.clear();
    CdnResources<std::string>::Unload(UniqueKey(), false);
}

void CdnString::_Load(OnProgress onProgress, OnComplete onComplete) {
    // Text goes into the same CdnResources<std::string> as the data of CdnBytes, but is parsed by
    // another rule and has no unload rule.
    LoadThroughResources<std::string>(*this, LoadRule::Type::Bytes, &ParseRule::ToStr, nullptr, std::move(onProgress),
                                      std::move(onComplete), {this, [this](const std::string* loaded) {
                                          resource = loaded ? *loaded : std::string();
                                          return !resource.empty();
                                      }});
}

void CdnString::_Unload() {
    resource.clear();
    CdnResources<std::string>::Unload(UniqueKey(), false);
}

void CdnAudio::_Load(OnProgress, OnComplete) {
    // Load on a song would reach this through LoadTask, so songs must go through Download, which
    // needs only the path and ResourceType and does not call _Load.
    throw NotSupportedException("CDN_AUDIO:LOAD:NOT_IMPLEMENTED: songs are only downloaded");
}

void CdnAudio::_Unload() { throw NotSupportedException("CDN_AUDIO:UNLOAD:NOT_IMPLEMENTED: songs are only downloaded"); }

}
