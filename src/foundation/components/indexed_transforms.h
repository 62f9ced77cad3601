#pragma once

#include "foundation/components/indexable_component.h"

namespace Extension::Lumo3D {

/// Moves a list of nodes onto the places of the prepared layout at its index.
class IndexedTransforms : public IndexableComponent {
    COMPONENT(IndexedTransforms, IndexableComponent);

public:
    /// One layout: each source gives the place of the target at the same position.
    struct Data {
        int Count() const { return sources.Count(); }
        Handle<RectTransform> operator[](int position) const { return sources.GetOrDefault(position); }

        List<Handle<RectTransform>> sources;
        STRUCT_FIELDS(sources);
    };

    List<Handle<RectTransform>>& Targets() { return targets; }
    List<Data>& Datas() { return datas; }
    int Count() const override { return datas.Count(); }
    /// Null outside the list. Never keep the pointer.
    const Data* GetData(int position) const { return datas.HasIndex(position) ? &datas[position] : nullptr; }

    /// Whether the pivot and the offsets are copied too.
    bool UseRectTransform() const { return useRectTransform; }
    void SetUseRectTransform(bool value) { useRectTransform = value; }

    /// Gives the target the source's world scale, rotation and position.
    static void ApplyTransform(const Handle<RectTransform>& target, const Handle<RectTransform>& source,
                               bool useRectTrans);

protected:
    void OnApply() override;

private:
    List<Handle<RectTransform>> targets;
    List<Data> datas;
    bool useRectTransform = false;
};

}
