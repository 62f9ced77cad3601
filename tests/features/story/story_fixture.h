#pragma once

#include <filesystem>
#include <map>

#include "features/story/model/script/data_recover.h"
#include "features/story/model/script/script_resource.h"
#include "features/story/model/script/script_runtime.h"
#include "pack/stories/story_script.h"
#include "tests/support/engine_test.h"

/// Places compiled stories and plays them with texts from their own table, as the story host does without the rest
/// of the game.
class StoryTest : public EngineTest {
protected:
    using Controller = ScriptSequencer::Model::Service::Controller;

    StoryTest();
    ~StoryTest() override;

    static std::filesystem::path StoryFolder();
    static Pack::Stories::Compiled CompileText(const std::string& script);

    /// Places the story and builds its controller; a story from a bundle is rebuilt from its records first. The
    /// pictures go with the bundle, or among the game's resources for a packaged story.
    Ref<Controller> Open(const Pack::Stories::Compiled& story, bool packaged,
                         const std::map<std::string, std::string>& pictures = {});
    /// The visible text of a node of the open story.
    std::string TextOf(std::string_view node) const;
    Handle<Engine::Node> Find(std::string_view node) const { return story->FindDescendant(node); }
    void Click(std::string_view node) const;

    std::map<int64_t, std::string> texts;
    Handle<Engine::Node> story;
};
