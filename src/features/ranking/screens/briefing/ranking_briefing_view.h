/*
 * Declares the view that holds the two briefing panels and the lessons, and gives its owner one
 * set of touch events in place of the ready panel's own.
 */
#pragma once

#include "features/ranking/screens/briefing/briefing_views.h"
#include "view/base/present_view.h"

namespace Program::View::Tutorial {
class TutorialSequencer;
}

namespace Program::View::Content::Ranking {

/// The briefing of a ranked match: the ready panel, then the face-off panel, and the briefing's lessons.
class RankingBriefingView : public PresentView {
    COMPONENT(RankingBriefingView, PresentView);

public:
    // OnDestroy removes keys from 0 up to Touch_MusicInfo, so a new event must go before that one.
    enum class Event { Touch_Back, Touch_Grade, Touch_Card, Touch_SelectASong, Touch_Match, Touch_MusicInfo };

    void OnCreate() override;
    void OnDestroy() override;
    void PlayTutorial(Delegate<void()> callback);
    void StopTutorial();

    const Handle<Briefing::ReadyView>& ReadyView() const { return readyView; }
    const Handle<Briefing::MatchView>& MatchView() const { return matchView; }
    // Null while there is no ready panel, so callers must test it.
    Handle<Engine::RectTransform> ToastTarget() const { return readyView ? readyView->ToastTarget() : nullptr; }

private:
    Handle<Briefing::ReadyView> readyView;
    Handle<Briefing::MatchView> matchView;
    Handle<View::Tutorial::TutorialSequencer> tutorial;
};

}
