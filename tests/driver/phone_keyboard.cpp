/*
 * Stands in for a phone's soft keyboard, so that journeys can type on it and see what it covers.
 * Installing puts one shared object both in a static slot and in the platform; the game then opens
 * keyboards through the platform, and the steps reach the same ones through the slot. A hook
 * removes it from both places when the session closes.
 */
#include "tests/driver/phone_keyboard.h"

#include "runtime/text/utf8.h"
#include "tests/driver/failure.h"

namespace Driver {

namespace {

Ref<PhoneKeyboards>& Slot() {
    static Ref<PhoneKeyboards> keyboards;
    return keyboards;
}

void Uninstall(Session&) {
    if (!Slot()) return;
    Slot() = nullptr;
    Platform::SoftKeyboards::SetShared(nullptr);
}

const SessionHook uninstall(SessionHook::Moment::Close, &Uninstall);

// Counts code points, not bytes: "가a" takes four bytes but counts as 2, which is where the caret
// goes.
int32_t CharacterCount(std::string_view text) { return static_cast<int32_t>(DecodeUtf8(text).size()); }

}

PhoneKeyboard::PhoneKeyboard(std::string initial, Platform::SoftKeyboards::Options given)
    : text(std::move(initial)), selection{CharacterCount(text), 0}, options(std::move(given)) {}

void PhoneKeyboard::SetText(const std::string& value) {
    text = value;
    selection = {CharacterCount(text), 0};
}

void PhoneKeyboard::Hide() { hidden = true; }

void PhoneKeyboard::Type(std::string_view characters) {
    // The caret is always at the end here: the steps only ever append.
    text += characters;
    selection = {CharacterCount(text), 0};
}

void PhoneKeyboard::End(Status end) {
    status = end;
    share = 0;
}

Ref<Platform::SoftKeyboard> PhoneKeyboards::Open(const std::string& text, const Options& options) {
    // At most one keyboard is up: the one before is hidden, and whoever still holds it sees it as
    // hidden.
    if (current) current->Hide();
    current = MakeRef<PhoneKeyboard>(text, options);
    return current;
}

void PhoneKeyboards::Install() {
    if (Slot()) return;
    Slot() = MakeRef<PhoneKeyboards>();
    Platform::SoftKeyboards::SetShared(Slot());
}

Ref<PhoneKeyboards> PhoneKeyboards::Installed() { return Slot(); }

void PhoneKeyboards::PaintOver(Engine::Texture& shot) {
    const Ref<PhoneKeyboards> keyboards = Installed();
    if (!keyboards || !keyboards->Current() || keyboards->Current()->Share() <= 0) return;
    const int width = shot.Width();
    const int height = std::min(shot.Height(), static_cast<int>(keyboards->Current()->Share() * shot.Height()));
    const auto fill = [&shot](int x, int y, int w, int h, Engine::Color32 color) {
        // On a very low keyboard the margins exceed the key, and a negative size would turn into a
        // huge pixel count.
        if (w <= 0 || h <= 0) return;
        shot.SetPixels({x, y, w, h}, std::vector<Engine::Color32>(static_cast<size_t>(w) * h, color));
    };
    fill(0, 0, width, height, {0xD9, 0xD3, 0xE8});
    // The keyboard's own line of text along its top, then four rows of ten keys.
    const int line = height / 7;
    fill(0, height - line, width, line, {0xFF, 0xF8, 0xF0});
    const int rowHeight = (height - line) / 4;
    const int keyWidth = width / 10;
    for (int row = 0; row < 4; ++row) {
        for (int key = 0; key < 10; ++key) {
            fill(key * keyWidth + 3, row * rowHeight + 4, keyWidth - 6, rowHeight - 8, {0xFF, 0xFF, 0xFF});
        }
    }

}

Ref<PhoneKeyboard> PhoneKeyboards::WaitForOpen(Session& game) {
    const Ref<PhoneKeyboards> keyboards = Installed();
    if (!keyboards) throw Failure("the game has no soft keyboard: `keyboard phone` comes before the start");
    game.WaitWhile([&keyboards]() -> std::string {
        return keyboards->Current() && keyboards->Current()->IsUp() ? "" : "no soft keyboard is open";
    });
    return keyboards->Current();
}

}
