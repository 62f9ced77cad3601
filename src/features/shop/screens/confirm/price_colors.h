#pragma once

#include "engine/math/color.h"
#include "engine/ui/mesh_effect.h"
#include "engine/ui/text.h"

namespace Program::View::Content::Shop {

/// A price in white on green when the balance covers it, in red on brown when it does not.
inline void PaintPrice(Engine::Text& price, const Handle<Engine::Shadow>& outline, const Handle<Engine::Shadow>& shadow,
                       bool hasMoney) {
    price.SetColor(hasMoney ? Engine::Color32(255, 255, 255) : Engine::Color32(255, 94, 77));
    const Engine::Color32 edge = hasMoney ? Engine::Color32(5, 139, 121) : Engine::Color32(121, 55, 46);
    if (outline) outline->SetEffectColor(edge);
    if (shadow) shadow->SetEffectColor(edge);
}

}
