#pragma once

#include "view/base/base_view.h"
#include "view/text/ui_locale.h"

namespace Program::View::Extensions {
class DynamicTextSizer;
}
namespace Extension::Lumo3D::UI {
class SoftMask;
}

namespace Program::View::Content::Common {

/// A song's title as an endless marquee: two copies of the line scroll from right to left, the second following the
/// first so that the line never runs empty. The first copy crosses the view in five seconds. An optional soft mask
/// fades the letters out where they leave the view; it is measured on the screen, so it is told of every step, also
/// while the view itself moves with its page.
class MusicInfoView : public BaseView {
    COMPONENT(MusicInfoView, BaseView);

public:
    static constexpr float MainPlayTime = 5;
    /// The second copy sets off once the first has travelled this share of its own width past the centred start.
    static constexpr float Factor = 0.8f;

    void SetView(UILocale::Data data);
    /// Starts the marquee again from its first position.
    void Play();
    bool IsPlaying() const { return static_cast<bool>(direct); }

    void OnDestroy() override;

private:
    Task Marquee();

    Handle<Extensions::DynamicTextSizer> sizer1;
    Handle<UILocale> locale1;
    Handle<RectTransform> trans1;
    Handle<Extensions::DynamicTextSizer> sizer2;
    Handle<UILocale> locale2;
    Handle<RectTransform> trans2;
    Handle<::Extension::Lumo3D::UI::SoftMask> fade;
    TaskHandle direct;
};

}
