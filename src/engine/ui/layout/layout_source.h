#pragma once

namespace Engine {

/// The room that something asks for along one axis. A negative value leaves that figure to others.
struct LayoutSizes {
    float least = -1;
    float preferred = -1;
    /// Its share of the room that is left once everyone has the preferred size.
    float flexible = -1;
};

/// Implemented by components that know how much room their node wants: texts, images, layout groups. Call
/// `Layout::MarkDirty` whenever the answer changes.
class LayoutSource {
public:
    /// Axis 0 is the width and 1 the height. Widths are settled first, so a height may depend on the node's width.
    virtual LayoutSizes Measure(int axis) = 0;
    /// Of several sources on one node the highest priority decides, and among equals the largest figure.
    virtual int LayoutPriority() const { return 0; }

protected:
    ~LayoutSource() = default;
};

/// Implemented by components that set the rectangle of their own node or of its children.
class LayoutController {
public:
    virtual void Arrange(int axis) = 0;
    /// False for one that sizes its own node, which therefore goes first.
    virtual bool ArrangesChildren() const = 0;

protected:
    ~LayoutController() = default;
};

}
