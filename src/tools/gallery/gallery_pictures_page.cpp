/*
 * Fills two grids with one image for each SVG drawing in a folder, so a new drawing appears
 * without a change here.
 */
#include "engine/ui/image.h"
#include "tools/gallery/gallery.h"

namespace Tools {

using namespace Engine;

namespace {

void AddEveryDrawing(std::string_view folder, const Handle<Node>& grid, Color color) {
    for (const std::string& file : Resources::ListFiles(folder, ".svg")) {
        // Sprites are requested without the extension, so "star.svg" becomes "star". Only the part
        // after the last dot is cut.
        const auto sprite = Resources::Require<Sprite>(file.substr(0, file.rfind('.')));
        const auto image = Node::Create(sprite->Name(), grid)->AddComponent<Image>();
        image->SetSprite(sprite);
        image->SetColor(color);
    }
}

}

class GalleryPicturesPage : public GalleryPage {
    COMPONENT(GalleryPicturesPage, GalleryPage);

    void OnCreate() override {
        AddEveryDrawing("art/icon", icons, Color::Parse("violet").value());
        // White leaves the items in their own colours, while the icons above are tinted violet.
        AddEveryDrawing("art/item", items, Color::White());
    }

    Handle<Node> icons, items;
};

REGISTER_COMPONENT(GalleryPicturesPage, icons, items);

}
