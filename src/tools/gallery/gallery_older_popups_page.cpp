/*
 * Opens one popup of each older kind from its own button and writes the outcome to a single label.
 * Each method fills a parameter object, opens the popup by its template name and leaves a callback
 * that reports the result. The content download differs: it asks a download source, and the page
 * installs a pretend one that counts up over two seconds. That source is installed when the page
 * is created and removed when it is destroyed.
 */
#include "engine/ui/controls/button.h"
#include "engine/ui/text.h"
#include "foundation/tasks/coroutine_task_manager.h"
#include "popup/content/resource_download_pop.h"
#include "popup/legacy/choice_popups.h"
#include "runtime/format.h"
#include "tools/gallery/gallery.h"

namespace Tools {

using namespace Engine;
using namespace Program::Presents::PopupController;
using Extension::Lumo3D::CoroutineTaskManager;

/// Three made-up scores that take two seconds to arrive, once.
class GalleryDownloads : public IContentDownloads {
public:
    // There is nothing to gather, since the number of missing items is fixed from the start.
    void Collect() override {}
    int DownloadContentsCount() override { return missing; }
    // Follows the missing count: 3 items give 4608, and after a finished run the size is 0.
    double TotalDownloadSize() override { return missing * 1536.0; }
    void Download(Delegate<void(float)> progress, Delegate<void(bool)> done) override {
        // The task handle is kept so that ForceStop can remove this same run.
        running = CoroutineTaskManager::AddTask(Run(std::move(progress), std::move(done)));
    }
    void ForceStop() override { CoroutineTaskManager::RemoveTask(running); }

private:
    // The delegates are taken by value, so they live in the coroutine and stay usable after each
    // wait for a frame.
    Task Run(Delegate<void(float)> progress, Delegate<void(bool)> done) {
        // Progress is the elapsed share of two seconds, so half a second in it reports 0.25. The
        // loop ends without reporting a full 1, which is why that is sent separately below.
        for (float passed = 0; passed < 2; passed += FrameTime::Delta()) {
            progress(passed / 2);
            co_await NextFrame();
        }
        progress(1);
        // Cleared before done is called, so a handler that asks for the count again already gets
        // 0. A run stopped midway never gets here and leaves all three items missing.
        missing = 0;
        done(true);
    }

    int missing = 3;
    TaskHandle running;
};

/// The kinds of the older popups, each with a result to read, and the content download.
class GalleryOlderPopupsPage : public GalleryPage {
    COMPONENT(GalleryOlderPopupsPage, GalleryPage);

    void OnCreate() override {
        switchButton->OnClick().Add({this, &GalleryOlderPopupsPage::Switch});
        gaugeButton->OnClick().Add({this, &GalleryOlderPopupsPage::Gauge});
        inputButton->OnClick().Add({this, &GalleryOlderPopupsPage::Input});
        selectButton->OnClick().Add({this, &GalleryOlderPopupsPage::Select});
        pricedButton->OnClick().Add({this, &GalleryOlderPopupsPage::Priced});
        downloadButton->OnClick().Add({this, &GalleryOlderPopupsPage::Download});
        // Each new page installs a fresh source, so the three items are missing again on every
        // visit.
        ResourceDownloadPop::SetDownloads(MakeRef<GalleryDownloads>());
    }

    void OnDestroy() override {
        // The callbacks of these popups write to this page's label, so the popups are put away
        // along with the page. The download popup is closed before its source is taken from it.
        Popup::ReleaseAll(true);
        ResourceDownloadPop::Close();
        ResourceDownloadPop::SetDownloads(nullptr);
    }

    void Download() {
        ResourceDownloadPop::Show(
            {this, [this](bool isSuccess) { Say(isSuccess ? "새 악보가 도착했어요" : "받지 못했어요"); }},
            {this, [this] { Say("내려받기를 멈췄어요"); }});
    }

    void Switch() {
        const auto params = MakeRef<SwitchPopup::Params>();
        params->title = "오늘의 무대";
        params->message = "어떤 분위기로 연주할까요?";
        // The order matters: the result comes back as an index, which is looked up in the moods
        // list below. A button added or moved here needs the same change there.
        params->buttonDatas = {SwitchPopup::ButtonData("잔잔하게"), SwitchPopup::ButtonData("신나게"),
                               SwitchPopup::ButtonData("몽환적으로")};
        Popup::Open("legacy/switch_popup", params,
                    {this, [this](Ref<Popup::Result> result) {
                         static const char* const moods[] = {"잔잔하게", "신나게", "몽환적으로"};
                         const int picked = result.Cast<SwitchPopup::Result>()->selectButton;
                         // The clamp keeps the lookup inside the three moods, so a result of -1
                         // would read as the first one.
                         Say(Format("{0} 연주해요", moods[std::clamp(picked, 0, 2)]));
                     }});
    }

