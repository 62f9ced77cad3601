#pragma once

#include "engine/render/texture.h"
#include "platform/keyboard/soft_keyboard.h"
#include "tests/driver/session.h"

namespace Driver {

/// One opening of the journeys' soft keyboard. It covers nothing until a step raises it, as a phone's keyboard slides
/// up a moment after the game asked for it.
class PhoneKeyboard : public Platform::SoftKeyboard {
public:
    PhoneKeyboard(std::string text, Platform::SoftKeyboards::Options options);

    std::string Text() const override { return text; }
    void SetText(const std::string& value) override;
    Selection GetSelection() const override { return selection; }
    Status GetStatus() const override { return status; }
    void Hide() override;

    bool IsUp() const { return !hidden && status == Status::Visible; }
    float Share() const { return hidden ? 0.0f : share; }
    const Platform::SoftKeyboards::Options& GetOptions() const { return options; }

    void Raise(float value) { share = value; }
    /// At the caret, as the player's keys put it there.
    void Type(std::string_view characters);
    /// Done and cancel are the keyboard's keys; a lost focus is the system taking it away. Each puts it down.
    void End(Status end);

private:
    std::string text;
    Selection selection;
    Status status = Status::Visible;
    Platform::SoftKeyboards::Options options;
    float share = 0;
    bool hidden = false;
};

/// The soft keyboards of a phone, for journeys: the game sees a platform that has them, and the steps raise, type on
/// and end the one that is open. Installed by `keyboard phone` before the start, for the rest of the session.
class PhoneKeyboards : public Platform::SoftKeyboards {
public:
    Kind GetKind() const override { return Kind::Android; }
    Ref<Platform::SoftKeyboard> Open(const std::string& text, const Options& options) override;
    std::optional<float> CoveredHeightShare() const override { return current ? current->Share() : 0.0f; }

    /// The last one opened, also once it has ended; empty before the first.
    const Ref<PhoneKeyboard>& Current() const { return current; }

    static void Install();
    /// Empty unless installed.
    static Ref<PhoneKeyboards> Installed();
    /// Draws the keyboard that is up over the bottom of a shot, as much of it as the keyboard covers: plain keys, so
    /// that a shot shows what stays above it.
    static void PaintOver(Engine::Texture& shot);
    /// The keyboard that is up, after waiting for the game to open one; throws Failure when none comes.
    static Ref<PhoneKeyboard> WaitForOpen(Session& game);

private:
    Ref<PhoneKeyboard> current;
};

}
