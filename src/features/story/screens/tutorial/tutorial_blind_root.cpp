/*
 * Lays the tutorial over the game: dark blinds around a clear rectangle, a message box, a pointing
 * finger and a skip button. One shared instance is created under the foremost canvas, and `Show`
 * fills it from a step, which stays in `curState` until the next `Show` or `Hide`. The pointer
 * handlers read that step to decide whether a touch counts and whether it is passed to what lies
 * beneath. An accepted click then raises the next-step event. Without an instance, the calls that
 * show or hide do nothing.
 */
#include "features/story/screens/tutorial/tutorial_blind_root.h"

#include <algorithm>

#include "content/services/locale.h"
#include "engine/assets/resources.h"
#include "engine/input/event_system.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "view/system/system_canvases.h"
#include "widgets/toolkit/indexed/indexed_image.h"

namespace Program::View::Tutorial {

using Engine::EventSystem;
using Engine::PointerEvent;
using Engine::Rect;
using Engine::Vector2;
using Extension::Lumo3D::UI::IndexedImage;
using Align = TutorialSequenceState::MessageBoxAlign;

REGISTER_COMPONENT(TutorialBlindRoot, blindColor, blinds, Optional(blindMask), touchScreen, messageBoxRtf,
                   panelMessage30, panelMessage25, message30, message25, Optional(cellFace30), Optional(cellFace25),
                   fingers, alignTopY, alignMiddleY, alignBottomY, nextStepImage, skipButton);

namespace {

/// The rectangle's corners on the screen, as the camera of its canvas sees them.
Rect ScreenRectOf(const Engine::RectTransform& rect, const Handle<Engine::Canvas>& canvas) {
    const Handle<Engine::Camera> camera = canvas ? canvas->EffectiveCamera() : Handle<Engine::Camera>();
    // Starts inverted, with the largest number as minimum and the lowest as maximum, so the first
    // corner replaces both. Without a camera, the world corners are taken as screen points.
    Vector2 min{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    Vector2 max{-min.x, -min.y};
    for (Engine::Vector3 corner : rect.WorldCorners()) {
        if (camera) corner = camera->WorldToScreenPoint(corner);
        min = {std::min(min.x, corner.x), std::min(min.y, corner.y)};
        max = {std::max(max.x, corner.x), std::max(max.y, corner.y)};
    }
    return Rect::FromMinMax(min, max);
}

}

void TutorialBlindRoot::OnCreate() {
    Base::OnCreate();
    SetBlindsColor(blindColor);
    if (skipButton) {
        skipButton->OnClick().Add({Handle<TutorialBlindRoot>(this), [this] {
                                       // Held in a local, because stopping the tutorial may change
                                       // `curState` while the step is still in use. `Hide` follows
                                       // even when there is no step.
                                       const Handle<TutorialSequenceState> step = curState;
                                       if (step && step->Owner()) step->Owner()->Stop(true);
                                       Hide();
                                   }});
    }
}

void TutorialBlindRoot::OnDestroy() {
    // After `Close` and a new `Open`, the shared handle may already point to a newer overlay,
    // which the end of the old one must not clear.
    if (instance.Get() == this) instance = {};
    onNextStepEvent.Clear();
    curState = {};
    Base::OnDestroy();
}

bool TutorialBlindRoot::Create() {
    const auto canvas = ForemostGroundSystemCanvas::Instance();
    if (!canvas) return false;
    const Ref<Engine::Template> overlay = Engine::Resources::Load<Engine::Template>(TemplatePath);
    if (!overlay) return false;
    const Handle<TutorialBlindRoot> root = overlay->Instantiate<TutorialBlindRoot>(canvas->GetNode());
    if (!root) return false;
    root->GetNode()->SetSiblingIndex(4);
    // Set before `Hide`, which works on the shared instance and would otherwise return without
    // hiding anything.
    instance = root;
    root->Hide();
    return true;
}

void TutorialBlindRoot::Open() {
    if (!instance) Create();
}

void TutorialBlindRoot::Close() {
    if (!instance) return;
    const Handle<Engine::Node> node = instance->GetNode();
    // Cleared before the node is destroyed, so that calls made from then on find no overlay.
    instance = {};
    node->Destroy();
}

// Null without an overlay. The listeners belong to the instance, so the pointer must not be kept
// beyond `Close`.
Listeners<void()>* TutorialBlindRoot::OnNextStep() { return instance ? &instance->onNextStepEvent : nullptr; }

// The state between two steps: the touch screen is on but no step is set, so `Allowed` refuses
// every touch and nothing is passed on.
void TutorialBlindRoot::Show() {
    if (!instance) return;
    TutorialBlindRoot& self = *instance;
    self.curState = {};
    self.touchScreen->SetActive(true);
    self.HideMessageBox();
    self.HideBlind();
    self.HideFinger();
    self.nextStepImage->SetActive(false);
    self.skipButton->GetNode()->SetActive(false);
}

void TutorialBlindRoot::Show(const Handle<TutorialSequenceState>& step) {
    if (!instance || !step) return;
    TutorialBlindRoot& self = *instance;
    // Set first, because the message box reads the step's face, and the blinds read its rectangle,
    // finger and mask.
    self.curState = step;
    self.touchScreen->SetActive(true);
    if (step->MsgLocale() > 0) {
        self.ShowMessageBox(step->MsgLocale(), step->MsgBoxAlign(), step->ProgressY());
    } else {
        self.HideMessageBox();
    }
    if (step->VisibleBlind()) {
        self.ShowBlind();
    } else {
        self.HideBlind();
    }
    self.nextStepImage->SetActive(step->VisibleNextButton());
    self.skipButton->GetNode()->SetActive(step->VisibleSkipButton());
    // Comes after the message box, since the button is placed by whether the box is on and which
    // panel it shows.
    if (step->VisibleSkipButton()) self.PlaceSkipButton();
}

void TutorialBlindRoot::Hide() {
    if (!instance) return;
    TutorialBlindRoot& self = *instance;
    self.curState = {};
    self.HideMessageBox();
    self.HideBlind();
    // A tutorial that ends on a step with a finger must not leave it pointing over what follows.
    self.HideFinger();
    self.skipButton->GetNode()->SetActive(false);
    self.nextStepImage->SetActive(false);
    self.touchScreen->SetActive(false);
}

void TutorialBlindRoot::ShowMessageBox(int64_t localeCode, Align align, float progressY) {
    const std::string text = Model::Service::Content::Locale::Get(localeCode, "");
    // A code without text in the current language shows no box rather than an empty one.
    if (text.empty()) {
        HideMessageBox();
        return;
    }
    panelMessage30->SetActive(false);
    panelMessage25->SetActive(false);
    const int kind = static_cast<int>(align);
    // The order of the enum's values matters here. Kinds 0 to 2 use the 30 panel and 3 to 5 the 25
    // panel, and the remainder by three gives top, middle or bottom: kind 4 is the 25 panel in the
    // middle. Above 5, `Custom25` picks the 25 panel and another value the 30 panel.
    const bool panel25 = align == Align::Custom25 || (kind >= 3 && kind <= 5);
    // Progress 0 is the bottom and 1 the top. With a bottom of -400 and a top of 400, progress
    // 0.25 gives -200. Kinds up to 5 replace this on the next line.
    float y = alignBottomY + (alignTopY - alignBottomY) * progressY;
    if (kind <= 5) y = (kind % 3 == 0) ? alignTopY : (kind % 3 == 1) ? alignMiddleY : alignBottomY;
    const Handle<Engine::Node>& panel = panel25 ? panelMessage25 : panelMessage30;
    panel->SetActive(true);
    Engine::RectTransform& box = *messageBoxRtf;
    box.SetAnchoredPosition({box.AnchoredPosition().x, y});
    // The next mark stands in the shown panel's lower right corner, whichever of the two it is.
    const Engine::RectTransform& inset = panel->Placement();
    Engine::RectTransform& mark = nextStepImage->Placement();
    mark.SetAnchors({1, 0}, {1, 0});
    mark.SetAnchoredPosition({inset.OffsetMax().x - NextMarkInset.x, inset.OffsetMin().y + NextMarkInset.y});
    messageBoxRtf->GetNode()->SetActive(true);
    // Faces and texts once their panel is on, so that the pictures are applied.
    const int face = curState ? static_cast<int>(curState->CellFace()) : 0;
    for (const auto& cellFace : {cellFace30, cellFace25}) {
        if (cellFace) cellFace->SetIndex(face);
    }
    message30->SetText(text);
    message25->SetText(text);
}

void TutorialBlindRoot::HideMessageBox() { messageBoxRtf->GetNode()->SetActive(false); }

void TutorialBlindRoot::PlaceSkipButton() {
    Engine::RectTransform& skip = skipButton->GetNode()->Placement();
    // Remembered once, before the button is first moved, so that a later step without a message
    // box can put it back.
    if (!skipHome) skipHome = std::pair{skip.AnchorMin(), skip.AnchoredPosition()};
    if (!messageBoxRtf->GetNode()->IsActiveInHierarchy()) {
        skip.SetAnchors(skipHome->first, skipHome->first);
        skip.SetAnchoredPosition(skipHome->second);
        return;
    }
    // Beside the words, at the right end of the panel that is shown: below words in the upper half of the screen and
    // above the others, so that it keeps off the bars along the screen's edges, and off what the step lights, which
    // its words leave clear.
    const Engine::RectTransform& box = *messageBoxRtf;
    const Handle<Engine::Node>& panel = panelMessage25->IsActiveInHierarchy() ? panelMessage25 : panelMessage30;
    const Engine::RectTransform& inset = panel->Placement();
    // The panel's offsets are read as insets from the box's edges, and the button's position as
    // its centre. A box at 0 that is 800 wide, with a right offset of -20, ends at 380, so a
    // button 100 wide is centred at 330.
    const float right = box.AnchoredPosition().x + box.SizeDelta().x / 2 + inset.OffsetMax().x;
    // Half the height of the visible panel. A box 300 high with offsets of -10 at the top and 10
    // at the bottom gives 140.
    const float half = (box.SizeDelta().y + inset.OffsetMax().y - inset.OffsetMin().y) / 2;
    const float reach = half + SkipGap + skip.SizeDelta().y / 2;
    const float middle = box.AnchoredPosition().y + (inset.OffsetMax().y + inset.OffsetMin().y) / 2;
    skip.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    // Measured from the middle of the screen. A panel centred above 0 gets the button below it,
    // and one at 0 or lower gets it above.
    skip.SetAnchoredPosition({right - skip.SizeDelta().x / 2, middle > 0 ? middle - reach : middle + reach});
}

// Despite the name, the result is in the overlay's own units, counted from its lower left corner.
// It is empty when the step has no rectangle to leave clear, and `ShowBlind` relies on that.
Rect TutorialBlindRoot::ComputeTrackerWorldRect() const {
    if (!curState || !curState->UseNotBlindRect() || !curState->NotBlindRect()) return {};
    // Through the screen: the element and the overlay lie on canvases of their own, seen by different cameras.
    const Engine::RectTransform& element = *curState->NotBlindRect();
    const Handle<Engine::Canvas> elementCanvas =
        curState->Canvas() ? curState->Canvas() : element.GetNode()->GetComponentInParent<Engine::Canvas>();
    const Rect screen = ScreenRectOf(element, elementCanvas);
    const Handle<Engine::Canvas> ownCanvas = GetNode()->GetComponentInParent<Engine::Canvas>();
    const Handle<Engine::Camera> camera = ownCanvas ? ownCanvas->EffectiveCamera() : Handle<Engine::Camera>();
    const Engine::RectTransform& own = *GetTransform();
    const Rect area = own.LocalRect();
    auto toOwn = [&](Vector2 point) {
        Engine::Vector3 world{point.x, point.y, 0};
        if (camera) world = camera->ScreenToWorldPoint(world);
        const Engine::Vector3 local = own.InverseTransformPoint(world);
        // Local points count from the pivot. In an overlay 1000 wide with its pivot in the centre,
        // the area begins at -500, so a local -200 becomes 300.
        return Vector2{local.x - area.x, local.y - area.y};
    };
    const Vector2 a = toOwn({screen.XMin(), screen.YMin()}), b = toOwn({screen.XMax(), screen.YMax()});
    // Sorted again, because the conversion between the two canvases need not keep the corners in
    // order.
    return Rect::FromMinMax({std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)});
}

void TutorialBlindRoot::ShowBlind() {
    const Rect r = ComputeTrackerWorldRect();
    const float width = GetTransform()->Width(), height = GetTransform()->Height();
    // The clear rectangle cuts the overlay into three columns and three rows. With a width of 1000
    // and a rectangle from 300 to 500, the columns start at 0, 300 and 500 and are 300, 200 and
    // 500 wide. An empty rectangle makes the first two columns and rows zero, so cell 8 alone
    // covers the whole overlay.
    const float xs[] = {0, r.x, r.x + r.width}, ws[] = {r.x, r.width, width - (r.x + r.width)};
    const float ys[] = {0, r.y, r.y + r.height}, hs[] = {r.y, r.height, height - (r.y + r.height)};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            // Cells run from left to right and from the bottom row upwards, so index 4 is the
            // clear one in the middle. The order of `blinds` in the layout must match.
            const int index = row * 3 + column;
            if (index >= blinds.Count() || !blinds[index]) continue;
            Engine::RectTransform& cell = *blinds[index];
            cell.SetAnchors({0, 0}, {0, 0});
            cell.SetPivot({0, 0});
            cell.SetAnchoredPosition({xs[column], ys[row]});
            // A rectangle that reaches past an edge gives a negative size for the cell on that
            // side, which becomes zero.
            cell.SetSizeDelta({std::max(0.0f, ws[column]), std::max(0.0f, hs[row])});
        }
    }
    // The cell over the highlighted rectangle stays clear: the element shows through it.
    if (blinds.Count() > 4 && blinds[4]) blinds[4]->GetNode()->SetActive(false);
    // Clears the finger of the step before, since this step may have none.
    HideFinger();
    if (curState && curState->VisibleFinger()) {
        // A rectangle that begins in the left half adds 1, and one that begins in the upper half
        // adds 2. In an overlay of 1000 by 1600, a rectangle at 100, 900 gives finger 3. If it is
        // 200 wide, the finger is put at x 250 and y 876, to the right and below.
        const int finger = (r.x < width / 2 ? 1 : 0) + (r.y >= height / 2 ? 2 : 0);
        ShowFinger(static_cast<FingerType>(finger));
        // It stands off the rectangle's side that faces the middle of the screen, a quarter in from the corner, so that
        // it points into the rectangle rather than at the gap beside a neighbouring button.
        if (finger < fingers.Count() && fingers[finger]) {
            Engine::RectTransform& place = fingers[finger]->Placement();
            place.SetAnchors({0, 0}, {0, 0});
            const bool right = finger == 1 || finger == 3, below = finger >= 2;
            // A rectangle that reaches the screen's edge, such as the lanes, would push the finger off the screen:
            // it then stands inside the rectangle's corner instead, wholly visible.
            const float reach = std::max(place.SizeDelta().x, place.SizeDelta().y);
            const float x = right ? r.x + r.width * 0.75f : r.x + r.width * 0.25f;
            const float y = below ? r.y - 24 : r.y + r.height + 24;
            // The inner `min` and `max` keep the lower limit from passing the upper one, which
            // `std::clamp` requires. For a finger of 600 in a width of 1000, both limits become
            // 500 and it stands in the middle.
            place.SetAnchoredPosition(
                {std::clamp(x, std::min(reach, width / 2), std::max(width - reach, width / 2)),
                 std::clamp(y, std::min(reach, height / 2), std::max(height - reach, height / 2))});
        }
    }
    const auto mask = curState ? curState->BlindMaskType() : TutorialSequenceState::MaskType::None;
    if (blindMask) {
        // The mask is shown just when the step asks for a shape and the clear rectangle has a
        // width, because an empty rectangle leaves nothing to frame.
        blindMask->GetNode()->SetActive(mask != TutorialSequenceState::MaskType::None && r.width > 0);
        if (mask != TutorialSequenceState::MaskType::None) {
            blindMask->SetIndex(static_cast<int>(mask));
            if (const Handle<Engine::Image> image = blindMask->GetImage()) {
                image->SetType(mask == TutorialSequenceState::MaskType::Ellipse ? Engine::ImageType::Sliced
                                                                                : Engine::ImageType::Simple);
            }
            Engine::RectTransform& place = *blindMask->GetTransform();
            place.SetAnchors({0, 0}, {0, 0});
            place.SetPivot({0, 0});
            place.SetAnchoredPosition({r.x, r.y});
            place.SetSizeDelta({r.width, r.height});
        }
    }
    // When one step follows another with the blinds still on, they are moved but not switched on
    // again. Cell 4 is left out here too, so that it stays clear.
    if (!isBlindsShown) {
        for (int index = 0; index < blinds.Count(); ++index) {
            if (blinds[index] && index != 4) blinds[index]->GetNode()->SetActive(true);
        }
        isBlindsShown = true;
    }
}

