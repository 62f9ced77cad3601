/*
 * Reads and writes whole files through POSIX descriptors and turns errno into a Failure. An
 * OpenFile owns its descriptor for the length of one operation, and its loops carry on after
 * partial transfers and interrupted calls. WriteAtomic fills a temporary file first and then
 * renames it over the target.
 */
#include "runtime/system/file.h"

#include <atomic>
#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

#include "runtime/exception.h"
#include "runtime/format.h"
#include "runtime/text/utf8.h"

namespace fs = std::filesystem;

namespace File {
namespace {

[[noreturn]] void ThrowLastError(std::string_view action, const fs::path& path) {
    // errno is copied before anything else, since the formatting below may change it.
    const std::error_code reason(errno, std::generic_category());
    throw Failure(Format("Cannot {0} {1}: {2}", action, path.string(), reason.message()), reason);
}

class OpenFile {
public:
    OpenFile(const fs::path& path, int flags, mode_t permissions = 0666)
        : path(path), descriptor(open(path.c_str(), flags | O_CLOEXEC, permissions)) {
        // Throwing here means the destructor does not run, so a descriptor that was never opened
        // is not closed.
        if (descriptor < 0) ThrowLastError("open", path);
    }
    OpenFile(const OpenFile&) = delete;
    ~OpenFile() { close(descriptor); }

    std::string ReadToEnd() {
        std::string content;
        char buffer[32 * 1024];
        // Only 0, the end of the file, stops the loop; -1 enters the body, where EINTR leads to
        // another try.
        while (const ssize_t count = read(descriptor, buffer, sizeof buffer)) {
            if (count < 0 && errno != EINTR) ThrowLastError("read", path);
            if (count > 0) content.append(buffer, count);
        }
        return content;
    }

    void Write(std::string_view content) {
        while (!content.empty()) {
            const ssize_t count = write(descriptor, content.data(), content.size());
            if (count < 0 && errno != EINTR) ThrowLastError("write", path);
            if (count > 0) content.remove_prefix(count);
        }
    }

    void Flush() {
        if (fdatasync(descriptor) != 0) ThrowLastError("write", path);
    }

private:
    fs::path path;
    int descriptor;
};

void MakeFoldersFor(const fs::path& path) {
    // A failure shows, with its reason, when the file is opened.
    std::error_code ignored;
    fs::create_directories(path.parent_path(), ignored);
}

}

bool Exists(const fs::path& path) {
    std::error_code ignored;
    return fs::is_regular_file(path, ignored);
}

std::string ReadAll(const fs::path& path) { return OpenFile(path, O_RDONLY).ReadToEnd(); }

std::string ReadAllText(const fs::path& path) { return std::string(WithoutByteOrderMark(ReadAll(path))); }

std::optional<std::string> TryReadAll(const fs::path& path) {
    // This turns away folders and missing files; the catch below is for a file that goes after
    // this check or may not be read.
    if (!Exists(path)) return std::nullopt;
    try {
        return ReadAll(path);
    } catch (const IOException&) {
        return std::nullopt;
    }
}

void WriteAtomic(const fs::path& path, std::string_view content, Mode mode) {
    static std::atomic<uint32_t> writeCount;
    // The temporary file lies beside its target because rename cannot cross file systems. The
    // process id and the counter keep simultaneous writers apart.
    const fs::path temporary = Format("{0}.{1}-{2}.tmp", path.string(), getpid(), writeCount++);
    MakeFoldersFor(path);
    // A file left by an earlier process with the same id would make O_EXCL fail.
    unlink(temporary.c_str());
    try {
        // The permissions hold from creation and go along with the rename, so private content is
        // at no time readable by others.
        OpenFile file(temporary, O_WRONLY | O_CREAT | O_EXCL, mode == Mode::Private ? 0600 : 0666);
        file.Write(content);
        // The data must reach the disk before the rename, or a crash could leave the new name on
        // incomplete content.
        file.Flush();
        if (rename(temporary.c_str(), path.c_str()) != 0) ThrowLastError("replace", path);
    } catch (...) {
        unlink(temporary.c_str());
        throw;
    }
}

void Append(const fs::path& path, std::string_view content) {
    MakeFoldersFor(path);
    OpenFile(path, O_WRONLY | O_CREAT | O_APPEND).Write(content);
}

}
