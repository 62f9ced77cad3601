#include "engine/web/transfer.h"

#include <condition_variable>

#include <curl/curl.h>

#include "engine/web/loopback.h"
#include "runtime/system/busy.h"
#include "runtime/system/thread_start.h"
#include "runtime/text/strings.h"

namespace Engine {
namespace {

constexpr long ConnectTimeoutSeconds = 30;
constexpr long MaxRedirects = 8;

/// Failures that come before a request could be written to any server.
bool IsBeforeAnyServer(CURLcode result) {
    switch (result) {
        case CURLE_UNSUPPORTED_PROTOCOL:
        case CURLE_URL_MALFORMAT:
        case CURLE_COULDNT_RESOLVE_PROXY:
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_CONNECT:
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_PEER_FAILED_VERIFICATION: return true;
        default: return false;
    }
}

/// Nothing may leave a libcurl callback: a body that passes its bound, or that memory cannot hold, fails its transfer.
size_t OnBody(char* bytes, size_t, size_t count, void* data) {
    auto& transfer = *static_cast<Transfer*>(data);
    std::string& body = transfer.response.body;
    if (body.size() + count > transfer.maxBodyBytes) {
        transfer.response.isTooLarge = true;
        return CURL_WRITEFUNC_ERROR;
    }
    try {
        body.append(bytes, count);
    } catch (const std::bad_alloc&) {
        body = std::string();
        transfer.bodyFault = "There is no memory for the body.";
        return CURL_WRITEFUNC_ERROR;
    }
    return count;
}

size_t OnHeader(char* bytes, size_t, size_t count, void* transfer) {
    auto& headers = static_cast<Transfer*>(transfer)->response.headers;
    const std::string_view line(bytes, count);
    if (line.starts_with("HTTP/")) {
        // What came before belonged to a redirect.
        headers.Clear();
        headers.Set("STATUS", Trim(line));
    } else if (const size_t colon = line.find(':'); colon != line.npos) {
        headers.Set(ToUpper(line.substr(0, colon)), Trim(line.substr(colon + 1)));
    }
    return count;
}

int OnProgress(void* transfer, curl_off_t total, curl_off_t received, curl_off_t, curl_off_t) {
    if (total > 0)
        static_cast<Transfer*>(transfer)->progress = static_cast<float>(received) / static_cast<float>(total);
    return 0;
}

/// A transfer with its libcurl handle.
struct Job {
    explicit Job(std::shared_ptr<Transfer> started) : transfer(std::move(started)) {
        if (IsOnThisMachine(transfer->url)) {
            curl_easy_setopt(easy, CURLOPT_NOPROXY, "*");
            transfer->isAwaited = true;
        } else {
            busy.Release();
        }
        for (const std::string& line : transfer->headers) headers = curl_slist_append(headers, line.c_str());
        // Otherwise a large body waits a second for the server's permission.
        headers = curl_slist_append(headers, "Expect:");

        curl_easy_setopt(easy, CURLOPT_URL, transfer->url.c_str());
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https,file");
        curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, long{!transfer->body && transfer->headers.empty()});
        curl_easy_setopt(easy, CURLOPT_MAXREDIRS, MaxRedirects);
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, ConnectTimeoutSeconds);
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorText);
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &OnBody);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
        curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &OnHeader);
        curl_easy_setopt(easy, CURLOPT_HEADERDATA, transfer.get());
        curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &OnProgress);
        curl_easy_setopt(easy, CURLOPT_XFERINFODATA, transfer.get());
        curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
        // A body announced as larger than its bound is refused before any of it arrives.
        curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(transfer->maxBodyBytes));
        if (transfer->body) {
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(transfer->body->size()));
            curl_easy_setopt(easy, CURLOPT_POSTFIELDS, transfer->body->data());
        }
    }

    Job(const Job&) = delete;

    ~Job() {
        curl_easy_cleanup(easy);
        curl_slist_free_all(headers);
    }

    void Finish(CURLcode result) {
        Transfer::Response& response = transfer->response;
        long status = 0;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
        response.statusCode = static_cast<int>(status);
        if (result == CURLE_FILESIZE_EXCEEDED) response.isTooLarge = true;
        if (response.isTooLarge) {
            response.error = "The answer is longer than " + std::to_string(transfer->maxBodyBytes) + " bytes.";
            response.body = std::string();
        } else if (result != CURLE_OK) {
            response.error = !transfer->bodyFault.empty() ? transfer->bodyFault
                             : errorText[0]                ? errorText
                                                           : curl_easy_strerror(result);
            response.body = std::string();
            curl_off_t requestBytes = 0;
            curl_easy_getinfo(easy, CURLINFO_REQUEST_SIZE, &requestBytes);
            // A kept connection that was found dead is opened anew and the request sent again, so a failed connect
            // proves nothing once any of the request has gone out.
            response.isUndelivered = IsBeforeAnyServer(result) && requestBytes == 0;
        } else if (status >= 400) {
            const std::string line = response.headers.GetOrDefault("STATUS", std::to_string(status));
            response.error = line.substr(line.find(' ') + 1);
        }
        transfer->isFinished = true;
    }

    std::shared_ptr<Transfer> transfer;
    Busy busy;
    CURL* easy = curl_easy_init();
    curl_slist* headers = nullptr;
    char errorText[CURL_ERROR_SIZE] = {};
    bool isAdded = false;
};

