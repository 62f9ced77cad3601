// Adds light to what lies behind: a premultiplied colour without alpha covers nothing.
vec4 Shade() { return vec4((Sample(uv0) * color).rgb, 0.0); }
