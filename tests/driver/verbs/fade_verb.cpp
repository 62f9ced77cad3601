#include <cstdlib>

#include <fmt/format.h>

#include "core/pages/present.h"
#include "engine/render/texture.h"
#include "engine/ui/painter.h"
#include "tests/driver/verb.h"
#include "view/overlays/fade.h"

namespace Driver {

namespace {

using Program::View::Fade;

/// Small enough to paint every frame; a stray icon still covers several of its pixels.
constexpr int ProbeWidth = 108, ProbeHeight = 192;
constexpr int Tolerance = 6;

/// The plain fade covers the whole screen in its colour, not yet lifting.
bool IsCovering() {
    const Program::View::DefaultFade* fade = Fade::GetDefaultFade();
    return fade && fade == Fade::CurrentFade() && fade->IsActive() && fade->State() != Program::View::FadeState::In &&
           fade->GetColor().a >= 0.999f;
}

bool IsOf(Engine::Color32 pixel, Engine::Color32 colour) {
    return std::abs(pixel.r - colour.r) <= Tolerance && std::abs(pixel.g - colour.g) <= Tolerance &&
           std::abs(pixel.b - colour.b) <= Tolerance;
}

/// Every frame until that page has opened and its fade has begun to lift: while the plain fade covers the screen,
/// nothing may be drawn over it, such as a counter's coins flying to a top bar that the next page hides.
const Verb expectCovered("expect covered until page", "PAGE", [](Session& game, Arguments& arguments) {
    using Program::Core::Present;
    const std::string page = arguments.Word();
    game.WaitWhile([&]() -> std::string {
        if (IsCovering()) {
            const Engine::Color32 colour = Engine::Color32(Fade::GetDefaultFade()->GetColor());
            const Ref<Engine::Texture> frame = Engine::Painter::Capture(ProbeWidth, ProbeHeight);
            for (int y = 0; y < frame->Height(); ++y) {
                for (int x = 0; x < frame->Width(); ++x) {
                    if (IsOf(frame->GetPixel(x, y), colour)) continue;
                    const auto shot = game.Shot("uncovered");
                    throw Failure(fmt::format("something is drawn over the fade at {} {} of {}x{}: {}", x, y,
                                              ProbeWidth, ProbeHeight, shot.string()));
                }
            }
            return "the fade covers the screen";
        }
        const bool opened = Present::IsOpened() && Present::CurrentPresent() &&
                            Present::CurrentPresentType().Name() == page;
        return opened ? "" : "the page " + page + " has not opened";
    });
});

}

}