    void Gauge() {
        const auto params = MakeRef<GaugePopup::Params>();
        params->title = "악보 준비";
        params->message = "새 악보를 펼치고 있어요";
        params->btnOkText = "확인";
        params->btnCancelText = "그만두기";
        // Copied into the progress callback, so the gauge measures from the moment this popup was
        // requested. One second later the callback returns 0.5, and after two seconds the value
        // goes past 1.
        const float started = FrameTime::Now();
        // A score that takes two seconds to lay out.
        params->progressCallback = [started](Handle<GaugePopup>) { return (FrameTime::Now() - started) / 2; };
        params->completeCallback = {this, [this](Handle<GaugePopup>) { Say("악보가 준비됐어요"); }};
        Popup::Open("legacy/gauge_popup", params);
    }

    void Input() {
        const auto params = MakeRef<InputPopup::Params>();
        params->title = "공연 예약";
        params->message = "이름과 좌석을 적어 주세요";
        params->btnOkText = "예약";
        params->btnCancelText = "취소";
        params->isAutoDisableIfEmpty = true;
        // The order of the fields fixes their indices: 0 is the name and 1 the seat, as the
        // confirm callback reads them.
        params->defaultInputValues = {{.text = "", .placeHolder = "이름"}, {.text = "", .placeHolder = "좌석 번호"}};
        params->extraLabelValues = List<std::string>{"두 칸을 모두 채우면 예약할 수 있어요"};
        // The fields are emptied when the popup closes, so the booking is read as it is confirmed.
        params->tryConfirmCallback = {
            this, [this](Handle<InputPopup> pop) {
                Say(Format("{0} 님, {1}번 자리를 잡았어요", pop->GetInputString(0), pop->GetInputString(1)));
                return true;
            }};
        Popup::Open("legacy/input_popup", params, {this, [this](Ref<Popup::Result> result) {
                                                       // Only a cancelled popup is reported here, because
                                                       // the confirm callback has already written the
                                                       // booking and a second message would replace it.
                                                       if (!result->isOk) Say("예약을 취소했어요");
                                                   }});
    }

    void Select() {
        const auto params = MakeRef<SelectPopup::Params>();
        params->title = "셀 고르기";
        params->message = "함께 무대에 오를 셀은?";
        params->items = {"포근", "반짝", "살랑", "또롱", "몽실"};
        params->btnOkText = "이 셀로";
        params->selectedIdx = 0;
        // Selecting and deselecting are a pair that switch the same "mark" node on and off. Both
        // accept a null item and then do nothing.
        params->selectCallback = [](Handle<SelectPopup>, int, Handle<Node> item) {
            if (item) item->Find("mark")->SetActive(true);
        };
        params->deselectCallback = [](Handle<SelectPopup>, int, Handle<Node> item) {
            if (item) item->Find("mark")->SetActive(false);
        };
        params->createItemCallback = [](Handle<SelectPopup> pop, int index, Handle<Node> item) {
            // The text comes from the popup's own item list, so the labels follow params->items.
            // Each item template needs a "label" node with a text component, as neither is
            // checked.
            item->Find("label")->GetComponent<Text>()->SetText(pop->Items()[index]);
        };
        Popup::Open("legacy/select_popup", params, {this, [this](Ref<Popup::Result> result) {
                                                        const int picked =
                                                            result.Cast<SelectPopup::Result>()->selectedIdx;
                                                        // Reports only a confirmed choice with a valid
                                                        // index. The index starts at 0 and the text counts
                                                        // from 1, so index 0 reads as the first cell.
                                                        if (result->isOk && picked >= 0)
                                                            Say(Format("{0}번째 셀을 골랐어요", picked + 1));
                                                    }});
    }

    void Priced() {
        const auto params = MakeRef<PricedPopup::Params>();
        params->title = "별빛 드레스";
        params->message = "골드로 살 수 있어요";
        params->btnOkIsImage = true;
        params->btnCancelText = "나중에";
        params->price = 12500;
        params->iconType = 0;
        Popup::Open("legacy/priced_popup", params, {this, [this](Ref<Popup::Result> result) {
                                                        Say(result->isOk ? "드레스를 샀어요" : "다음에 사기로 했어요");
                                                    }});
    }

    void Say(const std::string& text) { olderResult->SetText(text); }

    Handle<Button> switchButton, gaugeButton, inputButton, selectButton, pricedButton, downloadButton;
    Handle<Text> olderResult;
};

REGISTER_COMPONENT(GalleryOlderPopupsPage, switchButton, gaugeButton, inputButton, selectButton, pricedButton,
                   downloadButton, olderResult);

}
