#pragma once

#include "foundation/components/indexable_component.h"
#include "foundation/components/objects_component.h"

namespace Extension::Lumo3D {

/// Keeps only the node at its index active, or with `invert` all but that one. By default the nodes are those of the
/// ObjectsComponent beside it.
class ObjectToggleActivator : public IndexableComponent {
    COMPONENT(ObjectToggleActivator, IndexableComponent);

public:
    Handle<ObjectsComponent> Objects() const { return objects; }
    int Count() const override { return objects ? objects->Count() : 0; }
    Handle<Node> SelectedObject() const { return objects ? (*objects)[index] : nullptr; }

    bool Invert() const { return invert; }
    /// Shows at the next apply.
    void SetInvert(bool value) { invert = value; }

    /// Both wrap around.
    void Next() { ChangeIndex(index < Last() ? index + 1 : 0); }
    void Prev() { ChangeIndex(index > 0 ? index - 1 : Last()); }

protected:
    void OnApply() override;

private:
    Handle<ObjectsComponent> objects;
    bool invert = false;
};

}
