/*
 * Steps through the concert modes with a sliding symbol and the score of the chosen mode. ModeView
 * turns buttons into events and holds the scores; SymbolChangeView owns the current index and
 * slides two symbol views that swap roles after each change. Both may be given values before they
 * are created, so their OnCreate keeps what was set earlier.
 */
#include "features/season/screens/concert/views/concert_mode_view.h"

#include "audio/builtin/built_in_audio.h"
#include "core/analytics/client_error_log_handler.h"
#include "engine/scene/frame_time.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/text.h"
#include "runtime/format.h"
#include "view/numbers/number_box_nuvo.h"
#include "widgets/common/content/simple_mode_change_view.h"

namespace Program::View::Content::Radadudir {

using Model::Service::Content::BuiltInAudio;

using Model::Domain::Type::AnalystClientErrorCode;
using Model::Service::Implement::ClientErrorLogHandler;

REGISTER_COMPONENT(SymbolChangeView, playTime, cutRate, appearCurve, disappearCurve, leftPoint, centerPoint, rightPoint,
                   simpleView1, simpleView2);
REGISTER_COMPONENT(ModeView, backButton, recordButton, prevButton, nextButton, symbolView, recordBox, emptylocale);

void SymbolChangeView::OnCreate() {
    Base::OnCreate();
    Prepare();
}

void SymbolChangeView::Prepare() {
    // The briefing sets its mode while it is still hidden, before this view has been created.
    if (mainView) return;
    // Done once until OnDestroy clears the pair; assigning again would undo the swap made at the
    // end of a slide.
    mainView = simpleView1;
    subView = simpleView2;
    mainView->GetNode()->SetActive(true);
    subView->GetNode()->SetActive(false);
}

void SymbolChangeView::OnDestroy() {
    StopTask(changing);
    mainView = subView = nullptr;
    Base::OnDestroy();
}

// Gives 0 without a symbol view, which ChangeView raises to 1 so that it never divides by zero.
int SymbolChangeView::Modes() const { return simpleView2 ? simpleView2->Modes() : 0; }

void SymbolChangeView::SetView(int index) {
    Prepare();
    StopTask(changing);
    currentIndex = index;
    // A stopped slide can leave the main view off centre and shrunk, so position and scale are
    // both restored.
    mainView->Placement().SetAnchoredPosition(centerPoint->AnchoredPosition());
    mainView->Placement().SetLocalScale(Vector3::One());
    mainView->GetNode()->SetActive(true);
    mainView->SetView(index);
    subView->GetNode()->SetActive(false);
}

void SymbolChangeView::ChangeView(bool isNext) {
    Prepare();
    // A slide cut off midway has not swapped the views, so the main one may still show the mode
    // before; it is redrawn with the current index first.
    mainView->SetView(currentIndex);
    const int modes = std::max(Modes(), 1);
    // Wraps both ways. With 4 modes, going back from 0 gives -1, then 3; going on from 3 gives 4,
    // then 0. The index changes at once, before the slide ends.
    currentIndex = ((currentIndex + (isNext ? 1 : -1)) % modes + modes) % modes;
    StopTask(changing);
    changing = StartTask(Change(isNext));
}

Task SymbolChangeView::Change(bool isNext) {
    const Vector2 left = leftPoint->AnchoredPosition(), center = centerPoint->AnchoredPosition(),
                  right = rightPoint->AnchoredPosition();
    // Going on, the old symbol leaves to the left and the new one enters from the right; going
    // back mirrors this.
    const Vector2 mainFrom = center, mainTo = isNext ? left : right;
    const Vector2 subFrom = isNext ? right : left, subTo = center;
    subView->SetView(currentIndex);
    subView->Placement().SetAnchoredPosition(subFrom);
    subView->Placement().SetLocalScale(Vector3::Zero());
    subView->GetNode()->SetActive(true);
    float elapsed = 0;
    // The curves are read against the full playTime but the loop stops at the cut: with 0.5 s and
    // a rate of 0.8 it ends near 0.4 s, at about 0.8 of the curves.
    while (elapsed < playTime * cutRate) {
        co_await NextFrame();
        elapsed += Engine::FrameTime::Delta();
        const float r = std::min(elapsed / playTime, 1.0f);
        const float out = disappearCurve.Interpolate(r), in = appearCurve.Interpolate(r);
        mainView->Placement().SetAnchoredPosition(mainFrom + (mainTo - mainFrom) * out);
        mainView->Placement().SetLocalScale(Vector3::One() * (1 - out));
        subView->Placement().SetAnchoredPosition(subFrom + (subTo - subFrom) * in);
        subView->Placement().SetLocalScale(Vector3::One() * in);
    }
    // Sets the exact end values, since the loop may stop short of them.
    mainView->Placement().SetAnchoredPosition(mainTo);
    mainView->Placement().SetLocalScale(Vector3::Zero());
    subView->Placement().SetAnchoredPosition(subTo);
    subView->Placement().SetLocalScale(Vector3::One());
    // The symbol now in the centre becomes the main view, so the one hidden next is the old
    // symbol.
    std::swap(mainView, subView);
    subView->GetNode()->SetActive(false);
}

void ModeView::OnCreate() {
    Base::OnCreate();
    backButton->OnClick().Add({this, [this] {
                                   BuiltInAudio::Play(BuiltInAudio::ReturnButton);
                                   DoEvent(Event::Touch_Back);
                               }});
    const std::pair<Handle<Engine::Button>, Event> buttons[] = {
        {recordButton, Event::Touch_Record}, {prevButton, Event::Touch_Prev}, {nextButton, Event::Touch_Next}};
    for (const auto& [button, event] : buttons) {
        button->OnClick().Add({this, [this, event] {
                                   BuiltInAudio::Play(BuiltInAudio::NormalButton);
                                   DoEvent(event);
                               }});
    }
    // A strip given its scores while it was hidden keeps what they show.
    if (scoreList) return;
    // Until scores arrive the strip shows the empty text instead of a number.
    recordBox->GetNode()->SetActive(false);
    emptylocale->GetNode()->SetActive(true);
}

int ModeView::CurrentIndex() const { return symbolView ? symbolView->CurrentIndex() : 0; }

void ModeView::SetView(int index, List<int32_t> scores) {
    // Stored first, because the call below reads the list to show the score.
    scoreList = std::move(scores);
    SetView(index);
}

void ModeView::SetView(int index) {
    symbolView->SetView(index);
    ShowScore(index);
}

void ModeView::ChangeMode(bool isNext) {
    symbolView->ChangeView(isNext);
    // The index is already the new one here, though the symbol is still sliding.
    ShowScore(symbolView->CurrentIndex());
}

// A missing list or an index outside it is logged and gives 0, which ShowScore displays as no
// record.
int32_t ModeView::GetScore(int index) const {
    if (!scoreList) {
        ClientErrorLogHandler::OnErrorLog(AnalystClientErrorCode::ModeView_GetScore_Null_ScoreList);
        return 0;
    }
    if (index < 0 || index >= scoreList->Count()) {
        ClientErrorLogHandler::OnErrorLog(AnalystClientErrorCode::ModeView_GetScore_Invalid_ScoreList,
                                          Format("Index : {0}", index), Format("Score List Count : {0}", scoreList->Count()));
        return 0;
    }
    return (*scoreList)[index];
}

void ModeView::ShowScore(int index) {
    const int32_t score = GetScore(index);
    // Exactly one of the two is visible: 1 or more shows the number, 0 or less the empty text.
    recordBox->GetNode()->SetActive(score >= 1);
    emptylocale->GetNode()->SetActive(score < 1);
    if (score >= 1) recordBox->SetValue(static_cast<uint32_t>(score));
}

}
