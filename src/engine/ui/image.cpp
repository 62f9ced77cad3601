/*
 * Builds the mesh of a sprite in one of four ways: stretched, sliced along its border, tiled or
 * partly filled. OnPopulateMesh picks the builder, and the builders work in fractions from 0 to 1
 * of the area, which they map to positions and to the sprite's UVs. Without a sprite the white one
 * stands in, so the plain colour goes through the same code.
 */
#include "engine/ui/image.h"

#include "engine/scene/rect_transform.h"

namespace Engine {

REGISTER_COMPONENT(Image, sprite, type, preserveAspect, borderScale, fillCenter, fillAmount, fillMethod, fillOrigin,
                   fillClockwise);

namespace {

// A tile step is at least a hundredth of the side, which bounds the quads however small the tiles
// are.
constexpr float MostTilesAcross = 100;

/// The piece of `whole` that `fractions` of it mark.
Rect PartOf(Rect whole, Rect fractions) { return {whole.PointAt(fractions.Min()), whole.Size() * fractions.Size()}; }

/// A sweep over the unit square: around `centre`, clockwise from `start` (0 is up) over `range` degrees.
struct Sweep {
    Vector2 centre;
    float start, range;
};

// Radial90 from origin 0 turns about the lower left corner from up to right. Radial180 from origin
// 1 turns about the left edge from up, through right, to down. Radial360 from origin 0 starts
// downwards.
Sweep SweepOf(FillMethod method, int origin) {
    constexpr Vector2 Corners[] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    constexpr Vector2 Edges[] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
    // Keeps the index inside the four entries: 5 counts as 1.
    origin &= 3;
    if (method == FillMethod::Radial90) return {Corners[origin], origin * 90.0f, 90};
    if (method == FillMethod::Radial180) return {Edges[origin], origin * 90.0f - 90, 180};
    return {{0.5f, 0.5f}, 180 - origin * 90.0f, 360};
}

/// Where the sweep's hand meets the square's edge. Each quarter is stretched to a square, so corners lie at 45 degrees.
Vector2 HandAt(const Sweep& sweep, float degrees) {
    // Sine for x and cosine for y make 0 point up and the angle grow clockwise.
    Vector2 hand(std::sin(degrees * Math::DegreesToRadians), std::cos(degrees * Math::DegreesToRadians));
    // Pushes the hand out to a square reaching from -1 to 1: at 45 degrees (0.71, 0.71) becomes
    // (1, 1).
    hand /= std::max(std::abs(hand.x), std::abs(hand.y));
    // Each direction is scaled by the room on its side of the centre. From (0, 0.5) at 135
    // degrees, (1, -1) becomes (1, -0.5), which ends in the corner (1, 0).
    for (int axis : {0, 1}) hand[axis] *= hand[axis] > 0 ? 1 - sweep.centre[axis] : sweep.centre[axis];
    return sweep.centre + hand;
}

}

const Sprite& Image::DrawnSprite() const { return *(ShownSprite() ? ShownSprite() : Sprite::White()); }

const Ref<Texture>& Image::MainTexture() const { return DrawnSprite().GetTexture(); }

float Image::PixelsPerUnit() const { return DrawnSprite().PixelsPerUnit() / Sprite::DefaultPixelsPerUnit; }

void Image::SetNativeSize() {
    if (ShownSprite()) ResizeTo(ShownSprite()->NativeSize());
}

LayoutSizes Image::Measure(int axis) {
    if (!ShownSprite()) return {.least = 0, .preferred = 0};
    if (type != ImageType::Sliced || !HasBorder()) return {.least = 0, .preferred = ShownSprite()->NativeSize()[axis]};
    const Border border = ShownSprite()->GetBorder();
    const float pixels = axis == 0 ? border.left + border.right : border.bottom + border.top;
    // Only the two borders ask for room, as the middle can stretch: 20 + 20 pixels at 2 pixels per
    // unit and a scale of 1 prefer 20.
    return {.least = 0, .preferred = pixels / PixelsPerUnit() * borderScale};
}

void Image::OnPopulateMesh(Mesh& mesh) {
    const Rect area = Placement().LocalRect();
    // The builders divide by the width and height, so an empty area must not reach them.
    if (area.IsEmpty() || GetColor().a <= 0) return;
    if (type == ImageType::Filled) {
        if (fillAmount <= 0) return;
        const bool isStraight = fillMethod == FillMethod::Horizontal || fillMethod == FillMethod::Vertical;
        isStraight ? AddStraightFill(mesh, FittedRect()) : AddRadialFill(mesh, FittedRect());
    } else if (type == ImageType::Tiled && ShownSprite()) {
        AddTiled(mesh, area);
    } else if (type == ImageType::Sliced && HasBorder()) {
        AddSliced(mesh, area);
    } else {
        // A tiled image without a sprite and a sliced one without a border end here too.
        mesh.AddQuad(FittedRect(), GetColor(), DrawnSprite().UvRect());
    }
}

Rect Image::FittedRect() const {
    const Rect area = Placement().LocalRect();
    if (!preserveAspect || !ShownSprite()) return area;
    const Vector2 native = ShownSprite()->NativeSize();
    // The tighter axis decides: a 200 by 100 sprite in a 100 by 100 area is scaled by 0.5 to 100
    // by 50. The pivot then shares out the 50 left over, half below and half above for a pivot of
    // 0.5.
    const Vector2 size = native * std::min(area.width / native.x, area.height / native.y);
    return {area.Min() + (area.Size() - size) * Placement().Pivot(), size};
}

void Image::AddSliced(Mesh& mesh, Rect area) const {
    const Sprite& drawn = DrawnSprite();
    const Border border = drawn.GetBorder();
    const Vector2 low(border.left, border.bottom), high(border.right, border.top), pixels = drawn.TextureRect().Size();
    // Where the border has no room it shrinks on both axes alike, so round corners stay round.
    float scale = borderScale / PixelsPerUnit();
    for (int axis : {0, 1}) {
        // Borders of 20 + 20 in a width of 20 bring the scale down to 0.5, so they meet without
        // overlapping.
        if (low[axis] + high[axis] > 0) scale = std::min(scale, area.Size()[axis] / (low[axis] + high[axis]));
    }

    const Vector2 perUnit(1 / area.width, 1 / area.height), perPixel(1 / pixels.x, 1 / pixels.y), one = Vector2::One();
    // The four grid lines of each axis: a border of 10 on both sides of a width of 100 gives 0,
    // 0.1, 0.9 and 1.
    const Vector2 places[] = {{}, low * scale * perUnit, one - high * scale * perUnit, one};
    const Vector2 sources[] = {{}, low * perPixel, one - high * perPixel, one};
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            const Vector2 place(places[column].x, places[row].y), source(sources[column].x, sources[row].y);
            mesh.AddVertex({area.PointAt(place), GetColor(), drawn.UvRect().PointAt(source), place});
            // A cell is closed by its upper right vertex, so the first row and column close none;
            // row 2, column 2 closes the middle.
            if (row == 0 || column == 0 || (row == 2 && column == 2 && !fillCenter)) continue;
            const int corner = mesh.VertexCount() - 1;
            // With four vertices to a row, corner - 1 lies to the left, corner - 4 below and
            // corner - 5 diagonally below.
            mesh.AddTriangle(corner - 5, corner - 1, corner);
            mesh.AddTriangle(corner, corner - 4, corner - 5);
        }
    }
}

