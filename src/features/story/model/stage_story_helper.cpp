/*
 * Opens, plays and closes a story, with its whole state in one shared service object. An open by
 * stage or asset name loads a bundle, has its pictures drawn ahead and takes the template from it;
 * from there it follows the same path as an open with a ready template. That path builds the story
 * under the parent view, waits for its resources, creates the controller and puts the heroine in
 * her outfit. Play then updates the controller frame by frame until it is done. Opens and closes
 * raise a generation number, by which late answers are recognised as outdated.
 */
#include "features/story/model/stage_story_helper.h"

#include <fmt/format.h>

#include "audio/builtin/bgm_manager.h"
#include "audio/builtin/built_in_audio.h"
#include "audio/players/sound_fx_nuvo.h"
#include "content/cdn/cdn_object.h"
#include "content/files/www_file.h"
#include "content/images/image_resource.h"
#include "content/services/locale.h"
#include "core/events/global_event_manager.h"
#include "engine/assets/bundle.h"
#include "engine/assets/resources.h"
#include "engine/assets/template.h"
#include "engine/render/material.h"
#include "engine/render/sprite.h"
#include "engine/render/text/font.h"
#include "engine/ui/graphic.h"
#include "features/dressroom/model/character_nuvo_helper.h"
#include "features/player/model/user_item.h"
#include "features/stage/model/stage.h"
#include "features/story/model/script/data_recover.h"
#include "features/story/model/script/script_resource.h"
#include "features/story/model/story_custom_actions.h"
#include "foundation/tasks/coroutine_task_manager.h"
#include "runtime/format.h"
#include "runtime/log.h"
#include "view/base/base_view.h"
#include "widgets/common/character/character_nuvo_view.h"
#include "widgets/toolkit/indexed/indexed_image.h"

namespace Program::Presents::Helper {

using namespace Model::Service::Content;
using ScriptSequencer::Model::Service::Controller;
using ScriptSequencer::Model::Service::DataRecover;
using ScriptSequencer::Model::Service::Resource;
using ScriptSequencer::Model::Service::Action::BaseActionList;
using Core::GlobalEventManager;
namespace GlobalEvents = Core::GlobalEvents;

namespace {

/// The first story plays before the outfits are loaded, so it keeps its own drawing of her.
bool HasOutfits() { return ClothesSlot::IsOpened() && !ClothesSlot::ClothesSlotList().IsEmpty(); }

const char* FailReasonName(StageStoryHelper::FailReason reason) {
    switch (reason) {
        case StageStoryHelper::FailReason::PrefabIsNull: return "PrefabIsNull";
        case StageStoryHelper::FailReason::StoryGameobjectIsNull: return "StoryGameobjectIsNull";
        case StageStoryHelper::FailReason::FaildToRecover: return "FaildToRecover";
        case StageStoryHelper::FailReason::DoNotCreateController: return "DoNotCreateController";
    }
    return "";
}

std::string RemoveAll(std::string text, std::string_view part) {
    return ScriptSequencer::Ext::StringExt::Trim(std::move(text), part);
}

/// A story's line is a format whose {0} is the name that the player chose. The first story asks for it and then uses
/// it, so the line is read when it is shown, not when the story loads.
std::string WithNickname(std::string text) {
    // Text without a brace comes back as it is, and the player's data is not asked for. For a
    // player named Mina, "Hi {0}" becomes "Hi Mina"; without player data the name is empty.
    if (text.find('{') == std::string::npos) return text;
    const Ref<UserItem> me = UserItem::MyDataIfOpen();
    return Format(text, me ? me->NickName() : std::string());
}

}

class StageStoryHelper::Service : public Object {
public:
    // Fonts and materials stay here by name until the story closes, so a second request for the
    // same name loads nothing.
    std::map<std::string, Ref<Engine::Font>> fonts;
    std::map<std::string, Ref<Engine::Material>> materials;
    // Holds the path as the script gave it, not the shortened name, because the request to stop
    // the music is compared with it.
    std::string playingBgmPath;
    Ref<Engine::Template> storyTemplate;
    Handle<Engine::Node> storyGo;
    std::string assetName;
    bool needRecover = false;
    Ref<CdnHelper::CdnAssetBundle> cdnAssetBundle;
    /// The open's own hold on the bundle, kept until the story closes: its pictures come with the bundle, and the
    /// bundle's last hold takes them along when it goes.
    bool holdsBundle = false;
    Callback openSuccess, openFail, doneCallback;
    Handle<View::BaseView> parentView;
    Ref<DataRecover> dataRecover;
    Ref<Controller> storyController;
    Handle<Engine::Node> nuvoRoot;
    /// The heroine in her outfit, under `nuvoRoot`; without a slot in use the story's own drawing of her stays.
    Handle<View::Content::Character::CharacterNuvoView> nuvoView;
    void DestroyNuvoAvatar();
    float ignoreSfxTimer = 0;
    TaskHandle openingTask;
    TaskHandle updateCoroutine;
    /// Counts opens, so that a bundle answer for an open that was closed meanwhile is dropped.
    int64_t openGeneration = 0;
    bool resetRegistered = false;
    /// The last open failed because the machine lacked the processes or memory to draw the bundle's pictures.
    bool wasMachineShort = false;

