/*
 * Fills a pool with items when its component is created and links each one to the pool, so that an
 * item can hand itself back while the pool's lists track what is in use.
 */
#include "features/ingame/screens/pool/game_object_pool.h"

namespace Program::View::Content::InGame::Pool {

REGISTER_COMPONENT(IPoolItem);
REGISTER_COMPONENT(GameObjectPool, Optional(itemTemplate), size, Optional(items));

void IPoolItem::Close() {
    if (pool) pool->UnuseItem(Handle<IPoolItem>(this));
}

void IPoolItem::SetActive(bool active) {
    if (GetNode() && GetNode()->IsActiveSelf() != active) GetNode()->SetActive(active);
}

Vector2 IPoolItem::Position() const { return GetTransform() ? GetTransform()->AnchoredPosition() : Vector2(); }

void IPoolItem::SetPosition(Vector2 position) {
    if (GetTransform()) GetTransform()->SetAnchoredPosition(position);
}

void GameObjectPool::OnCreate() {
    Base::OnCreate();
    // The items are made with the screen, so that a play creates none.
    if (items.IsEmpty() && itemTemplate && size > 0) {
        items.Reserve(size);
        for (int i = 0; i < size; ++i) {
            const Handle<Node> node = itemTemplate->Clone(GetNode());
            node->SetActive(true);
            if (const auto item = node->GetComponent<IPoolItem>()) items.Add(item);
        }
        itemTemplate->SetActive(false);
    }
    // Without this link an item's Close does nothing.
    for (const Handle<IPoolItem>& item : items) {
        if (item) item->SetPool(Handle<GameObjectPool>(this));
    }
}

void GameObjectPool::Open(bool doAwake, bool activeAfterAwake) {
    List<Handle<IPoolItem>> live;
    live.Reserve(items.Count());
    for (const Handle<IPoolItem>& item : items) {
        // Empty handles are left out, so the lists never hand one out.
        if (item) live.Add(item);
    }
    lists.Open(std::move(live), doAwake, activeAfterAwake);
}

}
