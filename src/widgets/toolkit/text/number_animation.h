#pragma once

#include "engine/ui/text.h"
#include "foundation/progress/progress_timer.h"
#include "widgets/toolkit/text/number_box.h"

// Counting a shown number from where it stands to a new one, over the run of a progress timer. Writing Next starts a
// count; writing Value stops it where it is told.
namespace Extension::Lumo3D::UI {

/// Counts on a sprite-digit number box. Its owner calls UpdateValue while the count runs.
class NumberAnimationController : public ManagedUIComponent {
    COMPONENT(NumberAnimationController, ManagedUIComponent);

public:
    const Handle<NumberBox>& Number() const { return numb; }
    void SetNumber(const Handle<NumberBox>& box) { numb = box; }
    const Handle<ProgressTimer>& Timer() const { return timer; }
    void SetTimer(const Handle<ProgressTimer>& value) { timer = value; }

    uint32_t Value() const { return numb ? numb->Value() : 0; }
    /// Stops the count on the value; the box redraws only for a change.
    void SetValueIfChanged(uint32_t value);
    /// The same, and the box redraws.
    void SetValue(uint32_t value);
    uint32_t Prev() const { return prev; }
    uint32_t Next() const { return next; }
    /// Counts from what the box shows to the value, from the timer's start.
    void SetNext(uint32_t value);
    bool IsPlaying() const { return next != Value(); }

    void UpdateValue();

private:
    Handle<NumberBox> numb;
    Handle<ProgressTimer> timer;
    uint32_t prev = 0;
    uint32_t next = 0;
};

/// Counts on a text, with the language's digit groups unless `useComma` is 0; with `autoUpdate` it steps itself.
class NumberTextAnimController : public ManagedUIComponent {
    COMPONENT(NumberTextAnimController, ManagedUIComponent);

public:
    const Handle<Text>& TextNumber() const { return textNumb; }
    void SetTextNumber(const Handle<Text>& text) { textNumb = text; }
    const Handle<ProgressTimer>& Timer() const { return timer; }
    void SetTimer(const Handle<ProgressTimer>& value) { timer = value; }
    int UseComma() const { return useComma; }
    void SetUseComma(int value) { useComma = value; }

    uint32_t Value() const { return value; }
    /// Stops the count on the value. The first value is always written.
    void SetValue(uint32_t newValue);
    uint32_t Prev() const { return prev; }
    uint32_t Next() const { return next; }
    void SetNext(uint32_t newValue);
    bool IsPlaying() const { return value != next; }

    void UpdateValue();

    virtual std::string ToStringValue(uint32_t shown) const;
    /// The digits of the text, whatever stands between them.
    virtual uint32_t ParseUnsignedIntegerValue(std::string_view text) const;

    void OnLateFrame() override;

protected:
    void Show(uint32_t shown);

    Handle<Text> textNumb;
    Handle<ProgressTimer> timer;
    int useComma = 0;
    uint32_t value = 0;
    bool isFirst = true;
    uint32_t prev = 0;
    uint32_t next = 0;
    bool autoUpdate = false;
};

/// Counts a percentage held in an integer with `decimalCount` decimals: 1234 with 2 decimals is 12.34 %.
class PercentTextAnimController : public NumberTextAnimController {
    COMPONENT(PercentTextAnimController, NumberTextAnimController);

public:
    /// Gives the text to show instead of the format; an empty text keeps the format.
    using OverrideOutput = Delegate<std::string(const Handle<PercentTextAnimController>&, double)>;

    int DecimalCount() const { return decimalCount; }
    /// Keeps the percentage that the end of the count stands for, and stops the count there.
    void SetDecimalCount(int count);
    const std::string& PercentFormat() const { return percentFormat; }
    void SetPercentFormat(std::string format) { percentFormat = std::move(format); }
    void SetOnOverrideOutput(OverrideOutput output) { onOverrideOutput = std::move(output); }

    double ToPercent(uint32_t held) const;
    uint32_t ToUnsignedInteger(double percent) const;
    double Percent() const { return ToPercent(value); }
    void SetPercent(double percent) { SetValue(ToUnsignedInteger(percent)); }
    double NextPercent() const { return ToPercent(next); }
    void SetNextPercent(double percent) { SetNext(ToUnsignedInteger(percent)); }

    std::string ToStringValue(uint32_t shown) const override;

    void OnRelease() override;

private:
    int decimalCount = -1;
    std::string percentFormat = "{0}%";
    OverrideOutput onOverrideOutput;
};

}
