#pragma once

#include <string>

#include "features/dressroom/model/clothes_slot.h"

namespace Program::Presents::Helper {

/// A look shared in the club chat: a message of its own kind whose data names the piece of every place.
class ClothesShare {
public:
    /// One property a place, "clothesSlot0" to "clothesSlot8", each the worn piece's code as text or "-1".
    static std::string Data(const Model::Service::Content::ClothesSlot::PartsItems& wearing);
    /// Posts the look, then tells the server of the sent message; `done` hears whether it was posted.
    static void Send(const Model::Service::Content::ClothesSlot::PartsItems& wearing, Delegate<void(bool)> done);
};

}
