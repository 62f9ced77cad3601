#pragma once

#include "features/cells/screens/views/cell_view_data.h"
#include "features/cells/screens/views/status_view.h"
#include "runtime/task.h"
#include "view/base/base_view.h"

namespace Engine {
class ClipPlayer;
}

namespace Extension::Lumo3D::UI {
class NumberBox_NUVO;
}

namespace Program::View::Content::CellInventory {
class CellStickerView;
}

namespace Program::View::Content::Shop {

/// A daily cell sticker on offer: the cell's sticker with its copies gauge, how many copies come, and its name. After
/// the purchase the sticker pulses once for each copy while the gauge counts them in.
class StickerInfoView : public BaseView {
    COMPONENT(StickerInfoView, BaseView);

public:
    enum class Event { Touch_Sticker };

    struct ViewData : Object {
        Ref<CellInventory::CellViewData> CellViewData;
        UILocale::Data LocaleData{true, 0, {}};
        int32_t Quantity = 0;
    };

    void OnCreate() override;
    void OnDestroy() override;
    /// Nothing for none.
    void SetView(const Ref<ViewData>& data);
    /// `callback` runs when the gauge has counted the copies in, also after a skip.
    void PlayEffect(CellInventory::StatusView::ViewData statusViewData, int32_t quantity, Delegate<void()> callback);
    void SkipEffect();
    bool IsPlayingEffect() const { return static_cast<bool>(gaugeEffect); }

    /// A hidden sticker ends its effect at once.
    void OnDisable() override;

private:
    Task Pulse(int32_t quantity);
    Task Gauge(CellInventory::StatusView::ViewData statusViewData, int32_t quantity, Delegate<void()> callback);
    void StopPulse();

    Handle<CellInventory::CellStickerView> sticker;
    Handle<Engine::ClipPlayer> anim;
    Handle<::Extension::Lumo3D::UI::NumberBox_NUVO> quantityBox;
    Handle<UILocale> locale;
    TaskHandle stickerEffect;
    TaskHandle gaugeEffect;
    bool gaugeDone = false;
};

}
