/*
 * Dresses a figure made of stacked image layers. ChangeClothes copies the look into parts, starts
 * the loads and leaves a coroutine to poll them; once all are ready, the layers are switched
 * together and the bare ones emptied. The view holds a load of its own for each picture in parts,
 * beside the one that the layer's component takes, and gives it back at the next change or in
 * Close. The face runs apart from the clothes: faceType is the lasting one, and a second coroutine
 * returns to it after a face played for a time.
 */
#include "widgets/common/character/character_nuvo_view.h"

#include "content/cdn/cdn_object.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "foundation/tasks/coroutine_task_manager.h"
#include "widgets/common/cdn/cdn_sprite_component.h"
#include "widgets/common/utility/view_utility.h"
#include "widgets/toolkit/indexed/indexed_image.h"
#include "widgets/toolkit/sprites/sprites_component.h"

namespace Program::View::Content::Character {

using ::Extension::Lumo3D::CoroutineTaskManager;
using Extensions::CdnSpriteComponent;

namespace {

// The pair of layers that a part is drawn on. Entries 1, 2 and 7 of the table below share the top
// layers, so among those parts the one set last is the one seen.
struct PartLayers {
    CharacterNuvoView::Layer back, front;
};

/// Indexed by the part's value, Hair to Fullset.
constexpr std::array<PartLayers, 8> partLayers{{
    {CharacterNuvoView::Layer::BackHair, CharacterNuvoView::Layer::FrontHair},
    {CharacterNuvoView::Layer::BackTop, CharacterNuvoView::Layer::FrontTop},
    {CharacterNuvoView::Layer::BackTop, CharacterNuvoView::Layer::FrontTop},
    {CharacterNuvoView::Layer::BackBottoms, CharacterNuvoView::Layer::FrontBottoms},
    {CharacterNuvoView::Layer::BackAccessoryBody, CharacterNuvoView::Layer::FrontAccessoryBody},
    {CharacterNuvoView::Layer::BackAccessoryHand, CharacterNuvoView::Layer::FrontAccessoryHand},
    {CharacterNuvoView::Layer::BackAccessoryFace, CharacterNuvoView::Layer::FrontAccessoryFace},
    {CharacterNuvoView::Layer::BackTop, CharacterNuvoView::Layer::FrontTop},
}};

// The layers that a look may fill, and that SetNull hides before dressing. Body, head, face and
// shadow are left out on purpose of both. A layer used in partLayers has to stand here too, or it
// would keep showing the previous look.
constexpr CharacterNuvoView::Layer clothesLayers[] = {
    CharacterNuvoView::Layer::FrontHair,          CharacterNuvoView::Layer::BackHair,
    CharacterNuvoView::Layer::FrontTop,           CharacterNuvoView::Layer::BackTop,
    CharacterNuvoView::Layer::FrontBottoms,       CharacterNuvoView::Layer::BackBottoms,
    CharacterNuvoView::Layer::FrontAccessoryBody, CharacterNuvoView::Layer::BackAccessoryBody,
    CharacterNuvoView::Layer::FrontAccessoryHand, CharacterNuvoView::Layer::BackAccessoryHand,
    CharacterNuvoView::Layer::FrontAccessoryFace, CharacterNuvoView::Layer::BackAccessoryFace,
};

/// A clothes layer that the look left bare gives its last picture back, so that a figure holds only what it wears.
void ReleaseBareLayers(const CharacterNuvoView& view) {
    // Call this only after the new look has been laid on, as the layer node's own active flag is
    // what marks it as bare.
    for (const CharacterNuvoView::Layer layer : clothesLayers) {
        const Handle<CdnSpriteComponent> component = view.GetLayer(layer);
        if (component && !component->GetNode()->IsActiveSelf()) component->Release();
    }
}

/// A packaged picture is there from the start; a downloaded one once its load has come.
bool IsReady(const Ref<CharacterNuvoView::CdnSprite>& picture) {
    // A part without a front or back picture must not hold up the look, so a null counts as ready.
    return !picture || picture->IsLoaded() || (picture->IsRawSprite() && picture->Sprite());
}

}

// Afterwards no slot is filled, so ChangeClothes given this look falls back to the default
// clothes.
void CharacterNuvoView::LookData::Close() {
    for (std::optional<LookParts>& slot : parts) {
        if (slot) slot->Close();
        slot.reset();
    }
}

// The last argument is ignored. The figure comes back without a change of clothes; the caller asks
// for that with ChangeClothes. Null if the prefab could not be made.
Handle<CharacterNuvoView> CharacterNuvoView::CreateNuvo(const Handle<Engine::Node>& parent, bool connect, bool blink,
                                                        bool shadow, bool) {
    const Handle<CharacterNuvoView> view = Extensions::ViewUtility::CreatePrefab<CharacterNuvoView>(parent, PrefabPath,
                                                                                                    connect);
    if (!view) return nullptr;
    view->SetVisibleBlinkFace(blink);
    view->SetShadow(shadow);
    return view;
}

// The list's order has to follow the values of Layer. A prefab with a shorter list just lacks the
// later layers, and callers check for null.
Handle<CdnSpriteComponent> CharacterNuvoView::GetLayer(Layer layer) const {
    return imageLayer.GetOrDefault(static_cast<int>(layer));
}

void CharacterNuvoView::SetLayerActive(Layer layer, bool active) {
    if (const Handle<CdnSpriteComponent> component = GetLayer(layer)) component->GetNode()->SetActive(active);
}

Ref<Engine::Sprite> CharacterNuvoView::DefaultSprite(DefaultImage image) const {
    return defaultImages ? ::Extension::Lumo3D::SpriteCache::ToSprite((*defaultImages)[static_cast<int>(image)])
                         : nullptr;
}

// Switches the layer on or off, and returns the component only when there is a picture to put on
// it. A null therefore tells the caller that nothing is left to do, be it for want of a layer or
// of a picture.
Handle<CdnSpriteComponent> CharacterNuvoView::ShowLayer(Layer layer, bool hasPicture) {
    const Handle<CdnSpriteComponent> component = GetLayer(layer);
    if (!component) return nullptr;
    component->GetNode()->SetActive(hasPicture);
    return hasPicture ? component : nullptr;
}

void CharacterNuvoView::SetCdnSprite(Layer layer, const Ref<CdnSprite>& cdnSprite, Position pos, Vector3 scale) {
    const Handle<CdnSpriteComponent> component = ShowLayer(layer, static_cast<bool>(cdnSprite));
    if (!component) return;
    CdnSpriteComponent::Option option;
    option.startSetActiveFalse = true;
    option.startSetDefaultImage = true;
    option.endSetNativeSize = true;
    // Forces the given scale, where the component would otherwise keep whatever scale the layer
    // had before.
    option.endSetScale = true;
    option.isChangedIgnoreComplete = false;
    option.scale = scale;
    component->Set(cdnSprite, std::move(option));
    // The position is set at once, without waiting for the load.
    if (const Handle<Engine::Image>& image = component->GetImage())
        image->GetTransform()->SetAnchoredPosition({pos.first, pos.second});
}

// Writes straight to the image and goes around the component's Set, so its current picture,
// progress and flags do not change. The size has to be set here for the same reason.
void CharacterNuvoView::SetSprite(Layer layer, const Ref<Engine::Sprite>& sprite, Position pos) {
    const Handle<CdnSpriteComponent> component = ShowLayer(layer, static_cast<bool>(sprite));
    if (!component) return;
    const Handle<Engine::Image>& image = component->GetImage();
    if (!image) return;
    image->SetSprite(sprite);
    // The sprite cannot be null here, as ShowLayer returns null without one.
    image->GetTransform()->SetSizeDelta(sprite->NativeSize());
    image->GetTransform()->SetAnchoredPosition({pos.first, pos.second});
}

void CharacterNuvoView::InitDefaultPartsFromTable(LookParts& target, PartsType part) {
    // The type is filled in first, so the part is usable without a reader or a row. A row that is
    // found replaces the whole value.
    target = LookParts{.type = part};
    if (!defaultPartsReader) return;
    if (std::optional<LookParts> row = defaultPartsReader(part)) target = std::move(*row);
}

void CharacterNuvoView::InitDefaultParts() {
    // The hair pictures double as the mark that the defaults are in place. Close empties them, so
    // the next change of clothes fills them again.
    if (defaultHair.front || defaultHair.back) return;
    InitDefaultPartsFromTable(defaultHair, PartsType::Hair);
    InitDefaultPartsFromTable(defaultTop, PartsType::Top);
    InitDefaultPartsFromTable(defaultBottoms, PartsType::Bottoms);
    InitDefaultPartsFromTable(defaultOnepiece, PartsType::Onepiece);
    // The packaged pictures stand in for the rows' downloads, so the default outfit shows at once.
    const auto packaged = [this](DefaultImage image) -> Ref<CdnSprite> {
        const Ref<Engine::Sprite> sprite = DefaultSprite(image);
        return sprite ? MakeRef<CdnSprite>(sprite) : nullptr;
    };
    // Only pictures are replaced, and the positions from the rows stay. The last three get a
    // packaged front alone, so their back remains what the row gave.
    defaultHair.front = packaged(DefaultImage::HairFront);
    defaultHair.back = packaged(DefaultImage::HairBack);
    defaultTop.front = packaged(DefaultImage::TopFront);
    defaultBottoms.front = packaged(DefaultImage::BottomsFront);
    defaultOnepiece.front = packaged(DefaultImage::OnepieceFront);
}

// The defaults are not added to parts, so UnloadCdnSprite never counts them. That also keeps parts
// empty, which is how ChangeClothes knows that no look is worn.
void CharacterNuvoView::SetDefaultClothes() {
    SetNull();
    SetParts(PartsType::Hair, &defaultHair);
    SetParts(PartsType::Onepiece, &defaultOnepiece);
    ReleaseBareLayers(*this);
}

// Hides the clothes but leaves their pictures loaded; ReleaseBareLayers sorts that out after
// dressing. The body is switched on again because a full set may have hidden it.
void CharacterNuvoView::SetNull() {
    for (const Layer layer : clothesLayers) SetLayerActive(layer, false);
    SetLayerActive(Layer::Body, true);
}

void CharacterNuvoView::SetParts(PartsType part, const LookParts* data) {
    const int index = static_cast<int>(part);
    if (index < 0 || index >= static_cast<int>(partLayers.size())) return;
    const PartLayers layers = partLayers[static_cast<size_t>(index)];
    if (data) {
        // A side without a picture is hidden by this call, so a part with only a front also clears
        // the back left by another part on the same layers.
        SetCdnSprite(layers.front, data->front, data->frontPos, Vector3::One());
        SetCdnSprite(layers.back, data->back, data->backPos, Vector3::One());
        // A full set stands in for the body as well, until the next SetNull.
        if (part == PartsType::Fullset) SetLayerActive(Layer::Body, false);
        return;
    }
    // A missing top, one-piece or full set leaves the body's other clothes as they are.
    if (part == PartsType::Onepiece || part == PartsType::Top || part == PartsType::Fullset) return;
    SetLayerActive(layers.front, false);
    SetLayerActive(layers.back, false);
}

// Returns the loads that ChangeClothes took for parts. The list has to be cleared before this can
// run again, or the same loads would be given back twice; both callers do so.
void CharacterNuvoView::UnloadCdnSprite() {
    for (const LookParts& part : parts) {
        if (part.front) part.front->Unload();
        if (part.back) part.back->Unload();
    }
}

// Has to come before parts is changed, as the waiting task reads that list on each frame.
void CharacterNuvoView::StopChangeClothes() {
    CoroutineTaskManager::RemoveTask(changeClothesDirect);
    changeClothesDirect = nullptr;
}

// Returns true when a change is under way and false when the look was empty and the default
// clothes were put on instead.
bool CharacterNuvoView::ChangeClothes(const LookData& look) {
    InitDefaultParts();
    StopChangeClothes();
    // A figure without a look wears the default clothes while it waits. One that has a look keeps
    // it on screen: only the view's own loads are given back here, and the layers' components
    // still hold theirs.
    if (parts.IsEmpty())
        SetDefaultClothes();
    else
        UnloadCdnSprite();
    if (look.startSetActiveFalse && contents) contents->GetNode()->SetActive(false);

    parts.Clear();
    // Copied because the task runs on after this call, when the caller's look may be gone. The
    // slots' order is also the order of dressing.
    for (const std::optional<LookParts>& slot : look.parts) {
        if (slot) parts.Add(*slot);
    }
    if (parts.IsEmpty()) {
        SetDefaultClothes();
        return false;
    }
    // All loads are started before the wait, so they can run side by side. No callbacks are
    // passed, as the task polls IsLoadComplete.
    for (const LookParts& part : parts) {
        if (part.front) part.front->Load(nullptr, nullptr);
        if (part.back) part.back->Load(nullptr, nullptr);
    }
    faceType = look.face;
    changeClothesDirect = CoroutineTaskManager::AddTask(ChangeClothesTask());
    return true;
}

Task CharacterNuvoView::ChangeClothesTask() {
    while (!IsLoadComplete()) co_await NextFrame();
    // From here on nothing waits, so the old look and the new one are never mixed across frames.
    // The order counts: hide everything, lay on the parts, then release what stayed bare, and show
    // the contents last.
    SetNull();
    for (const LookParts& part : parts) SetParts(part.type, &part);
    ReleaseBareLayers(*this);
    ChangeFace(faceType);
    if (contents) contents->GetNode()->SetActive(true);
    changeClothesDirect = nullptr;
}

bool CharacterNuvoView::IsLoadComplete() const {
    for (const LookParts& part : parts) {
        if (!IsReady(part.front) || !IsReady(part.back)) return false;
    }
    return true;
}

void CharacterNuvoView::SetDefaultBody(bool blinkEyeAnim) {
    SetSprite(Layer::Body, DefaultSprite(DefaultImage::Body), {0, 0});
    SetSprite(Layer::Head, DefaultSprite(DefaultImage::Head), {0, 1280});
    SetSprite(Layer::Face, DefaultSprite(DefaultImage::Face), {0, 1287});
    SetSprite(Layer::FaceBlink, DefaultSprite(DefaultImage::FaceBlink), {0, 1300});
    // Has to come last: SetSprite switches on each layer that it gives a picture, which leaves
    // both Face and FaceBlink showing.
    SetVisibleBlinkFace(blinkEyeAnim);
}

// Leaves faceType alone, which is what lets PlayChangeFace show a passing face and return.
void CharacterNuvoView::ChangeFace(FaceType type) {
    if (faceIndexedImage) {
        const int index = static_cast<int>(type);
        // A face beyond the image's list falls back to the first: with five pictures, 4 is kept
        // while 5 or -1 gives 0.
        faceIndexedImage->SetIndex(index >= 0 && index < faceIndexedImage->Count() ? index : 0);
    }
    SetVisibleBlinkFace(false);
}

void CharacterNuvoView::PlayChangeFace(FaceType type, float playTime, bool useInitBlink) {
    ChangeFace(type);
    // An earlier timer would cut the new face short: with 2 seconds asked at 0 and again at 1, the
    // second face has to last until 3 and not end at 2.
    CoroutineTaskManager::RemoveTask(changeFaceDirect);
    changeFaceDirect = CoroutineTaskManager::AddTask(ChangeFaceTask(playTime, useInitBlink));
}

Task CharacterNuvoView::ChangeFaceTask(float playTime, bool useInitBlink) {
    co_await Seconds(playTime);
    // The lasting face is read after the wait, so a change of clothes in the meantime decides
    // which face returns. Blinking returns only if there is no lasting face and the caller asked
    // for it.
    if (faceType == FaceType::None && useInitBlink)
        SetVisibleBlinkFace(true);
    else
        ChangeFace(faceType);
    changeFaceDirect = nullptr;
}

// The still face and the blinking one take turns; exactly one of the two layers is switched on.
void CharacterNuvoView::SetVisibleBlinkFace(bool visible) {
    SetLayerActive(Layer::FaceBlink, visible);
    SetLayerActive(Layer::Face, !visible);
}

void CharacterNuvoView::SetShadow(bool visible) { SetLayerActive(Layer::Shadow, visible); }

// The tint goes to each layer that has an image, body and shadow included, and not just to the
// clothes.
void CharacterNuvoView::SetColor(Color value) {
    color = value;
    for (const Handle<CdnSpriteComponent>& layer : imageLayer) {
        if (!layer) continue;
        if (const Handle<Engine::Image>& image = layer->GetImage()) image->SetColor(color);
    }
}

void CharacterNuvoView::Close() {
    // The task goes first, since it uses the parts and layers dropped below. The loads are
    // likewise returned before parts is cleared, and the layers closed before their list is. A
    // second Close finds the lists empty and gives nothing back twice.
    StopChangeClothes();
    UnloadCdnSprite();
    defaultImages = nullptr;
    for (const Handle<CdnSpriteComponent>& layer : imageLayer) {
        if (layer) layer->Close();
    }
    imageLayer.Clear();
    CoroutineTaskManager::RemoveTask(changeFaceDirect);
    changeFaceDirect = nullptr;
    faceIndexedImage = nullptr;
    parts.Clear();
    for (LookParts* part : {&defaultHair, &defaultTop, &defaultBottoms, &defaultOnepiece}) *part = LookParts{};
    contents = nullptr;
}

void CharacterNuvoView::OnDestroy() {
    Close();
    Base::OnDestroy();
}

REGISTER_COMPONENT(CharacterNuvoView, contents, defaultImages, Optional(imageLayer), Optional(faceIndexedImage), color);

}
