#pragma once

#include <bit>

#include "runtime/delegate.h"
#include "runtime/list.h"

namespace AntiGC {

/// A linked list whose removed nodes wait, with the element that they last held, to be handed out again, newest first.
/// With an allocator that makes objects it is an object pool. Once warm it allocates nothing. Main thread.
template <class T>
class CachedPool : public Object {
public:
    using TAllocator = Delegate<T(CachedPool&)>;

    class Node : public Object {
    public:
        explicit Node(T value) : value(std::move(value)) {}

        T& Value() { return value; }
        /// Both are empty once the node is removed, so read them before that.
        Ref<Node> Next() const { return next; }
        Ref<Node> Previous() const { return previous; }
        bool IsInUse() const { return pool != nullptr; }

    private:
        friend CachedPool;

        T value;
        Ref<Node> next;
        // The pool clears these two when it lets the node go.
        Node* previous = nullptr;
        const CachedPool* pool = nullptr;
    };

    /// Throws once the pool has changed.
    class Iterator {
    public:
        Iterator(const CachedPool& pool, Node* node) : pool(&pool), node(node), seen(pool.changes.value) {}
        T& operator*() const { return Checked().value; }
        Iterator& operator++() {
            node = Checked().next.Get();
            return *this;
        }
        bool operator==(const Iterator& other) const { return node == other.node; }

    private:
        Node& Checked() const {
            if (pool->changes.value != seen) RuntimeDetail::ThrowChangedDuringWalk();
            return *node;
        }

        const CachedPool* pool;
        Node* node;
        uint32_t seen;
    };

    CachedPool() = default;
    explicit CachedPool(TAllocator allocator) : allocator(std::move(allocator)) {}
    CachedPool(int backCount, TAllocator allocator) : allocator(std::move(allocator)) { AllocBackground(backCount); }
    CachedPool(const CachedPool&) = delete;
    CachedPool& operator=(const CachedPool&) = delete;
    ~CachedPool() override { Purge(); }

    int Count() const { return count; }
    int GetBackCount() const { return background.Count(); }
    int GetAllCount() const { return count + GetBackCount(); }
    const List<Ref<Node>>& AccessBackground() const { return background; }

    const TAllocator& Allocator() const { return allocator; }
    void SetAllocator(TAllocator value) { allocator = std::move(value); }

    Ref<Node> First() const { return first; }
    Ref<Node> Last() const { return last; }
    Iterator begin() const { return {*this, first.Get()}; }
    Iterator end() const { return {*this, nullptr}; }

    /// A node that is neither in use nor free.
    Ref<Node> Pop() { return background.IsEmpty() ? NewNode() : background.RemoveAt(background.Count() - 1); }

    Ref<Node> AllocFirst() { return LinkAfter(nullptr); }
    Ref<Node> AllocLast() { return LinkAfter(last); }
    Ref<Node> AllocAfter(const Ref<Node>& node) { return LinkAfter(&Owned(node)); }
    Ref<Node> AllocBefore(const Ref<Node>& node) { return LinkAfter(Owned(node).previous); }

    void AllocBackground(int more) {
        for (int i = 0; i < more; ++i) background.Add(NewNode());
    }
    void Reserve(int total) { AllocBackground(total - GetAllCount()); }

    /// These take an element to compare with, or a predicate.
    Ref<Node> Find(const auto& wanted) const {
        Node* node = first.Get();
        while (node && !Matches(node->value, wanted)) node = node->next.Get();
        return node;
    }
    Ref<Node> FindLast(const auto& wanted) const {
        Node* node = last.Get();
        while (node && !Matches(node->value, wanted)) node = node->previous;
        return node;
    }
    bool Contains(const T& value) const { return bool(Find(value)); }

    /// Throws for a node that is not in use in this pool.
    void Remove(Ref<Node> node) {
        Unlink(Owned(node));
        background.Add(std::move(node));
    }
    bool Remove(const T& value) {
        const Ref<Node> node = Find(value);
        if (node) Remove(node);
        return bool(node);
    }
    void RemoveFirst() { Remove(first); }
    void RemoveLast() { Remove(last); }

    /// The free nodes keep their elements alive; Purge lets go of them.
    void Clear() {
        while (first) RemoveFirst();
    }
    void Purge() {
        Clear();
        background.Clear();
    }

private:
    template <class Wanted>
    static bool Matches(const T& value, const Wanted& wanted) {
        if constexpr (std::is_same_v<Wanted, T>) {
            return value == wanted;
        } else if constexpr (std::is_invocable_r_v<bool, const Wanted&, const T&>) {
            return wanted(value);
        } else {
            return value == wanted;
        }
    }

    Ref<Node> NewNode() {
        Ref<Node> node = MakeRef<Node>(allocator(*this));
        // Room for every node now, so that removing never allocates.
        background.Reserve(static_cast<int>(std::bit_ceil(static_cast<unsigned>(GetAllCount() + 1))));
        return node;
    }

    Node& Owned(const Ref<Node>& node) const {
        if (!node || node->pool != this) throw InvalidOperationException("The node is not in use in this pool.");
        return *node;
    }

    Ref<Node> LinkAfter(Ref<Node> previous) {
        Ref<Node> node = Pop();
        node->pool = this;
        node->previous = previous.Get();
        node->next = std::exchange(previous ? previous->next : first, node);
        if (node->next) {
            node->next->previous = node.Get();
        } else {
            last = node;
        }
        ++count;
        changes.Bump();
        return node;
    }

    void Unlink(Node& node) {
        if (node.next) {
            node.next->previous = node.previous;
        } else {
            last = node.previous;
        }
        (node.previous ? node.previous->next : first) = std::move(node.next);
        node.previous = nullptr;
        node.pool = nullptr;
        --count;
        changes.Bump();
    }

    Ref<Node> first;
    Ref<Node> last;
    int count = 0;
    List<Ref<Node>> background;
    TAllocator allocator;
    RuntimeDetail::ChangeCount changes;
};

}
