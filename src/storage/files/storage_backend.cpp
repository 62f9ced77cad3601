/*
 * Works out paths as text and carries out file operations on the device through std::filesystem
 * and File. In the device backend a failure leaves as an exception, while the backend without
 * files answers with a code. Callers have to handle both, and StorageCodes has a SetLastError for
 * each.
 */
#include "storage/files/storage_backend.h"

#include <filesystem>

#include "runtime/system/file.h"
#include "runtime/system/thread_pool.h"
#include "runtime/text/strings.h"
#include "storage/files/storage_codes.h"

namespace fs = std::filesystem;

namespace STORAGE {

std::string StorageBackend::AbsName(const std::string& filename) {
    if (filename.empty()) return filename;

    // The first character never splits, so a leading separator stays with the first segment.
    List<std::string> pieces = SplitAny(std::string_view(filename).substr(1), "/\\");
    // A one-character path leaves a single empty piece, so the count check keeps "a" from becoming
    // "a/".
    const bool endsInSeparator = pieces.Count() > 1 && pieces.Last().empty();
    pieces.First().insert(0, 1, filename[0]);

    List<std::string> segments;
    for (const std::string& piece : pieces) {
        if (piece == "..") {
            if (!segments.IsEmpty()) segments.RemoveAt(segments.Count() - 1);
        } else if (!piece.empty() && piece != ".") {
            segments.Add(piece);
        }
    }
    // Joining an empty last segment puts the final separator back: "/a/b/../c/" becomes "/a", "c",
    // "" and then "/a/c/".
    if (endsInSeparator) segments.Add("");
    return Join("/", segments);
}

std::optional<std::string> StorageBackend::GetDirectoryName(const std::string& filename) {
    const std::string path = AbsName(filename);
    const size_t last = path.rfind('/');
    // Equal positions mean one separator, or none, when both searches give npos. "/a/b.txt" has
    // them at 0 and 2 and gives "/a"; "/b.txt" gives nothing.
    if (last == path.find('/')) return std::nullopt;
    return path.substr(0, last);
}

namespace Internal {

bool Storage_File::ExistsDirectory(const std::string& dirname) const {
    std::error_code unusable;
    return fs::is_directory(dirname, unusable);
}

int32_t Storage_File::CreateDirectory(const std::string& dirname) {
    // Missing parents are created too, and a folder that already exists is no error.
    fs::create_directories(dirname);
    return StorageCodes::OK;
}

int32_t Storage_File::DeleteDirectory(const std::string& dirname) {
    fs::remove_all(dirname);
    return StorageCodes::OK;
}

bool Storage_File::ExistsFile(const std::string& filename) const { return File::Exists(filename); }

int32_t Storage_File::WriteFile(const std::string& filename, const std::string& content) {
    if (filename.empty()) throw ArgumentNullException("A file needs a name.");
    File::WriteAtomic(filename, content);
    return StorageCodes::OK;
}

int32_t Storage_File::ReadFile(const std::string& filename, std::string& content) {
    content = File::ReadAll(filename);
    return StorageCodes::OK;
}

int32_t Storage_File::CopyFile(const std::string& source, const std::string& dest, bool overwrite) {
    fs::copy_file(source, dest, overwrite ? fs::copy_options::overwrite_existing : fs::copy_options::none);
    return StorageCodes::OK;
}

int32_t Storage_File::MoveFile(const std::string& source, const std::string& dest) {
    // A rename can replace an existing destination file, so a caller that must keep it has to
    // check first.
    fs::rename(source, dest);
    return StorageCodes::OK;
}

int32_t Storage_File::DeleteFile(const std::string& filename) {
    // A file that is already gone is no error: remove answers false, which is ignored.
    fs::remove(filename);
    return StorageCodes::OK;
}

void Storage_File::RunAsync(std::function<void()> work) { ThreadPool::Shared().Run(std::move(work)); }

int32_t Storage_Web::Refuse() { return StorageCodes::ERROR_NOT_SUPPORTED; }

}

}
