#pragma once

namespace Extension {

template <class T>
class IReadonlyIndexable {
public:
    virtual T Index() const = 0;

protected:
    ~IReadonlyIndexable() = default;
};

template <class T>
class IIndexable : public IReadonlyIndexable<T> {
public:
    /// Assigns the index; assigning the one that is already shown does nothing.
    virtual void ChangeIndex(T value) = 0;

protected:
    ~IIndexable() = default;
};

}
