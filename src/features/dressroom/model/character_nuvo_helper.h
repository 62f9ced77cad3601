#pragma once

#include <array>

#include "features/dressroom/model/clothes_slot.h"

namespace Program::Model::Service::Content {

/// How the heroine looks in an outfit: her face and, for each body part, the front and back layers with their
/// places. The pictures stay the catalogue's; the look only refers to them.
struct NuvoLook {
    struct Parts {
        Clothes::PartsType type = Clothes::PartsType::None;
        Ref<CdnHelper::CdnSprite> front;
        std::pair<float, float> frontPos;
        Ref<CdnHelper::CdnSprite> back;
        std::pair<float, float> backPos;
    };

    Clothes::FaceType face = Clothes::FaceType::None;
    /// The figure hides its clothes layers while the new pictures load.
    bool startSetActiveFalse = false;
    /// Indexed like an outfit; an empty entry draws nothing of that part.
    std::array<std::optional<Parts>, Clothes::PartsCount> parts;
};

/// Turns outfits into the heroine's look, for every screen that shows her dressed.
class CharacterNuvoHelper {
public:
    /// The face is that of the last worn piece, in the order of the parts, that names one.
    static NuvoLook CreateLookData(bool startSetActiveFalse, const ClothesSlot::PartsItems& wearingData);
    static NuvoLook CreateLookData(bool startSetActiveFalse, const ClothesSlot& slot);
    // TODO(heroine figure): ChangeClothes(startSetActiveFalse, defaultBody, blinkEye, view, outfit) puts the bare body on
    // the CharacterNuvoView when asked, then hands it this look, once the figure view exists.
};

}
