/*
 * Turns script text into a placed story a test can play: CompileText compiles it, Open places the
 * result and builds its controller, and TextOf and Click then read and press its nodes. The
 * resource callbacks set in the constructor read texts from the fixture's own table, which Open
 * replaces, so a test works with the story it opened last.
 */
#include "tests/features/story/story_fixture.h"

#include "engine/assets/bundle.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/text.h"
#include "runtime/system/file.h"
#include "runtime/system/program_folder.h"

using namespace ScriptSequencer::Model::Service;

StoryTest::StoryTest() {
    Resource::Init(
        [this](int64_t code, Delegate<void(std::string)> callback) {
            callback(texts.contains(code) ? texts.at(code) : std::string());
            return true;
        },
        [](std::string, Delegate<void(Ref<Engine::Sprite>)> callback) {
            callback(nullptr);
            return true;
        },
        [](std::string, Delegate<void(Ref<Engine::Font>)>) { return false; },
        [](std::string, Delegate<void(Ref<Engine::Material>)>) { return false; }, nullptr, nullptr, nullptr, "", "",
        "");
}

StoryTest::~StoryTest() { Resource::Release(); }

std::filesystem::path StoryTest::StoryFolder() {
    // Resolving links before taking the parent looks for the samples beside the real assets
    // folder; weakly_canonical also accepts a path that does not exist.
    return std::filesystem::weakly_canonical(ProgramFolder() / "assets").parent_path() / "sample/stories";
}

Pack::Stories::Compiled StoryTest::CompileText(const std::string& script) {
    return Pack::Stories::Compile(Pack::Stories::Parse("test.story", script));
}

Ref<Controller> StoryTest::Open(const Pack::Stories::Compiled& compiled, bool packaged,
                                const std::map<std::string, std::string>& pictures) {
    texts = compiled.texts;
    if (packaged) {
        for (const auto& [path, svg] : pictures) AddResource(path, svg);
        story = Load(compiled.xml);
    } else {
        // As it arrives: a bundle, whose template is found in it by the story's name.
        std::map<std::string, std::string> files = pictures;
        files[compiled.name + ".xml"] = compiled.xml;
        const Ref<Engine::Bundle> bundle = Engine::Bundle::FromMemory(Engine::Bundle::Pack(files), compiled.name);
        story = bundle->Load<Engine::Template>(compiled.name)->Instantiate();
        // On failure the node is already placed and stays in `story`; just the controller is
        // missing.
        if (!MakeRef<DataRecover>()->Recovery(story)) return nullptr;
    }
    auto controller = MakeRef<Controller>();
    const auto view = story->GetComponentInChildren<ScriptSequencer::View::ControllerView>(true);
    return controller->Init(view, nullptr, nullptr) ? controller : nullptr;
}

std::string StoryTest::TextOf(std::string_view node) const {
    const Handle<Engine::Node> found = Find(node);
    // A missing node reads as an empty string, the same as a node whose text is empty.
    return found ? std::string(found->GetComponent<Engine::Text>()->GetText()) : std::string();
}

void StoryTest::Click(std::string_view node) const {
    const Handle<Engine::Node> found = Find(node);
    // A fatal assertion returns from Click, not from the calling test, which runs on.
    ASSERT_TRUE(found && found->IsActiveInHierarchy()) << node;
    found->GetComponent<Engine::Button>()->OnClick()();
}
