#pragma once

#include "features/stage/screens/result/panels/outcome_type.h"
#include "view/base/base_view.h"

namespace Engine {
class CanvasGroup;
}

namespace Extension::Lumo3D::UI {
class NumberBox_NUVO;
}

namespace Program::View::Content::StoryResult {

/// The score to reach, the score reached with its count-up, and the win or lose mark; after a knock-out the knock-out
/// mark stands in for the score.
class ObjectiveView : public BaseView {
    COMPONENT(ObjectiveView, BaseView);

public:
    struct ViewData {
        uint32_t TargetValue = 0;
        uint32_t ClearValue = 0;
        OutcomeType Type = OutcomeType::Win;
    };

    /// The look of the reached score: 0 before the reveal, 1 at the end of a win, 2 for a loss by score.
    static constexpr int32_t PlainLook = 0, WinLook = 1, LoseLook = 2;

    void OnDestroy() override;
    void SetView(const ViewData& data);
    void SetResultImage(int index);
    void Play();
    bool IsPlay() const { return static_cast<bool>(direct); }
    /// Counts the reached score up from 0, rounding down, over `playTime`.
    void PlayScoreEffect(float playTime, float score);
    bool IsWin() const { return clearResult == OutcomeType::Win; }
    int32_t ClearLook() const { return clearLook; }

private:
    Task Direct();
    Task ScoreEffect(float playTime, float score);
    void SetClearLook(int32_t look);

    Handle<Extension::Lumo3D::UI::NumberBox_NUVO> clearValueBox;
    Handle<Extension::Lumo3D::UI::NumberBox_NUVO> targetValueBox;
    List<Handle<Engine::Node>> images;
    Handle<Engine::Node> panelResult;
    Handle<Engine::CanvasGroup> groupValue;
    Handle<Engine::CanvasGroup> groupDeath;
    uint32_t clearValue = 0;
    OutcomeType clearResult = OutcomeType::Win;
    int32_t clearLook = PlainLook;
    TaskHandle direct;
    TaskHandle scoreEffect;
};

}
