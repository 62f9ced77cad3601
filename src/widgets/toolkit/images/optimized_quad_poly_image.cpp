/*
 * Builds a four-cornered mesh from freely placed corners, tinting each corner's colour with the
 * image's and taking the texture coordinates from the sprite's rectangle.
 * OnPopulateMeshMainProcess fills vbo first and then, if asked, scales its entries through
 * ReplaceUV, so vbo keeps the last mesh. The matcher copies a whole quad from one image to others
 * through AssignQuad, which also requests a redraw.
 */
#include "widgets/toolkit/images/optimized_quad_poly_image.h"

namespace Extension::Lumo3D::UI {

REGISTER_COMPONENT(OptimizedQuadPolyImage, fixToAffineUV, quad, Named("uvOffset", uvOffset), Named("uvScale", uvScale));
REGISTER_COMPONENT(OptimizedQuadPolyMatcher, Optional(from), Optional(to), applyOnEnable, applyOnUpdate);

namespace {

float Cross(Vector2 a, Vector2 b) { return a.x * b.y - a.y * b.x; }

}

OptimizedQuadPolyImage::Vertex& OptimizedQuadPolyImage::Quad::operator[](int index) {
    switch (index) {
        case 0: return LT;
        case 1: return RT;
        case 2: return RB;
        case 3: return LB;
        default: throw ArgumentOutOfRangeException(Format("OTM_QUADPOLY_EXCEPT:INVALID_INDEX:{0}", index));
    }
}

void OptimizedQuadPolyImage::Quad::SetColorAll(Color color) {
    for (int i = 0; i < 4; ++i) (*this)[i].color = color;
}

void OptimizedQuadPolyImage::AssignQuad(const OptimizedQuadPolyImage& other) {
    quad = other.quad;
    SetVerticesDirty();
}

void OptimizedQuadPolyImage::ReplaceUV(float q, int index) {
    // The factor is kept in uv1.x, so that dividing uv0 by it gives the plain coordinate back.
    vbo[index].uv0 *= q;
    vbo[index].uv1 = {q, 0};
}

void OptimizedQuadPolyImage::OnPopulateMeshMainProcess(Translator& /*translator*/, const RectTransform& /*rect*/,
                                                       const Ref<Sprite>& sprite, Mesh& mesh) {
    const Color tint = GetColor();
    mesh.Clear();
    const Rect uv = sprite ? SpriteExtension::GetUVRect(sprite) : Rect();
    // Same order as the quad's indices: left-top, right-top, right-bottom, left-bottom. Without a
    // sprite the quad is still drawn, from an empty texture rectangle.
    const Vector2 corners[] = {
        {uv.XMin(), uv.YMax()}, {uv.XMax(), uv.YMax()}, {uv.XMax(), uv.YMin()}, {uv.XMin(), uv.YMin()}};
    for (int k = 0; k < 4; ++k) {
        const Vertex& corner = quad[k];
        const Color own = corner.color;
        vbo[k] = {.position = corner.position,
                  .color = Color(own.r * tint.r, own.g * tint.g, own.b * tint.b, own.a * tint.a),
                  .uv0 = ToLocalUV(corners[k]),
                  .uv1 = {1, 1}};
    }
    if (fixToAffineUV) {
        const Vector2 p0 = quad.LT.position, p1 = quad.RT.position, p2 = quad.RB.position, p3 = quad.LB.position;
        const Vector2 d1 = p2 - p0, d2 = p3 - p1;
        // Zero means parallel diagonals or a collapsed quad; the corners then keep weight 1. For
        // corners (-50, 100), (50, 100), (100, -100), (-100, -100), c is -60000 and t and u are
        // both 1/3, so the top corners get 1.5 and the bottom ones 3.
        if (const float c = Cross(d1, d2); c != 0) {
            // Where the diagonals cross, as a share of each diagonal.
            if (const float t = Cross(d1, p0 - p1) / c; t > 0 && t < 1) {
                ReplaceUV(1 / (1 - t), 1);
                ReplaceUV(1 / t, 3);
                if (const float u = Cross(d2, p0 - p1) / c; u > 0 && u < 1) {
                    ReplaceUV(1 / (1 - u), 0);
                    ReplaceUV(1 / u, 2);
                }
            }
        }
    }
    mesh.AddQuad(vbo[0], vbo[1], vbo[2], vbo[3]);
}

void OptimizedQuadPolyMatcher::Apply() {
    if (!from) return;
    for (const auto& target : to) {
        if (target) target->AssignQuad(*from);
    }
}

void OptimizedQuadPolyMatcher::OnEnable() {
    Base::OnEnable();
    if (applyOnEnable) Apply();
}

void OptimizedQuadPolyMatcher::OnLateFrame() {
    // Each pass marks every live target dirty, even when the corners are unchanged.
    if (applyOnUpdate) Apply();
}

}
