/*
 * Records client errors, sends them to analytics and keeps a short copy on disk for a second
 * sending. On the main thread OnErrorLog goes straight to Record, which stamps, saves and sends
 * the report. From other threads it only queues the report under a mutex, and RecordWorkerReports
 * handles the queue at the end of the frame. The instance and its file have no lock, so they must
 * be touched from the main thread alone. Load and Save share one format and must change together.
 */
#include "core/analytics/client_error_log_handler.h"

#include <mutex>
#include <thread>

#include "core/analytics/analyst.h"
#include "core/app/game_clock.h"
#include "core/app/versions.h"
#include "core/files/app_storage.h"
#include "core/files/json_helper.h"
#include "engine/scene/world.h"
#include "runtime/format.h"

namespace Program::Model::Service::Implement {

using namespace Core;
using Data = ClientErrorLogHandler::Data;

namespace {

// Marks the file's format. Load ignores a file with another mark, so changing this abandons the
// reports kept under the old one.
constexpr const char* JsonId = "CE_v2";

// Set during static initialisation, so it is the id of the thread that runs the initialisers;
// OnErrorLog takes that one for the main thread.
const std::thread::id mainThread = std::this_thread::get_id();
std::optional<ClientErrorLogHandler> instance;
// Guards workerReports and nothing else.
std::mutex workerMutex;
List<Data> workerReports;

const Engine::PhaseHook recordWorkerReports(Engine::Phase::FrameEnd, &ClientErrorLogHandler::RecordWorkerReports);
// After this a call to GetInstance would build a new instance and read the file again.
const Engine::PhaseHook forget(Engine::Phase::Close, [] { instance.reset(); });

/// Only a Production build keeps and sends reports.
bool IsRecording() { return Versions::IsOpened() && Versions::ReleaseTarget() == ReleaseTargetType::Production; }

/// The player and the time of a report, as it is recorded.
void Stamp(Data& data, DateTime now) {
    data.userId = Analyst::UserId();
    data.date = Analyst::ToDateString(now);
    data.dateTime = Analyst::ToDateTimeString(now);
}

void Send(const Data& data, AnalystClientCustomReason reason) {
    Analyst::ClientError(data.userId, data.date, data.dateTime, data.errorCode, data.value1, data.value2, data.value3,
                         data.callstack, reason);
}

}

void ClientErrorLogHandler::OnErrorLog(AnalystClientErrorCode code, const Any& value1, const Any& value2,
                                       const Any& value3, std::source_location caller) {
    if (code == AnalystClientErrorCode::None) return;
    // The values become text on the calling thread, so the queue holds plain strings. The call
    // stack is a single place, such as "void Open() at shop.cpp:42".
    Data data{.errorCode = static_cast<int32_t>(code),
              .value1 = value1.ToString(),
              .value2 = value2.ToString(),
              .value3 = value3.ToString(),
              .callstack = Format("{0} at {1}:{2}", caller.function_name(), caller.file_name(), caller.line())};
    if (std::this_thread::get_id() == mainThread) return Record(std::move(data));
    const std::scoped_lock lock(workerMutex);
    // No user or time is set yet; both are filled in when the frame ends.
    workerReports.Add(std::move(data));
}

void ClientErrorLogHandler::RecordWorkerReports() {
    std::unique_lock lock(workerMutex);
    if (workerReports.IsEmpty()) return;
    // The queue is emptied and the lock released before the file is written, so workers never wait
    // for the disk. Emptying comes before the IsRecording check, so a build that records nothing
    // does not let the queue grow.
    List<Data> reports = std::exchange(workerReports, {});
    lock.unlock();
    if (!IsRecording()) return;
    // All of a frame's reports are kept with one write, before any is sent.
    const DateTime now = GameClock::Now();
    List<Data>& kept = GetInstance().list;
    const int countBefore = kept.Count();
    for (Data& data : reports) {
        Stamp(data, now);
        // With 98 reports kept and 5 arriving, the first 2 are kept, all 5 are sent, and the file
        // is written once.
        if (kept.Count() < MostKept) kept.Add(data);
    }
    if (kept.Count() != countBefore) GetInstance().Save();
    for (const Data& data : reports) Send(data, AnalystClientCustomReason::Immediate);
}

void ClientErrorLogHandler::Record(Data data) {
    if (!IsRecording()) return;
    Stamp(data, GameClock::Now());
    if (GetInstance().list.Count() < MostKept) {
        GetInstance().list.Add(data);
        // Written before the sending, so the file already holds the report when analytics are
        // called.
        GetInstance().Save();
    }
    Send(data, AnalystClientCustomReason::Immediate);
}

void ClientErrorLogHandler::SendCachedList() {
    // The list is emptied before the loop, so a report added while these are sent lands in the new
    // list, and the Save below keeps it. Until that Save the file still holds the old reports.
    // Those read from the file have no values or call stack.
    for (const Data& data : std::exchange(GetInstance().list, {})) Send(data, AnalystClientCustomReason::Cache);
    GetInstance().Save();
}

ClientErrorLogHandler& ClientErrorLogHandler::GetInstance() {
    if (!instance) {
        // The path must be set before Load, which reads from it.
        instance.emplace().filePath = AppStorage::FolderDocument().GetFilename("data/error_codes.json");
        instance->Load();
    }
    return *instance;
}

void ClientErrorLogHandler::Save() const {
    Json json = Json::Object({{"JsonID", JsonId}});
    Json& codes = JsonHelper::AddArray(json, "errorCodes");
    for (const Data& data : list) {
        // These short keys are the ones that Load reads; the values and the call stack are left
        // out.
        codes.Add(Json::Object({{"ui", data.userId}, {"d", data.date}, {"dt", data.dateTime}, {"ec", data.errorCode}}));
    }
    JsonHelper::SaveToFile(json, filePath);
}

void ClientErrorLogHandler::Load() {
    using JsonHelper::GetPropertyValue;
    const Json json = JsonHelper::LoadFromFile(filePath);
    // Returns before the list is cleared, so a file without the right mark leaves the list as it
    // was.
    if (GetPropertyValue<std::string>(json, "JsonID", "") != JsonId) return;
    list.Clear();
    for (const Json& item : JsonHelper::GetArray(json, "errorCodes").Items()) {
        list.Add({.userId = GetPropertyValue<int64_t>(item, "ui", 0),
                  .date = GetPropertyValue<std::string>(item, "d", ""),
                  .dateTime = GetPropertyValue<std::string>(item, "dt", ""),
                  .errorCode = GetPropertyValue<int32_t>(item, "ec", 0)});
    }
}

}
