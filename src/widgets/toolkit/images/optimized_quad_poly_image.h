#pragma once

#include <array>

#include "widgets/toolkit/images/optimized_image.h"

namespace Extension::Lumo3D::UI {

/// Draws its sprite on a free quadrilateral of four coloured corners. With `fixToAffineUV` the corners carry
/// projective weights, so that with the "projective" material a trapezoid shows no seam along its diagonal.
///
///     <OptimizedQuadPolyImage sprite="kit/card" material="projective" fixToAffineUV="true">
///       <quad><LT position="-100 100"/><RT .../><RB .../><LB .../></quad>
///     </OptimizedQuadPolyImage>
class OptimizedQuadPolyImage : public OptimizedImage {
    COMPONENT(OptimizedQuadPolyImage, OptimizedImage);

public:
    struct Vertex {
        /// In the rectangle's own space.
        Vector2 position;
        Color32 color{255, 255, 255, 255};
        STRUCT_FIELDS(position, color);
    };

    /// Left-top, right-top, right-bottom, left-bottom.
    struct Quad {
        Vertex LT, RT, RB, LB;
        STRUCT_FIELDS(LT, RT, RB, LB);

        /// 0 to 3 in that order; any other index throws.
        Vertex& operator[](int index);
        const Vertex& operator[](int index) const { return const_cast<Quad&>(*this)[index]; }
        void SetColorAll(Color color);
    };

    bool FixToAffineUV() const { return fixToAffineUV; }
    void SetFixToAffineUV(bool value) { ChangeAll(fixToAffineUV, value); }
    Vector2 UVOffset() const { return uvOffset; }
    void SetUVOffset(Vector2 value) { Change(uvOffset, value); }
    Vector2 UVScale() const { return uvScale; }
    void SetUVScale(Vector2 value) { Change(uvScale, value); }

    /// Edit the corners, then call SetVerticesDirty.
    Quad& GetQuad() { return quad; }
    /// Copies the other's corners, positions and colours.
    void AssignQuad(const OptimizedQuadPolyImage& other);
    Vector2 ToLocalUV(Vector2 uv) const { return uvOffset + uv * uvScale; }
    /// The vertices of the last mesh.
    const std::array<Engine::Vertex, 4>& Vbo() const { return vbo; }

protected:
    bool Cacheable() const override { return false; }
    void OnPopulateMeshMainProcess(Translator& translator, const RectTransform& rect, const Ref<Sprite>& sprite,
                                   Mesh& mesh) override;

private:
    void ReplaceUV(float q, int index);

    bool fixToAffineUV = false;
    Quad quad;
    Vector2 uvOffset;
    Vector2 uvScale{1, 1};
    std::array<Engine::Vertex, 4> vbo{};
};

/// Copies the corners of one quad image to others: on demand, when it is enabled, or in every late frame.
class OptimizedQuadPolyMatcher : public ManagedUIComponent {
    COMPONENT(OptimizedQuadPolyMatcher, ManagedUIComponent);

public:
    const Handle<OptimizedQuadPolyImage>& From() const { return from; }
    void SetFrom(const Handle<OptimizedQuadPolyImage>& value) { from = value; }
    List<Handle<OptimizedQuadPolyImage>>& To() { return to; }
    bool ApplyOnEnable() const { return applyOnEnable; }
    void SetApplyOnEnable(bool value) { applyOnEnable = value; }
    bool ApplyOnUpdate() const { return applyOnUpdate; }
    void SetApplyOnUpdate(bool value) { applyOnUpdate = value; }

    void Apply();
    bool Contains(const Handle<OptimizedQuadPolyImage>& image) const {
        return ContainsFrom(image) || ContainsTo(image);
    }
    bool ContainsFrom(const Handle<OptimizedQuadPolyImage>& image) const { return image && image == from; }
    bool ContainsTo(const Handle<OptimizedQuadPolyImage>& image) const { return image && to.Contains(image); }

    void OnEnable() override;
    void OnLateFrame() override;

private:
    Handle<OptimizedQuadPolyImage> from;
    List<Handle<OptimizedQuadPolyImage>> to;
    bool applyOnEnable = false;
    bool applyOnUpdate = false;
};

}
