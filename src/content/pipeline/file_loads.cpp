/*
 * Collects the ends of a group of loads and hands them to the polling step by position. Each
 * load's callback appends its position to a shared record, and NextFinished walks that record with
 * the cursor that IsAllDone and FinishedCount also read. Failed loads are handed out too, so the
 * step has to ask IsSucceed before it uses the bytes.
 */
#include "content/pipeline/file_loads.h"

#include "runtime/format.h"

namespace Program::Model::Service {

FileLoads::FileLoads()
    : finished(MakeRef<Finished>()), waiter(MakeRef<Extension::Lumo3D::Cdn::WWWFileWaiter>()) {}

FileLoads::~FileLoads() {
    if (!IsAllDone()) Cancel();
}

void FileLoads::Add(const MakeLoad& load) {
    const int position = handles.Count();
    // The callback holds the record of finishes, never the group, which holds the handles that hold the callback.
    Ref<Handle> handle = load([record = finished, position](Ref<Handle> done) {
        // Cancel sets this flag before it ends the loads, so a callback that arrives during or
        // after it adds nothing.
        if (record->cancelled || !done || done->IsCancelled()) return;
        record->order.Add(position);
    });
    handles.Add(handle);
    waiter->Add(std::move(handle));
}

void FileLoads::Start(Ref<Extension::CancellableSignal> signal) { waiter->Start(std::move(signal)); }

void FileLoads::Cancel() {
    finished->cancelled = true;
    // A finished load keeps its result, which the step may still read.
    for (const Ref<Handle>& handle : handles) {
        if (handle->Valid() && !handle->GetData()->Done()) handle->Cancel();
    }
    waiter->Clear();
}

int FileLoads::NextFinished() {
    // If loads 0, 1 and 2 finish as 2, then 0, the calls give 2, 0 and then -1 until 1 ends.
    if (finished->cancelled || handed >= finished->order.Count()) return -1;
    return finished->order[handed++];
}

bool FileLoads::IsSucceed(const Ref<Handle>& handle) {
    return handle && handle->Valid() && handle->GetData()->Done() && handle->GetData()->Succeed();
}

const std::string& FileLoads::Bytes(const Ref<Handle>& handle) {
    static const std::string& none = *new std::string();
    return IsSucceed(handle) ? handle->GetData()->Bytes() : none;
}

std::string FileLoads::Error(const Ref<Handle>& handle, bool detail) {
    if (!handle || !handle->Valid()) return "CANCELLED";
    if (auto first = handle->GetData()->ToExceptStringAtFirst(detail)) return *first;
    return detail ? Format("FAILED, URL:{0}, FILE:{1}", handle->GetData()->GetUri(WWWFile::Path::UriType::Network),
                           handle->GetData()->Filename())
                  : "FAILED";
}

}
