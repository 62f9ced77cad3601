#pragma once

#include "features/ranking/screens/briefing/music_view.h"
#include "features/ranking/screens/views/grade_view.h"

namespace Engine {
class Animator;
class CanvasGroup;
}

namespace Program::View::Content::Common {
class SimpleModeChangeView;
class MusicInfoView;
}

namespace Program::View::Content::CellInventory {
class CellEquippedInfoView;
}

namespace Program::View::Content::Character {
class CharacterNuvoView;
}

namespace Program::View::Effect {
class MeteorAreaView;
}

namespace Program::View::Extensions {
class LerperCombiner;
}

namespace Program::View::Content::Ranking::Briefing {

/// The ranked mode with its symbol, the grade with its points, and the back and grade buttons.
class ModeView : public BaseView {
    COMPONENT(ModeView, BaseView);

public:
    enum class Event { Touch_Back, Touch_Grade };

    void OnCreate() override;
    void SetView(int modeIndex, int grade, int point);

private:
    Handle<Common::SimpleModeChangeView> symbolView;
    Handle<Engine::Button> buttonBack;
    Handle<Engine::Button> buttonGrade;
    Handle<GradePointView> gradePointView;
    List<Handle<Effect::MeteorAreaView>> meteorViews;
};

/// The steps of a match under the song machine: waiting for the ticket, the ticket spent, the song drawn, waiting for
/// the match button; each step fades its own panel in.
class StateView : public BaseView {
    COMPONENT(StateView, BaseView);

public:
    enum class Event { Touch_SelectASong, Touch_Match };
    enum class State { SelectWait, ConsumeTicket, SelectASong, MatchWait };
    static constexpr const char* SimpleFadeOut = "SimpleFadeOut";
    static constexpr const char* SimpleFadeIn = "SimpleFadeIn";

    void OnCreate() override;
    void OnDestroy() override;
    /// The last step stays.
    void SetNextState();
    State CurrentState() const { return currentState; }

private:
    void FadeOut();
    void FadeIn();

    Handle<Engine::Button> selectButton;
    Handle<Engine::Button> matchButton;
    Handle<Engine::ClipPlayer> selectBubbleAnim;
    Handle<Engine::ClipPlayer> selectWaitPanelAnim;
    Handle<Engine::ClipPlayer> selectASongPanelAnim;
    Handle<Engine::ClipPlayer> matchWaitPanelAnim;
    Handle<Engine::Node> fx_Consume;
    Handle<Engine::CanvasGroup> matchWaitGroup;
    State currentState = State::SelectWait;
};

/// The panel before a match: the mode, the song machine, the equipped deck and the steps with their two buttons.
class ReadyView : public BaseView {
    COMPONENT(ReadyView, BaseView);

public:
    enum class Event { Touch_Back, Touch_Grade, Touch_Card, Touch_SelectASong, Touch_Match, Touch_MusicInfo };

    void OnCreate() override;
    void OnDestroy() override;
    void SetModeView(int modeIndex, int grade, int point) { modeView->SetView(modeIndex, grade, point); }
    void SetMusicView(const List<std::optional<MusicSlotView::ViewData>>& datas) { musicView->SetView(datas); }
    void SetNextState() { stateView->SetNextState(); }
    bool IsPlayingRoulette() const { return musicView->IsPlaying(); }
    void PlayRouletee() { musicView->PlayRoulette(); }
    void SetPickMusic(int index) { musicView->SetPick(index); }
    const Handle<ModeView>& GetModeView() const { return modeView; }
    const Handle<MusicView>& GetMusicView() const { return musicView; }
    const Handle<StateView>& GetStateView() const { return stateView; }
    const Handle<CellInventory::CellEquippedInfoView>& EquippedView() const { return equippedView; }
    const Handle<Engine::RectTransform>& ToastTarget() const { return toastTarget; }

private:
    Handle<ModeView> modeView;
    Handle<MusicView> musicView;
    Handle<CellInventory::CellEquippedInfoView> equippedView;
    Handle<Engine::RectTransform> toastTarget;
    Handle<StateView> stateView;
};

/// A player on the match panel: grade, nickname and, where the card has room, the profile message.
class SimpleProfileView : public BaseView {
    COMPONENT(SimpleProfileView, BaseView);

public:
    void SetView(int grade, const std::string& nick, const std::string& comment);

private:
    Handle<GradeView> gradeView;
    Handle<Engine::Text> nickText;
    Handle<Engine::Text> commentText;
};

/// The face-off: both heroines and their cards, which slide in, the VS mark, the song, the loading mark while the
/// opponent is found, and meteors while the panel shows.
class MatchView : public BaseView {
    COMPONENT(MatchView, BaseView);

public:
    static constexpr const char* Animator_Stop = "Stop";

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void SetStopLoading();
    bool IsStopLoading() const;

    const Handle<SimpleProfileView>& MyProfileView() const { return myProfileView; }
    const Handle<SimpleProfileView>& OpponentProfileView() const { return opponentProfileView; }
    const Handle<Character::CharacterNuvoView>& MyNuvoView() const { return myNuvoView; }
    const Handle<Character::CharacterNuvoView>& OpponentNuvoView() const { return opponentNuvoView; }
    const Handle<Extensions::LerperCombiner>& LerperCombiner() const { return lerperCombiner; }
    const Handle<Engine::Node>& Vs() const { return vs; }
    const Handle<Common::MusicInfoView>& MusicView() const { return musicView; }

private:
    List<Handle<Effect::MeteorAreaView>> meteorViews;
    Handle<SimpleProfileView> myProfileView;
    Handle<SimpleProfileView> opponentProfileView;
    Handle<Character::CharacterNuvoView> myNuvoView;
    Handle<Character::CharacterNuvoView> opponentNuvoView;
    Handle<Extensions::LerperCombiner> lerperCombiner;
    Handle<Engine::Node> vs;
    Handle<Common::MusicInfoView> musicView;
    Handle<Engine::Animator> loadingAnim;
    Handle<UILocale> loadingLabel;
};

}
