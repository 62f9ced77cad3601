#include "features/dressroom/model/character_nuvo_helper.h"

namespace Program::Model::Service::Content {

NuvoLook CharacterNuvoHelper::CreateLookData(bool startSetActiveFalse, const ClothesSlot::PartsItems& wearingData) {
    NuvoLook look;
    look.startSetActiveFalse = startSetActiveFalse;
    for (int index = 0; index < Clothes::PartsCount; ++index) {
        const Ref<Clothes>& worn = wearingData.At(index);
        if (!worn) continue;
        look.parts[static_cast<size_t>(index)] =
            NuvoLook::Parts{static_cast<Clothes::PartsType>(index), worn->CdnSpriteFront(), worn->ImageFrontPos(),
                            worn->CdnSpriteBack(), worn->ImageBackPos()};
        if (worn->NuvoFace() != Clothes::FaceType::None) look.face = worn->NuvoFace();
    }
    return look;
}

NuvoLook CharacterNuvoHelper::CreateLookData(bool startSetActiveFalse, const ClothesSlot& slot) {
    return CreateLookData(startSetActiveFalse, slot.PartsItem());
}

}
