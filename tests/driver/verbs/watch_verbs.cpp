/*
 * Registers the driver's verbs that look at the running game: waiting for nodes, checking texts,
 * pictures and reported errors, and showing what is on the screen. The waiting ones hand WaitWhile
 * a function that returns why the journey cannot go on yet; an empty string means that it can. The
 * state is read inside that function, so each call sees it fresh. Arguments are taken in written
 * order, so the order of those calls is the verb's syntax.
 */
#include <fmt/format.h>

#include "content/files/www_file.h"
#include "core/analytics/client_error_log_handler.h"
#include "engine/scene/rect_transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "tests/driver/sight.h"
#include "tests/driver/verb.h"

namespace Driver {

namespace {

const Verb wait("wait", "NODE | DURATION", [](Session& game, Arguments& arguments) {
    // A number with one or two letters behind it, such as 1.5s, is a duration; anything else is a
    // node. Peek leaves the word in place for Duration or Word to take.
    static const Regex duration("^[0-9.]+[a-z]{1,2}$");
    if (duration.IsMatch(arguments.Peek())) return game.Wait(arguments.Duration());
    const std::string path = arguments.Word();
    game.WaitWhile([&] { return Sight::Find(path).IsEmpty() ? path + " is not visible" : ""; });
});

// A node that was never there counts as gone at the first look, so a journey that must see it come
// waits for it first.
const Verb waitGone("wait gone", "NODE", [](Session& game, Arguments& arguments) {
    const std::string path = arguments.Word();
    game.WaitWhile([&] { return Sight::Find(path).IsEmpty() ? "" : path + " is still visible"; });
});

/// For what a stray tap would open: a toast or a popup that may come a few frames late, and may go again.
const Verb expectUnseen("expect unseen", "NODE DURATION", [](Session& game, Arguments& arguments) {
    const std::string path = arguments.Word();
    const float seconds = arguments.Duration();
    // Frames are counted, not real time. Were a frame 0.02 s, a duration of 0.05 s would give
    // three looks, at 0, 0.02 and 0.04. Each look comes before its step, so a node that shows
    // already fails after 0 frames.
    for (int frame = 0; frame * Session::FrameSeconds < seconds; ++frame) {
        if (!Sight::Find(path).IsEmpty()) throw Failure(fmt::format("{} shows after {} frames", path, frame));
        game.Step();
    }
});

const Verb patience(
    "patience", "DURATION", [](Session& game, Arguments& arguments) { game.SetPatience(arguments.Duration()); },
    Verb::Needs::Nothing);

const Verb expectText("expect text", "NODE TEXT", [](Session& game, Arguments& arguments) {
    const std::string path = arguments.Word();
    const std::string wanted = arguments.Text();
    game.WaitWhile([&] {
        const std::string shown = game.TextOf(path);
        return shown == wanted ? "" : fmt::format("{} shows \"{}\"", path, shown);
    });
});

/// Design units, so that it holds on any screen: the text laid out whole inside its rectangle, at 32 or more.
const Verb expectReadable("expect readable", "NODE", [](Session& game, Arguments& arguments) {
    constexpr float Smallest = 32;
    const std::string path = arguments.Word();
    game.WaitWhile([&]() -> std::string {
        const Handle<Engine::Text> text = game.Find(path)->GetComponentInChildren<Engine::Text>();
        const Handle<Engine::Canvas> canvas = text ? text->GetNode()->GetComponentInParent<Engine::Canvas>() : nullptr;
        if (!canvas) return fmt::format("{} shows no text on a canvas", path);
        // Dividing by the root canvas's scale takes out the fit to the screen. With a canvas at
        // 0.5 and a text at 0.4 the factor is 0.8: characters of size 40 count as 32 and pass,
        // those of 36 count as 28.8 and fail.
        const float toDesign =
            text->GetNode()->Placement().WorldScale().y / canvas->RootCanvas()->GetNode()->Placement().WorldScale().y;
        const Engine::TextLayout& layout = text->CurrentLayout();
        const Engine::Rect area = text->Placement().LocalRect();
        if (layout.Size().x > area.width + 0.5f || layout.Size().y > area.height + 0.5f) {
            return fmt::format("{} needs {}x{} inside {}x{}", path, layout.Size().x, layout.Size().y, area.width,
                               area.height);
        }
        // Measured one by one, as a text can mix sizes. Blanks and control characters draw nothing
        // and are passed over.
        for (const Engine::StyledCharacter& character : layout.Characters()) {
            if (character.code > ' ' && character.size * toDesign < Smallest - 0.01f) {
                return fmt::format("{} shows text of {} at design size", path, character.size * toDesign);
            }
        }
        return std::string();
    });
});

/// With a size, the picture's own pixels are that many, which tells a picture from another sent under its name.
const Verb expectPicture("expect picture", "NODE NAME [WxH]", [](Session& game, Arguments& arguments) {
    const std::string path = arguments.Word();
    const std::string wanted = arguments.Word();
    const std::string wantedSize = arguments.IsEmpty() ? std::string() : arguments.Word();
    game.WaitWhile([&] {
        const Handle<Engine::Image> image = game.Find(path)->GetComponent<Engine::Image>();
        if (!image) return fmt::format("{} shows no picture", path);
        const Ref<Engine::Sprite>& sprite = image->ShownSprite();
        const std::string shown = sprite ? sprite->Name() : std::string();
        if (shown != wanted) return fmt::format("{} shows the picture \"{}\"", path, shown);
        if (wantedSize.empty()) return std::string();
        const Engine::Rect rect = sprite->TextureRect();
        // Compared as text, so the journey must write the size in just this form, such as 128x64.
        const std::string size = fmt::format("{}x{}", std::lround(rect.width), std::lround(rect.height));
        return size == wantedSize ? std::string() : fmt::format("{} shows \"{}\" at {}", path, shown, size);
    });
});

/// Counts bytes, so that it holds on any machine however loaded.
const Verb expectPictureBytes("expect pictures under", "MEGABYTES", [](Session& game, Arguments& arguments) {
    // Widened before the shift: 3 gives 3145728, and 2048 gives 2^31, which would not fit in 32
    // signed bits.
    const int64_t most = int64_t{arguments.Integer()} << 20;
    game.WaitWhile([&] {
        const int64_t held = Extension::Lumo3D::Cdn::WWWFile::PictureBytes();
        return held <= most ? std::string() : fmt::format("the downloaded pictures hold {} bytes", held);
    });
});

const Verb expectLog("expect log", "PATTERN", [](Session& game, Arguments& arguments) {
    const Regex pattern = arguments.Pattern();
    game.WaitWhile([&] { return game.Logged().Claim(pattern) ? "" : "nothing like it has been logged"; });
});

/// The game keeps the faults that it reports by number apart from its log, so a journey names the one that must not
/// have come.
const Verb expectNoClientError("expect no client error", "CODE", [](Session& game, Arguments& arguments) {
    const int code = arguments.Integer();
    // Passes at once when there is no such record yet, so it belongs after the step that could
    // cause the error.
    game.WaitWhile([&] {
        using Program::Model::Service::Implement::ClientErrorLogHandler;
        const int count = ClientErrorLogHandler::GetInstance()
                              .Records()
                              .FindAll([code](const auto& report) { return report.errorCode == code; })
                              .Count();
        return count == 0 ? std::string() : fmt::format("client error {} has been reported {} times", code, count);
    });
});

const Verb allowLog(
    "allow log", "PATTERN", [](Session& game, Arguments& arguments) { game.Logged().Allow(arguments.Pattern()); },
    Verb::Needs::Nothing);

const Verb shot("shot", "NAME", [](Session& game, Arguments& arguments) {
    const std::string name = arguments.Word();
    game.BeforeShot();
    // Asked after BeforeShot, so that a session which ended in there takes no picture.
    if (!game.IsDone()) game.Shot(name);
});

// The tree goes in as an argument, not as the format, so braces in it are printed as they are.
const Verb tree("tree", "", [](Session&, Arguments&) { fmt::print("{}", Sight::Tree()); });

}

}
