/*
 * Draws a marker for each touch from a fixed pool that OnCreate builds once. An element's index
 * moves between three containers: caches holds the free ones, activates maps a finger to the one
 * it holds, and orders ranks the used ones by age. On each frame Track updates the marker of every
 * touch it can place, and then OnFrame sets the transparency by rank. A released element returns
 * to caches but keeps its place in orders, so it goes on fading while it waits for reuse.
 */
#include "tools/scenes/input_test.h"

#include <algorithm>

#include "engine/input/input.h"
#include "engine/scene/node.h"
#include "engine/scene/rect_transform.h"
#include "engine/ui/hit_test.h"
#include "engine/ui/image.h"
#include "engine/ui/mesh_effect.h"
#include "engine/ui/text.h"
#include "runtime/format.h"
#include "runtime/log.h"

namespace Program::Test {

using Engine::Color;
using Engine::TouchPhase;
using Engine::Vector2;

REGISTER_COMPONENT(InputTest, image, imageMaterial, font, fontMaterial);

namespace {

constexpr float ElementSide = 200;
constexpr int TextSize = 90;
// With seven elements the ranks run from 0.7 for the newest down to about 0.1 for the oldest, so
// even the last one remains faintly visible.
constexpr float NewestAlpha = 0.7f, AlphaStep = 0.1f;

void PlaceAtCorner(Engine::RectTransform& rectangle, Vector2 anchor) {
    rectangle.SetAnchors(anchor, anchor);
    rectangle.SetPivot({0.5f, 0.5f});
    rectangle.SetAnchoredPosition({0, 0});
    rectangle.SetSizeDelta({ElementSide, ElementSide});
}

}

Color InputTest::PhaseColor(TouchPhase phase) {
    switch (phase) {
        case TouchPhase::Began: return {0, 0, 1, 1};
        case TouchPhase::Moved: return {1, 0.2f, 0.2f, 1};
        case TouchPhase::Stationary: return {0.2f, 0.2f, 1, 1};
        case TouchPhase::Ended: return {0.4f, 0.4f, 0.4f, 1};
        case TouchPhase::Cancelled: return {0.8f, 0.8f, 0.3f, 1};
    }
    return {0, 0, 0, 1};
}

void InputTest::OnCreate() {
    Engine::Input::SetMultiTouchEnabled(true);
    for (int index = 0; index < ElementCount; ++index) {
        elements.Add(MakeElement(index));
        caches.push_back(index);
    }
}

InputTest::Element InputTest::MakeElement(int index) {
    const Handle<Engine::Node> node = Engine::Node::Create(std::to_string(index), GetNode());
    // Anchored to the parent's lower left corner, which is the origin that Track measures its
    // positions from.
    PlaceAtCorner(node->Placement(), {0, 0});
    Element element;
    element.image = node->AddComponent<Engine::Image>();
    element.image->SetSprite(image);
    if (imageMaterial) element.image->SetMaterial(imageMaterial);
    element.image->SetRaycastTarget(false);

    const Handle<Engine::Node> label = Engine::Node::Create("Text", node);
    PlaceAtCorner(label->Placement(), {0.5f, 0.5f});
    element.text = label->AddComponent<Engine::Text>();
    if (font) element.text->SetFont(font);
    if (fontMaterial) element.text->SetMaterial(fontMaterial);
    element.text->SetAlignment(Engine::TextAnchor::MiddleCenter);
    element.text->SetHorizontalOverflow(Engine::HorizontalOverflow::Overflow);
    element.text->SetVerticalOverflow(Engine::VerticalOverflow::Overflow);
    element.text->SetFontSize(TextSize);
    element.text->SetColor(Color::White());
    element.text->SetRaycastTarget(false);
    const Handle<Engine::Outline> outline = label->AddComponent<Engine::Outline>();
    outline->SetEffectColor({0, 0, 0, 1});
    outline->SetEffectDistance({1, 1});
    outline->SetUseGraphicAlpha(true);

    // Hidden until a finger first takes it; Track activates the node and nothing here hides it
    // again.
    node->SetActive(false);
    return element;
}

void InputTest::OnFrame() {
    for (const Engine::Touch& touch : Engine::Input::Touches()) {
        if (!Track(touch.fingerId, touch.phase, touch.position)) {
            Log::Warning(Format("OVERFLOW:{0}, S:{1}, POS:({2:F2}, {3:F2})", touch.fingerId, touch.phase,
                                touch.position.x, touch.position.y));
            return;
        }
    }
    float alpha = NewestAlpha;
    // This has to follow the tracking, because Track writes a phase colour whose alpha is 1 and
    // the loop then replaces that alpha.
    for (const int index : orders) {
        const Handle<Engine::Image>& picture = elements[index].image;
        picture->SetColor(picture->GetColor().WithAlpha(std::clamp(alpha, 0.0f, 1.0f)));
        alpha -= AlphaStep;
    }
}

bool InputTest::Track(int fingerId, TouchPhase phase, Vector2 position) {
    int index = -1;
    if (const auto held = activates.find(fingerId); held != activates.end()) {
        index = held->second;
    } else {
        // Seven fingers can hold elements at once; an eighth finds no free one and is turned away
        // without changing anything.
        if (caches.empty()) return false;
        index = caches.front();
        caches.pop_front();
        Element& element = elements[index];
        // Numbers the presses and not the fingers: generation starts at -1, so the first press
        // shows 0, and the same finger gets a new number when it comes down again.
        element.id = ++generation;
        element.text->SetText(std::to_string(element.id));
        const Handle<Engine::Node> node = element.image->GetNode();
        node->SetActive(true);
        node->SetAsLastSibling();
        // A reused element still has its old entry in orders. Without the removal its index would
        // stand there twice and push every older element one fade step further. On first use there
        // is nothing to remove.
        orders.remove(index);
        orders.push_front(index);
        activates[fingerId] = index;
    }
    const Element& element = elements[index];
    element.image->SetColor(PhaseColor(phase));
    const Engine::RectTransform& area = GetNode()->Placement();
    const Vector2 local = Engine::HitTest::ScreenToLocal(area, position);
    // Turns a position in the area's local space into one measured from its lower left corner. If
    // the area's rectangle starts at x = -500, a local x of 100 becomes 600.
    element.image->GetNode()->Placement().SetAnchoredPosition(local - Vector2(area.LocalRect().x, area.LocalRect().y));
    // The finger's entry is erased so that a later touch with the same id counts as a new press.
    if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled) {
        activates.erase(fingerId);
        // Freed elements join at the back and are taken from the front, so the mark released
        // longest ago is reused first.
        caches.push_back(index);
    }
    return true;
}

}
