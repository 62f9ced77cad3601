/*
 * Drives the song selection screen: it turns the events of the back button, the pickers and the
 * chart into the screen's own, scrolls a ticker line, and starts the tutorials. The events are
 * wired once in OnCreate, so a listener needs to bind to the screen alone. The ticker is a
 * coroutine held by its task handle; a new text replaces the run, and destruction removes it. The
 * three tutorials share one path, which shows a sequencer, closes it when it has played and then
 * answers the caller.
 */
#include "features/season/screens/selecting/selecting_view.h"

#include "engine/ui/controls/button.h"
#include "features/story/screens/tutorial/tutorial_sequencer.h"
#include "foundation/scene/path_lookup.h"
#include "foundation/scene/rect_transform_extension.h"
#include "foundation/tasks/coroutine_task_manager.h"
#include "engine/scene/frame_time.h"
#include "widgets/common/content/simple_timer_view.h"
#include "widgets/common/text/dynamic_text_sizer.h"

namespace Program::View::Content::Raduv::Selecting {

using Extension::Lumo3D::CoroutineTaskManager;

// The sizer is optional here, which is why SetView tests it and uses the other fields untested.
REGISTER_COMPONENT(RaduvMusicInfoView, Optional(sizer1), locale1, trans1, speed, toLeft);
REGISTER_COMPONENT(SelectingView, timerView, backButton, musicInfoView, musicInfoViewObj, artistView, musicView,
                   rankView, tutorial_SelectArtist, tutorial_SelectMusic, tutorial_Ranking,
                   tutorial_Ranking_NotBlindRect);
REGISTER_COMPONENT(SimpleMusicView, titleLocale, artistLocale);

// The ticker.

void RaduvMusicInfoView::OnDestroy() {
    // Scroll loops for as long as the handle is set and moves trans1 each frame, so the task must
    // go before the view does.
    CoroutineTaskManager::RemoveTask(direct);
    direct = nullptr;
    BaseView::OnDestroy();
}

// Scroll reads the line's width once, at its start, so the text and its size are settled before
// Play.
void RaduvMusicInfoView::SetView(const UILocale::Data& data) {
    locale1->SetDatas(data);
    if (sizer1) sizer1->UpdateTextSize();
    Play();
}

void RaduvMusicInfoView::Play() {
    // The old run is removed first; two loops would both move trans1.
    CoroutineTaskManager::RemoveTask(direct);
    direct = CoroutineTaskManager::AddTask(Scroll());
}

Task RaduvMusicInfoView::Scroll() {
    // A lap runs from the view's width to minus the line's width: with a view of 600 and a line of
    // 400, from 600 down to -400, 1000 units in all.
    const float start = Placement().Width();
    const float width = trans1->Width();
    Vector2 at{start, 0};
    trans1->SetAnchoredPosition(at);
    co_await NextFrame();
    while (true) {
        // Speed counts in hundreds of units: at speed 1, a frame of 0.02 seconds moves the line by
        // 2.
        at.x += Engine::FrameTime::Delta() * speed * 100 * (toLeft ? -1.0f : 1.0f);
        trans1->SetAnchoredPosition(at);
        co_await NextFrame();
        if (at.x > -width) continue;
        // The handle is looked at only between laps, after the line has left the view.
        if (!direct) co_return;
        at.x = start;
        trans1->SetAnchoredPosition(at);
    }
}

// The screen.

void SelectingView::OnCreate() {
    BaseView::OnCreate();
    RaiseOnClick(backButton, Event::onClick_Back);
    // Artists, songs and chart rows all come out as onClick_Item, so the event alone does not tell
    // which of the three was touched.
    Relay(artistView, ArtistView::Event::onClick_Artist, Event::onClick_Item);
    Relay(artistView, ArtistView::Event::onValueChanged_Text, Event::onValueChanged_Text);
    Relay(artistView, ArtistView::Event::onClick_Search, Event::onClick_Search);
    Relay(artistView, ArtistView::Event::onEnd_Search, Event::onEnd_Search);
    Relay(musicView, MusicView::Event::onClick_Music, Event::onClick_Item);
    Relay(rankView, RankView::Event::onClick_Rank, Event::onClick_Item);
    Relay(rankView, RankView::Event::onClick_Refresh, Event::onClick_Refresh);
    Relay(rankView, RankView::Event::appear_MyItem, Event::appear_MyItem);
    Relay(rankView, RankView::Event::disappear_MyItem, Event::disappear_MyItem);
    const Handle<Engine::Canvas> canvas = Extension::Lumo3D::LumoExtension::GetParentCanvas(GetNode());
    for (const Handle<Tutorial::TutorialSequencer>& each : {tutorial_SelectArtist, tutorial_SelectMusic, tutorial_Ranking}) {
        if (each) each->SetCanvasTo(canvas, false);
    }
}

bool SelectingView::MusicInfoVisible() const { return musicInfoViewObj->IsActiveSelf(); }

void SelectingView::SetMusicInfoVisible(bool visible) { musicInfoViewObj->SetActive(visible); }

void SelectingView::SetMusicInfoView(Model::Domain::TextId artistName, Model::Domain::TextId musicName) {
    // The artist fills {0}, the coloured part of the format, and the song {1}; the order of the
    // arguments matters.
    musicInfoView->SetView(UILocale::Data::Formatted(std::string(MusicInfoFormat), UILocale::Value(artistName),
                                                     UILocale::Value(musicName)));
}

void SelectingView::RunTutorial(const Handle<Tutorial::TutorialSequencer>& sequencer, Delegate<void()> callback) {
    // A missing sequencer still answers the callback, so a caller waiting for the lesson's end
    // goes on.
    if (!sequencer) return callback.CallIfSet();
    sequencer->GetNode()->SetActive(true);
    sequencer->Open();
    // The sequencer closes before the callback runs, so whatever the callback opens comes after
    // this lesson.
    sequencer->Play({this, [sequencer, callback] {
                         if (sequencer) sequencer->Close();
                         callback.CallIfSet();
                     }});
}

void SelectingView::SetSelectArtistTutorial(Delegate<void()> callback) { RunTutorial(tutorial_SelectArtist, std::move(callback)); }

void SelectingView::SetSelectMusicTutorial(Delegate<void()> callback) { RunTutorial(tutorial_SelectMusic, std::move(callback)); }

void SelectingView::SetRankingTutorial(const Handle<Engine::RectTransform>& myRankRectTransform, Delegate<void()> callback) {
    Handle<Engine::RectTransform> target = myRankRectTransform ? myRankRectTransform : rankView->MyRankRectTrans();
    // A row that is not active on screen cannot be pointed at. An inactive given row leads
    // straight to the list; the pinned row stands in only when no row was given.
    if (target && !target->GetNode()->IsActiveInHierarchy()) target = nullptr;
    if (!target && rankView->Scroller()) target = rankView->Scroller()->GetTransform();
    if (target && tutorial_Ranking_NotBlindRect) {
        Extension::Lumo3D::RectTransformExtension::CopyRectTransform(tutorial_Ranking_NotBlindRect, target);
        // The position is set after the copy, so the target's own position is the one that stands.
        tutorial_Ranking_NotBlindRect->SetPosition(target->Position());
    }
    RunTutorial(tutorial_Ranking, std::move(callback));
}

void SimpleMusicView::SetView(const UILocale::Data& title, const UILocale::Data& artist) {
    titleLocale->SetDatas(title);
    artistLocale->SetDatas(artist);
}

}
