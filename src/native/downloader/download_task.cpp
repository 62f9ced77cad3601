/*
 * Downloads the targets of a task over libcurl's multi interface, each body going to a temporary
 * file, a memory stream or both. Exec starts a batch, and Update drives it on the calling thread
 * through Turn: StartAttempts fills free connections from the waiting queue, libcurl moves the
 * bytes through the callbacks here, and EndAttempt decides between success, a retry and failure.
 * Finish publishes an ended target, whose index then waits to be taken through Stat. Stop and
 * Pause set flags and wake the updating thread, which acts on them in its next turn.
 */
#include "native/downloader/download_task.h"

#include <algorithm>
#include <cstdio>
#include <utility>
#include <filesystem>

#include <curl/curl.h>

#include "engine/web/loopback.h"
#include "native/downloader/cdown.h"

namespace Downloader {
namespace {

constexpr int64_t MaxProgress = 10000;
constexpr long BufferBytesEach = 16 * 1024;
constexpr int PollMilliseconds = 100;

// Doubles as the list of known commands: SetOption refuses one that is not here, and Apply copies
// the whole map first, so that later lookups in `applied` find an entry instead of inserting a
// zero.
const std::map<int32_t, int64_t> Defaults = {
    {CDOWN_OPTI_MULTIPLEX, 0},           {CDOWN_OPTI_MAX_CONNECTION, 1},       {CDOWN_OPTI_BUFFER_COUNT, 1},
    {CDOWN_OPTI_HTTP2, 0},               {CDOWN_OPTI_COMPRESS, 0},             {CDOWN_OPTI_PROGRESS, 0},
    {CDOWN_OPTI_FOLLOW_REDIRECT, 0},     {CDOWN_OPTI_CHECK_SIZE, 0},           {CDOWN_OPTI_AUTO_PAUSE, 0},
    {CDOWN_OPTI_TRACKING, 0},            {CDOWN_OPTI_TIMEOUT_CONNECT_MS, 3000}, {CDOWN_OPTI_TIMEOUT_CHECK_TIME, 3},
    {CDOWN_OPTI_TIMEOUT_BYTE_PER_SEC, 10240}, {CDOWN_OPTI_TIMEOUT_RETRY, 2},   {CDOWN_OPTI_FAILURE_RETRY, 2},
    {CDOWN_OPTI_TOTAL_RETRY, 0},         {CDOWN_OPTI_SSL_LEVEL, 0},            {CDOWN_OPTI_SSL_VERIFY_PEER, 1},
    {CDOWN_OPTI_SSL_VERIFY_HOST, 1},     {CDOWN_OPTI_FILE_OVERWRITE, 1},       {CDOWN_OPTI_FILE_MKDIR, 1},
    {CDOWN_OPTI_TARGET_POOL_SIZE, 0},
};

long TlsVersion(int64_t level) {
    switch (level) {
        case 1: return CURL_SSLVERSION_TLSv1_0;
        case 2: return CURL_SSLVERSION_TLSv1_1;
        case 3: return CURL_SSLVERSION_TLSv1_2;
        case 4: return CURL_SSLVERSION_TLSv1_3;
        default: return CURL_SSLVERSION_DEFAULT;
    }
}

}

/// One attempt at one target, on the worker thread.
struct Attempt {
    Task* task;
    Target* target;
    int32_t index;
    CURL* easy = curl_easy_init();
    FILE* file = nullptr;
    // Whatever is named here is deleted with the attempt. It is cleared when the file could not be
    // opened or has been renamed to its destination.
    std::string temporary;
    std::string headerBlock;
    // libcurl reports a callback's refusal only as a general write error, so the callbacks leave
    // the real reason in these flags, and EndAttempt looks at them before the code.
    bool headerRefused = false;
    bool writeFailed = false;
    bool openFailed = false;
    /// The body passed the target's bound, announced or as it came.
    bool tooLarge = false;
    /// Its memory stream could not grow.
    bool outOfMemory = false;

