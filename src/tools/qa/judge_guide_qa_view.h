#pragma once

#include "engine/math/color.h"
#include "widgets/managed_ui_component.h"

namespace Engine {
class Image;
}

namespace Program::Test::QA {

/// Marker lines over the play track at the top and bottom edges of the judgement windows: a pair for each of the four
/// judgement levels and one for gimmick notes, so that testers see where a touch would be judged. A driver moves them.
class JudgeGuideQAView : public Extension::Lumo3D::UI::ManagedUIComponent {
    COMPONENT(JudgeGuideQAView, Extension::Lumo3D::UI::ManagedUIComponent);

public:
    static constexpr int JUDGE_LV_COUNT = 4;

    /// Colours the level's marker and puts it at `height` on the track, keeping its horizontal place. A level outside
    /// the scene's markers changes nothing; one past the four colours is white.
    void SetNormalGuide(int lv, float height, bool isTop);
    void SetGimmickGuide(float height, bool isTop);

private:
    static void Place(const Handle<Engine::Image>& marker, Engine::Color color, float height);

    List<Handle<Engine::Image>> imgNormalTops{{}, {}, {}, {}};
    List<Handle<Engine::Image>> imgNormalBottoms{{}, {}, {}, {}};
    Handle<Engine::Image> imgGimickTop;
    Handle<Engine::Image> imgGimickBottom;
    Engine::Color edit_ColLv0{1, 0, 1, 1};
    Engine::Color edit_ColLv1{1, 0, 0, 1};
    Engine::Color edit_ColLv2{1, 235 / 255.0f, 4 / 255.0f, 1};
    Engine::Color edit_ColLv3{0, 1, 0, 1};
    Engine::Color edit_ColGimmick{0, 0, 1, 1};
};

}
