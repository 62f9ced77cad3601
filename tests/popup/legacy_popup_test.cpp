/*
 * Checks the rules shared by legacy popups, using the notice popup: the back key, stacking order,
 * solo display, reopening, recycling and immediate answers without a popup. OpenNotice opens a
 * notice and runs the frame that builds it, while a callback records whether each result was OK.
 * Tests that need several popups or special callbacks call Popup::Open directly and step the frame
 * themselves. The popup stack is static, so it is purged after each test.
 */
#include "engine/ui/text.h"
#include "popup/legacy/titled_popup.h"
#include "tests/popup/popup_test.h"

namespace PopupTesting {
namespace {

using Params = NoticePopup::Params;

class LegacyPopupTest : public PopupTest {
protected:
    void TearDown() override { Popup::Purge(); }

    /// A notice, started and built.
    Handle<NoticePopup> OpenNotice(Ref<Params> params = MakeRef<Params>()) {
        const Handle<Popup> pop = Popup::Open("legacy/notice_popup", std::move(params),
                                              [this](Ref<Popup::Result> result) { results.Add(result->isOk); });
        Step();
        return pop.As<NoticePopup>();
    }

    // Keeps only the isOk flag of each result, in order of delivery; an empty list means that no
    // popup has answered.
    List<bool> results;
};

TEST_F(LegacyPopupTest, TheBackKeyClosesTheFocusedPopupAsItsParametersSay) {
    Start();
    struct Case {
        std::string name;
        bool backBtnIsOk;
        bool backBtnLock;
        bool overridden;
        List<bool> results;
        bool staysOpen;
    };
    // Without settings the key closes with isOk false, and backBtnIsOk turns that into true. A
    // lock or an external override leaves the popup open with no result, and the override wins
    // even when backBtnIsOk is set.
    const List<Case> cases = {
        {"plain", false, false, false, {false}, false},
        {"as OK", true, false, false, {true}, false},
        {"locked", false, true, false, {}, true},
        {"overridden", true, false, true, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The list belongs to the fixture, so the answers of the case before have to go.
        results.Clear();
        const auto params = MakeRef<Params>();
        params->backBtnIsOk = c.backBtnIsOk;
        params->backBtnLock = c.backBtnLock;
        bool isOverridden = false;
        if (c.overridden) params->onBackOverrideExternal = [&isOverridden](Handle<Popup>) { isOverridden = true; };
        const Handle<NoticePopup> pop = OpenNotice(params);
        ASSERT_EQ(Popup::Focused(), pop);
        Popup::Focused()->OnBack();
        EXPECT_EQ(results, c.results);
        EXPECT_EQ(pop->IsOpened(), c.staysOpen);
        EXPECT_EQ(isOverridden, c.overridden);
        // Two of the cases leave their popup open. Abort removes it without delivering a result,
        // so the next case starts with its own popup in focus.
        pop->Abort();
    }
}

TEST_F(LegacyPopupTest, OrdersCloseUpAndASoloPopupHidesTheEarlierOnesUntilItCloses) {
    Start();
    const Handle<NoticePopup> first = OpenNotice();
    const auto soloParams = MakeRef<Params>();
    soloParams->solo = true;
    soloParams->recycle = false;
    const Handle<Popup> solo = Popup::Open("legacy/notice_popup", soloParams);
    const Handle<Popup> third = Popup::Open("legacy/notice_popup", MakeRef<Params>());
    // The solo popup builds in its first frame.
    Step();
    // The solo popup hides only what was opened before it: the first is hidden once, the third not
    // at all.
    EXPECT_EQ(first->HideCount(), 1);
    EXPECT_EQ(third->HideCount(), 0);
    EXPECT_EQ((List<int>{first->Order(), solo->Order(), third->Order()}), (List<int>{0, 1, 2}));

    // Closing the middle popup undoes its one hide on the first and moves the third down from
    // order 2 to 1.
    solo->Close();
    EXPECT_EQ(first->HideCount(), 0);
    EXPECT_EQ(third->Order(), 1);
    EXPECT_EQ(Popup::OpenCount(), 2);
    // Closing a closed popup changes no order.
    solo->Close();
    // Two popups are open with the orders 0 and 1, so the next gets 2; a second renumbering would
    // have shifted this.
    EXPECT_EQ(Popup::Open("legacy/notice_popup", MakeRef<Params>())->Order(), 2);
}

TEST_F(LegacyPopupTest, ReopeningAnOpenPopupFirstDeliversTheEarlierResultAndARecycledOneIsReused) {
    Start();
    const Handle<NoticePopup> pop = OpenNotice();
    // This callback stores the opposite of isOk, which tells it apart from the one OpenNotice
    // gave. Reopening sends isOk false to the earlier callback, which adds false; Ok then sends
    // true to this one, which also adds false.
    pop->Open(MakeRef<Params>(), [this](Ref<Popup::Result> result) { results.Add(!result->isOk); });
    EXPECT_EQ(results, List<bool>{false});
    pop->Ok();
    EXPECT_EQ(results, (List<bool>{false, false}));

    const Handle<NoticePopup> again = OpenNotice();
    // The closed popup was kept, so the same object comes back and takes the focus again.
    EXPECT_EQ(again, pop);
    EXPECT_EQ(Popup::Focused(), pop);
    again->Abort();
    // An aborted popup is not kept for reuse: after this wait its handle is empty, and no third
    // result has arrived.
    StepSeconds(0.2f);
    EXPECT_EQ(results, (List<bool>{false, false}));
    EXPECT_FALSE(pop);
}

TEST_F(LegacyPopupTest, AMissingTemplateOrTestModeAnswersAtOnce) {
    Start();
    Handle<Popup> loaded = Popup::Open("legacy/missing", MakeRef<Params>(),
                                       [this](Ref<Popup::Result> result) { results.Add(result->isOk); });
    // A missing template gives an empty handle, yet the caller still gets its answer, with isOk
    // false.
    EXPECT_FALSE(loaded);
    // In test mode no popup is made: the result is OK and the loaded callback receives an empty
    // handle. The mode is static, so it is switched off again before the checks.
    Popup::SetTestMode(true);
    bool isLoadedTold = false;
    loaded = Popup::Open(
        "legacy/notice_popup", MakeRef<Params>(), [this](Ref<Popup::Result> result) { results.Add(result->isOk); },
        [&isLoadedTold](Handle<Popup> pop) { isLoadedTold = !pop; });
    Popup::SetTestMode(false);
    EXPECT_FALSE(loaded);
    EXPECT_TRUE(isLoadedTold);
    EXPECT_EQ(results, (List<bool>{false, true}));
}

TEST_F(LegacyPopupTest, ANoticeShowsItsListInPlaceOfItsMessageAndHidesWhatIsEmpty) {
    Start();
    const auto params = MakeRef<Params>();
    params->title = "";
    params->message = "하나";
    // A filled list takes the place of the message, so label 0 shows "둘" and not "하나". Two entries
    // leave label 2 inactive.
    params->messageList = {"둘", "셋"};
    params->btnOkText = "확인";
    const Handle<NoticePopup> pop = OpenNotice(params);
    EXPECT_EQ(pop->GetMessageString(0), "둘");
    EXPECT_EQ(pop->GetMessageString(1), "셋");
    EXPECT_FALSE(pop->GetMessageLabel(2)->GetNode()->IsActiveSelf());
    EXPECT_FALSE(pop->TitleLabel()->GetNode()->IsActiveSelf());
    EXPECT_TRUE(pop->BtnOkVisible());
    // No cancel text was set, and a button without text is hidden, just like the empty title
    // above.
    EXPECT_FALSE(pop->BtnCancelVisible());
    EXPECT_FALSE(pop->ImageVisible());

    // The popup holds the same Params object, so Refresh picks up these changes without a new
    // opening.
    params->messageList.Clear();
    params->message = "";
    pop->Refresh();
    EXPECT_FALSE(pop->MessageVisibles());
}

}
}
