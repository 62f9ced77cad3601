/*
 * Turns life-cycle events and changed settings into requests for layout. Setters go through
 * Change, which stores and marks when the value differs, so setting the same value again costs no
 * pass.
 */
#pragma once

#include "engine/scene/component.h"
#include "engine/ui/layout/layout_source.h"

namespace Engine {

/// The base of the components whose settings feed the layout pass.
class LayoutComponent : public Component {
public:
    void OnEnable() override { MarkDirty(); }
    void OnDisable() override { MarkDirty(); }
    void OnParentChanged() override { MarkDirty(); }
    void OnClipApplied() override { MarkDirty(); }

protected:
    void MarkDirty();

    template <class T>
    void Change(T& setting, const T& value) {
        if (setting == value) return;
        setting = value;
        MarkDirty();
    }
};

}
