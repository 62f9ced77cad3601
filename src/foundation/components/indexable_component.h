#pragma once

#include "foundation/components/indexable.h"
#include "foundation/components/managed_component.h"

namespace Extension::Lumo3D {

/// A component whose look follows a number. The index from the scene file is not shown until it is first assigned or
/// applied.
class IndexableComponent : public ManagedComponent, public IIndexable<int> {
    COMPONENT(IndexableComponent, ManagedComponent);

public:
    int Index() const override { return index; }
    /// The plain assignment: it applies only a different index, or the very first one.
    void ChangeIndex(int value) override;
    /// Always applies, also the index that is already shown.
    void SetIndex(int value);
    void Apply() { SetIndex(index); }

    virtual int Count() const { return 0; }
    /// Never below 0.
    int Last() const { return std::max(Count() - 1, 0); }

    /// These three take any range of handles, and skip the destroyed ones.
    static void SetIndexIterate(const auto& components, int value, bool force = false) {
        for (const auto& component : components) {
            if (component) force ? component->SetIndex(value) : component->ChangeIndex(value);
        }
    }
    static int GetIndexIterate(const auto& components) {
        for (const auto& component : components) {
            if (component) return component->Index();
        }
        return -1;
    }
    static int GetCountIterate(const auto& components) {
        for (const auto& component : components) {
            if (component) return component->Count();
        }
        return 0;
    }

protected:
    /// Shows the state of the current index, which may be out of range.
    virtual void OnApply() {}

    int index = 0;

private:
    bool first = true;
};

}
