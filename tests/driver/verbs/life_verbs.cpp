/*
 * Steers the game through its life: what it starts with, which page it shows, and how it resets,
 * restarts, goes to the background and quits. Choices for the start are stored in the session, so
 * those verbs are marked `Needs::Nothing` and can come before any game runs.
 */
#include "core/app/app.h"
#include "core/pages/present.h"
#include "runtime/enum_names.h"
#include "tests/driver/verb.h"

namespace Driver {

namespace {

const Verb scene(
    "scene", "NAME",
    [](Session& game, Arguments& arguments) {
        if (game.IsRunning()) throw Failure("the first scene must be chosen before the game starts");
        game.SetFirstScene(arguments.Word());
    },
    Verb::Needs::Nothing);

const Verb page(
    "page", "PAGE",
    [](Session& game, Arguments& arguments) {
        if (game.IsRunning()) throw Failure("the first page must be chosen before the game starts");
        game.SetFirstPage(arguments.Word());
    },
    Verb::Needs::Nothing);

const Verb release(
    "release", "Development | QA | Production",
    [](Session& game, Arguments& arguments) {
        // A word that names no target parses to nothing, and the verb fails before the build is
        // changed.
        const auto target = ParseEnum<Program::Model::Service::ReleaseTargetType>(arguments.Word());
        if (!target) throw Failure("there is no such release target");
        game.Build().releaseTarget = *target;
    },
    Verb::Needs::Nothing);

// A page that no button leads to yet, such as the gallery, over the signed-in game and its content.
const Verb openPage("open page", "PAGE", [](Session&, Arguments& arguments) {
    const std::string name = arguments.Word();
    const auto type = Program::Core::PresentType::Find(name);
    if (!type) throw Failure("there is no page " + name);
    // The verb itself does not wait for the page; `wait page` does.
    Program::Core::Present::OpenNextPresent(type);
});

const Verb waitPage("wait page", "PAGE",
                    [](Session& game, Arguments& arguments) { game.WaitForPage(arguments.Word()); });

const Verb reset("reset", "", [](Session&, Arguments&) { Program::Model::Service::App::Reset(); });

// Goes through the session, not the app as `reset` does, so it needs no running game.
const Verb restart("restart", "", [](Session& game, Arguments&) { game.Restart(); }, Verb::Needs::Nothing);

const Verb suspend("suspend", "DURATION",
                   [](Session& game, Arguments& arguments) { game.Suspend(arguments.Duration()); });

// An empty text ends the wait. It needs nothing, since by then the game may already be gone.
const Verb expectQuit(
    "expect quit", "",
    [](Session& game, Arguments&) { game.WaitWhile([&] { return game.IsRunning() ? "the game still runs" : ""; }); },
    Verb::Needs::Nothing);

}

}
