#pragma once

#include "widgets/toolkit/indexed/indexable_ui_component.h"

namespace Extension::Lumo3D::UI {

/// Of several groups of nodes, only the one at the index is active; none outside the list.
///
///     <IndexedVisible><group list="off"/><group list="on, glow"/></IndexedVisible>
class IndexedVisible : public IndexableUIComponent {
    COMPONENT(IndexedVisible, IndexableUIComponent);

public:
    struct Group {
        Group() = default;
        explicit Group(List<Handle<Node>> nodes) : list(std::move(nodes)) {}

        const List<Handle<Node>>& List() const { return list; }
        /// Skips the destroyed nodes.
        void SetActive(bool value) const;

        ::List<Handle<Node>> list;
        STRUCT_FIELDS(list);
    };

    List<Group>& Groups() { return groups; }
    /// Null outside the list. Never keep the pointer.
    const Group* GetGroup(int position) const { return groups.HasIndex(position) ? &groups[position] : nullptr; }
    int Count() const override { return groups.Count(); }

protected:
    void OnApply() override;

private:
    List<Group> groups;
};

/// One group of nodes, active where the table says true; false outside it.
class IndexedVisibleSelf : public IndexableUIComponent {
    COMPONENT(IndexedVisibleSelf, IndexableUIComponent);

public:
    List<bool>& Values() { return values; }
    IndexedVisible::Group& GetGroup() { return group; }
    bool GetValue(int position) const { return values.GetOrDefault(position, false); }
    int Count() const override { return values.Count(); }

protected:
    void OnApply() override { group.SetActive(GetValue(index)); }

private:
    List<bool> values;
    IndexedVisible::Group group;
};

}
