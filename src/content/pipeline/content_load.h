#pragma once

#include <string>

#include "runtime/list.h"
#include "runtime/wait.h"

namespace Engine {
class WebRequest;
}

namespace Program::Model::Service {

/// One file of the content network, as bytes: from the network, or from its copy on the device. This is the one place
/// where the pipeline meets the downloads. A copy is current while its version mark, the file's name followed by
/// ".ver", holds the wanted version.
class ContentLoad : public Waitable {
public:
    /// Nothing is kept on the device.
    static Ref<ContentLoad> FromNet(std::string url);
    /// The copy when it is current; otherwise the network, after which the copy and its mark are replaced.
    static Ref<ContentLoad> FromFileOrNet(std::string url, std::string file, std::string version);

    static bool ExistsFile(const std::string& file, const std::string& version);
    static std::string MarkFilename(const std::string& file) { return file + ".ver"; }
    /// The copy and its mark, so that the next load fetches the file anew. Never throws.
    static void RemoveFile(const std::string& file);

    bool IsDone() const override;
    /// These hold once it is done.
    bool IsSucceed() const { return IsDone() && error.empty(); }
    const std::string& Bytes() const { return bytes; }
    /// Short, such as "404 Not Found"; the address and the file are in the detailed one.
    const std::string& Error() const { return error; }
    const std::string& DetailError() const { return detailError; }
    const std::string& Url() const { return url; }
    float Progress() const;

    /// Ends it at once, with an error.
    void Cancel();

    ContentLoad(std::string url, std::string file, std::string version);
    ~ContentLoad() override;

private:
    void Finish() const;
    void Fail(std::string reason) const;

    std::string url;
    std::string file;
    std::string version;
    mutable Ref<Engine::WebRequest> request;
    mutable bool isDone = false;
    mutable std::string bytes;
    mutable std::string error;
    mutable std::string detailError;
};

/// Hands out the loads of a group as they finish, in that order.
class ContentLoadWaiter {
public:
    explicit ContentLoadWaiter(List<Ref<ContentLoad>> loads);

    /// The position of a finished load that has not been handed out yet; -1 when there is none.
    int NextFinished();
    const Ref<ContentLoad>& operator[](int index) const { return loads[index]; }
    bool IsAllDone() const { return handed == loads.Count(); }
    int FinishedCount() const { return handed; }
    float Progress() const;
    /// Ends the loads that still run.
    void Cancel();

private:
    List<Ref<ContentLoad>> loads;
    List<bool> isHanded;
    int handed = 0;
};

}
