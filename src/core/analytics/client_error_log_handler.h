#pragma once

#include <source_location>

#include "content/domain/type/analyst_client_error_code.h"
#include "runtime/any.h"
#include "runtime/list.h"

namespace Program::Model::Service::Implement {

using Domain::Type::AnalystClientErrorCode;

/// Tells the operators of what should not happen. A report is sent to analytics at once, and kept in a file until
/// SendCachedList has sent it a second time.
class ClientErrorLogHandler {
public:
    /// The reports that the file keeps; past them a report is only sent. One broken reply may report a fault for each
    /// of its thousands of rows, and the file is written whole for each report that it keeps.
    static constexpr int MostKept = 100;

    struct Data {
        int64_t userId = -1;
        std::string date;
        std::string dateTime;
        int32_t errorCode = 0;
        /// These four are not kept in the file.
        std::string value1;
        std::string value2;
        std::string value3;
        std::string callstack;
    };

    /// Only a running Production build records anything. Any thread may report; a worker's report is recorded at the
    /// end of the frame.
    static void OnErrorLog(AnalystClientErrorCode code, const Any& value1 = {}, const Any& value2 = {},
                           const Any& value3 = {}, std::source_location caller = std::source_location::current());
    static void RecordWorkerReports();
    static void SendCachedList();

    /// Reads the file on first use, and outlives a soft restart.
    static ClientErrorLogHandler& GetInstance();

    /// Oldest first.
    const List<Data>& Records() const { return list; }
    void Save() const;
    void Load();

private:
    static void Record(Data data);

    List<Data> list;
    std::string filePath;
};

}
