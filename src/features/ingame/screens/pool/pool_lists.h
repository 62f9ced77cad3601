#pragma once

#include "runtime/list.h"

namespace Program::View {

/// The free and used lists of a pool of screen objects that the play hands out and takes back, so that a song creates
/// and destroys none.
/// `Item` is anything with `Open()` (handed out), `Clear()` (taken back) and `SetActive(bool)`; the pool holds items as
/// values, such as handles. Every item is either free or in use, never both.
template <class Item>
class PoolLists {
public:
    /// Takes the items in their order, all free. With `doAwake` each is activated once, so that its set-up has run,
    /// and stays active only with `activeAfterAwake`.
    void Open(List<Item> all, bool doAwake, bool activeAfterAwake) {
        items = std::move(all);
        ResetAll(doAwake, activeAfterAwake);
    }

    void ResetAll(bool doAwake, bool activeAfterAwake) {
        unused.Clear();
        used.Clear();
        unused.Reserve(items.Count());
        used.Reserve(items.Count());
        for (const Item& item : items) {
            unused.Add(item);
            item->Clear();
            if (doAwake) {
                item->SetActive(true);
                if (!activeAfterAwake) item->SetActive(false);
            }
        }
    }

    /// The free item returned last. With none free, the oldest in use, as it is: two users then share it, which shows
    /// as one object jumping rather than as one missing.
    Item UseItem() {
        if (unused.IsEmpty()) return used.IsEmpty() ? Item() : used[0];
        Item item = unused.RemoveAt(unused.Count() - 1);
        used.Add(item);
        item->Open();
        return item;
    }

    /// Takes an item back. One that is not in use, such as one that two users shared and the first has returned
    /// already, is left alone, so that no item is ever free twice.
    void UnuseItem(const Item& item) {
        if (!item) return;
        const int index = used.IndexOf(item);
        if (index < 0) return;
        used.RemoveAt(index);
        item->Clear();
        unused.Add(item);
    }

    /// Takes back every item in use, oldest first.
    void UnuseAll() {
        for (const Item& item : used) {
            item->Clear();
            unused.Add(item);
        }
        used.Clear();
    }

    void Close() {
        for (const Item& item : items) {
            if (item) item->Clear();
        }
        unused.Clear();
        used.Clear();
    }

    const List<Item>& Items() const { return items; }
    /// Oldest first.
    const List<Item>& UsedList() const { return used; }
    int UnusedCount() const { return unused.Count(); }

private:
    List<Item> items;
    List<Item> unused;
    List<Item> used;
};

}
