/*
 * Carries out file operations on one installed backend, either at once or through the backend's
 * RunAsync, and answers with codes. Small builders describe an operation as paths, a check and the
 * work; Run and RunAsync pass it through Guarded, which normalizes the paths and turns exceptions
 * into recorded errors. Open has to come first, or the answer is ERROR_NOT_OPENED. Close waits for
 * the asynchronous operations before it lets go of the backend.
 */
#include "storage/files/storage.h"

#include "runtime/system/work_count.h"

namespace STORAGE {
namespace {

using Backend = Storage::Backend;
using Method = Storage::MethodType;
using Paths = Storage::Paths;
using Step = std::function<int32_t(Backend&, const Paths&)>;

/// An operation is the same whether it runs at once or on a worker.
struct Operation {
    // Guarded normalizes these in place, so the work gets the same verified paths as the check.
    Paths paths;
    /// On the calling thread. Anything but OK is the operation's answer.
    Step check;
    // Runs only after the check gave OK; for an asynchronous operation, inside the job handed to
    // the backend.
    Step work;
};

// Empty until Open and after Close. Without a destructor at exit, it can still be read while other
// statics are destroyed.
[[clang::no_destroy]] std::shared_ptr<Backend> installed;

/// The asynchronous operations that have not called back yet. Close waits for them, so that none is left to run while
/// the program's statics are destroyed.
[[clang::no_destroy]] WorkCount underway;

/// Verifies the paths, then runs the step; a failure is recorded.
int32_t Guarded(Method method, Paths& paths, const Step& step) {
    // Needs at least one path, which is recorded as it was given.
    if (!installed) return Storage::SetLastError(Storage::ERROR_NOT_OPENED, method, {paths[0]});
    try {
        for (std::string& path : paths) path = installed->Normalize(path);
        // A negative code that the step returns passes through unrecorded; only a missing backend
        // and exceptions are recorded here.
        return step(*installed, paths);
    } catch (const std::exception& exception) {
        return Storage::SetLastError(exception, method, paths);
    }
}

int32_t Run(Method method, Operation operation) {
    return Guarded(method, operation.paths, [&](Backend& backend, const Paths& paths) {
        // Check and work share one Guarded call, so an exception from either is recorded with the
        // normalized paths.
        const int32_t code = operation.check(backend, paths);
        return code == Storage::OK ? operation.work(backend, paths) : code;
    });
}

void RunAsync(Method method, Operation operation, Storage::Callback callback) {
    // The paths are copied before Guarded normalizes them, so an error recorded here names them as
    // the caller wrote them.
    const auto complete = [method, paths = operation.paths, callback](int32_t code) {
        // The callback gets the code as it came in, not the result of SetLastError.
        if (code < Storage::OK && !Storage::HasBaseCode(code)) Storage::SetLastError(code, method, paths);
        if (callback) callback(code);
    };
    if (const int32_t code = Guarded(method, operation.paths, operation.check); code != Storage::OK) {
        // A check that does not give OK calls back on the calling thread, before RunAsync returns,
        // and is not counted as underway.
        return complete(code);
    }
    // Counted before the job is handed over, so that Close cannot miss it.
    underway.Add();
    // Counted out once it has called back, or when it is dropped unrun.
    std::shared_ptr<WorkCount> counted(&underway, [](WorkCount* operations) { operations->Done(); });
    // The job holds its own reference to the backend, so opening another one meanwhile does not
    // pull it away.
    installed->RunAsync([backend = installed, operation = std::move(operation), complete, counted]() mutable {
        int32_t code = Storage::OK;
        try {
            code = operation.work(*backend, operation.paths);
        } catch (const std::exception& exception) {
            // Only the code is worked out here; complete decides whether to record it.
            code = Storage::GetDetailCodeByExcept(exception);
        }
        complete(code);
        // Let go only after the callback has returned, so that Close waits for callbacks too. A
        // callback run by this job must therefore not call Close, which would wait for the job it
        // is in.
        counted = nullptr;
    });
}

template <class Result>
Result Ask(Method method, const std::string& path, auto question) {
    // This default, false or an empty optional, is also the answer when no backend is open or the
    // path is refused; the reason is then found only in the recorded error.
    Result answer{};
    Paths paths = {path};
    Guarded(method, paths, [&](Backend& backend, const Paths& verified) {
        answer = question(backend, verified[0]);
        return Storage::OK;
    });
    return answer;
}

int32_t RequireFile(Backend& backend, const Paths& paths) {
    // Throws instead of returning a code, so that Guarded records the failure along with the
    // paths.
    if (!backend.ExistsFile(paths[0])) throw FileNotFoundException("StorageInternal(file not found)");
    return Storage::OK;
}

int32_t VerifyTransfer(Backend& backend, const Paths& paths, bool overwrite) {
    RequireFile(backend, paths);
    // Only overwriting needs this test: without it, a file copied onto itself is caught by the
    // next line, since the source is known to exist.
    if (overwrite && paths[0] == paths[1]) throw IOException("StorageInternal(sharing violation)");
    if (!overwrite && backend.ExistsFile(paths[1])) throw IOException("StorageInternal(already exists)");
    return Storage::OK;
}

int32_t MakeDirectory(Backend& backend, const std::string& dirname) {
    if (backend.ExistsFile(dirname)) {
        throw IOException("StorageInternal(cannot create dirname because a file with the same name already exists)");
    }
    return backend.CreateDirectory(dirname);
}

int32_t MakeBaseDirectory(Backend& backend, const std::string& filename) {
    // A path without a directory part has nothing to create. Writing uses this function as its
    // check, so any answer but OK ends the write.
    const auto dirname = Backend::GetDirectoryName(filename);
    return dirname ? MakeDirectory(backend, *dirname) : Storage::OK;
}

std::string Encode(std::string text, Storage::Encoding encoding) {
    if (encoding == Storage::Encoding::Utf8) return text;
    std::erase_if(text, [](char byte) { return (byte & 0xC0) == 0x80; });
    std::ranges::replace_if(text, [](char byte) { return byte & 0x80; }, '?');
    return text;
}

std::string Decode(std::string bytes, Storage::Encoding encoding) {
    // Works byte by byte, unlike Encode: the two bytes of "é" become two question marks.
    if (encoding == Storage::Encoding::Ascii)
        std::ranges::replace_if(bytes, [](char byte) { return byte & 0x80; }, '?');
    return bytes;
}

// The parent directory is made in the check, so even an asynchronous write creates it on the
// calling thread.
Operation Writing(const std::string& filename, std::string content) {
    return {{filename},
            [](Backend& backend, const Paths& paths) { return MakeBaseDirectory(backend, paths[0]); },
            [content = std::move(content)](Backend& backend, const Paths& paths) {
                return backend.WriteFile(paths[0], content);
            }};
}

/// `content` must outlive the operation.
Operation Reading(const std::string& filename, std::string& content) {
    // Cleared at once, so that a failed check does not leave the caller with old content.
    content.clear();
    return {{filename}, RequireFile, [&content](Backend& backend, const Paths& paths) {
                return backend.ReadFile(paths[0], content);
            }};
}

Operation Copying(const std::string& source, const std::string& dest, bool overwrite) {
    return {
        {source, dest},
        [overwrite](Backend& backend, const Paths& paths) { return VerifyTransfer(backend, paths, overwrite); },
        [overwrite](Backend& backend, const Paths& paths) { return backend.CopyFile(paths[0], paths[1], overwrite); }};
}

Operation CopyingByWrite(const std::string& source, const std::string& dest, bool overwrite) {
    // Keeps the paths and the check of a plain copy and replaces only the work.
    Operation operation = Copying(source, dest, overwrite);
    operation.work = [](Backend& backend, const Paths& paths) {
        std::string content;
        // Reading comes before the directory is made, so an unreadable source leaves no new
        // directory behind.
        if (backend.ReadFile(paths[0], content) < 0) throw IOException("StorageInternal(cannot read source file)");
        const int32_t code = MakeBaseDirectory(backend, paths[1]);
        // WriteFile is given no overwrite flag; that rule is applied by the check alone.
        return code < 0 ? code : backend.WriteFile(paths[1], content);
    };
    return operation;
}

Operation Moving(const std::string& source, const std::string& dest) {
    return {{source, dest},
            [](Backend& backend, const Paths& paths) {
                // A move onto the same path ends with NONE before the source is looked for, so it
                // does so even for a missing file.
                return paths[0] == paths[1] ? Storage::NONE : VerifyTransfer(backend, paths, false);
            },
            [](Backend& backend, const Paths& paths) { return backend.MoveFile(paths[0], paths[1]); }};
}

Operation Deleting(const std::string& filename) {
    return {{filename}, RequireFile, [](Backend& backend, const Paths& paths) { return backend.DeleteFile(paths[0]); }};
}

void ReadAsync(Method method, const std::string& filename, Storage::ReadCallback callback, Storage::Encoding encoding) {
    // Reading keeps only a reference to this string. The callback owns it, and RunAsync holds the
    // callback until the work is over.
    const auto content = std::make_shared<std::string>();
    RunAsync(method, Reading(filename, *content), [content, callback = std::move(callback), encoding](int32_t code) {
        // The callback gets the content on failure too; it is empty if the check failed.
        if (callback) callback(code, Decode(std::move(*content), encoding));
    });
}

}

void Storage::Open(std::shared_ptr<Backend> backend) { installed = std::move(backend); }

void Storage::Close() {
    // Waiting comes first, so the backend stays installed for callbacks that still use Storage.
    underway.WaitUntilNone();
    installed = nullptr;
}

bool Storage::IsOpened() { return installed != nullptr; }

std::optional<std::string> Storage::Normalize(const std::string& path) {
    // Guarded has already normalized the path, so the question only hands it back.
    return Ask<std::optional<std::string>>(Method::Normalize, path, [](Backend&, const auto& name) { return name; });
}

std::optional<std::string> Storage::GetDirectoryName(const std::string& path) {
    // An empty result can mean a path without a directory part as well as a failure.
    return Ask<std::optional<std::string>>(Method::GetDirectoryName, path,
                                           [](Backend&, const auto& name) { return Backend::GetDirectoryName(name); });
}

bool Storage::ExistsDirectory(const std::string& dirname) {
    return Ask<bool>(Method::ExistsDirectory, dirname, std::mem_fn(&Backend::ExistsDirectory));
}

bool Storage::ExistsFile(const std::string& filename) {
    return Ask<bool>(Method::ExistsFile, filename, std::mem_fn(&Backend::ExistsFile));
}

int32_t Storage::CreateDirectory(const std::string& dirname) {
    Paths paths = {dirname};
    return Guarded(Method::CreateDirectory, paths,
                   [&](Backend& backend, const Paths&) { return MakeDirectory(backend, paths[0]); });
}

int32_t Storage::DeleteDirectory(const std::string& dirname) {
    Paths paths = {dirname};
    return Guarded(Method::DeleteDirectory, paths, [&](Backend& backend, const Paths&) {
        if (!backend.ExistsDirectory(paths[0]))
            throw DirectoryNotFoundException("StorageInternal(directory not found)");
        return backend.DeleteDirectory(paths[0]);
    });
}

int32_t Storage::WriteBinaryFile(const std::string& filename, std::string content) {
    return Run(Method::WriteBinaryFile, Writing(filename, std::move(content)));
}

int32_t Storage::WriteTextFile(const std::string& filename, std::string content, Encoding encoding) {
    // The text is encoded before the operation is built, so the backend receives only finished
    // bytes.
    return Run(Method::WriteTextFile, Writing(filename, Encode(std::move(content), encoding)));
}

int32_t Storage::ReadBinaryFile(const std::string& filename, std::string& content) {
    return Run(Method::ReadBinaryFile, Reading(filename, content));
}

int32_t Storage::ReadTextFile(const std::string& filename, std::string& content, Encoding encoding) {
    const int32_t code = Run(Method::ReadTextFile, Reading(filename, content));
    content = Decode(std::move(content), encoding);
    // Run does not record a negative code that the backend returns, so it is done here, and the
    // result of SetLastError becomes the answer.
    return code < OK && !HasBaseCode(code) ? SetLastError(code, Method::ReadTextFile, {filename}) : code;
}

int32_t Storage::CopyFile(const std::string& source, const std::string& dest, bool overwrite) {
    return Run(Method::CopyFile, Copying(source, dest, overwrite));
}

int32_t Storage::CopyFileByWrite(const std::string& source, const std::string& dest, bool overwrite) {
    return Run(Method::CopyFileByWrite, CopyingByWrite(source, dest, overwrite));
}

int32_t Storage::MoveFile(const std::string& source, const std::string& dest) {
    return Run(Method::MoveFile, Moving(source, dest));
}

int32_t Storage::DeleteFile(const std::string& filename) { return Run(Method::DeleteFile, Deleting(filename)); }

void Storage::WriteBinaryFileAsync(const std::string& filename, std::string content, Callback callback) {
    RunAsync(Method::WriteBinaryFileAsync, Writing(filename, std::move(content)), std::move(callback));
}

void Storage::WriteTextFileAsync(const std::string& filename, std::string content, Callback callback,
                                 Encoding encoding) {
    // Encoding happens on the calling thread; only the write itself is left to the job.
    RunAsync(Method::WriteTextFileAsync, Writing(filename, Encode(std::move(content), encoding)), std::move(callback));
}

void Storage::ReadBinaryFileAsync(const std::string& filename, ReadCallback callback) {
    // Utf8 makes Decode return the bytes unchanged, which binary content needs.
    ReadAsync(Method::ReadBinaryFileAsync, filename, std::move(callback), Encoding::Utf8);
}

void Storage::ReadTextFileAsync(const std::string& filename, ReadCallback callback, Encoding encoding) {
    ReadAsync(Method::ReadTextFileAsync, filename, std::move(callback), encoding);
}

void Storage::CopyFileAsync(const std::string& source, const std::string& dest, Callback callback, bool overwrite) {
    RunAsync(Method::CopyFileAsync, Copying(source, dest, overwrite), std::move(callback));
}

void Storage::CopyFileByWriteAsync(const std::string& source, const std::string& dest, Callback callback,
                                   bool overwrite) {
    // The whole source is read into memory inside the job, not on the calling thread.
    RunAsync(Method::CopyFileByWriteAsync, CopyingByWrite(source, dest, overwrite), std::move(callback));
}

void Storage::MoveFileAsync(const std::string& source, const std::string& dest, Callback callback) {
    // For two equal paths the callback gets NONE before this call returns.
    RunAsync(Method::MoveFileAsync, Moving(source, dest), std::move(callback));
}

void Storage::DeleteFileAsync(const std::string& filename, Callback callback) {
    // A missing file is reported through the callback before this call returns.
    RunAsync(Method::DeleteFileAsync, Deleting(filename), std::move(callback));
}

}