    void ContinueOpen();
    Task LoadStoryTemplate(int64_t generation, Ref<Waitable> drawing, std::string assetName,
                           Ref<CdnHelper::CdnAssetBundle> bundle, Handle<View::BaseView> storyParent,
                           Callback onSuccess, Callback onFail);
    Task InitStoryBundle(int64_t generation);
    Task Update();
    void ProcessFail(FailReason reason);
    void InitResource();
    bool CreateStoryController();
    void CreateNuvoAvatar();
    void OnNextStateListener();
    void OnReset(const Core::EventValues&) { StageStoryHelper::Close(); }
    void ReleaseBundle();
    /// A bundle whose story or drawings cannot be read is a damaged file: it is set aside, to be fetched again, and
    /// the damaged-file notice tells the player. One that the machine lacked the processes or memory to read is kept.
    void SetAsideBundle(const std::exception& error);
};

StageStoryHelper::Service& StageStoryHelper::State() {
    static const Ref<Service> service = MakeRef<Service>();
    return *service;
}

// Stage code 12 gives "st12".
std::string StageStoryHelper::StageCodeToAssetName(int64_t code) { return fmt::format("st{0}", code); }

bool StageStoryHelper::LoadStorySprite(const std::string& name, const Delegate<void(Ref<Engine::Sprite>)>& callback) {
    // A refused name is treated like an image that does not exist: the callback gets null and the
    // answer is false.
    const Ref<ImageResource> image = IsSafeResourceName(name) ? ImageResource::GetDataAtFilename(name) : nullptr;
    const Ref<CdnHelper::CdnSprite> sprite = image ? image->CdnSprite() : nullptr;
    if (!sprite) {
        if (callback) callback(nullptr);
        return false;
    }
    // The callback holds the sprite, which keeps it alive until the load ends. True only says that
    // a load was started; if that fails, the callback gets null.
    sprite->Load(nullptr, [sprite, callback](bool loaded) {
        if (callback) callback(loaded ? sprite->Sprite() : nullptr);
    });
    return true;
}

bool StageStoryHelper::IsSafeResourceName(std::string_view name) {
    // An empty name is accepted here, and the loaders decide what they find under it.
    if (name.empty()) return true;
    // A leading slash or backslash makes a path absolute, and a colon can follow a drive letter or
    // a scheme, as in "c:/a".
    if (name.front() == '/' || name.front() == '\\' || name.find(':') != std::string_view::npos) return false;
    size_t start = 0;
    // Each part between slashes of either kind is compared as a whole: "a/../b" is refused at its
    // second part, while "a..b/c" passes. For "a/" the start reaches 2, the size of the name,
    // where substr still gives an empty part and the loop ends.
    while (start <= name.size()) {
        const size_t end = name.find_first_of("/\\", start);
        const std::string_view part = name.substr(start, end == std::string_view::npos ? end : end - start);
        if (part == "..") return false;
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return true;
}

bool StageStoryHelper::OpenStory(int64_t stageCode, const Handle<View::BaseView>& parentView, Callback openSuccess,
                                 Callback openFail) {
    const Ref<Stage> stage = Stage::GetData(stageCode);
    // False means that nothing was started, and neither callback will run. A stage without a
    // bundle ends the same way in the overload below.
    if (!stage) return false;
    return OpenStory(StageCodeToAssetName(stageCode), stage->StoryBundle(), parentView, std::move(openSuccess),
                     std::move(openFail));
}

bool StageStoryHelper::OpenStory(const std::string& assetName, const Ref<CdnHelper::CdnAssetBundle>& bundle,
                                 const Handle<View::BaseView>& parentView, Callback openSuccess, Callback openFail) {
    if (!bundle) return false;
    Service& state = State();
    // A story opened over another one gives the other's bundle back.
    state.ReleaseBundle();
    state.assetName = assetName;
    // Set only after the release above, which unloads whatever bundle this field still names.
    state.cdnAssetBundle = bundle;
    state.needRecover = true;
    state.wasMachineShort = false;
    // The callback keeps this number. If this open is 5 and a close raises the counter to 6, the
    // answer for 5 no longer matches and only gives its load back.
    const int64_t generation = ++state.openGeneration;
    const Ref<Service> service(&state);
    bundle->Load(nullptr, [service, generation, assetName, bundle, parentView, openSuccess, openFail](bool loaded) {
        if (generation != service->openGeneration) {
            // Closed or replaced meanwhile: give back what this load holds.
            if (loaded) bundle->Unload();
            return;
        }
        service->holdsBundle = loaded;
        const Ref<Engine::Bundle>& files = bundle->AssetBundle();
        // The story's pictures, its backgrounds among them, are drawn on workers before its template is built, so
        // that no frame stalls on them.
        const Ref<Waitable> drawing = loaded && files ? files->LoadAhead(assetName) : nullptr;
        // An opening task left from an earlier open is removed, so that it does not go on beside
        // this one.
        CoroutineTaskManager::RemoveTask(service->openingTask);
        service->openingTask = CoroutineTaskManager::AddTask(
            service->LoadStoryTemplate(generation, drawing, assetName, bundle, parentView, openSuccess, openFail));
    });
    return true;
}

Task StageStoryHelper::Service::LoadStoryTemplate(int64_t generation, Ref<Waitable> drawing, std::string assetName,
                                                  Ref<CdnHelper::CdnAssetBundle> bundle,
                                                  Handle<View::BaseView> storyParent, Callback onSuccess,
                                                  Callback onFail) {
    if (drawing) co_await drawing;
    // Whoever raised the number has already released the hold on the bundle, so nothing is given
    // back here.
    if (generation != openGeneration) co_return;
    const Ref<Engine::Bundle>& files = bundle->AssetBundle();
    Ref<Engine::Template> found;
    try {
        if (holdsBundle && files) found = files->Load<Engine::Template>(assetName);
    } catch (const std::exception& error) {
        SetAsideBundle(error);
        // The parameter is called and not the member `openFail`, which is set only further down
        // and may still belong to an earlier open.
        if (onFail) onFail();
        co_return;
    }
    // A bundle that failed to load ends here too; `holdsBundle` is false then, and the release
    // does nothing.
    if (!found) {
        // A bundle without the story gives its hold back at once.
        ReleaseBundle();
        cdnAssetBundle = nullptr;
        if (onFail) onFail();
        co_return;
    }
    storyTemplate = found;
    parentView = storyParent;
    openSuccess = onSuccess;
    openFail = onFail;
    ContinueOpen();
}

// Takes a template that needs no bundle. Recovery is skipped for it, and an exception while it is
// built is passed on instead of being counted against a bundle.
bool StageStoryHelper::OpenStory(const Ref<Engine::Template>& storyTemplate, const Handle<View::BaseView>& parentView,
                                 Callback openSuccess, Callback openFail) {
    if (!storyTemplate) return false;
    Service& state = State();
    state.ReleaseBundle();
    state.assetName.clear();
    state.cdnAssetBundle = nullptr;
    state.needRecover = false;
    state.storyTemplate = storyTemplate;
    state.parentView = parentView;
    state.openSuccess = std::move(openSuccess);
    state.openFail = std::move(openFail);
    state.wasMachineShort = false;
    // Raised before ContinueOpen, which hands the current number to the new task; a bundle answer
    // still due for an earlier open stops matching at the same moment.
    ++state.openGeneration;
    state.ContinueOpen();
    return true;
}

void StageStoryHelper::Service::ContinueOpen() {
    if (!parentView) {
        // A copy is called, since the callback may close the story and so clear the member while
        // it runs.
        const Callback fail = openFail;
        if (fail) fail();
        return;
    }
    // The flag keeps a second open without a close in between from registering the reset handler
    // twice.
    if (!resetRegistered && GlobalEventManager::IsOpened()) {
        GlobalEventManager::Regist(GlobalEvents::Category::System, GlobalEvents::SystemType::Reset,
                                   {Ref<Service>(this), &Service::OnReset});
        resetRegistered = true;
    }
    // On the bundle path this code runs inside the very task that it removes, so ContinueOpen has
    // to stay the last step of LoadStoryTemplate.
    CoroutineTaskManager::RemoveTask(openingTask);
    openingTask = CoroutineTaskManager::AddTask(InitStoryBundle(openGeneration));
}

Task StageStoryHelper::Service::InitStoryBundle(int64_t generation) {
    // The wait of one frame means that success is never reported from inside the OpenStory call,
    // not even for a ready template.
    co_await NextFrame();
    if (!storyTemplate) {
        ProcessFail(FailReason::PrefabIsNull);
        co_return;
    }
    // The heroine's figure may take the place of the story's own drawing of her; its pictures are drawn on workers
    // while the story sets up.
    const Ref<Waitable> figureAhead =
        HasOutfits() ? Engine::Template::LoadAhead(View::Content::Character::CharacterNuvoView::PrefabPath) : nullptr;
    Handle<Engine::Node> story;
    bool isRecovered = true;
    try {
        story = storyTemplate->Instantiate(parentView ? parentView->GetNode() : nullptr);
        if (story) {
            storyGo = story;
            story->Placement().SetLocalScale({1, 1, 1});
            story->Placement().SetLocalPosition({});
            story->SetAsFirstSibling();
            // Comes before the recovery, so that resources requested from here on find their
            // loaders in place.
            InitResource();
            dataRecover = MakeRef<DataRecover>();
            // Without the need to recover, the right side is not evaluated and the story counts as
            // recovered.
            isRecovered = !needRecover || dataRecover->Recovery(story);
        }
    } catch (const std::exception& error) {
        // What a bundle's story builds from is the bundle's; a packaged story's faults are the game's own.
        if (!cdnAssetBundle) throw;
        // Has to come before ProcessFail, whose Close clears `cdnAssetBundle` and would leave
        // nothing to set aside. It also sets `wasMachineShort` in time for the fail callback to
        // read it.
        SetAsideBundle(error);
        ProcessFail(FailReason::FaildToRecover);
        co_return;
    }
    if (!story) {
        ProcessFail(FailReason::StoryGameobjectIsNull);
        co_return;
    }
    if (!isRecovered) {
        ProcessFail(FailReason::FaildToRecover);
        co_return;
    }
    // The controller is created only when no resource request is pending. The number is checked
    // after each frame, so a story closed during the wait ends here without a callback.
    while (Resource::RequestCounter() != 0) {
        co_await NextFrame();
        if (generation != openGeneration) co_return;
    }
    if (figureAhead) {
        co_await figureAhead;
        if (generation != openGeneration) co_return;
    }
    if (!CreateStoryController()) {
        ProcessFail(FailReason::DoNotCreateController);
        co_return;
    }
    // Needs the controller, through which it finds the heroine's node by tag.
    CreateNuvoAvatar();
    // Template and recovery helper are needed only for building; the hold on the bundle stays
    // until the close, as the pictures depend on it.
    storyTemplate = nullptr;
    dataRecover = nullptr;
    // Copied for the same reason as the fail callback: the caller may close the story from inside
    // it.
    const Callback success = openSuccess;
    if (success) success();
}

void StageStoryHelper::Service::SetAsideBundle(const std::exception& error) {
    const bool isWhole = dynamic_cast<const Engine::MachineShortException*>(&error) != nullptr;
    wasMachineShort = isWhole;
    Log::Warning((isWhole ? "STORY:NOT_NOW:" : "STORY:UNREADABLE_BUNDLE:") + Describe(error));
    // This reference outlives the clearing of the member, because the file's path is read from the
    // bundle further down.
    const Ref<CdnHelper::CdnAssetBundle> bundle = cdnAssetBundle;
    ReleaseBundle();
    cdnAssetBundle = nullptr;
    // The machine was short, not the bundle broken: the story stays owed, and its next open reads the bundle again.
    if (isWhole) return;
    if (!bundle || !bundle->WWWPath()) return;
    // The copy in memory would be handed out again: the next open reads the file that is fetched anew.
    if (!bundle->WWWPath()->Uri().empty()) Extension::Lumo3D::Cdn::WWWFile::RemoveRamCache(bundle->WWWPath()->Uri());
    CdnHelper::CdnObject::SetAsideUnreadable(bundle->WWWPath()->Filename(), CdnHelper::CdnObject::Notice::AsFailedLoad);
}

void StageStoryHelper::Service::ReleaseBundle() {
    // The flag makes repeated calls harmless: after a bundle is set aside, the release in Close
    // finds it false and does not unload a second time.
    if (holdsBundle && cdnAssetBundle) cdnAssetBundle->Unload();
    holdsBundle = false;
}

void StageStoryHelper::Service::ProcessFail(FailReason reason) {
    Log::Warning(fmt::format("[StoryInitFail] {0}", FailReasonName(reason)));
    // The callback runs before Close, which clears it along with the rest of the state. It may
    // call Close itself, hence the copy.
    const Callback fail = openFail;
    if (fail) fail();
    StageStoryHelper::Close();
}

void StageStoryHelper::Service::InitResource() {
    const Ref<Service> self(this);
    Resource::Init(
        [](int64_t code, Delegate<void(std::string)> callback) {
            if (callback) callback(WithNickname(Locale::Get(code, "")));
            return true;
        },
        [](std::string name, Delegate<void(Ref<Engine::Sprite>)> callback) { return LoadStorySprite(name, callback); },
        [self](std::string name, Delegate<void(Ref<Engine::Font>)> callback) {
            // A refused or missing font or material answers false without a callback, unlike a
            // sprite, whose callback then gets null.
            if (!IsSafeResourceName(name)) return false;
            // The lookup adds an empty entry for a new name. It is filled on success and erased on
            // failure, so a later request tries the load again.
            Ref<Engine::Font>& font = self->fonts[name];
            if (!font) font = Engine::Resources::Load<Engine::Font>(name);
            if (!font) {
                self->fonts.erase(name);
                return false;
            }
            if (callback) callback(font);
            return true;
        },
        [self](std::string name, Delegate<void(Ref<Engine::Material>)> callback) {
            if (!IsSafeResourceName(name)) return false;
            Ref<Engine::Material>& material = self->materials[name];
            if (!material) material = Engine::Resources::Load<Engine::Material>(name);
            if (!material) {
                self->materials.erase(name);
                return false;
            }
            if (callback) callback(material);
            return true;
        },
        [self](std::string path, bool loop) {
            const std::string name = RemoveAll(path, fmt::format("Assets/StreamingAssets/{0}", BgmManager::BaseFolder));
            if (!IsSafeResourceName(name)) return false;
            const bool played = BgmManager::Play(Model::Domain::Type::AudioPathType::Builtin, name, loop);
            // Noted only if the music did start, so a failed request leaves the earlier track's
            // path in place.
            if (played) self->playingBgmPath = path;
            return played;
        },
        [self](std::string path) {
            // Only the track that the story started last is stopped. If B has followed A, a late
            // request to stop A answers false and B plays on.
            if (path != self->playingBgmPath) return false;
            self->playingBgmPath.clear();
            BgmManager::Stop(false);
            return true;
        },
        [](std::string path) {
            const std::string name = RemoveAll(path, "Assets/StreamingAssets/sfx/");
            if (!IsSafeResourceName(name)) return false;
            Vorl::Wrapper::SoundFx_NUVO::Play(1, name);
            return true;
        },
        "image/blank", "font/story_hand_b", "shader/UI-Default");
    // This allocator is set for all action lists, not for one story, so Close takes it out again.
    BaseActionList::SetCustomActionAllocFunc(&StoryScript::Action::Allocator::Alloc);
}

bool StageStoryHelper::Service::CreateStoryController() {
    if (!parentView) return false;
    Handle<ScriptSequencer::View::ControllerView> view;
    // The new story was made the parent's first child, so its controller view is met before one
    // that sits further along.
    for (const Handle<Engine::Node>& child : parentView->GetNode()->Children()) {
        if ((view = child->GetComponentInChildren<ScriptSequencer::View::ControllerView>(true))) break;
    }
    if (!view) return false;
    if (!storyController) storyController = MakeRef<Controller>();
    const Ref<Service> self(this);
    // One listener serves both the next state and the skip, so the two share one click sound and
    // one pause between sounds.
    const Delegate<void()> listener = [self] { self->OnNextStateListener(); };
    return storyController->Init(view, listener, listener);
}

void StageStoryHelper::Service::CreateNuvoAvatar() {
    nuvoRoot = storyController ? storyController->FindObjectWithTag(TAG_NUVO) : Handle<Engine::Node>();
    // No slot is asked for if the story has no tagged node or the outfits are not there; the
    // story's own drawing then stays visible.
    const Ref<ClothesSlot> slot = nuvoRoot && HasOutfits() ? ClothesSlot::GetSelectedSlot(true) : nullptr;
    if (slot) {
        using View::Content::Character::CharacterNuvoView;
        // Listed before the figure is created under the same node; listed afterwards, the figure
        // would be hidden with the drawing.
        const List<Handle<Engine::Node>> drawing = nuvoRoot->Children();
        if ((nuvoView = CharacterNuvoView::CreateNuvo(nuvoRoot, true, false, false, false))) {
            // The figure takes the place of the story's own drawing of her, scaled to the height the story gave it.
            for (const Handle<Engine::Node>& child : drawing) child->SetActive(false);
            const float height = nuvoRoot->Placement().Size().y;
            // A height of 1000 gives scale 1 and 1500 gives 1.5. A height of zero falls back to 1,
            // as the figure would otherwise shrink to nothing.
            const float scale = height > 0 ? height / 1000.0f : 1.0f;
            nuvoView->GetNode()->GetTransform()->SetLocalScale(Vector3(scale, scale, 1));
            CharacterNuvoHelper::ChangeClothes(true, true, false, nuvoView, slot->PartsItem());
        }
    }
    // Runs with or without a figure, so either one starts out white.
    ChangeNuvoColor(Engine::Color::White());
}

void StageStoryHelper::Service::DestroyNuvoAvatar() {
    if (nuvoRoot && nuvoView) {
        nuvoView->SetColor(Engine::Color::White());
        nuvoView->Close();
        nuvoView->GetNode()->Destroy();
    }
    nuvoView = {};
}

void StageStoryHelper::Service::OnNextStateListener() {
    // While time is left, further steps make no sound. Update may take the timer slightly below
    // zero, from 0.01 to -0.006 in a frame of 0.016, and adding the limit shortens the next pause
    // by that much.
    if (ignoreSfxTimer > 0) return;
    ignoreSfxTimer += ignoreSfxTimeLimit;
    BuiltInAudio::Play(BuiltInAudio::StoryClick);
}

Task StageStoryHelper::Service::Update() {
    while (true) {
        // Checked ahead of each update, so a script that is already done gets no further update
        // and goes straight to the done callback.
        if (!storyController || storyController->IsDone()) break;
        const float deltaTime = Engine::FrameTime::Delta();
        storyController->Update(deltaTime);
        if (ignoreSfxTimer > 0) ignoreSfxTimer -= deltaTime;
        co_await NextFrame();
    }
    // A copy again, since closing the story from this callback clears the member.
    const Callback done = doneCallback;
    if (done) done();
}

void StageStoryHelper::Play(Callback doneCallback) {
    Service& state = State();
    // With nothing to play, the done callback runs at once, so a caller waiting for the end is not
    // left hanging.
    if (!state.storyController || !state.storyController->View()) {
        if (doneCallback) doneCallback();
        return;
    }
    state.doneCallback = std::move(doneCallback);
    state.storyController->Play();
    // A second Play replaces the running loop; two loops would move the story on twice per frame.
    CoroutineTaskManager::RemoveTask(state.updateCoroutine);
    state.updateCoroutine = CoroutineTaskManager::AddTask(state.Update());
}

void StageStoryHelper::Stop() {
    Service& state = State();
    if (state.storyController) state.storyController->Stop();
    // The loop is removed before it can reach its end, so a stopped story does not call the done
    // callback.
    CoroutineTaskManager::RemoveTask(state.updateCoroutine);
    state.updateCoroutine = {};
}

void StageStoryHelper::Close() {
    Service& state = State();
    if (state.resetRegistered && GlobalEventManager::IsOpened()) {
        GlobalEventManager::Unregist(GlobalEvents::Category::System, GlobalEvents::SystemType::Reset,
                                     {Ref<Service>(&state), &Service::OnReset});
    }
    // Cleared even if the event manager is no longer open, so that the next open registers anew.
    state.resetRegistered = false;
    BaseActionList::SetCustomActionAllocFunc(nullptr);
    Stop();
    // An open still on its way ends here, and a late bundle answer finds a new generation.
    CoroutineTaskManager::RemoveTask(state.openingTask);
    state.openingTask = {};
    ++state.openGeneration;
    // Done while the figure still exists, since the colour goes to the figure first and to the
    // story's own graphics only without one.
    if (state.nuvoRoot) ChangeNuvoColor(Engine::Color::White());
    state.DestroyNuvoAvatar();
    state.nuvoRoot = {};
    Resource::Release();
    state.ReleaseBundle();
    state.fonts.clear();
    state.materials.clear();
    if (state.storyController) {
        state.storyController->Stop();
        state.storyController->Release();
        state.storyController = nullptr;
    }
    state.playingBgmPath.clear();
    state.storyTemplate = nullptr;
    state.storyGo = {};
    state.assetName.clear();
    state.cdnAssetBundle = nullptr;
    state.openSuccess = state.openFail = state.doneCallback = nullptr;
    state.parentView = {};
    state.dataRecover = nullptr;
    state.needRecover = false;
}

bool StageStoryHelper::IsOpening() { return static_cast<bool>(State().openingTask); }

// Close leaves this value alone, so it can still be read after a failed open; the next open that
// starts resets it.
bool StageStoryHelper::WasMachineShort() { return State().wasMachineShort; }

const Handle<Engine::Node>& StageStoryHelper::NuvoRoot() { return State().nuvoRoot; }

Ref<Controller> StageStoryHelper::StoryController() { return State().storyController; }

// The figure comes first. Without one, the same number picks the picture in the first indexed
// image under the heroine's node, and without that node nothing happens.
void StageStoryHelper::ChangeNuvoFace(int32_t faceType) {
    const Service& state = State();
    if (state.nuvoView) {
        state.nuvoView->ChangeFace(static_cast<View::Content::Character::CharacterNuvoView::FaceType>(faceType));
        return;
    }
    if (!state.nuvoRoot) return;
    if (const auto face = state.nuvoRoot->GetComponentInChildren<Extension::Lumo3D::UI::IndexedImage>(true)) {
        face->SetIndex(faceType);
    }
}

void StageStoryHelper::ChangeNuvoColor(Engine::Color color) {
    const Service& state = State();
    if (state.nuvoView) {
        state.nuvoView->SetColor(color);
        return;
    }
    if (!state.nuvoRoot) return;
    // Without a figure, every graphic found under the node is tinted, which lets GetNuvoColor read
    // just one of them.
    for (const Handle<Engine::Graphic>& graphic : state.nuvoRoot->GetComponentsInChildren<Engine::Graphic>(true)) {
        graphic->SetColor(color);
    }
}

Engine::Color StageStoryHelper::GetNuvoColor() {
    const Service& state = State();
    if (state.nuvoView) return state.nuvoView->GetColor();
    // The first graphic stands for the whole drawing; if there is no node or no graphic, the
    // answer is white.
    const Handle<Engine::Graphic> graphic =
        state.nuvoRoot ? state.nuvoRoot->GetComponentInChildren<Engine::Graphic>(true) : nullptr;
    return graphic ? graphic->GetColor() : Engine::Color::White();
}

}
