/*
 * Two components that show off widgets. The pager adds up drag movement while a finger is down,
 * takes a page step when the drag ends, and moves its strip toward the matching position each
 * frame. The page wires two buttons and gives the widgets their first values on creation, then
 * advances the animated ones from its own frame method. The fill button only changes targets, and
 * the frame method brings the gauge and the score up to them.
 */
#include "engine/ui/canvas.h"
#include "engine/ui/controls/button.h"
#include "tools/gallery/gallery.h"
#include "widgets/toolkit/images/optimized_filled_image.h"
#include "widgets/toolkit/indexed/indexed_image.h"
#include "widgets/toolkit/indexed/indexed_values.h"
#include "widgets/toolkit/input/drag_snap.h"
#include "widgets/toolkit/layout/rect_box.h"
#include "widgets/toolkit/text/image_text_box.h"
#include "widgets/toolkit/text/number_animation.h"

namespace Tools {

using namespace Engine;
using namespace Extension::Lumo3D;
using namespace Extension::Lumo3D::UI;

/// Cards side by side that follow the finger and settle on the page that the drag snap picks.
class GalleryPager : public DragSnap {
    COMPONENT(GalleryPager, DragSnap);

public:
    int Page() const { return page; }

private:
    void OnAwake() override { RegistEndDragListener({this, &GalleryPager::OnSnap}); }

    void OnBeginDrag(PointerEvent& event) override {
        Base::OnBeginDrag(event);
        pull = 0;
    }
    void OnDrag(PointerEvent& event) override {
        Base::OnDrag(event);
        const auto canvas = GetComponentInParent<Canvas>();
        // Pointer movement is divided by the canvas scale to match the strip's units: at scale 2,
        // a movement of 30 adds 15. Without a canvas the movement is used as it is.
        pull += event.delta.x / (canvas ? canvas->ScaleFactor() : 1);
    }

    void OnSnap(int step) {
        // The clamp keeps a swipe past either end on the same card: on page 2 a step of 1 gives 3,
        // which becomes 2 again.
        page = std::clamp(page + step, 0, PageCount - 1);
        pull = 0;
        dots->ChangeIndex(page);
    }

    void OnFrame() override {
        // With cards 300 wide, page 1 and a pull of -40, the strip is aimed at -340 while pressed
        // and at -300 once released.
        const float target = -page * ItemSize() + (IsPressed() ? pull : 0);
        const float x = strip->AnchoredPosition().x;
        // A pressed strip sticks to the finger. A released one covers 12 times the frame time of
        // the remaining distance, about a fifth per frame at 60 frames a second.
        strip->SetAnchoredPosition({IsPressed() ? target : Math::Lerp(x, target, 12 * FrameTime::Delta()), 0});
    }

    static constexpr int PageCount = 3;

    Handle<RectTransform> strip;
    Handle<IndexedPosition> dots;
    int page = 0;
    float pull = 0;
};

REGISTER_COMPONENT(GalleryPager, strip, dots);

/// The toolkit's widgets: a gauge with its tail, counting numbers in sprite digits, Roman numerals, boxes that
/// close up and fold, looks chosen by index, cropped and tilted pictures, and a card pager.
class GalleryWidgetsPage : public GalleryPage {
    COMPONENT(GalleryWidgetsPage, GalleryPage);

    void OnCreate() override {
        fillButton->OnClick().Add({this, &GalleryWidgetsPage::OnFill});
        hideButton->OnClick().Add({this, [this] { iconBox->SetElemState(2, !iconBox->GetElemState(2)); }});
        percent->SetValue(40);
        score->SetValue(score->Value());
        years[0]->SetValue(2026);
        years[1]->SetValue(12345);
        heartBox->SetDataCount(9);
        faces->ChangeIndex(0);
        for (const auto& look : faceDisc->GetComponents<IndexedColor>()) look->ChangeIndex(0);
        dots->ChangeIndex(0);
    }

    void OnFrame() override {
        // The gauge moves at most one full scale a second, so a charge of 0.3 more takes about 0.3
        // seconds.
        gauge->SetFillAmount(Math::MoveTowards(gauge->FillAmount(), charge, FrameTime::Delta()));
        if (score->IsPlaying()) score->UpdateValue();
        faceTime += FrameTime::Delta();
        if (faceTime < 1.2f) return;
        faceTime = 0;
        // The index wraps to 0 after the last look, which needs at least one look in the list. The
        // disc's colours take the same index, so they need as many entries.
        const int next = (faces->Index() + 1) % faces->Count();
        faces->ChangeIndex(next);
        for (const auto& look : faceDisc->GetComponents<IndexedColor>()) look->ChangeIndex(next);
    }

    void OnFill() {
        // From 0.4 the presses give 0.7, 1 and 0, then 0.3, 0.6, 0.9, 1 and 0 again. Comparing
        // with 0.95 instead of 1 tolerates float rounding.
        charge = charge > 0.95f ? 0 : std::min(charge + 0.3f, 1.0f);
        percent->SetNextPercent(std::round(charge * 100));
        // Adding to the pending target, not to the number on display, keeps quick presses from
        // losing an increment.
        score->SetNext(score->Next() + 24680);
    }

    Handle<Button> fillButton, hideButton;
    Handle<Gauge> gauge;
    Handle<PercentTextAnimController> percent;
    Handle<NumberAnimationController> score;
    List<Handle<RomanNumeralBox>> years;
    Handle<RectBox> iconBox;
    Handle<FoldableRectBox> heartBox;
    Handle<IndexedImage> faces;
    Handle<Node> faceDisc;
    Handle<IndexedPosition> dots;
    float charge = 0.4f;
    float faceTime = 0;
};

REGISTER_COMPONENT(GalleryWidgetsPage, fillButton, hideButton, gauge, Named("percent", percent), Named("score", score),
                   years, iconBox, heartBox, Named("faces", faces), faceDisc, dots);

}
