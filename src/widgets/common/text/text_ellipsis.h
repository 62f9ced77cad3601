#pragma once

#include <functional>

#include "engine/ui/text.h"

namespace Program::View::Extensions {

/// A one-line text that ends with "..." where it does not fit its width. It keeps the whole text and cuts it again
/// after every resize and activation. Rich text, best fit and wrapping switch the cutting off, so give it
/// `richText="false" horizontalOverflow="Overflow"`.
class TextEllipsis : public Engine::Text {
    COMPONENT(TextEllipsis, Engine::Text);

public:
    static constexpr std::string_view Dots = "...";

    void SetText(std::string_view value) override;
    const std::string& OriginValue() const { return originValue; }

    /// The text cut to `width` with the font's advances at this size and style.
    std::string Cut(const std::string& value, float width) const;
    /// The same with the advance of each character in whole units.
    static std::string Cut(const std::string& value, float width, const std::function<int(char32_t)>& advance);

    void OnEnable() override;
    void OnRectChanged() override;

private:
    Task Convert(std::string value);
    int Advance(char32_t character) const;

    std::string originValue;
    bool delayConvert = false;
    TaskHandle converting;
};

}
