#pragma once

#include <utility>

#include "content/cdn/cdn_download_content.h"

namespace Program::Model::Service::Content::CdnHelper {

/// What the download controller sees of one content table.
class ICdnDownloadContentsBundle : public Object {
public:
    virtual const std::string& Name() const = 0;
    /// Contents collected, that is not yet downloaded.
    virtual int Count() const = 0;
    /// In kilobytes, as are all sizes here.
    virtual double ContentAverageSize() const = 0;
    virtual double TotalDownloadSize() const = 0;
    virtual void Collect() = 0;
    /// Completion is reported once. A cancelled signal ends the download without any answer.
    virtual void Download(Delegate<void(float)> progress, Delegate<void(bool)> done,
                          Ref<Extension::CancellableSignal> stopSignal) = 0;
};

/// The rows of one content table whose files are not downloaded yet, with an estimate of their size, downloaded
/// through 20 lanes at once. The rows come from the service's live collections, read anew at every collection.
class CdnDownloadContentsBundleBase : public ICdnDownloadContentsBundle {
public:
    static constexpr int contentsPackCapacity = 20;

    struct ContentPack {
        int index = 0;
        List<Ref<CdnDownloadContent>> contents;
    };

    explicit CdnDownloadContentsBundleBase(std::string name) : name(std::move(name)) {}

    const std::string& Name() const override { return name; }
    int Count() const override { return contents.Count(); }
    double ContentAverageSize() const override { return contentAvgSize; }
    double TotalDownloadSize() const override { return totalDownloadSize; }
    bool IsInited() const { return isInited; }
    const List<ContentPack>& ContentPacks() const { return contentPacks; }
    int PackIndex() const { return packIndex; }

    void Collect() override;
    void Download(Delegate<void(float)> progress, Delegate<void(bool)> done,
                  Ref<Extension::CancellableSignal> stopSignal) override;
    /// Unregisters, and forgets the rows.
    void Release();

protected:
    /// Registers with the controller; an initialised bundle is released first.
    void InitBase(double averageSize);
    /// The download contents of the rows, in the order of the sources: the list, the map, then the added rows.
    virtual List<Ref<CdnDownloadContent>> Gather() const = 0;
    virtual void ReleaseSources() = 0;

private:
    ::Task Lane(int index, Ref<Extension::CancellableSignal> stopSignal);
    void AddContent(const Ref<CdnDownloadContent>& content);
    void StopLanes();
    void Report(bool result);

    std::string name;
    bool isInited = false;
    List<Ref<CdnDownloadContent>> contents;
    List<ContentPack> contentPacks;
    List<TaskHandle> downloadTasks;
    double contentAvgSize = 0;
    double totalDownloadSize = 0;
    int packIndex = 0;
    float doneCount = 0;
    float totalProgress = 0;
    float maxContentProgress = 0;
    bool hasFailedDownload = false;
    bool reported = false;
    Delegate<void(bool)> doneCallback;
    Delegate<void(float)> progressCallback;
};

/// TContent offers its files through ICdnDownloadContent.
template <class TCode, class TContent>
class CdnDownloadContentsBundle : public CdnDownloadContentsBundleBase {
public:
    using ListSource = Delegate<List<Ref<TContent>>()>;
    using MapSource = Delegate<List<std::pair<TCode, Ref<TContent>>>()>;

    using CdnDownloadContentsBundleBase::CdnDownloadContentsBundleBase;

    void Init(double contentsAverageSize) { Init(contentsAverageSize, nullptr, nullptr); }
    void Init(double contentsAverageSize, ListSource rows) { Init(contentsAverageSize, std::move(rows), nullptr); }
    void Init(double contentsAverageSize, MapSource pairs) { Init(contentsAverageSize, nullptr, std::move(pairs)); }
    void AddTContent(Ref<TContent> content) { addedTContents.Add(std::move(content)); }

private:
    void Init(double contentsAverageSize, ListSource rows, MapSource pairs) {
        InitBase(contentsAverageSize);
        listEnumerator = std::move(rows);
        mapEnumerator = std::move(pairs);
    }

    List<Ref<CdnDownloadContent>> Gather() const override {
        List<Ref<CdnDownloadContent>> gathered;
        const auto take = [&gathered](const Ref<TContent>& row) {
            if (row) gathered.Add(row->DownloadContent());
        };
        if (listEnumerator) {
            for (const Ref<TContent>& row : listEnumerator()) take(row);
        }
        if (mapEnumerator) {
            for (const auto& [code, row] : mapEnumerator()) take(row);
        }
        for (const Ref<TContent>& row : addedTContents) take(row);
        return gathered;
    }

    void ReleaseSources() override {
        addedTContents.Clear();
        listEnumerator = nullptr;
        mapEnumerator = nullptr;
    }

    ListSource listEnumerator;
    MapSource mapEnumerator;
    List<Ref<TContent>> addedTContents;
};

}
