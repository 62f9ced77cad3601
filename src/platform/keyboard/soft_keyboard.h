#pragma once

#include <optional>
#include <string>

#include "runtime/object.h"

namespace Platform {

/// One opening of a phone's on-screen keyboard. The player types into it, and the game may read and replace its text
/// at any frame until it is hidden.
class SoftKeyboard : public Object {
public:
    /// How the opening stands: still up, or how it ended.
    enum class Status { Visible, Done, Canceled, LostFocus };

    /// In characters of the text, the caret where `length` is 0.
    struct Selection {
        int32_t start = 0;
        int32_t length = 0;
        bool operator==(const Selection&) const = default;
    };

    virtual std::string Text() const = 0;
    /// The caret goes to the end of the new text.
    virtual void SetText(const std::string& text) = 0;
    virtual Selection GetSelection() const = 0;
    virtual Status GetStatus() const = 0;
    /// Takes the keyboard off the screen; its text can still be read.
    virtual void Hide() = 0;
};

/// What the platform offers for typing on the screen itself. A desktop has none: there the player types on the
/// keyboard of the machine, into the game's own fields.
class SoftKeyboards : public Object {
public:
    /// Which phone's keyboards these are; the measures of the covered height differ between them.
    enum class Kind { None, Android, iOS };

    /// How a keyboard opens: the keys of every day, and the flags of the platform's own kinds.
    struct Options {
        bool autocorrection = false;
        bool multiline = true;
        bool secure = false;
        bool alert = false;
        std::string placeholder;
    };

    /// The keyboards of the platform that the game runs on.
    static SoftKeyboards& Shared();
    /// Others from now on, for the driver or a test; empty returns to the platform's own.
    static void SetShared(Ref<SoftKeyboards> keyboards);

    virtual Kind GetKind() const = 0;
    bool Exists() const { return GetKind() != Kind::None; }
    /// Empty where the platform has none.
    virtual Ref<SoftKeyboard> Open(const std::string& text, const Options& options) = 0;
    /// The share of the screen's height that the keyboard covers now, 0 while none is up; empty when it cannot be
    /// measured.
    virtual std::optional<float> CoveredHeightShare() const = 0;
};

/// A desktop's: there are none, and nothing is covered.
class SoftKeyboardsDesktop final : public SoftKeyboards {
public:
    Kind GetKind() const override { return Kind::None; }
    Ref<SoftKeyboard> Open(const std::string&, const Options&) override { return nullptr; }
    std::optional<float> CoveredHeightShare() const override { return 0.0f; }
};

}
