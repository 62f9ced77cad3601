/*
 * Asks the player to fetch missing content, shows a gauge while it downloads and tells the waiting
 * callers how it ended. ResourceDownloadPop::Show queues the callbacks and puts the question;
 * unless the answer is No, the presenter is shown and its DownloadTask feeds the view and ends in
 * Done. A No, or a Yes to AskToStop, ends in ForceStop instead. Done and ForceStop each empty both
 * callback lists, so a request is answered through one of them only.
 */
#include "popup/content/resource_download_pop.h"

#include "content/domain/code/locale_code.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "popup/base/pop_support.h"
#include "popup/system/system_pop.h"
#include "runtime/format.h"
#include "runtime/pending.h"

namespace Program::Presents::PopupController {

using namespace Model::Domain::Code;

REGISTER_COMPONENT(ResourceDownloadPopView, gaugeImage, gaugeText, percentText, Optional(xButton));

void ResourceDownloadPopView::OnCreate() {
    Base::OnCreate();
    RaiseOnClick(xButton, Event::onClick_X);
}

void ResourceDownloadPopView::SetOnShowTask(Ref<BasePopViewData> data) {
    Base::SetOnShowTask(std::move(data));
    // Kilobytes to megabytes: 5120 becomes 5. The total has to be set before SetProgress(0), which
    // writes it into the label.
    totalSize = ViewData() ? ViewData()->totalSize / 1024 : 0;
    SetProgress(0);
}

void ResourceDownloadPopView::SetProgress(float progress) {
    // With a total of 5, a progress of 0.5 gives 2.5 of 5 megabytes, 50 percent and a bar 365
    // wide, half of GaugeWidth.
    progress = Math::Clamp01(progress);
    gaugeText->SetText(Format("{0:N2}mb / {1:N2}mb", progress * totalSize, totalSize));
    percentText->SetText(Format("{0:N0}%", progress * 100));
    RectTransform& bar = gaugeImage->GetNode()->Placement();
    bar.SetSizeDelta({progress * GaugeWidth, bar.SizeDelta().y});
}

bool ResourceDownloadPopInstance::Show() {
    if (const Ref<IContentDownloads> source = ResourceDownloadPop::Downloads()) {
        // Filled in before the base show, because the view reads the size once, when it is given
        // the data.
        CastedData()->totalSize = source->TotalDownloadSize();
    }
    if (!BasePop::Show()) return false;
    downloadTask = CoroutineTaskManager::AddTask(DownloadTask());
    return true;
}

Task ResourceDownloadPopInstance::DownloadTask() {
    co_await Seconds(1);
    // Stays false when there is no source, so the waiting callers hear a failure.
    bool isSuccess = false;
    if (const Ref<IContentDownloads> source = ResourceDownloadPop::Downloads()) {
        Pending<bool> done;
        source->Download({this,
                          [this](float progress) {
                              // The view is looked up at each report, since it may go while the
                              // download is still running.
                              if (const Handle<ResourceDownloadPopView> view = CastedView())
                                  view->SetProgress(progress);
                          }},
                         done.Callback());
        isSuccess = co_await done;
    }
    co_await Seconds(1);
    downloadTask = nullptr;
    Hide();
    ResourceDownloadPop::Done(isSuccess);
}

bool ResourceDownloadPopInstance::CreatePop() {
    if (!GenericBasePop::CreatePop()) return false;
    BindEvent(ResourceDownloadPopView::Event::onClick_X, {this, &ResourceDownloadPopInstance::AskToStop});
    return true;
}

void ResourceDownloadPopInstance::AskToStop() {
    // Anything but Yes lets the download go on; it never paused.
    SystemPop::Show(PopText(LocaleCode::SYSTEM_POP_CDN_REMIND_TITLE, "다운로드를 취소하면 게임을 진행하실 수 없어요."),
                    PopText(LocaleCode::SYSTEM_POP_CDN_REMIND_MSG, "다운로드 진행중이에요. 잠시만 기다려주세요."),
                    SystemPopBtnStyle::YesNo, true,
                    {this, [this](SystemPopResult result) {
                         if (result != SystemPopResult::Yes) return;
                         if (const Ref<IContentDownloads> source = ResourceDownloadPop::Downloads())
                             source->ForceStop();
                         ResourceDownloadPop::ForceStop();
                         // Without this the task would go on after the cancel and still run its
                         // own Hide and Done.
                         CoroutineTaskManager::RemoveTask(std::exchange(downloadTask, nullptr));
                         Hide();
                     }});
}

void ResourceDownloadPop::Show(Delegate<void(bool)> done, Delegate<void()> forceStop) {
    // Callbacks are queued before the isShown test, so a request made while another is under way
    // shares its outcome.
    if (done) doneCallback.Add(std::move(done));
    if (forceStop) forceStopCallback.Add(std::move(forceStop));
    if (isShown) return;
    if (downloads) downloads->Collect();
    if (!downloads || downloads->DownloadContentsCount() == 0) return Done(true);

    if (!instance) {
        instance = MakeRef<ResourceDownloadPopInstance>();
        instance->Open();
        instance->OnHideEvent()->Add(&ResourceDownloadPop::Hide);
        HolderDetail::RegistReset(&ResourceDownloadPop::Close);
    }
    // Set before the question is put, so that a request made while the player is still deciding
    // does not ask again.
    isShown = true;
    const double megabytes = downloads->TotalDownloadSize() / 1024;
    SystemPop::Show(PopText(LocaleCode::SYSTEM_POP_CDN_TITLE, "새로운 정보가 있어요."),
                    Format(PopText(LocaleCode::SYSTEM_POP_CDN_MSG, "다운로드를 진행할까요? ({0:N2}mb)"), megabytes),
                    SystemPopBtnStyle::YesNo, true, [](SystemPopResult result) {
                        if (result == SystemPopResult::No) return ForceStop();
                        // The presenter may have been dropped by a reset before the answer comes.
                        if (instance) instance->Show();
                    });
}

void ResourceDownloadPop::Done(bool isSuccess) {
    isShown = false;
    forceStopCallback.Clear();
    // The list is emptied before the calls and isShown is already false, so a callback may call
    // Show again: its new request lands in a fresh list and is not called in this round.
    for (const Delegate<void(bool)>& callback : std::exchange(doneCallback, {})) callback(isSuccess);
}

void ResourceDownloadPop::ForceStop() {
    isShown = false;
    doneCallback.Clear();
    for (const Delegate<void()>& callback : std::exchange(forceStopCallback, {})) callback();
}

void ResourceDownloadPop::Hide() {
    if (!instance) return;
    // The listener is removed and the instance emptied before Close, so nothing that Close sets
    // off can lead back into this method with the same presenter.
    if (const Ref<PopEvent> event = instance->OnHideEvent()) event->Remove(&ResourceDownloadPop::Hide);
    std::exchange(instance, nullptr)->Close();
}

void ResourceDownloadPop::Close(const Core::EventValues&) {
    HolderDetail::UnregistReset(&ResourceDownloadPop::Close);
    Hide();
    isShown = false;
    doneCallback.Clear();
    forceStopCallback.Clear();
}

}
