/*
 * Checks who holds a sprite in the shared registry and when that hold ends. A list takes one hold
 * for each entry with a sprite; an image takes its own hold when the sprite does not come from its
 * list. The tests read the counts, then rebuild, select or destroy, and read them again. Some
 * expect an exact number for the whole registry, so it must be empty when they start.
 */
#include "tests/widgets/widget_test.h"
#include "widgets/toolkit/images/optimized_image.h"
#include "widgets/toolkit/indexed/indexed_image.h"

namespace Extension::Lumo3D::UI {
namespace {

using SpritesTest = WidgetTest;
using Shared = SpriteRuntimeData::Shared;

// The node is inactive while the list is filled, so the entries are in place before it becomes
// active. A null sprite becomes a null entry, so the sprites behind it keep their indices.
Handle<SpritesComponent> MakeList(const List<Ref<Sprite>>& sprites) {
    auto node = Node::Create("sprites");
    node->SetActive(false);
    auto list = node->AddComponent<SpritesComponent>();
    SpritesComponent::Entries entries;
    for (const auto& sprite : sprites) entries.Add(sprite ? MakeRef<SpriteCache>(sprite) : nullptr);
    list->Rebuild(entries);
    node->SetActive(true);
    return list;
}

// A sprite that is not registered gives 0, so callers need not look for the entry first.
int RefCountOf(const Ref<Sprite>& sprite) {
    const auto entry = Shared::Find(sprite);
    return entry ? entry->RefCount() : 0;
}

TEST_F(SpritesTest, AListCountsEachOccurrenceAndSharesTheMesh) {
    const auto a = MakeSprite({40, 20});
    const auto list = MakeList({a, nullptr, a});
    // The two places of the same sprite count separately, and the null entry between them adds
    // nothing.
    EXPECT_EQ(RefCountOf(a), 2);
    // Rebuilding again lets go of the counts that the last rebuild took.
    list->RebuildCaches();
    EXPECT_EQ(RefCountOf(a), 2);
    // Both places of the sprite give one data object; a null entry and an index past the end both
    // give an empty one.
    EXPECT_EQ(list->GetCachedRuntimeData(0), list->GetCachedRuntimeData(2));
    EXPECT_FALSE(list->GetCachedRuntimeData(1));
    EXPECT_FALSE(list->GetCachedRuntimeData(3));
    // The outline of a sprite of 40 by 20 pixels is its rectangle in units, around the pivot.
    const auto& vertices = list->GetCachedRuntimeData(0)->Vertices();
    ASSERT_EQ(vertices.size(), 4u);
    // At 100 pixels to a unit, 40 by 20 is 0.4 by 0.2, so around a pivot at the centre the corners
    // run from (-0.2, 0.1) to (0.2, -0.1). The two triangles share the edge between vertices 1 and
    // 2.
    EXPECT_EQ(vertices[0], Vector2(-0.2f, 0.1f));
    EXPECT_EQ(vertices[3], Vector2(0.2f, -0.1f));
    EXPECT_EQ(list->GetCachedRuntimeData(0)->Triangles(), (std::vector<uint16_t>{0, 1, 2, 2, 1, 3}));
}

TEST_F(SpritesTest, IndexingAndFindingNeverThrow) {
    const auto a = MakeSprite({10, 10}), b = MakeSprite({10, 10});
    const auto list = MakeList({a, b, a});
    EXPECT_FALSE((*list)[-1]);
    EXPECT_FALSE((*list)[3]);
    EXPECT_EQ(list->Last(), 2);
    // A sprite is found at its first place, 0. An entry is found by identity: the third gives 2
    // although it has the same sprite as the first, and a new cache of that sprite gives -1.
    EXPECT_EQ(list->FindIndex(a), 0);
    EXPECT_EQ(list->FindIndex(list->Elements()[2]), 2);
    EXPECT_EQ(list->FindIndex(MakeRef<SpriteCache>(a)), -1);
    EXPECT_EQ(list->FindIndex(Ref<Sprite>()), -1);

    const auto empty = MakeList({});
    // Last() gives 0 and not -1 for an empty list, so the index alone does not show that there is
    // an entry; IsValid() does.
    EXPECT_EQ(empty->Last(), 0);
    EXPECT_FALSE(empty->IsValid());
}

TEST_F(SpritesTest, ARebuildKeepsSharedSpritesAndTellsTheListeners) {
    const auto a = MakeSprite({10, 10}), b = MakeSprite({10, 10}), c = MakeSprite({10, 10});
    const auto list = MakeList({a, b});
    const auto meshOfB = Shared::Find(b);
    List<bool> heard;
    list->AddRebuildCacheListener([&heard](bool available) { heard.Add(available); });

    // The sprite b moves from place 1 to 0 and keeps its registry entry with a count of 1, while a
    // loses its last holder and goes.
    list->Rebuild({MakeRef<SpriteCache>(b), MakeRef<SpriteCache>(c)});
    EXPECT_EQ(Shared::Find(b), meshOfB);
    EXPECT_EQ(RefCountOf(b), 1);
    EXPECT_FALSE(Shared::Find(a));
    // The same entries again are no change, so the listener hears nothing. Destroying the list
    // then tells it false.
    list->Rebuild(list->Elements());
    EXPECT_EQ(heard, List<bool>{true});

    list->GetNode()->DestroyNow();
    EXPECT_EQ(heard, (List<bool>{true, false}));
    EXPECT_EQ(Shared::Count(), 0);
}

TEST_F(SpritesTest, TheRegistryCountsHoldersUntilTheLast) {
    const auto a = MakeSprite({10, 10});
    EXPECT_FALSE(Shared::Regist(nullptr));
    // Both sides are evaluated, so this line takes two holds.
    EXPECT_EQ(Shared::Regist(a), Shared::Regist(a));
    // True means that the sprite is no longer registered: false while one hold is left, true for
    // the last one, and true again for a sprite already gone.
    EXPECT_FALSE(Shared::Unregist(a));
    EXPECT_TRUE(Shared::Unregist(a));
    EXPECT_TRUE(Shared::Unregist(a));
    EXPECT_EQ(Shared::Count(), 0);
}

TEST_F(SpritesTest, ImagesOutsideAListShareOneRegistryEntry) {
    const auto a = MakeSprite({10, 10});
    auto first = Node::Create("first")->AddComponent<OptimizedImage>();
    auto second = Node::Create("second")->AddComponent<OptimizedImage>();
    first->SetSprite(a);
    second->SetSprite(a);
    // Neither image has a list, so both take a hold of their own on the same entry.
    EXPECT_EQ(RefCountOf(a), 2);
    // Selecting the same sprite again counts up once and down once.
    first->SelectSprite(a);
    EXPECT_EQ(RefCountOf(a), 2);
    first->GetNode()->DestroyNow();
    EXPECT_EQ(RefCountOf(a), 1);
    second->GetNode()->DestroyNow();
    EXPECT_FALSE(Shared::Find(a));
}

TEST_F(SpritesTest, AnImageTakesListedSpritesFromItsListAndFollowsItsRebuilds) {
    const auto a = MakeSprite({10, 10}), b = MakeSprite({10, 10}), outside = MakeSprite({10, 10});
    const auto list = MakeList({a, b});
    auto image = Node::Create("image")->AddComponent<OptimizedImage>();
    image->SetCaches(list);
    image->SetSprite(b);
    EXPECT_TRUE(image->Cached());
    EXPECT_EQ(image->CacheIndex(), 1);
    // The one hold is the list's; the image borrows the sprite and adds none.
    EXPECT_EQ(RefCountOf(b), 1);

    list->Rebuild({MakeRef<SpriteCache>(b), MakeRef<SpriteCache>(a)});
    // The image follows its sprite to the new place and does not stay at index 1.
    EXPECT_EQ(image->CacheIndex(), 0);

    // For a sprite outside the list the image takes its own hold, and the list's hold on b must
    // stay as it was.
    image->SetSprite(outside);
    EXPECT_FALSE(image->Cached());
    EXPECT_EQ(RefCountOf(outside), 1);
    EXPECT_EQ(RefCountOf(b), 1);

    list->GetNode()->DestroyNow();
    // With the list gone the image has to hold the sprite itself, and the change lets go of the
    // one it held before.
    image->SetSprite(a);
    EXPECT_EQ(RefCountOf(a), 1);
    EXPECT_FALSE(Shared::Find(outside));
}

TEST_F(SpritesTest, WritingTheSameListSelectsNothing) {
    const auto a = MakeSprite({10, 10});
    const auto list = MakeList({a});
    auto image = Node::Create("image")->AddComponent<OptimizedImage>();
    image->SetCaches(list);
    image->SetSprite(a);
    image->SetResizeAutomatically(true);
    // The size is set by hand to something other than the sprite's 10 by 10, so that a new
    // selection, which would resize the image, shows up.
    image->Placement().SetSizeDelta({5, 5});
    image->SetCaches(list);
    image->ResetSprite();
    EXPECT_EQ(image->Placement().Size(), Vector2(5, 5));
}

TEST_F(SpritesTest, TheFileNamesTheSprites) {
    const auto list = Load<SpritesComponent>(R"(<SpritesComponent name="faces" sprites="kit/circle, kit/ring"/>)");
    EXPECT_EQ(list->Count(), 2);
    EXPECT_EQ(Shared::Count(), 2);
    EXPECT_EQ(list->FindIndex(Resources::Require<Sprite>("kit/ring")), 1);
}


TEST_F(SpritesTest, AListThatWasNeverActiveStillLendsItsSpritesAndKeepsThemWhenItIsCreated) {
    // A row or a price filled while its screen is hidden: the picture must be the one chosen, not a blank.
    const auto image = Load<IndexedImage>(R"(<Node active="false">
          <Image name="face" sprite="kit/circle"><IndexedImage sprites="faces"/>
            <SpritesComponent name="faces" sprites="kit/circle, kit/ring"/>
          </Image></Node>)");
    const auto ring = Resources::Require<Sprite>("kit/ring");
    // The parent is inactive, so the list has to answer before it has ever been active. Activating
    // it afterwards must change neither the chosen picture nor the place of the sprite in the
    // list.
    image->SetIndex(1);
    EXPECT_EQ(image->GetImage()->GetSprite(), ring);
    EXPECT_EQ(image->Sprites()->Count(), 2);
    image->GetNode()->Parent()->SetActive(true);
    EXPECT_EQ(image->GetImage()->GetSprite(), ring);
    EXPECT_EQ(image->Sprites()->FindIndex(ring), 1);
    // A list emptied on purpose stays empty.
    image->Sprites()->Rebuild({});
    EXPECT_EQ(image->Sprites()->Count(), 0);
}

}
}
