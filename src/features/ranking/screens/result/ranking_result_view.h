#pragma once

#include "content/domain/type/rank_types.h"
#include "features/ranking/screens/views/grade_view.h"
#include "runtime/task.h"

namespace Engine {
class Animator;
class Button;
class CanvasGroup;
class ClipPlayer;
class Text;
}

namespace Extension::Lumo3D::UI {
class IndexedImage;
}

namespace Program::View::Content::Common {
class AdditionalStarlightView;
class MusicInfoView;
}

namespace Program::View::Content::Character {
class CharacterNuvoView;
}

namespace Program::View::Content::Ranking::Result {

using MatchResultType = Model::Domain::Type::MatchResultType;

/// The ground of the result: its picture and panels by the player's outcome.
class BackgroundDecoView : public BaseView {
    COMPONENT(BackgroundDecoView, BaseView);

public:
    void OnCreate() override;
    void SetView(MatchResultType resultType);

private:
    Handle<Extension::Lumo3D::UI::IndexedImage> background;
    Handle<Engine::Node> commonPanel;
    Handle<Engine::Node> winPanel;
    Handle<Engine::Node> losePanel;
};

/// The big win, lose and draw words that a result's template may play: one animation each, whose state has the
/// result's name. Skipping runs the state to its end within a frame.
class DirectionView : public BaseView {
    COMPONENT(DirectionView, BaseView);

public:
    static constexpr std::string_view WinAnim = "WinDirection", LoseAnim = "LoseDirection", DrawAnim = "DrawDirection";

    void OnCreate() override;
    void Init();
    /// Shows only the result's animation; any other result shows none.
    void SetView(MatchResultType resultType);
    bool IsPlay(MatchResultType resultType) const;
    void Skip(MatchResultType resultType);

private:
    /// The animation of a win, a loss or a draw, with its state's name; none for any other result.
    std::pair<Handle<Engine::Animator>, std::string_view> Of(MatchResultType resultType) const;

    Handle<Engine::Animator> winDirection;
    Handle<Engine::Animator> loseDirection;
    Handle<Engine::Animator> drawDirection;
};

/// Where the won or lost points are told after the recounter: the win panel with its starlight, or the lose panel.
class ResultAreaView : public BaseView {
    COMPONENT(ResultAreaView, BaseView);

public:
    void OnCreate() override;
    void SetView(bool win);
    const Handle<Common::AdditionalStarlightView>& AdditionalView() const { return additionalView; }
    Task PlayAdditionalFade(bool fadeIn);
    Task PlayFirework();

private:
    Handle<Engine::Node> winPanel;
    Handle<Engine::CanvasGroup> additionalGroup;
    Handle<Common::AdditionalStarlightView> additionalView;
    List<Handle<Engine::Node>> fireworks;
    Handle<Engine::Node> losePanel;
};

/// One player's card on the result: grade, nickname, the outcome's mark and the score, coloured by the outcome.
class SimpleProfileResultView : public BaseView {
    COMPONENT(SimpleProfileResultView, BaseView);

public:
    void OnCreate() override;
    void Init();
    void SetScore(uint32_t value);
    void ClearScore();
    void SetView(int grade, const std::string& nick, MatchResultType resultType);
    void SetActiveResultImage();
    void SetScoreColorByResult();
    MatchResultType Result() const { return result; }

private:
    void SelectScoreMaterial(int index);

    Handle<GradeView> gradeView;
    Handle<Engine::Text> nickText;
    Handle<Engine::Node> panelResult;
    List<Handle<Engine::Node>> resultImages;
    Handle<Engine::Text> scoreBox;
    Handle<Engine::ClipPlayer> scoreAnim;
    Engine::Color scoreColor = Engine::Color::White();
    Engine::Color scoreLoseColor = Engine::Color::Gray();
    MatchResultType result = MatchResultType::None;
};

}

namespace Program::View::Content::Ranking {

/// The result of a ranked match: both heroines with their cards and scores, the song, the confetti of a win, the next
/// button, and the place where the won or lost points are told.
class RankingResultView : public BaseView {
    COMPONENT(RankingResultView, BaseView);

public:
    enum class Event { Touch_Next };
    static constexpr const char* TutorialPath = "prefab/Content/Ranking/Tutorial_Win";

    void OnCreate() override;
    void OnDestroy() override;
    void Init();
    void PlayTutorial();
    void StopTutorial();

    const Handle<Engine::CanvasGroup>& Group() const { return group; }
    const Ref<Engine::Template>& PointGo() const { return pointGo; }
    const Handle<Result::BackgroundDecoView>& BackgroundView() const { return backgroundView; }
    const Handle<Engine::Node>& MainPanel() const { return mainPanel; }
    const Handle<Engine::Node>& Fx_Confetti() const { return fx_Confetti; }
    const Handle<Character::CharacterNuvoView>& MyNuvoView() const { return myNuvoView; }
    const Handle<Character::CharacterNuvoView>& OpponentNuvoView() const { return opponentNuvoView; }
    const Handle<Result::SimpleProfileResultView>& MyProfileView() const { return myProfileView; }
    const Handle<Result::SimpleProfileResultView>& OpponentProfileView() const { return opponentProfileView; }
    const Handle<Engine::ClipPlayer>& ButtonAinm() const { return buttonAnim; }
    const Handle<Common::MusicInfoView>& MusicView() const { return musicView; }
    const Handle<Result::ResultAreaView>& AreaView() const { return areaView; }

private:
    Handle<Engine::CanvasGroup> group;
    Handle<Engine::RectTransform> safeArea;
    Ref<Engine::Template> pointGo;
    Handle<Result::BackgroundDecoView> backgroundView;
    Handle<Engine::Node> mainPanel;
    Handle<Engine::Node> fx_Confetti;
    Handle<Character::CharacterNuvoView> myNuvoView;
    Handle<Character::CharacterNuvoView> opponentNuvoView;
    Handle<Result::SimpleProfileResultView> myProfileView;
    Handle<Result::SimpleProfileResultView> opponentProfileView;
    Handle<Engine::ClipPlayer> buttonAnim;
    Handle<Engine::Button> nextButton;
    Handle<Common::MusicInfoView> musicView;
    Handle<Result::ResultAreaView> areaView;
    TaskHandle tutorial;
};

}
