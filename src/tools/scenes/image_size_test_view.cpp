/*
 * Switches between pictures of different sizes and labels the shown one; a picture, its button and
 * its size share one index across three lists, so their order must match.
 */
#include "tools/scenes/image_size_test_view.h"

#include "engine/scene/node.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/text.h"
#include "runtime/format.h"

namespace Program::View::Test {

REGISTER_COMPONENT(ImageSizeTestView, nuvos, percentButtons, sizeText, imageIndex);

const List<float>& ImageSizeTestView::NuvoSizes() {
    static const List<float> sizes{0.7f, 2.7f, 6, 10.8f, 16.8f, 24.2f, 32.9f, 43, 54.4f, 67.2f};
    return sizes;
}

void ImageSizeTestView::OnCreate() {
    BaseView::OnCreate();
    for (int32_t index = 0; index < percentButtons.Count(); ++index) {
        // The index is captured by value, so each button keeps its own number after the loop moves
        // on.
        percentButtons[index]->OnClick().Add({this, [this, index] { ShowImage(index); }});
    }
    ShowImage(imageIndex);
}

void ImageSizeTestView::ShowImage(int32_t index) {
    for (const Handle<Engine::Node>& nuvo : nuvos) nuvo->SetActive(false);
    imageIndex = index;
    nuvos[index]->SetActive(true);
    // The percentage follows from the index: index 3 reads "10.8mb  [40%]".
    sizeText->SetText(Format("{0}mb  [{1}%]", NuvoSizes()[index], index * 10 + 10));
}

}
