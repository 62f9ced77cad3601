/*
 * Opens the system, input, notice and card popups from buttons and reports the answers in one
 * label. Cards can be stacked: each gets a key and a running number, which are stored in its data
 * before it is shown, and the view then reads the number to set its title, colour and position.
 * Clicks inside a card are raised as events by the view and handled by the instance that owns it.
 * The card popups are opened for use when the page is created, before any card can be requested,
 * and closed with the page.
 */
#include "engine/ui/controls/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "net/api/platform_api.h"
#include "popup/input/input_field_pop.h"
#include "popup/legacy/titled_popup.h"
#include "popup/system/system_pop.h"
#include "runtime/format.h"
#include "runtime/text/utf8.h"
#include "tools/gallery/gallery.h"

namespace Tools {

using namespace Engine;
using namespace Program::Presents::PopupController;

class GalleryCardPopViewData : public BasePopViewData {
public:
    int number = 1;
    // Tells this card from the others when it closes itself; -1 stands until Show sets the real
    // key.
    int64_t key = -1;
};

/// A card that can open another over itself, or close itself at once from its own button.
class GalleryCardPopView : public GenericBasePopView<GalleryCardPopViewData> {
    COMPONENT(GalleryCardPopView, GenericBasePopView<GalleryCardPopViewData>);

public:
    enum class Event { Touch_More, Touch_CloseNow };

    void OnCreate() override {
        // The view only turns its clicks into events. What they do is bound in
        // GalleryCardPopInstance::CreatePop.
        Base::OnCreate();
        RaiseOnClick(moreButton, Event::Touch_More);
        RaiseOnClick(closeNowButton, Event::Touch_CloseNow);
    }

    void SetOnShowTask(Ref<BasePopViewData> data) override {
        // The data is moved away here, so the number is read through ViewData() from this point
        // on.
        Base::SetOnShowTask(std::move(data));
        const int number = ViewData()->number;
        GetNode()->SetName(Format("card{0}", number));
        title->SetText(Format("별 카드 {0}", number));
        // Numbers start at 1, so card 1 takes the first colour and later cards wrap round. The
        // check for an empty list also avoids a remainder by zero.
        if (!starColors.IsEmpty()) star->SetColor(starColors[(number - 1) % starColors.Count()]);
        // Each card sits 40 to the right of the one before and 64 lower, in steps of five. Card 1
        // is at (0, 120), card 3 at (80, -8), card 5 at (160, -136), and card 6 is back at the
        // start.
        panel->Placement().SetAnchoredPosition({(number - 1) % 5 * 40.0f, 120 - (number - 1) % 5 * 64.0f});
    }

private:
    Handle<Button> moreButton, closeNowButton;
    Handle<Text> title;
    Handle<Image> star;
    Handle<Node> panel;
    List<Color> starColors;
};

REGISTER_COMPONENT(GalleryCardPopView, moreButton, closeNowButton, title, star, panel, starColors);

class GalleryCardPopInstance : public GenericBasePop<GalleryCardPopView, GalleryCardPopViewData> {
public:
    void Show(int number, int64_t key) {
        // Both values are stored before the base class shows the card, because the view takes its
        // number from this data.
        CastedData()->number = number;
        CastedData()->key = key;
        BasePop::Show();
    }
    using BasePop::Show;

protected:
    std::string TemplatePath() const override { return "gallery/popup/card_pop_view"; }
    // Defined further down, because its body uses GalleryCardPop, which in turn needs this class
    // to be complete.
    bool CreatePop() override;
};

class GalleryCardPop : public MultiplePop<GalleryCardPopInstance> {
public:
    /// Over the cards that are shown.
    static void ShowNext() {
        const int64_t key = GetNextKey();
        // The number goes up only when a card was obtained. It never goes down when a card closes,
        // so after closing card 3 the next one is still card 4.
        if (const Ref<GalleryCardPopInstance> card = GetInstance(key)) card->Show(++shownCount, key);
    }
    static void Reset() { shownCount = 0; }

private:
    static inline int shownCount = 0;
};

bool GalleryCardPopInstance::CreatePop() {
    // Without the base class's success nothing is bound, and the failure is passed on to the
    // caller.
    if (!GenericBasePop::CreatePop()) return false;
    using Event = GalleryCardPopView::Event;
    // ShowNext is static and needs no card. Closing does: it reads the key from the card's data at
    // the click, so it uses whichever key the last Show stored.
    BindEvent(Event::Touch_More, &GalleryCardPop::ShowNext);
    // Gone before the handler returns: no hide, no animation.
    BindEvent(Event::Touch_CloseNow, {this, [this] { GalleryCardPop::Close(CastedData()->key); }});
    return true;
}

class GalleryPopupsPage : public GalleryPage {
    COMPONENT(GalleryPopupsPage, GalleryPage);

