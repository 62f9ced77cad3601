#pragma once

#include "engine/ui/graphic.h"

namespace Engine {

/// Changes the mesh of its node's graphic each time that is rebuilt, in the order of the components.
class MeshEffect : public Component {
    COMPONENT(MeshEffect, Component);

public:
    virtual void ModifyMesh(Mesh& mesh, const Graphic& graphic) = 0;

    void OnEnable() override { MarkGraphicDirty(); }
    void OnDisable() override { MarkGraphicDirty(); }
    void OnClipApplied() override { MarkGraphicDirty(); }

protected:
    void MarkGraphicDirty();
};

/// A copy of the graphic behind it, in one colour and a little aside.
class Shadow : public MeshEffect {
    COMPONENT(Shadow, MeshEffect);

public:
    Color EffectColor() const { return color; }
    void SetEffectColor(Color value);
    Vector2 EffectDistance() const { return distance; }
    void SetEffectDistance(Vector2 value);
    /// Whether the copy fades with the graphic.
    bool UsesGraphicAlpha() const { return useGraphicAlpha; }
    void SetUseGraphicAlpha(bool value);

    void ModifyMesh(Mesh& mesh, const Graphic& graphic) override;

protected:
    /// Puts a copy for each offset behind the mesh. Glyphs are also thickened by `spread` units.
    void AddCopies(Mesh& mesh, std::initializer_list<Vector2> offsets, float spread) const;

private:
    Color color{0, 0, 0, 0.5f};
    Vector2 distance{2, -2};
    bool useGraphicAlpha = true;
};

/// A rim around the graphic. Around text it is smooth and even, up to about a seventh of the font size.
class Outline : public Shadow {
    COMPONENT(Outline, Shadow);

public:
    void ModifyMesh(Mesh& mesh, const Graphic& graphic) override;
};

}
