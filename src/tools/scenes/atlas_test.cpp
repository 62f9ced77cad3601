/*
 * Downloads one picture in a coroutine, decodes it and puts it on the image as a sprite covering
 * the whole texture. The first frame starts the coroutine, each later step waits on the request,
 * and destruction removes the task. The scene services are opened before the download starts and
 * updated every frame.
 */
#include <filesystem>

#include "core/app/versions.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "engine/web/web_request.h"
#include "foundation/tasks/coroutine_task_manager.h"
#include "runtime/log.h"
#include "tools/scenes/scene_services.h"
#include "widgets/managed_ui_component.h"

namespace Program::Test::Presents {

using Extension::Lumo3D::CoroutineTaskManager;

/// Makes a sprite at run time from a downloaded photograph and shows it at its own size.
class AtlasTest : public Extension::Lumo3D::UI::ManagedUIComponent {
    COMPONENT(AtlasTest, Extension::Lumo3D::UI::ManagedUIComponent);

public:
    /// Below the content servers' address.
    static constexpr const char* PicturePath = "/content/test/atlas.jpg";

    void OnCreate() override {
        ManagedUIComponent::OnCreate();
        SceneServices::Open();
    }
    void OnFirstFrame() override { loading = CoroutineTaskManager::AddTask(Load()); }
    void OnFrame() override { SceneServices::Update(); }
    void OnDestroy() override {
        // The task goes first, because Load writes to this component's image and texture list when
        // it resumes.
        CoroutineTaskManager::RemoveTask(loading);
        ManagedUIComponent::OnDestroy();
        SceneServices::Close();
    }

private:
    Task Load() {
        // The path brings its own leading slash and is appended to the base address as it stands.
        const Ref<Engine::WebRequest> request =
            Engine::WebRequest::Get(Model::Service::Versions::ManifestBaseUrl() + PicturePath);
        co_await request;
        // Whatever came is drawn; only nothing at all is reported.
        const Ref<Engine::Texture> texture = Engine::Texture::Decode(request->Body());
        if (!texture) {
            Log::Warning("AtlasTest: no picture came from " + request->Url());
            co_return;
        }
        // The list holds a reference to the texture for as long as the component lives.
        textures.Add(texture);
        // A 640 by 480 picture gives the rectangle 0, 0, 640, 480, and the pivot of 0.5, 0.5 lies
        // at its centre.
        const Engine::Rect whole(0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height()));
        const auto sprite =
            MakeRef<Engine::Sprite>(texture, whole, Engine::Vector2(0.5f, 0.5f), Engine::Sprite::DefaultPixelsPerUnit);
        // The stem drops folder and extension, so the sprite is named "atlas".
        sprite->SetName(std::filesystem::path(PicturePath).stem().string());
        image->SetSprite(sprite);
        // Comes after SetSprite, since the native size is taken from the sprite.
        image->SetNativeSize();
    }

    Handle<Engine::Image> image;
    List<Ref<Engine::Texture>> textures;
    TaskHandle loading;
};

REGISTER_COMPONENT(AtlasTest, image);

}
