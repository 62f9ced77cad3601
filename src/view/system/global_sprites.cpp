#include "view/system/global_sprites.h"

#include <map>

#include "core/events/global_event_manager.h"
#include "engine/assets/template.h"
#include "view/system/system_canvases.h"

namespace Program::View {

using namespace Engine;
using Core::GlobalEventManager;
namespace GlobalEvents = Core::GlobalEvents;

REGISTER_COMPONENT(GlobalSpritesRepository, datas);
REGISTER_COMPONENT(IndexedGlobalImage, type, Own(image), Optional(sprites), autoNativeSize, autoVisible);

namespace {

constexpr std::string_view TemplatePath = "prefab/GlobalSprites";

[[clang::no_destroy]] Handle<GlobalSpritesRepository> component;
[[clang::no_destroy]] std::map<GlobalSpritesType, Ref<SpriteSet>> sprites;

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
    for (const GlobalSpritesRepository::Data& data : created->Datas()) sprites[data.type] = MakeRef<SpriteSet>(data.sprites);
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
    GlobalEventManager::Unregist(GlobalEvents::Category::System, GlobalEvents::SystemType::Reset, ResetListener());
    if (!IsOpened()) return;
    sprites.clear();
    std::exchange(component, nullptr)->Close();
}

void GlobalSprites::Reset(const List<Any>&) { Close(); }

Ref<SpriteSet> GlobalSprites::GetSpritesComponent(GlobalSpritesType type) {
    Open();
    const auto found = sprites.find(type);
    return found == sprites.end() ? nullptr : found->second;
}

void IndexedGlobalImage::SetChangeGlobalSprites(GlobalSpritesType value) {
    type = value;
    OnApply();
}

int IndexedGlobalImage::Count() const {
    if (source == Source::Own) return sprites.Count();
    const Ref<SpriteSet> set = source == Source::Global ? GlobalSprites::GetSpritesComponent(type) : nullptr;
    return set ? set->Count() : 0;
}

void IndexedGlobalImage::OnCreate() {
    Base::OnCreate();
    if (type != GlobalSpritesType::None) {
        source = Source::Global;
    } else if (!sprites.IsEmpty()) {
        source = Source::Own;
    }
    OnApply();
}

void IndexedGlobalImage::OnDestroy() {
    if (image) image->SetSprite(nullptr);
    sprites.Clear();
    source = Source::Nothing;
    Base::OnDestroy();
}

void IndexedGlobalImage::OnApply() {
    if (!image) return;
    if (source == Source::Own) return ShowFrom(&sprites);
    if (source != Source::Global) return;
    // Without the set the image keeps what it shows.
    if (const Ref<SpriteSet> set = GlobalSprites::GetSpritesComponent(type)) ShowFrom(set.Get());
}

void IndexedGlobalImage::ShowFrom(const SpriteSet* set) {
    const Ref<Sprite> picture = set->GetOrDefault(Index());
    image->SetSprite(picture);
    if (picture && autoNativeSize) image->SetNativeSize();
    if (autoVisible) GetNode()->SetActive(static_cast<bool>(picture));
}

}