class Worker {
public:
    static Worker& Shared() {
        static Worker worker;
        return worker;
    }

    void Add(std::shared_ptr<Transfer> transfer) {
        std::list<Job> added;
        added.emplace_back(std::move(transfer));
        const std::lock_guard lock(mutex);
        if (!StartThread()) {
            // Sent nowhere, so the caller may send it again as it is once the thread can start.
            Transfer& refused = *added.front().transfer;
            refused.response.error = startError;
            refused.response.isUndelivered = true;
            refused.isFinished = true;
            return;
        }
        jobs.splice(jobs.end(), added);
        Wake();
    }

    void ReleaseBusyHolds() {
        {
            const std::lock_guard lock(mutex);
            for (Job& job : jobs) {
                job.busy.Release();
                job.transfer->isAwaited = false;
            }
        }
        changed.notify_all();
    }

    bool Await(const Transfer& transfer, std::chrono::nanoseconds limit) {
        std::unique_lock lock(mutex);
        changed.wait_for(lock, limit,
                         [&] { return transfer.isFinished || transfer.isCancelled || !transfer.isAwaited; });
        return transfer.isFinished;
    }

    void Wake() { curl_multi_wakeup(multi); }

private:
    Worker() {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        multi = curl_multi_init();
        const std::lock_guard lock(mutex);
        StartThread();
    }

    ~Worker() {
        isStopping = true;
        Wake();
        if (thread.joinable()) thread.join();
        for (Job& job : jobs) {
            // So that a request which outlives the worker has no reason to wake it.
            job.transfer->isCancelled = true;
            curl_multi_remove_handle(multi, job.easy);
        }
        jobs.clear();
        curl_multi_cleanup(multi);
    }

    void Run() {
        constexpr int IdleMilliseconds = 1000;
        while (!isStopping) {
            AddNewJobs();
            int count = 0;
            curl_multi_perform(multi, &count);
            {
                // Outside the lock, because dropping a transfer can wait for its name lookup. The jobs, and their
                // holds, go before the poll.
                std::list<Job> ended = TakeEndedJobs();
                if (!ended.empty()) changed.notify_all();
                for (Job& job : ended) curl_multi_remove_handle(multi, job.easy);
            }
            curl_multi_poll(multi, nullptr, 0, IdleMilliseconds, nullptr);
        }
    }

    void AddNewJobs() {
        const std::lock_guard lock(mutex);
        for (Job& job : jobs) {
            if (!std::exchange(job.isAdded, true)) curl_multi_add_handle(multi, job.easy);
        }
    }

    std::list<Job> TakeEndedJobs() {
        const std::lock_guard lock(mutex);
        int left = 0;
        while (const CURLMsg* message = curl_multi_info_read(multi, &left)) {
            const auto job = std::ranges::find(jobs, message->easy_handle, &Job::easy);
            if (job != jobs.end()) job->Finish(message->data.result);
        }
        std::list<Job> ended;
        for (auto next = jobs.begin(); next != jobs.end();) {
            const auto job = next++;
            if (job->transfer->isFinished || job->transfer->isCancelled) ended.splice(ended.end(), jobs, job);
        }
        return ended;
    }

    /// With the mutex held. A machine out of processes is asked again once the launch tries again, not for every
    /// request; until then each request fails at once, undelivered.
    bool StartThread() {
        if (thread.joinable()) return true;
        if (triedIn == ThreadStart::Tries()) return false;
        triedIn = ThreadStart::Tries();
        try {
            thread = ThreadStart::Start("web", [this] { Run(); });
            return true;
        } catch (const ThreadStartError& error) {
            startError = error.what();
            ThreadStart::ReportMissing(error);
            return false;
        }
    }

    CURLM* multi = nullptr;
    int triedIn = -1;
    std::string startError;
    std::mutex mutex;
    /// Told when transfers have finished or are no longer waited for.
    std::condition_variable changed;
    std::list<Job> jobs;
    std::atomic<bool> isStopping = false;
    std::thread thread;
};

}

void Transfer::Start(std::shared_ptr<Transfer> transfer) { Worker::Shared().Add(std::move(transfer)); }

void Transfer::ReleaseBusyHolds() { Worker::Shared().ReleaseBusyHolds(); }

bool Transfer::AwaitFinish(std::chrono::nanoseconds limit) const {
    if (isFinished) return true;
    if (!isAwaited) return false;
    return Worker::Shared().Await(*this, limit);
}

void Transfer::Cancel() {
    if (!isFinished && !isCancelled.exchange(true)) Worker::Shared().Wake();
}

}
