// For what is locked or not owned.
vec4 Shade() {
    vec4 pixel = Sample(uv0);
    return vec4(vec3(dot(pixel.rgb, vec3(0.299, 0.587, 0.114))), pixel.a) * color;
}
