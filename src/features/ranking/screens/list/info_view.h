#pragma once

#include "engine/math/color.h"
#include "view/base/base_view.h"
#include "view/text/ui_locale.h"

namespace Engine {
class Text;
}

namespace Extension::Lumo3D::UI {
class IndexedImage;
}

namespace Program::View::Content::Ranking::Board {

/// The rank cell of a leaderboard row: a medal for the first three, a number, "없음" when unranked, or a top-share text;
/// and the trend mark. A recycled cell shows only the parts of the form it is given.
class InfoView : public BaseView {
    COMPONENT(InfoView, BaseView);

public:
    /// A place: a medal for 1 to 3 when the template has medals, else the number; 0 or less reads "없음".
    void SetView(double rank, bool isMine, int state);
    /// A share of the entrants, as `textData` says; no rank (-1 or less) reads "없음" in the own colour.
    void SetView(const UILocale::Data& textData, double rank, int state);
    /// The mark shows only for a state above 0.
    void SetStateMark(int state);

private:
    Handle<Engine::Node> percentPanel;
    Handle<UILocale> percentText;
    Handle<Engine::Text> text;
    Handle<Extension::Lumo3D::UI::IndexedImage> stateMark;
    Handle<Extension::Lumo3D::UI::IndexedImage> top3Icon;
    Engine::Color text_Default = Engine::Color::White();
    Engine::Color text_isMine = Engine::Color::White();
};

}
