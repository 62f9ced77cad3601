#pragma once

#include "engine/ui/mesh_effect.h"
#include "widgets/toolkit/graphics/ui_cache.h"

namespace Program::View::Extensions {

/// A sprite-digit number box with one fill colour for its digits, separators and signs, and one colour for a list of
/// outlines. The colours are painted when they are written, not again when the digits change. `Box` has Elements,
/// Commas and Signs.
template <class Box>
class NumberBoxColors : public Box {
public:
    BASE_COMPONENT_FIELDS(Box, outlines, color, Named("color_Outline", outlineColor));

    Color GetColor() const { return color; }
    void SetColor(Color value) {
        color = value;
        for (const auto* list : {&this->Elements(), &this->Commas(), &this->Signs()}) {
            for (const Ref<::Extension::Lumo3D::UI::UICache>& cache : *list) {
                if (cache && cache->GetGraphic()) cache->GetGraphic()->SetColor(value);
            }
        }
    }

    Color GetColorOutline() const { return outlineColor; }
    void SetColorOutline(Color value) {
        outlineColor = value;
        for (const Handle<Engine::Outline>& outline : outlines)
            if (outline) outline->SetEffectColor(value);
    }

private:
    List<Handle<Engine::Outline>> outlines;
    Color color = Color::White();
    Color outlineColor = Color::White();
};

}
