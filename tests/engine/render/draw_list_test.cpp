#include "engine/render/draw_list.h"

#include <gtest/gtest.h>

#include "engine/render/texture.h"

using namespace Engine;

namespace {

/// Quads of one colour each, added rearmost first; `Drawn` tells the colours in the order the batches draw them.
class Quads {
public:
    void Add(Rect where, const Ref<Texture>& texture) {
        Mesh mesh;
        mesh.AddQuad(where, Color32(static_cast<uint8_t>(++count), 0, 0), {0, 0, 1, 1});
        list.Add(mesh, Affine(), where, Color::White(), texture, Material::Default(), {Rect(0, 0, 1080, 1920)});
    }
    std::vector<int> Drawn() {
        list.End();
        std::vector<int> colours;
        for (const DrawList::Batch& batch : list.Batches()) {
            for (uint32_t i = 0; i < batch.indexCount; i += 6) {
                colours.push_back(list.Vertices()[list.Indices()[batch.firstIndex + i]].color.r);
            }
        }
        return colours;
    }
    DrawList list;
    int count = 0;

    Quads() { list.Begin({1080, 1920}, Color::Black()); }
};

}

TEST(DrawList, BatchesARowOfCardsWithAPictureOfTheirOwnEachAndKeepsWhatOverlapsInOrder) {
    // Too large to share a page, so that each stays a texture of its own.
    const auto kit = MakeRef<Texture>(512, 512), glyphs = MakeRef<Texture>(512, 512),
               stickers = MakeRef<Texture>(512, 512);
    Quads row;
    for (int card = 0; card < 5; ++card) {
        const float left = card * 200.0f;
        row.Add({left, 0, 180, 180}, kit);           // the frame
        row.Add({left + 10, 10, 160, 160}, stickers); // the picture, over the frame
        row.Add({left + 120, 120, 50, 50}, kit);      // a badge, over the picture
        row.Add({left + 10, 10, 60, 30}, glyphs);     // a number, over the picture
    }
    EXPECT_EQ(row.list.Batches().size(), 4);
    // Each colour is drawn after everything that lies under it.
    const std::vector<int> drawn = row.Drawn();
    std::vector<int> place(drawn.size() + 1);
    for (size_t i = 0; i < drawn.size(); ++i) place[drawn[i]] = static_cast<int>(i);
    for (int card = 0; card < 5; ++card) {
        const int frame = card * 4 + 1, picture = frame + 1, badge = frame + 2, number = frame + 3;
        EXPECT_LT(place[frame], place[picture]) << card;
        EXPECT_LT(place[picture], place[badge]) << card;
        EXPECT_LT(place[picture], place[number]) << card;
    }

    // A quad over something of another texture never moves before it, however far back its own texture's batch is.
    Quads stack;
    stack.Add({0, 0, 100, 100}, kit);
    stack.Add({0, 0, 100, 100}, stickers);
    stack.Add({50, 50, 100, 100}, kit);
    EXPECT_EQ(stack.Drawn(), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(stack.list.Batches().size(), 3);
}