void Image::AddTiled(Mesh& mesh, Rect area) const {
    const Vector2 tile = DrawnSprite().NativeSize() * borderScale;
    const Vector2 step(std::max(tile.x / area.width, 1 / MostTilesAcross),
                       std::max(tile.y / area.height, 1 / MostTilesAcross));
    for (float y = 0; y < 1; y += step.y) {
        for (float x = 0; x < 1; x += step.x) {
            // The last tile is cut, and its source with it: at a step of 0.3 the tile at 0.9 is
            // 0.1 wide and shows a third of the sprite.
            const Rect place(x, y, std::min(step.x, 1 - x), std::min(step.y, 1 - y));
            const Rect source(0, 0, place.width / step.x, place.height / step.y);
            mesh.AddQuad(PartOf(area, place), GetColor(), PartOf(DrawnSprite().UvRect(), source), place);
        }
    }
}

void Image::AddStraightFill(Mesh& mesh, Rect area) const {
    // From the far end, an amount of 0.25 covers 0.75 to 1.
    const float amount = Math::Clamp01(fillAmount), start = fillOrigin == 1 ? 1 - amount : 0;
    const Rect part = fillMethod == FillMethod::Horizontal ? Rect(start, 0, amount, 1) : Rect(0, start, 1, amount);
    // With a border the whole sprite is sliced into the smaller part; without one the UVs are cut
    // alike, so the picture is uncovered and not squeezed.
    if (HasBorder()) return AddSliced(mesh, PartOf(area, part));
    mesh.AddQuad(PartOf(area, part), GetColor(), PartOf(DrawnSprite().UvRect(), part), part);
}

void Image::AddRadialFill(Mesh& mesh, Rect area) const {
    const Sweep sweep = SweepOf(fillMethod, fillOrigin);
    const float extent = sweep.range * Math::Clamp01(fillAmount);
    const auto add = [&](Vector2 at) {
        mesh.AddVertex({area.PointAt(at), GetColor(), DrawnSprite().UvRect().PointAt(at), at});
    };
    const int centre = mesh.VertexCount();
    add(sweep.centre);
    // The outline can bend at multiples of 45 degrees, so each gets a vertex, and the last step is
    // cut to the extent: 100 degrees gives 0, 45, 90 and 100.
    for (float step = 0; step < extent + 45; step += 45) {
        const float turned = std::min(step, extent);
        // Anticlockwise starts from the sweep's far end: 30 of 90 degrees run from 90 back to 60.
        add(HandAt(sweep, sweep.start + (fillClockwise ? turned : sweep.range - turned)));
        if (step > 0) mesh.AddTriangle(centre, mesh.VertexCount() - 2, mesh.VertexCount() - 1);
    }
}

}
