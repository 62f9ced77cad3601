#pragma once

#include "features/cells/screens/reveal/reveal_params.h"
#include "view/base/base_view.h"

namespace Engine {
class Image;
}

namespace Program::View::Extensions {
class CdnSpriteComponent;
}

namespace Program::View::Content::ObtainingItem {

/// A cell's card as a reveal shows it: the picture on a frame in its grade's colour, the new mark, and a gauge of the
/// copies owned against those the next level needs, which can run up over a reveal.
class RevealStickerView : public BaseView {
    COMPONENT(RevealStickerView, BaseView);

public:
    void SetView(const Ref<CellViewData>& data);
    /// Redraws the count and the gauge from the data as it stands.
    void RefreshStatus();
    /// Runs the gauge from the count in the data up by `quantity` copies over `playTime` seconds.
    void PlayGauge(int32_t quantity, float playTime);
    bool IsGaugePlaying() const { return static_cast<bool>(gaugeTask); }
    void SkipGauge();
    void OnDestroy() override;

private:
    /// How full the gauge is at that count.
    float Fill(float count) const;
    Task GaugeTask(float from, float to, float playTime);

    Handle<Extensions::CdnSpriteComponent> picture;
    Handle<Engine::Image> frame;
    Handle<Engine::Image> gaugeFill;
    Handle<UILocale> hasText;
    Handle<Engine::Node> newMark;
    Handle<Engine::Node> bonusMark;
    /// One colour per grade, from the lowest.
    List<Color> gradeColors;

    Ref<CellViewData> data;
    float gaugeTarget = 0;
    TaskHandle gaugeTask;
};

}
