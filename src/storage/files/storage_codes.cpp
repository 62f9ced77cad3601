/*
 * Turns failures into numeric codes and keeps the latest one for any thread to read. A code or an
 * exception enters through SetLastError, gets the base code of its operation and goes to Record,
 * which stores it, logs it and returns the code. One recursive mutex guards the stored error and
 * the loggers, so Record can call Log while holding it, and a logger can call back in on the same
 * thread.
 */
#include "storage/files/storage_codes.h"

#include <mutex>
#include <system_error>
#include <typeindex>
#include <unordered_map>

#include "runtime/format.h"
#include "runtime/listeners.h"
#include "runtime/system/file.h"
#include "runtime/type_name.h"

namespace STORAGE {
namespace {

// Never destroyed: a worker may still record a failure while the program exits.
[[clang::no_destroy]] std::recursive_mutex lockObject;
[[clang::no_destroy]] Listeners<void(const std::string&)> loggers;
[[clang::no_destroy]] std::shared_ptr<const StorageCodes::LastError> lastError;

int32_t DetailCodeOf(std::error_code error) {
    using enum StorageCodes::DetailCode;
    // Only the number is compared, not the error's category, so this counts on values that match
    // errno. The number does not tell a missing file from a missing folder, so both give
    // ERROR_IO_D_NOTFOUND.
    switch (static_cast<std::errc>(error.value())) {
        case std::errc::permission_denied:
        case std::errc::operation_not_permitted:
        case std::errc::read_only_file_system: return ERROR_UNAUTH;
        case std::errc::no_such_file_or_directory:
        case std::errc::not_a_directory: return ERROR_IO_D_NOTFOUND;
        case std::errc::filename_too_long: return ERROR_IO_PATH_LARGE;
        case std::errc::invalid_argument: return ERROR_ARG;
        default: return ERROR_IO;
    }
}

/// The codes lie below the range in which enum_names.h finds names by itself.
template <int... Offsets>
const char* SignatureOfCodes(std::integer_sequence<int, Offsets...>) {
    return RuntimeDetail::SignatureWith<StorageCodes::DetailCode(StorageCodes::ERROR_ENCODER + Offsets)...>();
}

int32_t Record(StorageCodes::LastError error, std::string_view pattern) {
    std::scoped_lock lock(lockObject);
    // The local pointer keeps this error alive even if a logger clears or replaces lastError
    // during the call below, so the code returned is still that of this failure.
    const auto recorded = lastError = std::make_shared<const StorageCodes::LastError>(std::move(error));
    StorageCodes::Log(Format(pattern, recorded->ToString()));
    return recorded->code;
}

}

std::string StorageCodes::LastError::PathsJArrayString() const {
    std::string text;
    for (const std::string& path : paths) text += (text.empty() ? "\"" : ", \"") + path + "\"";
    return "[" + text + "]";
}

std::string StorageCodes::LastError::ToString() const {
    return Format(R"({{"code":{0}, "except":{1}, "methodType":"{2}", "paths":{3}}})", code,
                  except.empty() ? "null" : "\"" + except + "\"", methodType, PathsJArrayString());
}

// The order of MethodType is part of every base code: CopyFile has the value 15, so its errors
// start from -15000. Inserting an entry before it would shift its codes and all later ones.
int32_t StorageCodes::GetBaseCode(MethodType methodType, bool error) {
    return static_cast<int32_t>(methodType) * (error ? -BASECODE_OFFSET : BASECODE_OFFSET);
}

int32_t StorageCodes::GetDetailCodeByExcept(const std::exception& exception) {
    // This cast also accepts derived types such as std::filesystem::filesystem_error, which the
    // table below would miss because it matches exact types.
    if (const auto* system = dynamic_cast<const std::system_error*>(&exception)) return DetailCodeOf(system->code());
    if (const auto* file = dynamic_cast<const File::Failure*>(&exception)) return DetailCodeOf(file->Reason());

    [[clang::no_destroy]] static const std::unordered_map<std::type_index, int32_t> except2Codes = {
        {typeid(NullReferenceException), ERROR_NULL_REF},
        {typeid(std::bad_alloc), ERROR_OUT_OF_MEMORY},
        {typeid(std::out_of_range), ERROR_OUT_OF_RANGE},
        {typeid(NotSupportedException), ERROR_NOT_SUPPORTED},
        {typeid(ArgumentException), ERROR_ARG},
        {typeid(ArgumentNullException), ERROR_ARG_NULL},
        {typeid(ArgumentOutOfRangeException), ERROR_ARG_OUT},
        {typeid(IOException), ERROR_IO},
        {typeid(DirectoryNotFoundException), ERROR_IO_D_NOTFOUND},
        {typeid(FileNotFoundException), ERROR_IO_F_NOTFOUND},
        {typeid(InvalidCastException), ERROR_INVALID_CAST},
        {typeid(InvalidOperationException), ERROR_INVALID_OPER},
        {typeid(FormatException), ERROR_FORMAT},
    };
    const auto known = except2Codes.find(typeid(exception));
    return known == except2Codes.end() ? ERROR_UNKNOWN : known->second;
}

int32_t StorageCodes::GetErrorCode(const std::exception& exception, MethodType methodType) {
    return GetBaseCode(methodType, true) + GetDetailCodeByExcept(exception);
}

std::string StorageCodes::CodeToString(int32_t code) {
    // The offsets run from 0 to 92, which covers the codes -91 to 1. A new code outside that range
    // has no name until these bounds are moved.
    static const EnumTable names = EnumTable::FromSignature(
        SignatureOfCodes(std::make_integer_sequence<int, NONE - ERROR_ENCODER + 1>()), ERROR_ENCODER);
    // The remainder keeps the sign of the code, so -21014 gives -14, which is ERROR_UNAUTH.
    const int32_t detail = ParseDetailCode(code);
    return names.IsDefined(detail) ? names.Name(detail) : "";
}

int32_t StorageCodes::SetLastError(int32_t code, MethodType methodType, Paths paths) {
    // A bare -15 from MoveFile becomes -19015. A code that already has a base keeps it, even if
    // that names another operation than methodType.
    if (!HasBaseCode(code)) code += GetBaseCode(methodType, true);
    return Record({code, "", methodType, std::move(paths)}, "STORAGE:ERROR_BY_CODE:{0}");
}

int32_t StorageCodes::SetLastError(const std::exception& exception, MethodType methodType, Paths paths) {
    return Record({GetErrorCode(exception, methodType), ShortTypeName(typeid(exception)), methodType, std::move(paths)},
                  "STORAGE:ERROR_BY_EXCEPT:{0}");
}

std::shared_ptr<const StorageCodes::LastError> StorageCodes::GetLastError() {
    std::scoped_lock lock(lockObject);
    // A later failure puts a new object in place and leaves this one unchanged, so the caller can
    // read it without the lock.
    return lastError;
}

void StorageCodes::ClearLastError() {
    std::scoped_lock lock(lockObject);
    lastError = nullptr;
}

void StorageCodes::AddLogger(Logger logger) {
    std::scoped_lock lock(lockObject);
    loggers.Add(std::move(logger));
}

void StorageCodes::RemoveLogger(const Logger& logger) {
    std::scoped_lock lock(lockObject);
    loggers.Remove(logger);
}

void StorageCodes::Log(const std::string& content) {
    // The lock is held while the loggers run, so a logger must not wait for another thread that
    // needs these functions.
    std::scoped_lock lock(lockObject);
    loggers(content);
}

}
