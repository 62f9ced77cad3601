#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/ui/text.h"
#include "foundation/namespaces.h"

namespace Program::View::Common {

/// The layout of one element, found by its scene path, kept in a small binary record so that a build can move
/// elements without a new template: anchored position, anchors, pivot, size, scale and rotation.
class ViewOverrideData : public Object {
public:
    static constexpr int16_t Version = 1;

    /// Appends the record: the version, the path (its byte count in 7-bit groups, then its bytes), then 13 floats, all
    /// little-endian.
    virtual void Write(std::string& writer) const;
    /// Reads one record from the front of `reader` and moves past it. Throws FormatException on a record cut short,
    /// leaving the fields as they were.
    virtual void Read(std::string_view& reader);
    /// False without a node or a rectangle.
    virtual bool Apply(const Handle<Node>& go) const;
    /// The active node at the path ("root/child/..."), or the first active node of that name; nothing when none.
    Handle<Node> FindTarget() const;

    std::string path;
    float anchoredPositionX = 0, anchoredPositionY = 0;
    float anchorMinX = 0, anchorMinY = 0;
    float anchorMaxX = 0, anchorMaxY = 0;
    float pivotX = 0, pivotY = 0;
    float sizeDeltaX = 0, sizeDeltaY = 0;
    float scaleX = 0, scaleY = 0;
    float rotation = 0;
};

/// The same with a text's settings, which are carried along but neither stored nor applied.
class TextOverrideData : public ViewOverrideData {
public:
    bool alignByGeometry = false;
    Engine::TextAnchor alignment = Engine::TextAnchor::UpperLeft;
    std::string font;
    int fontSize = 0;
    Engine::FontStyle fontStyle = Engine::FontStyle::Normal;
    float lineSpacing = 0;
    bool resizeTextForBestFit = false;
    int resizeTextMaxSize = 0;
    int resizeTextMinSize = 0;
    bool supportRichText = false;
    Engine::VerticalOverflow verticalOverflow = Engine::VerticalOverflow::Truncate;
    Engine::HorizontalOverflow horizontalOverflow = Engine::HorizontalOverflow::Wrap;
};

}
