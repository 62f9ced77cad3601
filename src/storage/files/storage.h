#pragma once

#include "storage/files/storage_backend.h"
#include "storage/files/storage_codes.h"

namespace STORAGE {

/// Whole files by full path, with contents as strings of bytes. Nothing throws: a failure is recorded, logged and
/// answered as a code, false or nothing. A write makes its folder.
///
/// An asynchronous operation checks its paths at once and calls its callback, which may be empty, exactly once: inside
/// the call when a check fails, and otherwise on a worker thread, with a bare detail code.
class Storage : public StorageCodes {
public:
    /// Under Ascii every other character, or byte when reading, becomes "?".
    enum class Encoding { Ascii, Utf8 };

    using Backend = StorageBackend;
    using Callback = std::function<void(int32_t code)>;
    using ReadCallback = std::function<void(int32_t code, std::string content)>;

    static constexpr std::string_view Version = "2.0.1";

    static void Open(std::shared_ptr<Backend> backend = std::make_shared<Internal::Storage_File>());
    /// Work that is already queued still completes, and has called back when this returns. Never call it from such a
    /// callback.
    static void Close();
    static bool IsOpened();

    static std::optional<std::string> Normalize(const std::string& path);
    static std::optional<std::string> GetDirectoryName(const std::string& path);
    static bool ExistsDirectory(const std::string& dirname);
    static int32_t CreateDirectory(const std::string& dirname);
    /// With everything inside it.
    static int32_t DeleteDirectory(const std::string& dirname);

    static bool ExistsFile(const std::string& filename);
    static int32_t WriteBinaryFile(const std::string& filename, std::string content);
    static int32_t WriteTextFile(const std::string& filename, std::string content, Encoding encoding = Encoding::Ascii);
    /// `content` is empty after a failure.
    static int32_t ReadBinaryFile(const std::string& filename, std::string& content);
    static int32_t ReadTextFile(const std::string& filename, std::string& content, Encoding encoding = Encoding::Ascii);
    static int32_t CopyFile(const std::string& source, const std::string& dest, bool overwrite);
    static int32_t CopyFileByWrite(const std::string& source, const std::string& dest, bool overwrite);
    /// Never replaces a file. A move onto itself answers NONE.
    static int32_t MoveFile(const std::string& source, const std::string& dest);
    static int32_t DeleteFile(const std::string& filename);

    static void WriteBinaryFileAsync(const std::string& filename, std::string content, Callback callback);
    static void WriteTextFileAsync(const std::string& filename, std::string content, Callback callback,
                                   Encoding encoding = Encoding::Ascii);
    static void ReadBinaryFileAsync(const std::string& filename, ReadCallback callback);
    static void ReadTextFileAsync(const std::string& filename, ReadCallback callback,
                                  Encoding encoding = Encoding::Ascii);
    static void CopyFileAsync(const std::string& source, const std::string& dest, Callback callback, bool overwrite);
    static void CopyFileByWriteAsync(const std::string& source, const std::string& dest, Callback callback,
                                     bool overwrite);
    static void MoveFileAsync(const std::string& source, const std::string& dest, Callback callback);
    static void DeleteFileAsync(const std::string& filename, Callback callback);
};

/// Keeps files out of a phone's cloud backup. Where there is none, both answer false.
class IOSExcludeBackup {
public:
    static bool SetDocument() { return false; }
    static bool SetPath(const std::string&) { return false; }
};

}
