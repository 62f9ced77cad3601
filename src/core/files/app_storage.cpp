/*
 * Builds paths inside the app's folders and describes downloads for the file cache. FolderData
 * checks every relative name before joining it to its folder. The path functions for each kind go
 * through ToPath and then set a size limit. Opening and closing the service only connects
 * Storage's messages to the log.
 */
#include "core/files/app_storage.h"

#include <filesystem>

#include "foundation/system/storage_paths.h"
#include "foundation/text/uri_query.h"
#include "runtime/log.h"
#include "runtime/text/strings.h"
#include "storage/files/storage.h"

namespace Program::Core {

using namespace Extension::Lumo3D::LumoExtension;

namespace {

void LogStorageFailure(const std::string& message) { Log::Warning(message); }

// Catches its own failure, so that a document folder that cannot be deleted does not keep the
// temporary one from being tried. The tag tells in the log which of the two failed.
void DeleteFolder(const AppStorage::FolderData& folder, const std::string& failureTag) {
    try {
        std::filesystem::remove_all(folder.ToString());
    } catch (const std::exception& exception) {
        Log::Warning(failureTag + Describe(exception));
    }
}

}

std::string AppStorage::FolderData::Inside(const std::string& relative) const {
    // A C string ends at a null character, so the file system could see a shorter name than the
    // one checked here.
    bool escapes = relative.find('\0') != std::string::npos;
    int depth = 0;
    for (const std::string& segment : SplitAny(relative, "/\\", EmptyPieces::Drop)) {
        // Counts how deep the name is below the folder: ".." goes up, "." stays and any other
        // piece goes down. "a/../b" gives 1, 0, 1 and passes, while "a/../../b" reaches -1.
        depth += segment == ".." ? -1 : segment != ".";
        // The flag is kept once set, because later pieces can raise the depth again: "../a" ends
        // at 0 but has left the folder.
        escapes |= depth < 0;
    }
    // Storage finds a file's folder with "\" as a separator and the file system does not, so ".." must pass both ways.
    escapes |= ContainsText(relative, "\\") && ContainsText(relative, "..");
    if (escapes) throw ArgumentException("STORAGE:PATH_OUTSIDE_FOLDER:" + relative);
    return path + relative;
}

AppStorage::FolderData AppStorage::FolderDocument() { return FolderData(GetPersistentDataPath()); }

AppStorage::FolderData AppStorage::FolderTemp() { return FolderData(GetTemporaryCachePath()); }

AppStorage::FolderData AppStorage::FolderBuiltIn() { return FolderData(GetBuiltInPath()); }

void AppStorage::Delete() {
    // Asking for a folder makes it, so both are asked for before either goes.
    const FolderData document = FolderDocument(), temp = FolderTemp();
    DeleteFolder(document, "STORAGE:DELETE_FAILED#1:");
    DeleteFolder(temp, "STORAGE:DELETE_FAILED#2:");
}

Ref<Extension::Lumo3D::Cdn::WWWFile::Path> AppStorage::ToPath(const std::string& url, const std::string& foldername,
                                                               const std::string& name, const std::string& ext,
                                                               bool temp) {
    // An address that cannot answer, so that a row without one fails its load instead of fetching something else.
    const std::string address = url.empty() ? std::string(NoAddress) + "unknwon/data" + ext : url;
    // Without a name there is nowhere to keep the file, so its filename and version stay empty.
    if (name.empty()) return MakeRef<Extension::Lumo3D::Cdn::WWWFile::Path>(address, "", "", false);
    const FolderData folder = temp ? FolderTemp() : FolderDocument();
    return MakeRef<Extension::Lumo3D::Cdn::WWWFile::Path>(address, folder.GetFilename(foldername, name, ext),
                                                          UriQuery::ExtractQueryText(address).value_or(""), true);
}

// Each kind bounds its body, also where the load only stores the file and decodes nothing.
#define NUVO_KIND_PATH(Kind, ext, maxBytes)                                                                         \
    Ref<Extension::Lumo3D::Cdn::WWWFile::Path> AppStorage::To##Kind##Path(                                          \
        const std::string& url, const std::string& foldername, const std::string& filename, bool temp) {            \
        auto path = ToPath(url, foldername, filename, ext, temp);                                                   \
        path->SetMaxBytes(maxBytes);                                                                                \
        return path;                                                                                                \
    }
using Bound = Extension::Lumo3D::Cdn::WWWFile::MaxBytes;
// Each line defines one function, such as ToAssetBundlePath, with its own extension and limit. The
// limit is also set on paths that are not kept. Video shares the bound of audio.
NUVO_KIND_PATH(AssetBundle, ".and.bndl", Bound::Bundle)
NUVO_KIND_PATH(Image, ".p", Bound::Picture)
NUVO_KIND_PATH(Video, ".v", Bound::Sound)
NUVO_KIND_PATH(Binary, ".d", Bound::Data)
NUVO_KIND_PATH(Audio, ".a", Bound::Sound)
#undef NUVO_KIND_PATH

void AppStorage::OpenSingleton() { STORAGE::Storage::AddLogger(LogStorageFailure); }

// Removal passes the same function as AddLogger did, which a named function makes possible.
void AppStorage::CloseSingleton() { STORAGE::Storage::RemoveLogger(LogStorageFailure); }

}
