/*
 * Checks the order in which a pool hands out, takes back and finally copies its components. The
 * pool serves its opening list from the back, and an object given back waits behind those not yet
 * used.
 */
#include "tests/support/engine_test.h"
#include "view/pool/recycle_manager.h"

namespace {

using namespace Engine;
using Program::View::Common::RecycleManager;

class Coin : public Component {
    COMPONENT(Coin, Component);
};

REGISTER_COMPONENT(Coin);

using RecycleManagerTest = EngineTest;

}

TEST_F(RecycleManagerTest, ObjectsComeOutLastFirstAndGivenBackOnesWaitTheirTurn) {
    const Handle<Node> box = Load("<Node name='box'><Coin name='p'/><Coin name='q'/><Coin name='r'/></Node>");
    const auto coin = [&](const char* name) { return box->Find(name)->GetComponent<Coin>(); };
    RecycleManager<Coin> pool;
    // A pool that has not been opened gives null.
    EXPECT_FALSE(pool.Use());
    pool.Open({coin("p"), coin("q"), coin("r")});
    EXPECT_FALSE(coin("p")->GetNode()->IsActiveSelf());

    const Handle<Coin> r = pool.Use();
    EXPECT_EQ(r, coin("r"));
    // The changed scale shows below that an object is reset before it is handed out again.
    r->Placement().SetLocalScale({2, 2, 2});
    EXPECT_EQ(pool.Use(), coin("q"));
    pool.Unused(r);
    EXPECT_EQ(pool.Use(), coin("p"));
    const Handle<Coin> again = pool.Use();
    EXPECT_EQ(again, r);
    EXPECT_EQ(again->Placement().LocalScale(), Vector3(1, 1, 1));
    // Handing out leaves the node inactive; switching it on is the caller's part.
    EXPECT_FALSE(again->GetNode()->IsActiveSelf());

    // All three are out: the one handed out longest ago is copied, beside it.
    const Handle<Coin> copy = pool.Use();
    // q has been out longest, since r came back and went out again after p.
    EXPECT_NE(copy, coin("q"));
    EXPECT_EQ(copy->GetNode()->Parent(), box);
    EXPECT_EQ(box->ChildCount(), 4);
    EXPECT_EQ(pool.UsedCount(), 4);

    pool.Close();
    EXPECT_FALSE(pool.Use());
}
