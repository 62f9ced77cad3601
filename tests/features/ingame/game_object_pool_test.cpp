/*
 * Checks how pooled items are lent out and taken back, and how two kinds of item, the burst and
 * the note, dress themselves. MakePool builds a pool around a prefab, Open readies it, UseItem
 * lends an item and the item's Close returns it. An item is thus either in the used list or among
 * the unused, and the tests follow it by those counts.
 */
#include "features/ingame/screens/pool/game_object_pool.h"

#include <gtest/gtest.h>

#include "features/ingame/screens/pool/pool_item_effects.h"
#include "features/ingame/screens/pool/pool_item_note.h"
#include "tests/support/engine_test.h"

namespace Program::View::Content::InGame::Pool {
namespace {

using FamilyType = Model::Domain::Type::FamilyType;

class GameObjectPoolTest : public EngineTest {
protected:
    // Puts the size and the prefab's name into the scene text. The prefab goes in as an inactive
    // child named itemTemplate, from which the pool makes its items.
    Handle<GameObjectPool> MakePool(const char* itemTemplate, int size) {
        return Load<GameObjectPool>(std::string(R"(<Node size="800 1000"><GameObjectPool size=")") +
                                    std::to_string(size) + R"("/><Use template="prefab/Ingame/)" + itemTemplate +
                                    R"(" name="itemTemplate" active="false"/></Node>)");
    }
};

TEST_F(GameObjectPoolTest, ItemsMadeFromTheTemplateGoOutAndComeBackThroughTheirPool) {
    const Handle<GameObjectPool> pool = MakePool("Break", 3);
    ASSERT_EQ(pool->Items().Count(), 3);
    pool->Open(true, false);
    for (const auto& item : pool->Items()) EXPECT_FALSE(item->GetNode()->IsActiveSelf());
    // The three calls run from left to right, so first is the oldest loan, which matters once the
    // pool runs dry.
    const auto first = pool->UseItem(), second = pool->UseItem(), third = pool->UseItem();
    EXPECT_EQ(first, pool->Items()[2]); // the last item of the list first
    EXPECT_TRUE(first->GetNode()->IsActiveSelf());
    EXPECT_EQ(pool->UseItem(), first); // exhausted: the oldest again, as it is
    first->Close();
    first->Close(); // the second user's return is ignored
    // Two closes give back one item, not two; counting the second would put the same item among
    // the unused twice.
    EXPECT_EQ(pool->UnusedCount(), 1);
    EXPECT_FALSE(first->GetNode()->IsActiveSelf());
    EXPECT_EQ(pool->UseItem(), first);
    pool->UnuseItem(nullptr);
    // Returning null changes nothing: second, third and the item just lent again are still out.
    EXPECT_EQ(pool->UsedList().Count(), 3);
}

TEST_F(GameObjectPoolTest, AOneShotBurstTakesItsFamilysColourAndReturnsItselfWhenItsTimeIsUp) {
    const Handle<GameObjectPool> pool = MakePool("Break", 2);
    pool->Open(true, false);
    const Handle<PoolItemBreak> burst = pool->UseItem<PoolItemBreak>();
    ASSERT_TRUE(burst);
    struct Case {
        FamilyType family;
        const char* effect;
    };
    // The effect names are compared with the prefab's node names letter by letter, so their
    // spelling has to stay in step with it. Bonus and Normal share the white effect.
    const Case cases[] = {{FamilyType::Health, "objRedFx"},     {FamilyType::Score, "objPuppleFx"},
                          {FamilyType::Convert, "objYellowFx"}, {FamilyType::Lucky, "objGreenFx"},
                          {FamilyType::Rainbow, "objRinbowFx"}, {FamilyType::Bonus, "objWhiteFx"},
                          {FamilyType::Normal, "objWhiteFx"}};
    for (const Case& test : cases) {
        // The same burst is set again and again, so each call must replace the effect chosen
        // before it.
        burst->Set(test.family, false);
        EXPECT_EQ(burst->CurrentFx()->Name(), test.effect);
    }
    burst->Set(FamilyType::Score, false);
    burst->Play(true);
    EXPECT_TRUE(burst->CurrentFx()->IsActiveSelf());
    StepSeconds(0.2f);
    // Nothing here closes the burst. At 0.2 s it is still out; at 0.2 + 0.3 = 0.5 s it has
    // returned itself.
    EXPECT_EQ(pool->UsedList().Count(), 1);
    StepSeconds(0.3f); // past its show of 0.4 s
    EXPECT_EQ(pool->UsedList().Count(), 0);
    EXPECT_FALSE(burst->GetNode()->IsActiveSelf());
}

TEST_F(GameObjectPoolTest, ANoteTakesItsFamilysSpritesOnceAndItsHeightOnlyWhenItChanges) {
    const Handle<GameObjectPool> pool = MakePool("Note", 1);
    pool->Open(false, true);
    const Handle<PoolItemNote> note = pool->UseItem<PoolItemNote>();
    // Families with sprites of their own have an index above 0, such as 4 for Lucky and 5 for
    // Rainbow; Bonus and Normal share 0.
    EXPECT_EQ(PoolItemNote::GetFamilyTypeIndex(FamilyType::Rainbow), 5);
    EXPECT_EQ(PoolItemNote::GetFamilyTypeIndex(FamilyType::Bonus), 0);
    EXPECT_EQ(PoolItemNote::GetFamilyTypeIndex(FamilyType::Normal), 0);
    EXPECT_EQ(PoolItemNote::GetFamilyTypeIndex(FamilyType::Lucky), 4);
    // A negative height is raised to 0.
    note->SetHeight(-5);
    EXPECT_EQ(note->GetTransform()->SizeDelta().y, 0);
    note->SetHeight(300);
    EXPECT_EQ(note->GetTransform()->SizeDelta().y, 300);
    // Changes the size behind the note's back as a marker: if SetHeight wrote 300 again, the 7
    // would be gone.
    note->GetTransform()->SetSizeDelta({0, 7});
    note->SetHeight(300); // the same height is not written again
    EXPECT_EQ(note->GetTransform()->SizeDelta().y, 7);
    note->OnInit(::Program::InGame::Note::NoteType::BasicNote);
    EXPECT_EQ(note->GetComponent<CanvasGroup>()->Alpha(), 1);
    note->Close();
    EXPECT_EQ(note->GetComponent<CanvasGroup>()->Alpha(), 0); // taken back, it is hidden, not switched off
    EXPECT_TRUE(note->GetNode()->IsActiveSelf());
}

}
}
