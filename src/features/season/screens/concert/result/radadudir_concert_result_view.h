/*
 * Declares the view that the result presenter drives in order: SetView, PlayDirect, polling
 * IsPlaying until the entrance ends, and PlayStarlight when the rank popup is shown. Its parts are
 * bound by the names listed in REGISTER_COMPONENT, so a renamed member must be renamed there too;
 * only isWin and direct are plain run-time state.
 */
#pragma once

#include "content/domain/type/rank_types.h"
#include "view/base/base_view.h"
#include "view/text/ui_locale.h"

namespace Engine {
class Animator;
class Button;
class CanvasGroup;
class Template;
}

namespace Extension::Lumo3D::UI {
class IndexedImage;
class NumberBox_NUVO;
}

namespace Program::View::Content::Common {
class AdditionalStarlightView;
class SimpleModeChangeView;
}

namespace Program::View::Content::Radadudir {

/// The end of a concert play: won or lost, the song's difficulty, the score and the family of the mode, after a
/// short entrance; its menu goes on.
class RadadudirConcertResultView : public BaseView {
    COMPONENT(RadadudirConcertResultView, BaseView);

public:
    // Raised by the menu button; the presenter decides between the popup and the briefing.
    enum class Event { Touch_Next };
    using RankModeType = Model::Domain::Type::RankModeType;

    struct ViewData {
        UILocale::Data DifficultLocale = UILocale::Data::Empty();
        bool IsWin = false;
        int32_t Score = 0;
        RankModeType ModeType = RankModeType::Health;
    };

    // Seconds the difficulty takes to reach full alpha; the score panel appears only afterwards.
    static constexpr float DifficultFadeSeconds = 0.15f;
    /// The family symbol of a won mode; empty outside the four modes.
    static std::string FamilyEffectPath(RankModeType mode);

    void OnCreate() override;
    void OnDestroy() override;

    void SetView(const ViewData& data);
    void PlayDirect();
    // True from PlayDirect until Direct clears the handle as its last step.
    bool IsPlaying() const { return static_cast<bool>(direct); }
    void PlayStarlight();
    const Handle<Engine::CanvasGroup>& Group() const { return group; }
    // Handed to the rank popup's rows by the presenter; null once the view is destroyed.
    const Ref<Engine::Template>& PointGo() const { return pointGo; }

private:
    Task Direct();

    Handle<Engine::CanvasGroup> group;
    Ref<Engine::Template> pointGo;
    Handle<Engine::Node> safeArea;
    Handle<Common::AdditionalStarlightView> starlightView;
    Handle<Engine::Node> decoWin;
    List<Handle<Extension::Lumo3D::UI::IndexedImage>> winFamilySabers;
    Handle<Engine::Node> decoLose;
    List<Handle<Common::SimpleModeChangeView>> loseModeChangeViews;
    List<Handle<Extension::Lumo3D::UI::IndexedImage>> loseFamilySabers;
    Handle<Engine::CanvasGroup> difficultGroup;
    Handle<UILocale> difficultLocale;
    Handle<Engine::Node> scorePanel;
    Handle<Engine::Node> scoreWin;
    Handle<Engine::Node> scoreLose;
    Handle<Extension::Lumo3D::UI::NumberBox_NUVO> scoreBox;
    Handle<Engine::RectTransform> familyScaler;
    Handle<Engine::Animator> menuAnim;
    Handle<Engine::Button> menuBtn;
    // Kept from SetView because Direct picks its sound by it later.
    bool isWin = false;
    TaskHandle direct;
};

}
