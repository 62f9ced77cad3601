/*
 * Keeps one copy of the shared picture sets and lets images draw from them by type and index. The
 * first GetSpritesComponent call opens the copy and files its sets in a map; Close empties the map
 * and destroys the copy, also when the System Reset event arrives. IndexedGlobalImage picks its
 * source once in OnCreate, and OnApply then draws from the shared set or from its own list.
 */
#include "view/system/global_sprites.h"

#include <map>

#include "core/events/global_event_manager.h"
#include "engine/assets/template.h"
#include "view/system/system_canvases.h"

namespace Program::View {

using namespace Engine;
using Extension::Lumo3D::SpriteCache;
using Core::GlobalEventManager;
namespace GlobalEvents = Core::GlobalEvents;

REGISTER_COMPONENT(GlobalSpritesRepository, datas);
// A shared set stands in for the own list, so unlike an IndexedImage this one may go without.
void IndexedGlobalImage::DescribeFields(Engine::Fields& described) {
    // Skips IndexedImage's own description and goes to its base, because the fields are listed
    // again below with the sprites optional.
    IndexedImage::Base::DescribeFields(described);
    ENGINE_ADD_FIELDS(Own(image), Optional(sprites), autoNativeSize, autoVisible, type);
}
[[maybe_unused]] static const bool isIndexedGlobalImageRegistered =
    ComponentType::Register(ComponentType::Of<IndexedGlobalImage>());

namespace {

constexpr std::string_view TemplatePath = "prefab/GlobalSprites";

[[clang::no_destroy]] Handle<GlobalSpritesRepository> component;
[[clang::no_destroy]] std::map<GlobalSpritesType, Handle<SpritesComponent>> sprites;

// Registering and unregistering both use this one listener object.
const Core::CallbackGlobalEvent& ResetListener() {
    [[clang::no_destroy]] static const Core::CallbackGlobalEvent listener = GlobalSprites::Reset;
    return listener;
}

}

void GlobalSpritesRepository::Close() {
    datas.Clear();
    GetNode()->Destroy();
}

bool GlobalSprites::IsOpened() { return static_cast<bool>(component); }

void GlobalSprites::Open() {
    if (IsOpened()) return;
    // Sets of a copy that went without a Close are stale.
    sprites.clear();
    const Handle<GlobalSpritesRepository> created = Create();
    if (!created) return;
    component = created;
    // A later set of a type takes the place of an earlier one.
    for (const GlobalSpritesRepository::Data& data : created->Datas()) {
        // Entries without a set are skipped, so an empty later entry does not displace an earlier
        // set of its type.
        if (data.sprites) sprites[data.type] = data.sprites;
    }
    GlobalEventManager::Regist(GlobalEvents::Category::System, GlobalEvents::SystemType::Reset, ResetListener());
}

Handle<GlobalSpritesRepository> GlobalSprites::Create() {
    // It lives beside the overlays under appObject, so that a reset of the game takes it along.
    const Handle<ForegroundSystemCanvas> canvas = ForegroundSystemCanvas::Instance();
    if (!canvas) return nullptr;
    const Ref<Template> source = Resources::Load<Template>(TemplatePath);
    if (!source) return nullptr;
    return source->Instantiate(canvas->GetNode()->Parent())->GetComponent<GlobalSpritesRepository>();
}

void GlobalSprites::Close() {
    // Comes before the open check, so the listener is removed even when the copy is already gone.
    GlobalEventManager::Unregist(GlobalEvents::Category::System, GlobalEvents::SystemType::Reset, ResetListener());
    if (!IsOpened()) return;
    sprites.clear();
    // The handle is emptied before the copy is destroyed, so IsOpened is already false by then.
    std::exchange(component, nullptr)->Close();
}

void GlobalSprites::Reset(const List<Any>&) { Close(); }

Handle<SpritesComponent> GlobalSprites::GetSpritesComponent(GlobalSpritesType type) {
    // Opens on each request, which does nothing while open and tries again after a failed load.
    Open();
    const auto found = sprites.find(type);
    return found == sprites.end() ? nullptr : found->second;
}

void IndexedGlobalImage::SetChangeGlobalSprites(GlobalSpritesType value) {
    type = value;
    OnApply();
}

int IndexedGlobalImage::Count() const {
    if (onApplyFunc != Source::Global) return Base::Count();
    const Handle<SpritesComponent> set = GlobalSprites::GetSpritesComponent(type);
    return set ? set->Count() : 0;
}

void IndexedGlobalImage::OnCreate() {
    Base::OnCreate();
    // A shared type wins over an own list. The sprites tested below are the image's field, not the
    // map above.
    if (type != GlobalSpritesType::None) {
        onApplyFunc = Source::Global;
    } else if (sprites) {
        onApplyFunc = Source::Own;
    }
    OnApply();
}

void IndexedGlobalImage::OnApply() {
    if (!image) return;
    if (onApplyFunc == Source::Own) return Base::OnApply();
    // With the source still Nothing, as before OnCreate or after OnDestroyed, the image is left
    // untouched.
    if (onApplyFunc == Source::Global) ApplyGlobal();
}

void IndexedGlobalImage::ApplyGlobal() {
    // Without the set the image keeps what it shows.
    const Handle<SpritesComponent> set = GlobalSprites::GetSpritesComponent(type);
    if (!set) return;
    const Ref<Sprite> picture = SpriteCache::ToSprite((*set)[Index()]);
    image->SetSprite(picture);
    if (picture && autoNativeSize) image->SetNativeSize();
    // An index without a picture hides the object, and a later one with a picture shows it again.
    if (autoVisible) SetActive(static_cast<bool>(picture));
}

void IndexedGlobalImage::OnDestroyed() {
    Base::OnDestroyed();
    onApplyFunc = Source::Nothing;
}

}
