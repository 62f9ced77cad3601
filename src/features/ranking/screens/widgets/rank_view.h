#pragma once

#include <array>

#include "view/base/base_view.h"
#include "view/text/ui_locale.h"

namespace Engine {
class ClipPlayer;
class Text;
}

namespace Extension::Lumo3D::UI {
class IndexedImage;
}

namespace Program::View::Content::Ranking {

/// A reward row's rank: one place or a range, with a medal beside a single place of the first three.
class RankView : public BaseView {
    COMPONENT(RankView, BaseView);

public:
    /// A `rankMax` of -1 is a range with no end; a non-empty `specificRankStr` is shown instead of the range.
    void SetView(int rankMin, int rankMax, const std::string& specificRankStr = {});

private:
    Handle<Engine::RectTransform> rankTrans;
    Handle<UILocale> rankText;
    Handle<Extension::Lumo3D::UI::IndexedImage> top3Icon;
    float rankDefaultPosX = 57;
    float rankTop3PosX = 158;
};

/// A best place: a share of the entrants, a medal, a number, or "X" for none.
class RankNumberView : public BaseView {
    COMPONENT(RankNumberView, BaseView);

public:
    struct ViewData {
        UILocale::Data OverallLabelData{std::string()};
        UILocale::Data OverallTextData = UILocale::Data::Formatted(std::string("{0}"), 0);
        /// Above 0 and below 1 a share; 1 and more a place; else none.
        double Rank = -1;
    };

    void SetView(const ViewData& data);

private:
    Handle<Engine::Node> overallPanel;
    Handle<UILocale> overallLabel;
    Handle<UILocale> overallText;
    Handle<Engine::Node> topConditionPanel;
    Handle<Engine::Text> topConditionText;
    Handle<Extension::Lumo3D::UI::IndexedImage> top3Icon;
};

/// The symbol of the ranked mode that runs (heart, note, star, clover), which scales up and down as modes change.
class ModeChangeView : public BaseView {
    COMPONENT(ModeChangeView, BaseView);

public:
    static constexpr std::array<std::string_view, 4> Paths{
        "prefab/effect/Ranking/List/Heart", "prefab/effect/Ranking/List/Note", "prefab/effect/Ranking/List/Star",
        "prefab/effect/Ranking/List/Clover"};

    /// The mode's symbol is made the first time it shows; an index outside 0 to 3 shows none.
    void SetView(int index);
    void PlayAnim(bool scaleUp);
    bool IsPlaying() const { return static_cast<bool>(direct); }
    void SetScale(Vector3 scale);

    void OnDestroy() override;

private:
    Task Direct(bool scaleUp);

    Handle<Engine::ClipPlayer> anim;
    Handle<Engine::RectTransform> contents;
    std::array<Handle<Engine::Node>, 4> symbols;
    TaskHandle direct;
};

}
