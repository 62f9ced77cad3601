/*
 * Passes the ready panel's touches on as the screen's own events, so a listener needs only this
 * view, and runs the lessons. OnCreate sets up the relays and OnDestroy removes the events by key.
 * PlayTutorial closes the lessons before its callback runs.
 */
#include "features/ranking/screens/briefing/ranking_briefing_view.h"

#include "features/story/screens/tutorial/tutorial_sequencer.h"

namespace Program::View::Content::Ranking {

REGISTER_COMPONENT(RankingBriefingView, readyView, matchView, tutorial);

void RankingBriefingView::OnCreate() {
    Base::OnCreate();
    using Ready = Briefing::ReadyView::Event;
    Relay(readyView, Ready::Touch_Back, Event::Touch_Back);
    Relay(readyView, Ready::Touch_Grade, Event::Touch_Grade);
    Relay(readyView, Ready::Touch_Card, Event::Touch_Card);
    Relay(readyView, Ready::Touch_SelectASong, Event::Touch_SelectASong);
    Relay(readyView, Ready::Touch_Match, Event::Touch_Match);
    Relay(readyView, Ready::Touch_MusicInfo, Event::Touch_MusicInfo);
}

void RankingBriefingView::OnDestroy() {
    Base::OnDestroy();
    for (int key = 0; key <= static_cast<int>(Event::Touch_MusicInfo); ++key) RemoveEvent(key);
}

void RankingBriefingView::PlayTutorial(Delegate<void()> callback) {
    // Without a tutorial the callback runs at once, so a caller waiting on it still goes on.
    if (!tutorial) {
        callback.CallIfSet();
        return;
    }
    tutorial->SetActive(true);
    tutorial->Open();
    tutorial->Play({this, [this, callback] {
                        // The handle is tested again because this runs later, when the lessons
                        // end.
                        if (tutorial) tutorial->Close();
                        callback.CallIfSet();
                    }});
}

void RankingBriefingView::StopTutorial() {
    if (!tutorial) return;
    tutorial->Stop(false);
    tutorial->SetActive(false);
}

}
