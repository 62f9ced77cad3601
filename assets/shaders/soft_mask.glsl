// Fades out toward the edges of a rectangle.
uniform vec4 _ClipRange;     // canvasPoint * xy + zw runs from -1 to 1 across it
uniform vec4 _ClipSharpness; // half its size over the width of the fade; 0 for a hard edge

vec4 Shade() {
    vec2 inside = 1.0 - abs(canvasPoint * _ClipRange.xy + _ClipRange.zw);
    vec2 sharpness = mix(vec2(1e5), _ClipSharpness.xy, greaterThan(_ClipSharpness.xy, vec2(0.0)));
    vec2 fade = clamp(inside * sharpness, 0.0, 1.0);
    return Sample(uv0) * color * min(fade.x, fade.y);
}