    ~Attempt() {
        if (file) std::fclose(file);
        if (!temporary.empty()) {
            std::error_code ignored;
            std::filesystem::remove(temporary, ignored);
        }
        curl_easy_cleanup(easy);
    }
};

namespace {

size_t TakeHeaderLine(Attempt& attempt, std::string_view line);

// These run inside libcurl, which cannot pass an exception on: whatever fails fails the attempt.

size_t OnBody(char* bytes, size_t, size_t count, void* data) {
    auto& attempt = *static_cast<Attempt*>(data);
    try {
        Target& target = *attempt.target;
        // Only this thread moves `received` on.
        if (target.maxSize > 0 && target.received + static_cast<int64_t>(count) > target.maxSize) {
            // With a bound of 100 and 90 bytes received, 10 more pass and 11 end the transfer. The
            // check comes before the writes, so nothing past the bound is stored, even when no
            // length was announced.
            attempt.tooLarge = true;
            return CURL_WRITEFUNC_ERROR;
        }
        // The file belongs to this attempt, so the write needs no lock, and a slow disk does not
        // hold up calls from other threads.
        if (attempt.file && std::fwrite(bytes, 1, count, attempt.file) != count) {
            attempt.writeFailed = true;
            return CURL_WRITEFUNC_ERROR;
        }
        const std::lock_guard lock(attempt.task->mutex);
        if (target.memUse && target.stream && !cdown_mems_fill(target.stream, bytes, count)) {
            attempt.outOfMemory = true;
            return CURL_WRITEFUNC_ERROR;
        }
        target.received += static_cast<int64_t>(count);
        return count;
    } catch (...) {
        attempt.outOfMemory = true;
        return CURL_WRITEFUNC_ERROR;
    }
}

size_t OnHeaderLine(char* bytes, size_t, size_t count, void* data) {
    auto& attempt = *static_cast<Attempt*>(data);
    try {
        return TakeHeaderLine(attempt, std::string_view(bytes, count));
    } catch (...) {
        attempt.headerRefused = true;
        return 0;
    }
}

size_t TakeHeaderLine(Attempt& attempt, std::string_view line) {
    const size_t count = line.size();
    // A status line starts a new answer, so after an interim answer or a redirect the block holds
    // just the latest one.
    if (line.starts_with("HTTP/")) attempt.headerBlock.clear();
    attempt.headerBlock.append(line);
    if (line != "\r\n" && line != "\n") return count;

    long status = 0;
    curl_easy_getinfo(attempt.easy, CURLINFO_RESPONSE_CODE, &status);
    long follows = 0;
    curl_easy_getinfo(attempt.easy, CURLINFO_REDIRECT_COUNT, &follows);
    // An interim answer, or a redirect that will be followed, is not the response.
    if (status < 200) return count;
    CDOWNHeaderCallback check;
    void* extra;
    {
        const std::lock_guard lock(attempt.task->mutex);
        check = attempt.task->onHeader;
        extra = attempt.task->onHeaderExtra;
        // Stays -1 when the server announces no length; that passes the test below, and OnBody
        // then enforces the bound as the bytes come.
        curl_off_t length = -1;
        curl_easy_getinfo(attempt.easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
        attempt.target->contentLength = length;
        attempt.target->httpStatus = static_cast<int32_t>(status);
        // Only a success is held to the bound here: the length of a redirect's or an error's body
        // says nothing about the target.
        if (status < 300 && attempt.target->maxSize > 0 && length > attempt.target->maxSize) {
            attempt.tooLarge = true;
            return 0;
        }
    }
    // The callback was copied out under the lock and runs after its release, so that slow code of
    // the caller does not block other threads. It sees only 2xx answers, and a zero from it
    // refuses the response.
    if (check && status < 300 &&
        !check(attempt.task->id, attempt.index, attempt.headerBlock.data(),
               static_cast<int32_t>(attempt.headerBlock.size()), extra)) {
        attempt.headerRefused = true;
        return 0;
    }
    return count;
}

int OnProgress(void* data, curl_off_t total, curl_off_t, curl_off_t, curl_off_t) {
    auto& attempt = *static_cast<Attempt*>(data);
    if (total > 0) {
        const std::lock_guard lock(attempt.task->mutex);
        attempt.target->contentLength = total;
    }
    return 0;
}

}

Target::Target(std::string uri) : uri(std::move(uri)) { SyncRecord(); }

Target::~Target() {
    if (memOwned) cdown_mems_close(stream);
}

void Target::ResetResult() {
    result = resultInternal = httpStatus = 0;
    // -1 stands for unknown, since 0 is the length of a body announced as empty.
    contentLength = -1;
    received = tries = timeouts = failures = 0;
    running = done = false;
    busy.reset();
    if (stream) cdown_mems_resize(stream, 0);
}

void Target::SyncRecord() {
    // The record points into the strings' own buffers, so it has to be synced again after `uri` or
    // `filename` changes, or it may point at freed memory. The sizes leave out the final zero
    // byte.
    record.uri = {uri.capacity(), uri.size(), {{uri.data()}}};
    record.filename = {filename.capacity(), filename.size(), {{filename.data()}}};
    record.memUse = memUse;
    record.memUseIntl = memOwned;
}

int64_t Task::Stat(int32_t command) {
    const std::lock_guard lock(mutex);
    switch (command) {
        case CDOWN_TASK_STATI_OPENED: return 1;
        case CDOWN_TASK_STATI_IDLE: return state != State::Running;
        case CDOWN_TASK_STATI_RUNNING: return state == State::Running;
        case CDOWN_TASK_STATI_DONE: return state == State::Done || state == State::Stopped;
        case CDOWN_TASK_STATI_PAUSED: return paused;
        // The test with contains comes first because operator[] would insert an entry, and Exec
        // takes an empty `applied` to mean that nothing was applied yet.
        case CDOWN_TASK_STATI_MULTIPLEXED: return applied.contains(CDOWN_OPTI_MULTIPLEX) && applied[CDOWN_OPTI_MULTIPLEX];
        case CDOWN_TASK_STATI_UPDATING: return updating > 0;
        case CDOWN_TASK_STATI_TARGET_COUNT: return static_cast<int64_t>(targets.size());
        case CDOWN_TASK_STATI_DONE_COUNT: return doneCount;
        case CDOWN_TASK_STATI_DOWNLOAD_COUNT:
            return std::ranges::count_if(targets, [](const auto& target) { return target && target->running; });
        case CDOWN_TASK_STATI_PROGRESS_VALUE: {
            if (targets.empty()) return state == State::Idle ? 0 : MaxProgress;
            // Each slot weighs the same whatever its size, and a removed one counts as done. Four
            // targets, one done and one at 50 of 200 bytes, give (1 + 0.25) / 4 * 10000 = 3125. A
            // body of unknown length adds nothing until it is done.
            double sum = 0;
            for (const auto& target : targets) {
                if (!target || target->done) {
                    sum += 1;
                } else if (target->contentLength > 0) {
                    // Capped at 1 because `received` counts decoded bytes, which can pass the
                    // announced length of a compressed body.
                    sum += std::min(1.0, static_cast<double>(target->received) / target->contentLength);
                }
            }
            return static_cast<int64_t>(sum / targets.size() * MaxProgress);
        }
        case CDOWN_TASK_STATI_POP_DONE: {
            if (ended.empty()) return CDOWN_ERROR_TASK_EMPTY_QUEUE;
            // An ended index is handed out once, in the order of ending. Its target may have been
            // removed since the batch ended, hence the null check.
            const int32_t index = ended.front();
            ended.pop_front();
            if (targets[index]) targets[index]->busy.reset();
            return index;
        }
        case CDOWN_TASK_STATI_UNIQUE_KEY: return id;
        default: return CDOWN_ERROR_SYSTEM_UNKNOWN_COMMAND;
    }
}

int64_t Task::MaxProgressValue() { return MaxProgress; }

int32_t Task::SetOption(int32_t command, int64_t value) {
    if (!Defaults.contains(command)) return CDOWN_ERROR_SYSTEM_UNKNOWN_COMMAND;
    // Negative values are refused so that a negative answer from Option can only be an error code.
    if (value < 0) return CDOWN_ERROR_SYSTEM_INVALID_VALUE;
    const std::lock_guard lock(mutex);
    options[command] = value;
    return CDOWN_OK;
}

int64_t Task::Option(int32_t command) {
    const std::lock_guard lock(mutex);
    if (const auto set = options.find(command); set != options.end()) return set->second;
    const auto fallback = Defaults.find(command);
    return fallback == Defaults.end() ? CDOWN_ERROR_SYSTEM_UNKNOWN_COMMAND : fallback->second;
}

int32_t Task::SetText(int32_t command, std::string value) {
    if (command < CDOWN_OPTS_BACKUP_EXT || command > CDOWN_OPTS_USERAGENT) return CDOWN_ERROR_SYSTEM_UNKNOWN_COMMAND;
    // The extension is appended to the filename to name the temporary. An empty one would make the
    // temporary the destination itself, and a slash would put it in another directory.
    if (command == CDOWN_OPTS_BACKUP_EXT && (value.empty() || value.find_first_of("/\\") != value.npos))
        return CDOWN_ERROR_FILE_INVALID_CHAR_PATH;
    const std::lock_guard lock(mutex);
    texts[command] = std::move(value);
    return CDOWN_OK;
}

const char* Task::Text(int32_t command) {
    const std::lock_guard lock(mutex);
    const auto text = texts.find(command);
    return text == texts.end() ? nullptr : text->second.c_str();
}

int32_t Task::Apply() {
    const std::lock_guard lock(mutex);
    applied = Defaults;
    for (const auto& [command, value] : options) applied[command] = value;
    appliedTexts = texts;
    return CDOWN_OK;
}

int32_t Task::AddTarget(std::string uri) {
    const std::lock_guard lock(mutex);
    if (state == State::Running) return CDOWN_ERROR_TASK_UNAVAILABLE;
    if (static_cast<int32_t>(targets.size()) >= targetCapacity) return CDOWN_ERROR_TASK_FULL;
    targets.push_back(std::make_unique<Target>(std::move(uri)));
    return static_cast<int32_t>(targets.size() - 1);
}

int32_t Task::RemoveTarget(int32_t index) {
    const std::lock_guard lock(mutex);
    if (state == State::Running) return CDOWN_ERROR_TASK_UNAVAILABLE;
    if (index < 0 || static_cast<size_t>(index) >= targets.size() || !targets[index])
        return CDOWN_ERROR_TARGET_INVALID_INDEX;
    // The later targets keep their indices.
    targets[index].reset();
    return CDOWN_OK;
}

int32_t Task::Exec() {
    const std::lock_guard lock(mutex);
    if (state != State::Idle) return CDOWN_ERROR_TASK_UNAVAILABLE;
    if (std::ranges::none_of(targets, [](const auto& target) { return bool(target); })) return CDOWN_ERROR_TASK_EMPTY;
    // Apply locks the mutex that this call already holds, so it must be one that a thread can lock
    // repeatedly.
    if (applied.empty()) Apply();
    for (const auto& target : targets) {
        if (!target) continue;
        if (target->filename.empty() && !target->memUse) return CDOWN_ERROR_TARGET_NO_DESTINATION;
        if (Engine::IsOnThisMachine(target->uri)) target->busy = std::make_unique<Busy>();
    }
    state = State::Running;
    stopping = false;
    // Removed slots count as done from the start, because Finish compares with the whole size:
    // with three slots and one removed, the count starts at 1 and two Finish calls bring it to 3.
    doneCount = static_cast<int32_t>(std::ranges::count_if(targets, [](const auto& target) { return !target; }));
    ended.clear();
    return CDOWN_OK;
}

int32_t Task::Stop() {
    const std::lock_guard lock(mutex);
    if (state != State::Running) return CDOWN_OK;
    stopping = true;
    // An updating thread may sleep in curl_multi_poll or, when paused, on `changed`; each needs
    // its own wake-up. That thread then ends the batch itself in EndBatch.
    if (multi) curl_multi_wakeup(static_cast<CURLM*>(multi));
    changed.notify_all();
    // Without a running update there is nobody to end the batch but this call.
    if (updating == 0) {
        for (size_t index = 0; index < targets.size(); ++index) {
            if (targets[index] && !targets[index]->done) Finish(index, CDOWN_RESULT_CANCELLED, 0);
        }
        // Set after the loop, since the last Finish has turned the state to Done.
        state = State::Stopped;
    }
    return CDOWN_OK;
}

int32_t Task::Reset(bool removeAll) {
    const std::lock_guard lock(mutex);
    // The last Finish sets Done while Update is still on its way out, so the state alone does not
    // show that the targets are free.
    if (state == State::Running || updating > 0) return CDOWN_ERROR_TASK_UNAVAILABLE;
    if (removeAll) targets.clear();
    for (const auto& target : targets) {
        if (target) target->ResetResult();
    }
    ended.clear();
    doneCount = 0;
    state = State::Idle;
    return CDOWN_OK;
}

int32_t Task::Pause(bool value) {
    const std::lock_guard lock(mutex);
    paused = value;
    if (multi) curl_multi_wakeup(static_cast<CURLM*>(multi));
    changed.notify_all();
    return CDOWN_OK;
}

bool Task::IsPaused() {
    const std::lock_guard lock(mutex);
    return paused;
}

void Task::Close() {
    std::unique_lock lock(mutex);
    Stop();
    // The wait gives up the lock so that Update can finish, and Update notifies `changed` on its
    // way out. A callback inside Update must not get here, as the wait would then be for its own
    // thread.
    changed.wait(lock, [&] { return updating == 0; });
}

void Task::Finish(size_t index, int32_t result, int32_t internal) {
    CDOWNMsgCallback callback;
    void* extra;
    {
        const std::lock_guard lock(mutex);
        Target& target = *targets[index];
        target.result = result;
        target.resultInternal = internal;
        target.running = false;
        target.done = true;
        callback = onMessage;
        extra = onMessageExtra;
    }
    // The result is final before anybody can take the index. The caller's code must not end the worker thread.
    try {
        if (callback) callback(id, static_cast<int32_t>(index), CDOWN_MSG_CLOSED, extra);
    } catch (...) {
    }
    const std::lock_guard lock(mutex);
    ended.push_back(static_cast<int32_t>(index));
    // The main thread sees the result from here on; holding on until it takes it would hold back the very frame that
    // does so.
    targets[index]->busy.reset();
    ++doneCount;
    if (doneCount >= static_cast<int32_t>(targets.size()) && state == State::Running) state = State::Done;
}

}

namespace Downloader {

Task::Task(int32_t targetCapacity) : targetCapacity(targetCapacity) {}

Task::~Task() {
    Close();
    attempts.clear();
    if (multi) curl_multi_cleanup(static_cast<CURLM*>(multi));
}

int32_t Task::Update(int32_t command) {
    {
        const std::lock_guard lock(mutex);
        if (state != State::Running) return state == State::Idle ? CDOWN_ERROR_TASK_UNAVAILABLE : CDOWN_OK;
        if (updating > 0) return CDOWN_ERROR_TASK_UNAVAILABLE;
        ++updating;
        // Kept until the destructor, so that later batches can reuse its open connections.
        if (!multi) multi = curl_multi_init();
        // True only on the first update of a batch: nothing is queued or in flight, and no target
        // has ended beyond the removed slots that Exec counted. Later updates must not queue the
        // targets again.
        if (attempts.empty() && waiting.empty() && doneCount == static_cast<int32_t>(std::ranges::count_if(targets, [](const auto& target) { return !target; }))) {
            for (size_t index = 0; index < targets.size(); ++index) {
                if (targets[index] && !targets[index]->done) waiting.push_back(index);
            }
        }
    }
    bool more = true;
    do {
        more = Turn(command != CDOWN_UPDATE_NO_BLOCK);
    } while (more && command == CDOWN_UPDATE_BLOCK);
    const std::lock_guard lock(mutex);
    --updating;
    changed.notify_all();
    return CDOWN_OK;
}

bool Task::Turn(bool wait) {
    {
        std::unique_lock lock(mutex);
        // `stopping` ends the wait as well, or a paused batch could not be stopped.
        if (wait) changed.wait(lock, [&] { return !paused || stopping; });
        if (paused && !stopping) return true;
    }
    if (stopping) {
        EndBatch();
        return false;
    }
    // These never reached libcurl, so no message will come for them. The code passed is not used,
    // because EndAttempt tests openFailed first.
    for (Attempt* unopened : StartAttempts()) EndAttempt(unopened, CURLE_WRITE_ERROR);
    auto* handles = static_cast<CURLM*>(multi);
    int running = 0;
    curl_multi_perform(handles, &running);
    int left = 0;
    while (const CURLMsg* message = curl_multi_info_read(handles, &left)) {
        if (message->msg != CURLMSG_DONE) continue;
        void* attempt = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &attempt);
        // The result goes by value: EndAttempt removes the handle, after which the message is no
        // longer valid.
        EndAttempt(attempt, message->data.result);
    }
    {
        const std::lock_guard lock(mutex);
        if (attempts.empty() && waiting.empty()) {
            if (state == State::Running) state = State::Done;
            return false;
        }
        // A transfer that ended hands its connection to the next waiting target at once: the poll below would sleep
        // its whole time with nothing on the wire to wake it.
        const int64_t connections = std::max<int64_t>(applied[CDOWN_OPTI_MAX_CONNECTION], 1);
        if (!waiting.empty() && static_cast<int64_t>(attempts.size()) < connections) return true;
    }
    if (wait) curl_multi_poll(handles, nullptr, 0, PollMilliseconds, nullptr);
    return true;
}

std::vector<Attempt*> Task::StartAttempts() {
    std::vector<Attempt*> unopened;
    const std::lock_guard lock(mutex);
    const auto option = [&](int32_t command) { return applied[command]; };
    const size_t connections = std::max<int64_t>(option(CDOWN_OPTI_MAX_CONNECTION), 1);
    while (attempts.size() < connections && !waiting.empty()) {
        const size_t index = waiting.front();
        waiting.erase(waiting.begin());
        Target& target = *targets[index];
        // libcurl keeps the bare pointer; the attempt has its own allocation, so it stays put when
        // the vector grows.
        std::unique_ptr<Attempt> attempt(new Attempt{.task = this, .target = &target, .index = int32_t(index)});
        CURL* easy = attempt->easy;
        ++target.tries;
        target.running = true;
        // A retry starts from nothing: the count, the stream and, through the "wb" mode, the
        // temporary are emptied here and below.
        target.received = 0;
        if (target.memUse) {
            if (!target.stream) {
                target.stream = cdown_mems_open(0);
                target.memOwned = true;
            }
            cdown_mems_resize(target.stream, 0);
        }
        if (!target.filename.empty()) {
            const std::filesystem::path destination(target.filename);
            std::error_code ignored;
            if (option(CDOWN_OPTI_FILE_MKDIR) && destination.has_parent_path())
                std::filesystem::create_directories(destination.parent_path(), ignored);
            const auto backup = appliedTexts.find(CDOWN_OPTS_BACKUP_EXT);
            // By default the body for a.bin goes to a.bin.bak. Being in the same directory, it can
            // later be renamed over the destination without a copy.
            attempt->temporary = target.filename + (backup == appliedTexts.end() ? ".bak" : backup->second);
            attempt->file = std::fopen(attempt->temporary.c_str(), "wb");
            if (!attempt->file) {
                // Keeps the destructor from deleting a file that this attempt did not open.
                attempt->temporary.clear();
                attempt->openFailed = true;
                unopened.push_back(attempt.get());
                attempts.push_back(std::move(attempt));
                continue;
            }
        }
        // A target on this machine is reached directly, whatever proxy the environment names.
        if (Engine::IsOnThisMachine(target.uri)) curl_easy_setopt(easy, CURLOPT_NOPROXY, "*");
        curl_easy_setopt(easy, CURLOPT_URL, target.uri.c_str());
        curl_easy_setopt(easy, CURLOPT_PRIVATE, attempt.get());
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, long{option(CDOWN_OPTI_FOLLOW_REDIRECT) != 0});
        // Turns a status of 400 or more into an error code, so that an error page is not stored as
        // the body.
        curl_easy_setopt(easy, CURLOPT_FAILONERROR, 1L);
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, long(option(CDOWN_OPTI_TIMEOUT_CONNECT_MS)));
        // By default, less than 10240 bytes a second over 3 seconds ends the transfer as
        // CURLE_OPERATION_TIMEDOUT, so a stalled one counts as a timeout in EndAttempt.
        curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, long(option(CDOWN_OPTI_TIMEOUT_CHECK_TIME)));
        curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, long(option(CDOWN_OPTI_TIMEOUT_BYTE_PER_SEC)));
        // A count of 1 gives 16384 bytes; a count of 0 is raised to 1024.
        curl_easy_setopt(easy, CURLOPT_BUFFERSIZE,
                         std::clamp<long>(BufferBytesEach * option(CDOWN_OPTI_BUFFER_COUNT), 1024, CURL_MAX_READ_SIZE));
        curl_easy_setopt(easy, CURLOPT_SSLVERSION, TlsVersion(option(CDOWN_OPTI_SSL_LEVEL)));
        // A certificate is always checked: a stranger's file in the cache would pass for ours.
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
        if (const auto ca = appliedTexts.find(CDOWN_OPTS_CA_PATH); ca != appliedTexts.end() && !ca->second.empty())
            curl_easy_setopt(easy, CURLOPT_CAINFO, ca->second.c_str());
        if (const auto referer = appliedTexts.find(CDOWN_OPTS_REFERER); referer != appliedTexts.end())
            curl_easy_setopt(easy, CURLOPT_REFERER, referer->second.c_str());
        if (const auto agent = appliedTexts.find(CDOWN_OPTS_USERAGENT); agent != appliedTexts.end())
            curl_easy_setopt(easy, CURLOPT_USERAGENT, agent->second.c_str());
        if (option(CDOWN_OPTI_COMPRESS)) curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
        curl_easy_setopt(easy, CURLOPT_HTTP_VERSION,
                         option(CDOWN_OPTI_HTTP2) ? CURL_HTTP_VERSION_2TLS : CURL_HTTP_VERSION_1_1);
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &OnBody);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, attempt.get());
        curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &OnHeaderLine);
        curl_easy_setopt(easy, CURLOPT_HEADERDATA, attempt.get());
        curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &OnProgress);
        curl_easy_setopt(easy, CURLOPT_XFERINFODATA, attempt.get());
        curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
        curl_multi_add_handle(static_cast<CURLM*>(multi), easy);
        attempts.push_back(std::move(attempt));
    }
    return unopened;
}

