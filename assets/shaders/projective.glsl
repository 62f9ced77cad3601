// For a quad that holds each corner's weight in uv1.x, and uv0 times that weight: a trapezoid then shows no seam.
#define OWN_UV0
vec4 Shade() { return Sample(uv0 / uv1.x) * color; }
