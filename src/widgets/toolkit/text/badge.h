#pragma once

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "widgets/toolkit/text/number_box.h"

namespace Extension::Lumo3D::UI {

/// A count or a short text on a background that widens to fit it. A count of 0 or an empty text hides the badge.
///
///     <Badge bg="bg" number="count" label="label" minWidth="56" badgePaddWidth="28"/>
class Badge : public ManagedUIComponent {
    COMPONENT(Badge, ManagedUIComponent);

public:
    const Handle<Image>& Bg() const { return bg; }
    const Handle<NumberBox>& Number() const { return number; }
    const Handle<Text>& Label() const { return label; }
    float MinWidth() const { return minWidth; }
    float BadgePaddWidth() const { return badgePaddWidth; }

    /// 0 while the count is not shown.
    uint32_t NumberValue() const;
    void SetNumberValue(uint32_t value);
    /// Empty while the text is not shown.
    std::string TextValue() const;
    void SetTextValue(std::string_view value);
    float Width() const;
    void SetWidth(float value);

private:
    Handle<Image> bg;
    Handle<NumberBox> number;
    Handle<Text> label;
    float minWidth = 0;
    float badgePaddWidth = 0;
};

}
