/*
 * Makes a walk over a changed collection fail at its next step. An iterator remembers the
 * counter's value from when it was made and compares it before it reads or moves the inner
 * iterator. It keeps only a pointer to the counter, which must therefore outlive it.
 */
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>

namespace RuntimeDetail {

[[noreturn]] void ThrowChangedDuringWalk();
[[noreturn]] void ThrowBadIndex(int64_t index, int64_t count);
[[noreturn]] void ThrowMissingKey();
[[noreturn]] void ThrowDuplicateKey();

/// Counts a collection's changes. Assigning to the collection, or moving from it, is one too.
struct ChangeCount {
    ChangeCount() = default;
    // The copy starts at 0, since existing iterators point to the source's counter and not to this
    // one.
    ChangeCount(const ChangeCount&) {}
    // The source loses its elements, so iterators into it must fail.
    ChangeCount(ChangeCount&& source) noexcept { source.Bump(); }
    // Taken by value: a move has already bumped the source when the body bumps the target.
    ChangeCount& operator=(ChangeCount) noexcept {
        Bump();
        return *this;
    }

    void Bump() { ++value; }

    uint32_t value = 0;
};

/// Throws, rather than reading freed memory, once its collection has changed.
template <class Inner>
class CheckedIterator {
public:
    using iterator_category = std::bidirectional_iterator_tag;
    using value_type = typename std::iterator_traits<Inner>::value_type;
    using reference = typename std::iterator_traits<Inner>::reference;
    using pointer = typename std::iterator_traits<Inner>::pointer;
    using difference_type = std::ptrdiff_t;

    CheckedIterator() = default;
    CheckedIterator(Inner inner, const ChangeCount& changes) : inner(inner), changes(&changes), seen(changes.value) {}

    reference operator*() const {
        Check();
        return *inner;
    }
    pointer operator->() const { return &**this; }
    CheckedIterator& operator++() {
        Check();
        ++inner;
        return *this;
    }
    CheckedIterator& operator--() {
        Check();
        --inner;
        return *this;
    }
    CheckedIterator operator++(int) {
        CheckedIterator before = *this;
        ++*this;
        return before;
    }
    CheckedIterator operator--(int) {
        CheckedIterator before = *this;
        --*this;
        return before;
    }
    // Unchecked, so comparing with the end does not throw after a change; the next read or step
    // does.
    bool operator==(const CheckedIterator& other) const { return inner == other.inner; }

private:
    // Needs a counter, so a default-made iterator can be compared but neither read nor moved.
    void Check() const {
        if (changes->value != seen) ThrowChangedDuringWalk();
    }

    Inner inner{};
    const ChangeCount* changes = nullptr;
    uint32_t seen = 0;
};

}
