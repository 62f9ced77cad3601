#pragma once

#include "content/domain/type/stage_types.h"
#include "features/ranking/screens/views/content_point.h"
#include "view/base/base_view.h"
#include "view/text/ui_locale.h"

namespace Engine {
class Button;
class CanvasGroup;
class ParticleSystem;
class Text;
}

namespace Extension::Lumo3D::UI {
class NumberBox_NUVO;
}

namespace Program::View::Content::Common {
class DifficultButtonGroupView;
}

namespace Program::View::Content::CellInventory {
class CellEquippedInfoView;
}

namespace Program::View::Tutorial {
class TutorialSequencer;
}

namespace Program::View::Content::Raduv {

/// One number of points, as the rows of the rank change popup hand it over.
class PointView : public BaseView, public Ranking::IContentPoint {
    COMPONENT(PointView, BaseView);

public:
    void SetPoint(const Ref<Ranking::ContentPointBaseData>& data) override;

private:
    Handle<Engine::Text> valueText;
};

namespace Briefing {

/// The picked song and artist, the player's place and points in the day, and the buttons around them.
class InfoView : public BaseView {
    COMPONENT(InfoView, BaseView);

public:
    enum class Event { Touch_Back, Touch_Reward, Touch_Rank, Touch_Score };
    struct ViewData {
        UILocale::Data MusicLocale = UILocale::Data(std::string());
        UILocale::Data ArtistLocale = UILocale::Data(std::string());
        UILocale::Data RankLocale = UILocale::Data::Formatted(std::string("{0}"), 0);
        uint32_t ContributionScore = 0;
    };

    void OnCreate() override;
    void SetView(const ViewData& data);

private:
    Handle<Engine::Button> backButton;
    Handle<Engine::Button> rewardButton;
    Handle<UILocale> musicText;
    Handle<UILocale> artistText;
    Handle<Engine::Button> rankButton;
    Handle<UILocale> rankText;
    Handle<Engine::Button> scoreButton;
    Handle<Extension::Lumo3D::UI::NumberBox_NUVO> scoreBox;
};

/// A pulse of light, one effect of its pool after the other, the first again after the last.
class SymbolBeatView : public BaseView {
    COMPONENT(SymbolBeatView, BaseView);

public:
    void PlayBeat();
    int NextIndex() const { return index; }

private:
    List<Handle<Engine::ParticleSystem>> pool;
    int32_t index = 0;
};

}

/// The screen before a streaming play: the song, the player's standing, the difficulty, the deck and the start.
class BriefingPage : public BaseView {
    COMPONENT(BriefingPage, BaseView);

public:
    using DifficultType = Model::Domain::Type::DifficultType;
    enum class Event { Touch_Back, Touch_Reward, Touch_Rank, Touch_Score, Touch_Difficult, Touch_Start, Touch_Card };
    struct ViewData {
        UILocale::Data MusicLocale = UILocale::Data(std::string());
        UILocale::Data ArtistLocale = UILocale::Data(std::string());
        UILocale::Data RankLocale = UILocale::Data::Formatted(std::string("{0}"), 0);
        uint32_t ContributionScore = 0;
        DifficultType SelectedDifficult = DifficultType::None;
    };
    /// How often the beat symbol pulses.
    static constexpr float BeatSeconds = 0.5f;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    bool Interactable() const;
    void SetInteractable(bool value);
    const Handle<CellInventory::CellEquippedInfoView>& EquippedView() const { return equippedView; }
    void SetView(const ViewData& data);
    void SetTutorial(Delegate<void()> callback);

private:
    Task Beat();

    Handle<Engine::CanvasGroup> group;
    Handle<Tutorial::TutorialSequencer> tutorial_Briefing;
    Handle<Common::DifficultButtonGroupView> difficultGroupView;
    Handle<Briefing::InfoView> infoView;
    Handle<Engine::Button> startButton;
    Handle<CellInventory::CellEquippedInfoView> equippedView;
    Handle<Briefing::SymbolBeatView> beatView;
    TaskHandle beating;
};

}
