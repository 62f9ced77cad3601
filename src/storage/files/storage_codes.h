#pragma once

#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "runtime/delegate.h"
#include "runtime/enum_names.h"

namespace STORAGE {

NUVO_EXCEPTION(FileNotFoundException, IOException);
NUVO_EXCEPTION(DirectoryNotFoundException, IOException);

/// The result codes of Storage, its last error and its log. Any thread may use them.
///
/// A code of 0 or more is a success. An error is a detail code, to which a base code may be added that names the
/// operation: reading a missing text file gives -13000 + -33.
class StorageCodes {
public:
    // Unscoped, because codes are plain integers that get added and compared.
    enum DetailCode : int32_t {
        OK = 0,
        NONE = 1,
        ERROR_UNKNOWN = -1,
        ERROR_NOT_DEVELOPED = -2,
        ERROR_NOT_OPENED = -3,
        ERROR_NULL_REF = -11,
        ERROR_OUT_OF_MEMORY = -12,
        ERROR_OUT_OF_RANGE = -13,
        ERROR_UNAUTH = -14,
        ERROR_NOT_SUPPORTED = -15,
        ERROR_STACKOVER = -16,
        ERROR_ARG = -21,
        ERROR_ARG_NULL = -22,
        ERROR_ARG_OUT = -23,
        ERROR_IO = -31,
        ERROR_IO_D_NOTFOUND = -32,
        ERROR_IO_F_NOTFOUND = -33,
        ERROR_IO_PATH_LARGE = -34,
        ERROR_SEQURITY = -41,
        ERROR_SEQURITY_H_PROTECT = -42,
        ERROR_SEQURITY_VERIFY = -43,
        ERROR_ITOP_EXT = -51,
        ERROR_ITOP_COMOBJ = -52,
        ERROR_ITOP_OLEVAR = -53,
        ERROR_ITOP_MARSHAL = -54,
        ERROR_ITOP_SARR_RANK = -55,
        ERROR_ITOP_SARR_TYPE = -56,
        ERROR_INVALID_CAST = -61,
        ERROR_INVALID_OPER = -62,
        ERROR_INVALID_PROGRAM = -63,
        ERROR_TH_MISS_MUTEX = -71,
        ERROR_TH_SEMAPHORE_FULL = -72,
        ERROR_TH_SYNC_LOCK = -73,
        ERROR_TH_ABORT = -74,
        ERROR_TH_INTERRUPT = -75,
        ERROR_TH_START = -76,
        ERROR_TH_STATE = -77,
        ERROR_OPER_CANCELED = -81,
        ERROR_TYPE_INIT = -82,
        ERROR_TYPE_LOAD = -83,
        ERROR_TYPE_UNLOAD = -84,
        ERROR_EXEC_ENGINE = -85,
        ERROR_ACCESS_VIOLATION = -86,
        ERROR_TIMEOUT = -87,
        ERROR_FORMAT = -88,
        ERROR_ENCODER = -91,
    };

    enum class MethodType {
        None,
        Normalize,
        GetDirectoryName,
        ExistsDirectory,
        CreateDirectory,
        DeleteDirectory,
        ExistsFile,
        WriteBinaryFile,
        WriteBinaryFileAsync,
        WriteTextFile,
        WriteTextFileAsync,
        ReadBinaryFile,
        ReadBinaryFileAsync,
        ReadTextFile,
        ReadTextFileAsync,
        CopyFile,
        CopyFileAsync,
        CopyFileByWrite,
        CopyFileByWriteAsync,
        MoveFile,
        MoveFileAsync,
        DeleteFile,
        DeleteFileAsync
    };

    using Paths = std::vector<std::string>;
    using Logger = Delegate<void(const std::string&)>;

    struct LastError {
        int32_t code = OK;
        /// The type name of the exception behind it; empty when a backend returned a code.
        std::string except;
        MethodType methodType = MethodType::None;
        Paths paths;

        std::string PathsJArrayString() const;
        std::string ToString() const;
    };

    static constexpr int32_t BASECODE_OFFSET = 1000;

    static bool HasBaseCode(int32_t code) { return ParseBaseCode(code) != 0; }
    static int32_t ParseDetailCode(int32_t code) { return code % BASECODE_OFFSET; }
    static int32_t ParseBaseCode(int32_t code) { return code - ParseDetailCode(code); }
    static int32_t GetBaseCode(MethodType methodType, bool error);
    /// Goes by the exact type; one that is not known gives ERROR_UNKNOWN.
    static int32_t GetDetailCodeByExcept(const std::exception& exception);
    static int32_t GetErrorCode(const std::exception& exception, MethodType methodType);
    /// The name of the detail code; empty when it has none.
    static std::string CodeToString(int32_t code);

    /// Both record and log the failure, and return its code with the base code added.
    static int32_t SetLastError(int32_t code, MethodType methodType, Paths paths);
    static int32_t SetLastError(const std::exception& exception, MethodType methodType, Paths paths);
    /// Null when there is none. A success does not clear it.
    static std::shared_ptr<const LastError> GetLastError();
    static void ClearLastError();

    /// A logger runs on the thread that met the failure, under a lock.
    static void AddLogger(Logger logger);
    static void RemoveLogger(const Logger& logger);
    static void Log(const std::string& content);
};

}