void TutorialBlindRoot::HideBlind() {
    for (const Handle<Engine::RectTransform>& blind : blinds) {
        if (blind) blind->GetNode()->SetActive(false);
    }
    if (blindMask) blindMask->GetNode()->SetActive(false);
    // Without this reset, the next `ShowBlind` would take the cells to be on already and leave
    // them hidden.
    isBlindsShown = false;
}

void TutorialBlindRoot::ShowFinger(FingerType type) {
    for (int index = 0; index < fingers.Count(); ++index) {
        if (fingers[index]) fingers[index]->SetActive(index == static_cast<int>(type));
    }
}

void TutorialBlindRoot::HideFinger() {
    for (const Handle<Engine::Node>& finger : fingers) {
        if (finger) finger->SetActive(false);
    }
}

void TutorialBlindRoot::SetBlindsColor(Engine::Color color) {
    // Stored as well as applied, so the field agrees with what is drawn. The mask takes the same
    // colour as the cells around it.
    blindColor = color;
    for (const Handle<Engine::RectTransform>& blind : blinds) {
        if (!blind) continue;
        if (const auto image = blind->GetNode()->GetComponent<Engine::Image>()) image->SetColor(color);
    }
    if (blindMask && blindMask->GetImage()) blindMask->GetImage()->SetColor(color);
}

