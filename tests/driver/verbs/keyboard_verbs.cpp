#include <fmt/format.h>

#include "runtime/text/utf8.h"
#include "tests/driver/phone_keyboard.h"
#include "tests/driver/verb.h"

namespace Driver {

namespace {

using Status = Platform::SoftKeyboard::Status;

void End(Session& game, Status end) {
    PhoneKeyboards::WaitForOpen(game)->End(end);
    game.Step(2);
}

/// Before the start: the game runs on a phone, which types through its soft keyboard.
const Verb phone(
    "keyboard phone", "",
    [](Session& game, Arguments&) {
        if (game.IsRunning()) throw Failure("the platform is chosen before the start");
        PhoneKeyboards::Install();
    },
    Verb::Needs::Nothing);

/// The keyboard that the game opened slides up over that share of the screen's height.
const Verb raise("keyboard raise", "SHARE", [](Session& game, Arguments& arguments) {
    const float share = arguments.Number();
    if (share <= 0 || share >= 1) throw Failure(fmt::format("{} is no share of the screen", share));
    PhoneKeyboards::WaitForOpen(game)->Raise(share);
    game.Step();
});

const Verb done("keyboard done", "", [](Session& game, Arguments&) { End(game, Status::Done); });
const Verb cancel("keyboard cancel", "", [](Session& game, Arguments&) { End(game, Status::Canceled); });
/// The system takes the keyboard away, as another app coming up does.
const Verb loseFocus("keyboard lose focus", "", [](Session& game, Arguments&) { End(game, Status::LostFocus); });

const Verb typeOn("keyboard type", "TEXT", [](Session& game, Arguments& arguments) {
    const Ref<PhoneKeyboard> keyboard = PhoneKeyboards::WaitForOpen(game);
    for (const char32_t character : DecodeUtf8(arguments.Text())) {
        keyboard->Type(EncodeUtf8({&character, 1}));
        game.Step();
    }
});

/// What the open keyboard holds, once the game has repaired it.
const Verb expectText("expect keyboard", "TEXT", [](Session& game, Arguments& arguments) {
    const std::string expected = arguments.Text();
    const Ref<PhoneKeyboard> keyboard = PhoneKeyboards::WaitForOpen(game);
    game.WaitWhile([&]() -> std::string {
        return keyboard->Text() == expected ? ""
                                            : fmt::format("the keyboard holds \"{}\", not \"{}\"", keyboard->Text(),
                                                          expected);
    });
});

}

}
