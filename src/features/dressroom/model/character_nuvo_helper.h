#pragma once

#include "features/dressroom/model/clothes_slot.h"
#include "widgets/common/character/character_nuvo_view.h"

namespace Program::Model::Service::Content {

/// How the heroine looks in an outfit: her face and, for each body part, the front and back layers with their
/// places. The pictures stay the catalogue's; the look only refers to them.
using NuvoLook = View::Content::Character::CharacterNuvoView::LookData;

/// Turns outfits into the heroine's look, for every screen that shows her dressed.
class CharacterNuvoHelper {
public:
    using CharacterNuvoView = View::Content::Character::CharacterNuvoView;

    /// The face is that of the last worn piece, in the order of the parts, that names one.
    static NuvoLook CreateLookData(bool startSetActiveFalse, const ClothesSlot::PartsItems& wearingData);
    static NuvoLook CreateLookData(bool startSetActiveFalse, const ClothesSlot& slot);
    /// Her look in the outfit in use, for every view of her own figure, which dresses her again from this whenever
    /// `Clothes/ChangeWearing` says it changed. Before the outfits are known she wears the packaged default outfit.
    static NuvoLook WornLook();

    /// Dresses the figure in the outfit, on the bare packaged body first when `defaultBody` is set. False when the
    /// figure is gone or the outfit wears nothing (she then wears the default outfit).
    static bool ChangeClothes(bool startSetActiveFalse, bool defaultBody, bool blinkEye,
                              const Handle<CharacterNuvoView>& view, const ClothesSlot::PartsItems& wearingData);

    /// The catalogue's default row of a part as the figure wears it; nothing when the part has no default.
    static std::optional<CharacterNuvoView::LookParts> DefaultParts(Clothes::PartsType part);
};

}
