#pragma once

#include "popup/base/pop_holders.h"

namespace Engine {
class Image;
class Text;
}

namespace Program::Presents::PopupController {

/// What the download popup needs of whoever keeps the content files: what is missing, and fetching it.
class IContentDownloads : public Object {
public:
    /// Looks again at what is missing.
    virtual void Collect() = 0;
    virtual int DownloadContentsCount() = 0;
    /// In kilobytes.
    virtual double TotalDownloadSize() = 0;
    /// `progress` goes from 0 to 1; `done` tells whether every file arrived.
    virtual void Download(Delegate<void(float)> progress, Delegate<void(bool)> done) = 0;
    virtual void ForceStop() = 0;
};

class ResourceDownloadPopViewData : public BasePopViewData {
public:
    /// In kilobytes.
    double totalSize = 0;
};

/// A gauge with the megabytes and the share done, and a button that asks to cancel.
class ResourceDownloadPopView : public GenericBasePopView<ResourceDownloadPopViewData> {
    COMPONENT(ResourceDownloadPopView, GenericBasePopView<ResourceDownloadPopViewData>);

public:
    enum class Event { onClick_X };

    static constexpr float GaugeWidth = 730;

    void OnCreate() override;
    void SetOnShowTask(Ref<BasePopViewData> data) override;
    /// Clamped to 0..1.
    void SetProgress(float progress);

private:
    Handle<Engine::Image> gaugeImage;
    Handle<Engine::Text> gaugeText;
    Handle<Engine::Text> percentText;
    Handle<Engine::Button> xButton;
    /// In megabytes.
    double totalSize = 0;
};

class ResourceDownloadPopInstance : public GenericBasePop<ResourceDownloadPopView, ResourceDownloadPopViewData> {
public:
    /// Shows the gauge and starts the download.
    bool Show() override;

protected:
    std::string TemplatePath() const override { return "content/resource_download_pop_view"; }
    bool CreatePop() override;

private:
    Task DownloadTask();
    void AskToStop();

    TaskHandle downloadTask;
};

/// Before a part of the game that needs downloaded files goes on: asks the player to fetch what is missing, shows the
/// progress, and reports. Requests that come while one is under way wait for its outcome.
class ResourceDownloadPop {
public:
    /// Without a source nothing is missing.
    static void SetDownloads(Ref<IContentDownloads> source) { downloads = std::move(source); }
    static const Ref<IContentDownloads>& Downloads() { return downloads; }

    /// `doneCallback` hears whether the files arrived; `forceStopCallback` that the player would not wait.
    static void Show(Delegate<void(bool)> doneCallback, Delegate<void()> forceStopCallback);
    static void Done(bool isSuccess);
    static void ForceStop();
    /// After each completed hide of the progress popup.
    static void Hide();
    /// On the application's reset: nobody is told.
    static void Close(const Core::EventValues& = {});

    static bool IsShown() { return isShown; }
    static const Ref<ResourceDownloadPopInstance>& Current() { return instance; }

private:
    [[clang::no_destroy]] static inline Ref<IContentDownloads> downloads;
    [[clang::no_destroy]] static inline Ref<ResourceDownloadPopInstance> instance;
    [[clang::no_destroy]] static inline List<Delegate<void(bool)>> doneCallback;
    [[clang::no_destroy]] static inline List<Delegate<void()>> forceStopCallback;
    static inline bool isShown = false;
};

}