    void OnCreate() override {
        GalleryCardPop::Open(/*useImmediateClose=*/true, false, /*isDelayAlloc=*/true, /*preOpenCount=*/0);
        // The counter is static and outlives the page, so it is reset here for numbering to start
        // at 1 on each visit.
        GalleryCardPop::Reset();
        noticeButton->OnClick().Add({this, &GalleryPopupsPage::Notice});
        questionButton->OnClick().Add({this, &GalleryPopupsPage::Question});
        giftButton->OnClick().Add({this, &GalleryPopupsPage::Gift});
        buyButton->OnClick().Add({this, &GalleryPopupsPage::Buy});
        cardButton->OnClick().Add({this, [] { GalleryCardPop::ShowNext(); }});
        nameButton->OnClick().Add({this, &GalleryPopupsPage::AskName});
        letterButton->OnClick().Add({this, &GalleryPopupsPage::AskLetter});
        noticePopupButton->OnClick().Add({this, &GalleryPopupsPage::ShowNotice});
        networkButton->OnClick().Add({this, &GalleryPopupsPage::AskServer});
    }

    void OnDestroy() override {
        // The cards and both input popups are closed with the page, as the input handlers write to
        // its label.
        GalleryCardPop::Close();
        InputFieldPop::Close();
        MultilineInputFieldPop::Close();
    }

    void Notice() {
        SystemPop::Show("알림", "오늘 밤 별빛 광장에서\n작은 공연이 열려요!", SystemPopBtnStyle::Ok, true,
                        {this, [this](SystemPopResult) { Say("알림을 확인했어요"); }}, "extra: notice#1");
    }

    void Question() {
        SystemPop::Show("함께 연주", "누보와 함께 노래를 불러 볼까요?", SystemPopBtnStyle::YesNoCancel, true,
                        {this, &GalleryPopupsPage::Answer});
    }

    void Gift() {
        SystemPop::Show("선물 도착", "골드 1,000개가 도착했어요.\n지금 받을까요?", SystemPopBtnStyle::OkCancel, true,
                        SystemPopIconType::Money, {this, &GalleryPopupsPage::Answer});
    }

    void Buy() {
        SystemPop::Show("의상 구매", "반짝이는 별빛 드레스를\n살까요?", SystemPopBtnStyle::YesNo, true,
                        SystemPopIconType::Clothes, "300", "", Resources::Load<Sprite>("item/cash"), nullptr,
                        {this, &GalleryPopupsPage::Answer});
    }

    void Answer(SystemPopResult result) {
        // Indexed by the numeric value of the result, so the texts have to keep the order yes, no,
        // cancel, and a new kind of result would need its own entry.
        static const char* const answers[] = {"예를 골랐어요", "아니오를 골랐어요", "취소했어요"};
        Say(answers[static_cast<int>(result)]);
    }

    void AskName() {
        InputFieldPop::Show("이름을 지어 주세요", "두 글자 이상", 2, 8, SystemPopBtnStyle::OkCancel, false,
                            {this, &GalleryPopupsPage::Name});
    }

    void Name(SystemPopResult result, const std::string& text) {
        // Any answer but yes closes the popup without a message.
        if (result != SystemPopResult::Yes) return InputFieldPop::Hide();
        // Too short a name shows a warning and returns with the popup still open, so the player
        // can go on typing. Length is counted in UTF-16 units, not bytes: "별" takes three bytes in
        // UTF-8 but counts as 1, so it is refused. The 2 matches the minimum given in AskName.
        if (Utf16Length(text) < 2) return InputFieldPop::SetWarningMeesage(InvalidTextError::ShortWord);
        InputFieldPop::Hide();
        Say(Format("반가워요, {0}!", text));
    }

    void AskLetter() {
        // Only a sent letter changes the label, and its length is counted in UTF-16 units as for
        // the name. Most emoji therefore count as two.
        MultilineInputFieldPop::Show("누보에게 편지 쓰기", "하고 싶은 말을 적어 주세요", 0, 200,
                                     SystemPopBtnStyle::NoYes, "보내기", "취소", nullptr, nullptr,
                                     {this, [this](SystemPopResult result, const std::string& text) {
                                          if (result == SystemPopResult::Yes)
                                              Say(Format("편지를 보냈어요 ({0}자)", Utf16Length(text)));
                                      }});
    }

    void ShowNotice() {
        const auto params = MakeRef<NoticePopup::Params>();
        params->title = "오늘의 공연";
        params->messageList = {"별빛 광장에서 밤 9시에 시작해요.", "친구와 함께 오면 골드를 더 받아요!",
                               "공연은 30분 동안 이어져요"};
        params->btnOkText = "갈래요";
        params->btnCancelText = "다음에";
        params->blind = true;
        Popup::Open("legacy/notice_popup", params,
                    {this, [this](Ref<Popup::Result> result) {
                         Say(result->isOk ? "공연에 가기로 했어요" : "다음에 가기로 했어요");
                     }});
    }

    /// The gallery has no server, so the error policy tries again and then shows its network dialog.
    void AskServer() {
        Program::Model::Service::Api::Http::Platform::getTimestamp(
            {this, [this](Ref<Program::Core::Web::HttpHandler>, int64_t) { Say("서버가 대답했어요"); }});
    }

    void Say(const std::string& text) { popupResult->SetText(text); }

    Handle<Button> noticeButton, questionButton, giftButton, buyButton, cardButton, nameButton, letterButton,
        noticePopupButton, networkButton;
    Handle<Text> popupResult;
};

REGISTER_COMPONENT(GalleryPopupsPage, noticeButton, questionButton, giftButton, buyButton, cardButton, nameButton,
                   letterButton, noticePopupButton, networkButton, popupResult);

}
