#pragma once

#include <cstdint>
#include <list>
#include <map>

#include "engine/math/color.h"
#include "engine/scene/component.h"
#include "runtime/list.h"

namespace Engine {
class Font;
class Image;
class Material;
class Sprite;
class Text;
enum class TouchPhase;
}

namespace Program::Test {

/// Shows every finger on the screen as a numbered disk coloured by what the finger does, the newest on top and the
/// older ones fading; a disk that was let go stays where it was until a new finger takes it.
class InputTest : public Engine::Component {
    COMPONENT(InputTest, Engine::Component);

public:
    static constexpr int ElementCount = 7;

    struct Element {
        int32_t id = -1;
        Handle<Engine::Image> image;
        Handle<Engine::Text> text;
    };

    static Engine::Color PhaseColor(Engine::TouchPhase phase);

    const List<Element>& Elements() const { return elements; }
    /// Indexes into Elements: the free ones in the order they are taken, and the taken ones newest first.
    const std::list<int>& Caches() const { return caches; }
    const std::list<int>& Orders() const { return orders; }
    /// The element of each finger that is down.
    const std::map<int, int>& Activates() const { return activates; }

    void OnCreate() override;
    void OnFrame() override;

private:
    Element MakeElement(int index);
    /// False when every element is taken.
    bool Track(int fingerId, Engine::TouchPhase phase, Engine::Vector2 position);

    Ref<Engine::Sprite> image;
    Ref<Engine::Material> imageMaterial;
    Ref<Engine::Font> font;
    Ref<Engine::Material> fontMaterial;
    List<Element> elements;
    std::list<int> caches;
    std::list<int> orders;
    int32_t generation = -1;
    std::map<int, int> activates;
};

}
