#pragma once

#include <functional>

#include "content/files/cdown_multiplexer.h"
#include "content/files/www_file.h"

namespace Extension::Lumo3D::Cdn {

/// Gathers the network loads of the file cache that ask for it into batches for the native downloader, one download per
/// address, and completes their handles from the results. The body goes to a temporary beside the cache file and
/// replaces it only when whole; the version mark follows.
class WWWMultiplexer {
public:
    enum class AddResult { Added = 0, Wait = 1, Failed = 2 };

    class MuxException : public WWWException {
    public:
        explicit MuxException(const std::string& detail) : WWWException("Mux:" + detail) {}
    };

    /// The settings of every batch.
    struct CDOWN {
        static inline int64_t TimeoutConnMs = 3000;
        static inline int64_t TimeoutCheckTime = 3;
        static inline int64_t TimeoutBytePerSec = 10240;
        static inline int32_t TimeoutRetry = 2;
        static inline int32_t FailureRetry = 2;
        static inline int32_t TotalRetry = 0;
        static inline bool CheckSize = false;
        /// The lowest TLS version. Certificates and host names are verified at every level.
        static inline int32_t SslLevel = 0;
        static inline bool SslVerifyPeer = true;
        static inline bool SslVerifyHost = true;
        static inline int32_t MaxConnection = 1;
        static inline int32_t BufferCount = 1;
        static inline bool UseProgress = false;
        static inline std::string CertificateFilename;
        /// Address and header text; runs on the worker thread, so it may only read what stands still.
        static inline std::function<bool(const std::string&, const std::string&)> OnCheckHeader;
    };

    /// Closes first.
    static void Open();
    static void Close();
    static bool IsOpened();
    static bool IsRun();

    static AddResult Add(const Ref<WWWFile::Handle>& handle, int startLocIndex = 0);
    static bool CanStart();
    static bool Start();
    static void Stop();
    /// The progress of the running batch, 0 to 1.
    static float Progress();

private:
    static void OnComplete(Ref<::CDOWN::Multiplexer::Target> target);
    static void OnLoadBasic(const Ref<WWWFile::Handle>& handle);
    static void Done();
};

}
