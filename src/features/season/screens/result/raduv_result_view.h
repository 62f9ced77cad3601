#pragma once

#include "content/domain/type/stage_types.h"
#include "engine/animation/animator.h"
#include "engine/assets/template.h"
#include "runtime/task.h"
#include "view/base/base_view.h"
#include "view/text/ui_locale.h"
#include "widgets/common/character/character_nuvo_view.h"

namespace Engine {
class Animator;
class ClipPlayer;
class Button;
class CanvasGroup;
class Image;
class Text;
}

namespace Extension::Lumo3D::UI {
class IndexedImage;
class NumberBox_NUVO;
}

namespace Program::View::Content::Common {
class AdditionalStarlightView;
}

namespace Program::View::Content::Raduv::Result {

using LookData = Character::CharacterNuvoView::LookData;
using DifficultType = Model::Domain::Type::DifficultType;

/// A part of the result that directs itself: one task of its own, which a new start or a skip replaces.
class DirectedView : public BaseView {
public:
    BASE_COMPONENT_FIELDS(BaseView, anim);

    void OnDestroy() override;
    bool IsPlaying() const { return static_cast<bool>(direct); }
    /// Drops the task.
    void Clear();

protected:
    void Start(Task task);
    void Stop();
    void Trigger(const char* name);

    Handle<Engine::Animator> anim;
    TaskHandle direct;
};

/// The ground behind the result: the win or lose look with the heroine, confetti and lasers for a win, the door and
/// a speech bubble for a loss.
class BackgroundView : public DirectedView {
    COMPONENT(BackgroundView, DirectedView);

public:
    void OnCreate() override;
    void SetView(bool isWin, const std::optional<LookData>& lookData);
    void PlayDirect();
    void Skip();

private:
    Task Direct();

    Handle<Engine::Animator> bubbleAnim;
    Handle<Extension::Lumo3D::UI::IndexedImage> mainBg;
    Handle<Engine::Image> subBG;
    Handle<Character::CharacterNuvoView> nuvoView;
    List<Handle<Engine::Node>> winPanel;
    List<Handle<Engine::Node>> losePanel;
    Handle<Engine::Node> fx_Confetti;
    Handle<Engine::Node> fx_Laser;
    Handle<Engine::ClipPlayer> anim_Door;
    Engine::Color winColor = Engine::Color::White();
    Engine::Color loseColor = Engine::Color::White();
    bool isWin = false;
};

/// The song, its artist and the difficulty played, on the win or the lose panel.
class TitleView : public DirectedView {
    COMPONENT(TitleView, DirectedView);

public:
    struct ViewData {
        bool IsWin = false;
        DifficultType Difficult = DifficultType::None;
        UILocale::Data MusicLocale = UILocale::Data(std::string());
        UILocale::Data ArtistLocale = UILocale::Data(std::string());
    };

    void OnCreate() override;
    void SetView(const ViewData& data);
    void PlayDirect();
    void Skip();

private:
    Task Direct();

    Handle<UILocale> difficultLocale;
    Handle<Engine::Node> winPanel;
    Handle<UILocale> win_TitleLocale;
    Handle<UILocale> win_ArtistLocale;
    Handle<Engine::Node> losePanel;
    Handle<UILocale> lose_TitleLocale;
    Handle<UILocale> lose_ArtistLocale;
    bool isWin = false;
};

/// One of the points under the score, with a plus before it.
class SimpleValueView : public DirectedView {
    COMPONENT(SimpleValueView, DirectedView);

public:
    void OnCreate() override;
    void SetView(uint32_t value);
    void PlayDirect(int index);
    void Skip();

private:
    Task Direct(int index);

    Handle<Extension::Lumo3D::UI::NumberBox_NUVO> box;
};

/// The nickname, the score counted up, and after a win the point values one by one.
class ScoreView : public DirectedView {
    COMPONENT(ScoreView, DirectedView);

public:
    struct ViewData {
        bool IsWin = false;
        std::string NickName;
        int32_t Score = 0;
        List<uint32_t> values;
    };
    static constexpr float CountSeconds = 0.75f;

    void OnCreate() override;
    void SetView(const ViewData& data);
    void PlayDirect();
    void Skip();
    /// What the count shows `elapsed` seconds in: never more than the score.
    static uint32_t CountedScore(int32_t score, float elapsed);
    const List<Handle<SimpleValueView>>& ValueViews() const { return valueViews; }

private:
    Task Direct();

    Handle<Engine::Text> nickNameText;
    Handle<Extension::Lumo3D::UI::NumberBox_NUVO> scoreBox;
    List<Handle<SimpleValueView>> valueViews;
    bool isWin = false;
    int32_t score = 0;
};

/// The fashion coupons that the play won; hidden without.
class RewardView : public DirectedView {
    COMPONENT(RewardView, DirectedView);

public:
    void SetView(int32_t count);
    bool HasReward() const { return hasReward; }
    void PlayDirect();
    void Skip();

private:
    Task Direct();

    Handle<Engine::Text> text;
    bool hasReward = false;
};

}

namespace Program::View::Content::Result {

/// The end of a streaming play: the backdrop with the heroine, the song, the score counted up, the points and the
/// coupons won, and Next once the directing is done.
class RaduvResultView : public BaseView {
    COMPONENT(RaduvResultView, BaseView);

public:
    enum class Event { Touch_Next };
    struct ViewData {
        bool IsWin = false;
        int32_t Score = 0;
        Model::Domain::Type::DifficultType SelectedDifficult = Model::Domain::Type::DifficultType::None;
        std::optional<Raduv::Result::LookData> LookData;
        UILocale::Data MusicLocale = UILocale::Data(std::string());
        UILocale::Data ArtistLocale = UILocale::Data(std::string());
        std::string NickName;
        List<uint32_t> Values;
        int32_t ObtainFashionCoupon = 0;
    };

    void OnCreate() override;
    void OnDestroy() override;

    void SetView(const ViewData& data);
    void PlayDirect();
    void Skip();
    void PlayStarlight();
    void Clear();
    bool IsPlaying() const { return static_cast<bool>(direct); }
    const Handle<Engine::CanvasGroup>& Group() const { return group; }
    const Ref<Engine::Template>& PointGo() const { return pointGo; }

private:
    Task Direct();

    Handle<Engine::CanvasGroup> group;
    Ref<Engine::Template> pointGo;
    Handle<Engine::Node> safeArea;
    Handle<Common::AdditionalStarlightView> starlightView;
    Handle<Raduv::Result::BackgroundView> backgroundView;
    Handle<Raduv::Result::TitleView> titleView;
    Handle<Raduv::Result::ScoreView> scoreView;
    Handle<Raduv::Result::RewardView> rewardView;
    Handle<Engine::Animator> menuAnim;
    Handle<Engine::Button> nextButton;
    TaskHandle direct;
};

}
