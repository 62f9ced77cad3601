#include "foundation/components/indexed_transforms.h"

#include "foundation/follow/follower_base.h"

namespace Extension::Lumo3D {

REGISTER_COMPONENT(IndexedTransforms, targets, datas, useRectTransform);

void IndexedTransforms::ApplyTransform(const Handle<RectTransform>& target, const Handle<RectTransform>& source,
                                       bool useRectTrans) {
    // By way of the parents' scales, so that a target can come back from a layout of scale 0.
    FollowerBase::Follow(source, std::array{target}, true, true, true, true);
    if (!useRectTrans) return;
    target->SetPivot(source->Pivot());
    target->SetOffsets(source->OffsetMin(), source->OffsetMax());
}

void IndexedTransforms::OnApply() {
    const Data* data = GetData(index);
    if (!data) return;
    for (int i = 0; i < targets.Count(); ++i) {
        if (targets[i] && (*data)[i]) ApplyTransform(targets[i], (*data)[i], useRectTransform);
    }
}

}
