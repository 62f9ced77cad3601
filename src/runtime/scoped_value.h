#pragma once

#include <utility>

/// Gives a variable a value for as long as this lives, and then its value from before, however the scope is left.
template <class T>
class ScopedValue {
public:
    ScopedValue(T& target, T value) : target(target), before(std::exchange(target, std::move(value))) {}
    ~ScopedValue() { target = std::move(before); }
    ScopedValue(const ScopedValue&) = delete;
    ScopedValue& operator=(const ScopedValue&) = delete;

private:
    T& target;
    T before;
};
