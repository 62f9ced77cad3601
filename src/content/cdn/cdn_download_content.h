#pragma once

#include <optional>

#include "content/cdn/cdn_object.h"
#include "foundation/cancellable_signal.h"

namespace Program::Model::Service::Content::CdnHelper {

/// The files of one content row, fetched one after another for the ahead-of-time download.
class CdnDownloadContent : public Object {
public:
    static constexpr int Tries = 3;
    static constexpr float RetrySeconds = 0.333f;

    void Init() { objects.emplace().Clear(); }
    void Add(Ref<CdnObject> cdnObject);
    void Remove(const Ref<CdnObject>& cdnObject);
    void SetSize(double value) {
        hasSize = true;
        size = value;
    }

    bool HasSize() const { return hasSize; }
    double Size() const { return size; }
    /// Also true without files.
    bool IsDownloaded() const;
    const List<Ref<CdnObject>>& Objects() const;

    /// Each file is tried 3 times, a third of a second apart. Progress is the share of files done before the one that
    /// just finished, then 1. While a download runs, or once `stopSignal` is cancelled, nothing happens and nobody is
    /// answered.
    void Download(Delegate<void(float)> progress, Delegate<void(bool)> doneCallback,
                  Ref<Extension::CancellableSignal> stopSignal);
    bool IsDownloading() const { return bool(running); }
    void Release();
    std::string ToDebugString() const;

private:
    ::Task Run(Delegate<void(float)> progress, Delegate<void(bool)> doneCallback,
               Ref<Extension::CancellableSignal> stopSignal);

    std::optional<List<Ref<CdnObject>>> objects;
    TaskHandle running;
    bool hasSize = false;
    double size = 0;
};

/// A content object whose row has files to download.
class ICdnDownloadContent {
public:
    virtual ~ICdnDownloadContent() = default;
    virtual Ref<CdnDownloadContent> DownloadContent() const = 0;
};

}
