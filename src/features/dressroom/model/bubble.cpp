/*
 * Builds the bubbles from the asset rows when the service opens and serves random picks from two
 * lists: the bubbles, and the pictures of those that have one. A picture is looked up only in the
 * Bubble constructor, so the cell catalogue has to be open first; a bubble built before that stays
 * without one.
 */
#include "features/dressroom/model/bubble.h"

#include "core/data/model.h"
#include "features/cells/model/cell.h"
#include "runtime/random.h"

namespace Program::Model::Service::Content {

using Domain::Asset::BubbleData;

namespace {

int RandomIndex(int count) { return Random::Shared().Range(0, count); }

}

// Menu numbers follow the enum: 0 is Ranking, 4 is Shop, and an absent one becomes -1, None.
Bubble::Bubble(const BubbleData& row)
    : code(row.code), message(row.message), contentsType(static_cast<ContentType>(row.iconMenu.value_or(-1))),
      faceType(row.nuvoFace.value_or(-1)) {
    // A cell that the catalogue lacks gives the bubble no picture.
    if (row.iconCell && Cell::IsOpened()) {
        if (const Ref<Cell> cell = Cell::GetData(*row.iconCell)) cellSprite = cell->CdnSpriteLarge();
    }
}

Ref<Bubble> Bubble::GetRandomData() {
    const List<Ref<Bubble>>& bubbles = Singleton().bubbles;
    return bubbles.IsEmpty() ? nullptr : bubbles[RandomIndex(bubbles.Count())];
}

Ref<CdnHelper::CdnSprite> Bubble::GetRandomCellSprite() {
    const List<Ref<CdnHelper::CdnSprite>>& sprites = Singleton().cellSprites;
    if (sprites.IsEmpty()) return nullptr;
    const int index = RandomIndex(sprites.Count());
    return sprites[index >= 0 && index < sprites.Count() ? index : 0];
}

List<Ref<Bubble>> Bubble::Datas() { return Singleton().bubbles; }

void Bubble::Dispose() {
    code = -1;
    cellSprite = nullptr;
}

void Bubble::Service::OpenSingleton() {
    for (const Ref<BubbleData>& row : MVC::Model<int64_t, BubbleData>::Values()) {
        if (row) bubbles.Add(MakeRef<Bubble>(*row));
    }
    // Bubbles without a picture are left out, so a pick from cellSprites is null only when the
    // list is empty.
    for (const Ref<Bubble>& bubble : bubbles) {
        if (bubble->CellSprite()) cellSprites.Add(bubble->CellSprite());
    }
}

void Bubble::Service::CloseSingleton() {
    cellSprites.Clear();
    for (const Ref<Bubble>& bubble : bubbles) bubble->Dispose();
    bubbles.Clear();
}

}
