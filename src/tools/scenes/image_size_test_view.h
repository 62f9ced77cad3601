#pragma once

#include <cstdint>

#include "runtime/list.h"
#include "view/base/base_view.h"

namespace Engine {
class Button;
class Text;
}

namespace Program::View::Test {

/// The heroine's picture at ten sizes, one at a time, with the memory that each size costs: a button for each.
class ImageSizeTestView : public BaseView {
    COMPONENT(ImageSizeTestView, BaseView);

public:
    /// Megabytes of each picture, smallest first.
    static const List<float>& NuvoSizes();

    void ShowImage(int32_t index);
    int32_t ImageIndex() const { return imageIndex; }

    void OnCreate() override;

private:
    List<Handle<Engine::Node>> nuvos;
    List<Handle<Engine::Button>> percentButtons;
    Handle<Engine::Text> sizeText;
    int32_t imageIndex = 0;
};

}
