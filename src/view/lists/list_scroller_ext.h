#pragma once

#include "engine/animation/curve.h"
#include "engine/ui/controls/recycling_list.h"

namespace ListScroller::Ext {

using namespace Engine;

/// Measures recycling lists.
class ListScrollerHelper {
public:
    /// The container's length less the viewport's: negative for a list shorter than its viewport, 0 without a list.
    static float GetScrollSize(const Handle<RecyclingList>& list);
};

/// The game's recycling list: it finds its shown cells, keeps the shown cells in place when older rows arrive in front
/// of them, and animates removed rows away.
class ListScrollerExt : public RecyclingList {
    COMPONENT(ListScrollerExt, RecyclingList);

public:
    /// Taken now, so that the walk survives cells coming and going.
    List<Handle<ListCell>> GetActiveCellViews() const { return ActiveCells(); }
    Handle<ListCell> FindCellView(int dataIndex) const;
    /// The first cell's length for an index outside the list; 0 for an empty list.
    float GetCellViewSize(int index) const;
    /// Changes the padding along the scroll axis only.
    void SetPaddingByDirection(const Padding& offsets);

    /// With `prevMessageLoaded`, rows added in front of the shown ones push the scroll position on by their length,
    /// so that what the player reads stays where it is.
    void ReloadDataKeepScrollPos(bool prevMessageLoaded);

    /// Shrinks every shown cell away. The caller drops the rows and reloads in `onComplete`.
    void RemoveAllAnimation(Delegate<void()> onComplete = {});
    /// Shrinks the shown cells of these rows away; with `refillAnim` the rows around them then close the gap. The
    /// caller keeps the indices until `onComplete`, and still gives the rows meanwhile.
    void RemoveAndRefillAnimation(Ref<List<int>> removeDataIndices, bool refillAnim, Delegate<void()> onComplete = {});
    bool IsRemoveAnimating() const { return static_cast<bool>(removal); }
    /// Ends a removal without its `onComplete`, and shows the list from its start.
    void StopCoroutineRemoveAnimation();

    void OnRelease() override;

protected:
    /// A removal places the cells itself while it runs.
    void ResetVisibleCellViews() override;

private:
    Task CoroutineRemoveAndRefillAnimation(Ref<List<int>> removeDataIndices, List<int> unseen,
                                           List<Handle<ListCell>> removed, bool refillAnim,
                                           Delegate<void()> onComplete);
    Task CoroutineRemoveAnimation(List<Handle<ListCell>> removed);
    Task CoroutineRefillAnimation(Ref<List<int>> removeDataIndices, List<int> unseen, List<Handle<ListCell>> removed);
    /// Fills the freed length with the rows beyond the shown ones, then before them; gives the length added before.
    float AddActiveCellViews(const List<int>& removeDataIndices, const List<int>& unseen,
                             const List<Handle<ListCell>>& removed);

    float removeAnimLength = 0.4f;
    Curve removeAnimCurve = Curve(List<Curve::Key>{{0, 1, 0, 0}, {1, 0, 0, 0}});
    float waitLengthForRefill = 0.3f;
    float refillAnimLength = 0.5f;
    Curve refillAnimCurve = Curve(List<Curve::Key>{{0, 0, 0, 0}, {1, 1, 0, 0}});
    TaskHandle removal;
};

}
