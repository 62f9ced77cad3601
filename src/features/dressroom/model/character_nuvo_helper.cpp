/*
 * Maps an outfit to the layers and the face that the figure draws. PartsOf turns one piece into
 * its front and back layers, CreateLookData collects these over the outfit, and ChangeClothes and
 * WornLook build on that. During static initialization DefaultParts is also handed to the view as
 * its reader for default pieces.
 */
#include "features/dressroom/model/character_nuvo_helper.h"

namespace Program::Model::Service::Content {

namespace {

CharacterNuvoHelper::CharacterNuvoView::LookParts PartsOf(const Clothes& worn, Clothes::PartsType part) {
    return {part, worn.CdnSpriteFront(), worn.ImageFrontPos(), worn.CdnSpriteBack(), worn.ImageBackPos()};
}

// The figure reads the default outfit from the catalogue through this, wherever it is shown.
[[maybe_unused]] const bool readerInstalled =
    (CharacterNuvoHelper::CharacterNuvoView::SetDefaultPartsReader(&CharacterNuvoHelper::DefaultParts), true);

}

NuvoLook CharacterNuvoHelper::CreateLookData(bool startSetActiveFalse, const ClothesSlot::PartsItems& wearingData) {
    NuvoLook look;
    look.startSetActiveFalse = startSetActiveFalse;
    for (int index = 0; index < Clothes::PartsCount; ++index) {
        const Ref<Clothes>& worn = wearingData.At(index);
        if (!worn) continue;
        look.parts[static_cast<size_t>(index)] = PartsOf(*worn, static_cast<Clothes::PartsType>(index));
        // A later part overwrites the face: if entries 2 and 5 both name one, 5 wins. A piece that
        // names none leaves the earlier choice in place.
        if (worn->NuvoFace() != Clothes::FaceType::None) look.face = worn->NuvoFace();
    }
    return look;
}

NuvoLook CharacterNuvoHelper::CreateLookData(bool startSetActiveFalse, const ClothesSlot& slot) {
    return CreateLookData(startSetActiveFalse, slot.PartsItem());
}

NuvoLook CharacterNuvoHelper::WornLook() {
    // Without a slot the caller gets a default-constructed look with no parts written into it.
    const Ref<ClothesSlot> slot = ClothesSlot::IsOpened() ? ClothesSlot::GetSelectedSlot(true) : nullptr;
    return slot ? CreateLookData(true, *slot) : NuvoLook();
}

bool CharacterNuvoHelper::ChangeClothes(bool startSetActiveFalse, bool defaultBody, bool blinkEye,
                                        const Handle<CharacterNuvoView>& view,
                                        const ClothesSlot::PartsItems& wearingData) {
    if (!view) return false;
    if (defaultBody) view->SetDefaultBody(blinkEye);
    return view->ChangeClothes(CreateLookData(startSetActiveFalse, wearingData));
}

std::optional<CharacterNuvoHelper::CharacterNuvoView::LookParts> CharacterNuvoHelper::DefaultParts(
    Clothes::PartsType part) {
    // GetDefault reads the singleton, so the open check has to come first; a figure that asks
    // earlier gets nothing.
    if (!Clothes::IsOpened()) return std::nullopt;
    const Ref<Clothes> row = Clothes::GetDefault(part);
    if (!row) return std::nullopt;
    return PartsOf(*row, row->Parts());
}

}
