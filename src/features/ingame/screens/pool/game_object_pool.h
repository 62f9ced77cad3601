#pragma once

#include "features/ingame/screens/pool/pool_lists.h"
#include "widgets/managed_ui_component.h"

namespace Program::View::Content::InGame::Pool {

class GameObjectPool;

/// What a pool hands out: a note, a beat pulse, a hit effect. Each kind says what being handed out (`Open`) and taken
/// back (`Clear`) does to its node; `Close` gives the item back to its pool.
class IPoolItem : public Extension::Lumo3D::UI::ManagedUIComponent {
    COMPONENT(IPoolItem, ManagedUIComponent);

public:
    const Handle<GameObjectPool>& Pool() const { return pool; }
    void SetPool(Handle<GameObjectPool> owner) { pool = std::move(owner); }
    virtual void Open() {}
    /// Back to the pool; nothing when the item is not in use.
    void Close();
    virtual void Clear() {}
    /// Switches the item's node, and whatever else the kind keeps beside it.
    virtual void SetActive(bool active);
    Vector2 Position() const;
    void SetPosition(Vector2 position);

private:
    Handle<GameObjectPool> pool;
};

/// A fixed set of items on the screen, made once from `itemTemplate` when the pool is created (or set in the file as
/// `items`), handed out and taken back during play. The most recently returned item is handed out first; with none
/// free, the oldest in use is handed out again as it is, so a short pool shows as a jump rather than a gap.
class GameObjectPool : public Extension::Lumo3D::SetupableComponent {
    COMPONENT(GameObjectPool, SetupableComponent);

public:
    /// With `doAwake` each item is switched on once so that its set-up has run, and stays on with `activeAfterAwake`.
    void Open(bool doAwake, bool activeAfterAwake);
    void ResetAll(bool doAwake, bool activeAfterAwake) { lists.ResetAll(doAwake, activeAfterAwake); }
    /// Empty for a pool without items.
    Handle<IPoolItem> UseItem() { return lists.UseItem(); }
    template <class T>
    Handle<T> UseItem() {
        return Handle<T>(dynamic_cast<T*>(lists.UseItem().Get()));
    }
    /// An item that is not in use, or none, is ignored.
    void UnuseItem(const Handle<IPoolItem>& item) { lists.UnuseItem(item); }
    void Close() { lists.Close(); }

    const List<Handle<IPoolItem>>& Items() const { return items; }
    /// Oldest first.
    const List<Handle<IPoolItem>>& UsedList() const { return lists.UsedList(); }
    int UnusedCount() const { return lists.UnusedCount(); }

protected:
    void OnCreate() override;

private:
    Handle<Node> itemTemplate;
    int size = 0;
    List<Handle<IPoolItem>> items;
    PoolLists<Handle<IPoolItem>> lists;
};

}
