#pragma once

#include <functional>
#include <optional>
#include <string>

#include "content/files/www_file.h"
#include "content/files/www_file_waiter.h"

namespace Program::Model::Service {

/// Loads of the file cache that a step of the pipeline waits for together. Each result is handed to the step once, in
/// the order in which the loads finish; a load that the group cancels hands nothing. Dropping the group cancels the
/// loads that still run.
class FileLoads {
public:
    using WWWFile = Extension::Lumo3D::Cdn::WWWFile;
    using Handle = WWWFile::Handle;
    using MakeLoad = std::function<Ref<Handle>(WWWFile::OnResultCallback)>;

    FileLoads();
    ~FileLoads();
    FileLoads(const FileLoads&) = delete;
    FileLoads& operator=(const FileLoads&) = delete;

    /// `load` makes one load with the group's callback. Positions follow the order of adding.
    void Add(const MakeLoad& load);
    /// Starts the loads that wait for their start. The group stops watching them once `signal` is cancelled.
    void Start(Ref<Extension::CancellableSignal> signal = nullptr);
    /// Ends the loads that still run; none of them is handed out.
    void Cancel();

    /// The position of a finished load that has not been handed out yet; -1 when there is none.
    int NextFinished();
    const Ref<Handle>& operator[](int index) const { return handles[index]; }
    int Count() const { return handles.Count(); }
    int FinishedCount() const { return handed; }
    bool IsAllDone() const { return handed == handles.Count(); }
    float Progress() const { return waiter->Progress(); }

    // What a finished load brought.
    static bool IsSucceed(const Ref<Handle>& handle);
    /// Empty unless it succeeded with bytes.
    static const std::string& Bytes(const Ref<Handle>& handle);
    /// The load's first error, short or detailed; for a load that failed without one, a text that says so.
    static std::string Error(const Ref<Handle>& handle, bool detail);

private:
    struct Finished : Object {
        List<int> order;
        bool cancelled = false;
    };

    Ref<Finished> finished;
    Ref<Extension::Lumo3D::Cdn::WWWFileWaiter> waiter;
    List<Ref<Handle>> handles;
    int handed = 0;
};

}