// True implies that a step is set, and the pointer handlers use `curState` after it without
// another test.
bool TutorialBlindRoot::Allowed(const PointerEvent& event) const {
    if (!curState) return false;
    // A step that does not limit touches, or names no rectangle for them, accepts the whole
    // screen.
    if (!curState->RestrictTouchRect() || !curState->TouchRect()) return true;
    const Handle<Engine::Canvas> canvas =
        curState->Canvas() ? curState->Canvas()
                           : curState->TouchRect()->GetNode()->GetComponentInParent<Engine::Canvas>();
    return ScreenRectOf(*curState->TouchRect(), canvas).Contains(event.position);
}

// Finds what lies beneath the overlay at the touched point and delivers the event there. Hits are
// tried in the order the event system gives them, and the first with a fitting handler is the sole
// receiver.
template <class Handler>
void TutorialBlindRoot::ReThrowRaycast(PointerEvent& event, void (Handler::*method)(PointerEvent&)) {
    for (const Handle<Engine::Node>& hit : EventSystem::HitsAt(event.position)) {
        // The overlay's own nodes are passed over, or the touch would come back to these same
        // handlers.
        if (!hit || hit->IsChildOf(GetNode()) || hit == GetNode()) continue;
        const Handle<Engine::Node> receiver = EventSystem::FindHandler<Handler>(hit);
        if (!receiver || receiver->IsChildOf(GetNode())) continue;
        // The receiver gets a copy that names it as the target, and the event that reached the
        // overlay keeps its own fields.
        PointerEvent passed = event;
        passed.hit = hit;
        passed.pressHit = hit;
        passed.pressed = receiver;
        EventSystem::Deliver(receiver, method, passed);
        return;
    }
}

void TutorialBlindRoot::OnPointerDown(PointerEvent& event) {
    if (!Allowed(event) || !curState->UseThrowRaycast()) return;
    // The enter goes out before the press, so that a control beneath hears of the pointer before
    // it is pressed.
    ReThrowRaycast(event, &Engine::PointerEnterHandler::OnPointerEnter);
    ReThrowRaycast(event, &Engine::PointerDownHandler::OnPointerDown);
}

void TutorialBlindRoot::OnPointerUp(PointerEvent& event) {
    if (!Allowed(event) || !curState->UseThrowRaycast()) return;
    ReThrowRaycast(event, &Engine::PointerUpHandler::OnPointerUp);
}

void TutorialBlindRoot::OnPointerClick(PointerEvent& event) {
    // A click outside the permitted rectangle neither reaches the page nor moves the tutorial on.
    // An accepted one does move it on, even when the step passes nothing through.
    if (!Allowed(event)) return;
    if (curState->UseThrowRaycast()) ReThrowRaycast(event, &Engine::PointerClickHandler::OnPointerClick);
    // Passed on first: the click may change the page, and the step that asked for it is the last of its tutorial.
    onNextStepEvent();
}

}
