#pragma once

#include <map>

#include "engine/math/color.h"
#include "features/story/model/script/script_runtime.h"
#include "runtime/task.h"

namespace Engine {
class Template;
class Font;
class Material;
class Sprite;
}

namespace Program::View {
class BaseView;
}

namespace Program::Model::Service::Content::CdnHelper {
class CdnAssetBundle;
}

namespace Program::Presents::Helper {

/// The one place through which the game plays a story: it opens the story from a downloaded bundle or from a packaged
/// template, puts it under a view, builds and plays its script, and tears it all down. One story is open at a time.
class StageStoryHelper {
public:
    enum class FailReason { PrefabIsNull, StoryGameobjectIsNull, FaildToRecover, DoNotCreateController };
    using Callback = Delegate<void()>;

    static constexpr const char* TAG_NUVO = "nuvo";
    static constexpr float ignoreSfxTimeLimit = 0.5f;

    /// "st" and the stage code: the story's name inside its stage's bundle.
    static std::string StageCodeToAssetName(int64_t code);

    /// False, calling nothing, for an unknown stage or one without a story bundle.
    static bool OpenStory(int64_t stageCode, const Handle<View::BaseView>& parentView, Callback openSuccess,
                          Callback openFail);
    /// False, calling nothing, without a bundle. The story is rebuilt from its records.
    static bool OpenStory(const std::string& assetName,
                          const Ref<Model::Service::Content::CdnHelper::CdnAssetBundle>& bundle,
                          const Handle<View::BaseView>& parentView, Callback openSuccess, Callback openFail);
    /// A packaged template arrives with its views complete and is not rebuilt.
    static bool OpenStory(const Ref<Engine::Template>& storyTemplate, const Handle<View::BaseView>& parentView,
                          Callback openSuccess, Callback openFail);

    /// Without an open story, `doneCallback` is called at once.
    static void Play(Callback doneCallback);
    static void Stop();
    static void Close();

    static bool IsOpening();
    /// Whether the last story to fail failed because the machine lacked the processes or memory to draw its bundle's
    /// pictures, not because of anything in the bundle: the bundle is kept and the story is still owed.
    static bool WasMachineShort();
    static const Handle<Engine::Node>& NuvoRoot();
    static void ChangeNuvoFace(int32_t faceType);
    static void ChangeNuvoColor(Engine::Color color);
    static Engine::Color GetNuvoColor();
    /// The running script, for tests and tools.
    static Ref<ScriptSequencer::Model::Service::Controller> StoryController();

    /// Whether a name that a downloaded story gives may become a resource or sound path: no "..", no absolute path.
    static bool IsSafeResourceName(std::string_view name);
    /// A story's picture by the file name of its image row, downloaded when needed. The callback hears once: the
    /// picture, or nothing for a name without a row or a failed download; false for a name without a row.
    static bool LoadStorySprite(const std::string& name, const Delegate<void(Ref<Engine::Sprite>)>& callback);

private:
    class Service;
    static Service& State();
};

}