void Task::EndAttempt(void* ended, int code) {
    std::unique_ptr<Attempt> attempt;
    int32_t result = CDOWN_RESULT_SUCCEED, internal = 0;
    bool retry = false;
    {
        const std::lock_guard lock(mutex);
        const auto found = std::ranges::find(attempts, ended, &std::unique_ptr<Attempt>::get);
        attempt = std::move(*found);
        attempts.erase(found);
        curl_multi_remove_handle(static_cast<CURLM*>(multi), attempt->easy);
        Target& target = *attempt->target;
        long status = 0;
        curl_easy_getinfo(attempt->easy, CURLINFO_RESPONSE_CODE, &status);
        if (status) target.httpStatus = static_cast<int32_t>(status);
        if (char* effective = nullptr; curl_easy_getinfo(attempt->easy, CURLINFO_EFFECTIVE_URL, &effective) == CURLE_OK && effective)
            target.effectiveUri = effective;
        if (char* redirect = nullptr; curl_easy_getinfo(attempt->easy, CURLINFO_REDIRECT_URL, &redirect) == CURLE_OK && redirect)
            target.redirectedUri = redirect;

        const bool sizeChecked = applied[CDOWN_OPTI_CHECK_SIZE] != 0;
        // The flags go first, as the code from libcurl would hide them, and none of these cases is
        // retried.
        if (attempt->openFailed) {
            result = CDOWN_RESULT_FAILED;
            internal = CDOWN_ERROR_FILE_CANNOT_OPEN;
        } else if (attempt->tooLarge) {
            // The same file will be as large again.
            result = CDOWN_RESULT_FAILED;
            internal = CDOWN_ERROR_TARGET_TOO_LARGE;
        } else if (attempt->outOfMemory) {
            result = CDOWN_RESULT_FAILED;
            internal = CDOWN_ERROR_SYSTEM_OUT_OF_MEMORY;
        } else if (attempt->headerRefused) {
            result = CDOWN_RESULT_FAILED;
            internal = CDOWN_ERROR_TARGET_HEADER;
        } else if (attempt->writeFailed) {
            result = CDOWN_RESULT_FAILED;
            internal = CDOWN_ERROR_FILE_WRITING_FAILED;
        } else if (code == CURLE_OPERATION_TIMEDOUT) {
            result = CDOWN_RESULT_TIMEDOUT;
            internal = CDOWN_ERROR_BACKEND_1_START - code;
            // With 2 allowed, the first and second timeouts are retried and the third ends the
            // target.
            retry = target.timeouts++ < applied[CDOWN_OPTI_TIMEOUT_RETRY];
        } else if (code != CURLE_OK) {
            result = CDOWN_RESULT_FAILED;
            // A 404 is final, while a 503, or a status of 0 for no answer, may be tried again.
            // Timeouts and failures are counted apart.
            internal = CDOWN_ERROR_BACKEND_1_START - code;
            // A refusal by the server will not change; a broken transfer may.
            retry = (status < 400 || status >= 500) && target.failures++ < applied[CDOWN_OPTI_FAILURE_RETRY];
        } else if (sizeChecked && target.contentLength >= 0 && target.received != target.contentLength) {
            result = CDOWN_RESULT_FAILED;
            internal = CDOWN_ERROR_FILE_IO_TRUNCATE;
            retry = target.failures++ < applied[CDOWN_OPTI_FAILURE_RETRY];
        } else if (attempt->file) {
            // Data may still sit in the stream's buffer, and a full disk may show only when it is
            // flushed. The file is closed before the rename, which some platforms refuse for an
            // open file.
            const bool flushed = std::fflush(attempt->file) == 0;
            std::fclose(std::exchange(attempt->file, nullptr));
            std::error_code error;
            if (flushed) std::filesystem::rename(attempt->temporary, target.filename, error);
            if (!flushed || error) {
                result = CDOWN_RESULT_FAILED;
                internal = flushed ? CDOWN_ERROR_FILE_CANNOT_MOVE : CDOWN_ERROR_FILE_IO_FLUSH;
            } else {
                attempt->temporary.clear();
            }
        }
        const int64_t totalRetry = applied[CDOWN_OPTI_TOTAL_RETRY];
        // `tries` includes the first one: with a total of 2, the third try is the last. 0 sets no
        // limit here.
        if (retry && totalRetry > 0 && target.tries > totalRetry) retry = false;
        if (retry && !stopping) {
            target.running = false;
            // Goes to the back of the queue. The old attempt is destroyed on return, before this
            // thread can start the next, so its temporary is deleted before the same name is
            // opened again.
            waiting.push_back(static_cast<size_t>(attempt->index));
            return;
        }
        // A failed target leaves no partial body in memory.
        if (result != CDOWN_RESULT_SUCCEED && target.stream) cdown_mems_resize(target.stream, 0);
    }
    const int32_t index = attempt->index;
    // Closes the file and deletes the temporary before the callback in Finish can look.
    attempt.reset();
    Finish(static_cast<size_t>(index), result, internal);
}

void Task::EndBatch() {
    std::vector<std::unique_ptr<Attempt>> abandoned;
    std::vector<size_t> unfinished;
    {
        const std::lock_guard lock(mutex);
        for (auto& attempt : attempts) curl_multi_remove_handle(static_cast<CURLM*>(multi), attempt->easy);
        abandoned.swap(attempts);
        waiting.clear();
        for (size_t index = 0; index < targets.size(); ++index) {
            if (targets[index] && !targets[index]->done) unfinished.push_back(index);
        }
    }
    // Files are closed and temporaries deleted outside the lock, and before the messages about the
    // cancelled targets go out.
    abandoned.clear();
    for (const size_t index : unfinished) Finish(index, CDOWN_RESULT_CANCELLED, 0);
    const std::lock_guard lock(mutex);
    // Overrides the Done that the last Finish may have set.
    state = State::Stopped;
}

}
