#pragma once

#include "view/base/base_view.h"

namespace Engine {
class Image;
}

namespace Program::View::Content::Common {

/// Sparkles on a result screen: each image pulses between two alphas at its own speed, all chosen at random when the
/// sparkling starts.
class AdditionalStarlightView : public BaseView {
    COMPONENT(AdditionalStarlightView, BaseView);

public:
    struct StartlightData {
        float StartTime = 0;
        float IntervalTime = 0;
        float StartFade = 0;
        float EndFade = 0;
        Handle<Engine::Image> Starlight;
    };

    /// Starts again, with new speeds and bounds.
    void PlayStarlight();
    void StopStarlight();
    bool IsPlaying() const { return static_cast<bool>(direct); }
    List<StartlightData> CreateStarlightDatas() const;

    void OnDestroy() override;

private:
    Task StarlightTask();

    List<Handle<Engine::Image>> starlightes;
    float minIntervalTime = 0.25f;
    float maxIntervalTime = 1.0f;
    float minStartFadeRate = 0.35f;
    float maxStartFadeRate = 0.5f;
    float minEndFadeRate = 0.5f;
    float maxEndFadeRate = 1.0f;
    TaskHandle direct;
};

}
