/*
 * Wires the concert page: child views and buttons raise events, which the page passes on as its
 * own main or briefing events. Changing the mode by the arrows is handled here first, so the mode
 * view, the song title and the artist already agree when Change_Family goes out. The titles and
 * artists are kept from SetBriefingView and looked up by mode index, so that call has to come
 * before a song is drawn. The page also holds the handle of the one tutorial that may be running.
 */
#include "features/season/screens/concert/radadudir_concert_view.h"

#include "audio/builtin/built_in_audio.h"
#include "core/analytics/client_error_log_handler.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/text.h"
#include "features/cells/screens/views/cell_inventory_view.h"
#include "features/story/screens/tutorial/tutorial_template.h"
#include "runtime/format.h"
#include "widgets/common/content/simple_timer_view.h"

namespace Program::View::Content::Radadudir {

using Model::Service::Content::BuiltInAudio;

using Model::Domain::Type::AnalystClientErrorCode;
using Model::Service::Implement::ClientErrorLogHandler;

REGISTER_COMPONENT(TopUIView, backButton, timerView);
REGISTER_COMPONENT(BottomUIView, startButton, rewardButton, detailButton);
// The deck line is the one part registered as optional, which is why SetDeckNeed tests it and the
// other setters use their parts directly.
REGISTER_COMPONENT(RadadudirConcertView, safeArea, mainPanel, topUIView, bottomUIView, rankView, briefingPanel, modeView,
                   musicTitle, musicArtist, equippedView, toastTarget, playBtn, Optional(deckNeed));

void TopUIView::OnCreate() {
    Base::OnCreate();
    backButton->OnClick().Add({this, [this] {
                                   BuiltInAudio::Play(BuiltInAudio::NormalButton);
                                   DoEvent(Event::Touch_Back);
                               }});
}

void TopUIView::SetTimerView(DateTime expiredAt) {
    timerView->SetView(expiredAt, Common::SimpleTimerView::Type::Ranking, true);
}

void BottomUIView::OnCreate() {
    Base::OnCreate();
    startButton->OnClick().Add({this, [this] {
                                    BuiltInAudio::Play(BuiltInAudio::GameStart);
                                    DoEvent(Event::Touch_Start);
                                }});
    // These two buttons differ in nothing but their event. It is captured by value, because the
    // loop's pair is gone when a click arrives.
    for (const auto& [button, event] : {std::pair{rewardButton, Event::Touch_Reward}, std::pair{detailButton, Event::Touch_Detail}}) {
        button->OnClick().Add({this, [this, event] {
                                   BuiltInAudio::Play(BuiltInAudio::NormalButton);
                                   DoEvent(event);
                               }});
    }
}

void RadadudirConcertView::OnCreate() {
    Base::OnCreate();
    Relay(topUIView, TopUIView::Event::Touch_Back, MainEvent::Touch_Back);
    for (const auto event : {BottomUIView::Event::Touch_Start, BottomUIView::Event::Touch_Reward, BottomUIView::Event::Touch_Detail}) {
        // The cast works because the three values carry the same numbers in both enums:
        // Touch_Reward is 2 here and 2 in MainEvent. Renumbering one side alone would send a
        // button to another action.
        Relay(bottomUIView, event, static_cast<MainEvent>(event));
    }
    Relay(rankView, RankView::Event::Touch_Player, MainEvent::Touch_Player);
    Relay(modeView, ModeView::Event::Touch_Back, BriefingEvent::Touch_Back);
    Relay(modeView, ModeView::Event::Touch_Record, BriefingEvent::Touch_Record);
    // The arrows are not relayed like the other events, since the page has to switch mode and song
    // itself before it tells its listeners.
    modeView->BindEvent(ModeView::Event::Touch_Prev, {this, [this] { ChangeMode(false); }});
    modeView->BindEvent(ModeView::Event::Touch_Next, {this, [this] { ChangeMode(true); }});
    playBtn->OnClick().Add({this, [this] {
                                BuiltInAudio::Play(BuiltInAudio::GameStart);
                                DoEvent(BriefingEvent::Touch_Play);
                            }});
}

void RadadudirConcertView::OnDestroy() {
    // The tutorial runs on the page's own nodes, so it is stopped while they still exist.
    StopTutorial();
    titleList.reset();
    artistList.reset();
    Base::OnDestroy();
}

bool RadadudirConcertView::IsMainShown() const { return mainPanel && mainPanel->IsActiveSelf(); }

// Sets both panels from the one flag, so exactly one face is active afterwards.
void RadadudirConcertView::ChangeView(bool isMain) {
    mainPanel->SetActive(isMain);
    briefingPanel->SetActive(!isMain);
}

// Jumps straight to a mode and raises no event, so the caller has to follow up on the change of
// family itself.
void RadadudirConcertView::ChangeMode(int index) {
    modeView->SetView(index);
    SetMusicView(index);
}

void RadadudirConcertView::ChangeMode(bool isNext) {
    modeView->ChangeMode(isNext);
    // The mode view works out the new index, so it is read back only after the step.
    SetMusicView(modeView->CurrentIndex());
    // Raised last, so that a listener asking for CurrentModeIndex gets the new mode.
    DoEvent(MainEvent::Change_Family);
}

void RadadudirConcertView::SetMusicView(int index) {
    musicTitle->SetDatas(GetTitleLocale(index));
    musicArtist->SetDatas(GetArtistLocale(index));
}

namespace {

// The lookup shared by titles and artists. Either failure is logged and answered with empty text,
// so the label is still set and does not keep the previous song. Index 4 in a list of four titles
// logs "Index : 4" and "Title List Count : 4".
UILocale::Data EntryAt(const std::optional<List<UILocale::Data>>& list, int index, AnalystClientErrorCode missing,
                       AnalystClientErrorCode outside, const char* countLabel) {
    if (!list) {
        ClientErrorLogHandler::OnErrorLog(missing);
        return UILocale::Data::Empty();
    }
    if (index < 0 || index >= list->Count()) {
        ClientErrorLogHandler::OnErrorLog(outside, Format("Index : {0}", index), Format(std::string(countLabel) + " : {0}", list->Count()));
        return UILocale::Data::Empty();
    }
    return (*list)[index];
}

}

UILocale::Data RadadudirConcertView::GetTitleLocale(int index) const {
    return EntryAt(titleList, index, AnalystClientErrorCode::RadadudirConcertView_GetTitleLocale_Null_TitleList,
                   AnalystClientErrorCode::RadadudirConcertView_GetTitleLocale_Invalid_TitleList, "Title List Count");
}

UILocale::Data RadadudirConcertView::GetArtistLocale(int index) const {
    return EntryAt(artistList, index, AnalystClientErrorCode::RadadudirConcertView_GetArtistLocale_Null_ArtistList,
                   AnalystClientErrorCode::RadadudirConcertView_GetArtistLocale_Invalid_ArtistList, "Artist List Count");
}

void RadadudirConcertView::SetTimerView(DateTime endAt) { topUIView->SetTimerView(endAt); }
void RadadudirConcertView::SetTopFixedView(Ref<ItemView::ViewData> viewData) { rankView->SetTopFixedView(std::move(viewData)); }
void RadadudirConcertView::SetRankView(Ref<ItemView::RankData> rankData) { rankView->SetRankView(std::move(rankData)); }

void RadadudirConcertView::SetBriefingView(int firstIndex, List<int32_t> scoreList, List<UILocale::Data> titles,
                                           List<UILocale::Data> artists) {
    // Both lists are stored before SetMusicView runs below; the other way round it would log a
    // missing list, or draw the songs of an earlier call.
    titleList = std::move(titles);
    artistList = std::move(artists);
    modeView->SetView(firstIndex, std::move(scoreList));
    SetMusicView(firstIndex);
}

void RadadudirConcertView::SetDeckNeed(const std::string& text) {
    if (!deckNeed) return;
    deckNeed->SetText(text);
    // Empty text hides the whole node, and the next text that is not empty brings it back.
    deckNeed->GetNode()->SetActive(!text.empty());
}

void RadadudirConcertView::PlayTutorial(int pathIndex, Delegate<void()> callback) {
    // Ends a tutorial still running before its handle is overwritten; otherwise nothing could stop
    // it any more.
    StopTutorial();
    tutorial = StartTask(Tutorial::PlayTutorialTemplate(TutorialPath[pathIndex], safeArea->GetNode(), std::move(callback)));
}

void RadadudirConcertView::StopTutorial() { StopTask(tutorial); }


}
