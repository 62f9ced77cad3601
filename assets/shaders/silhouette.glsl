// The sprite's shape in the graphic's colour.
vec4 Shade() { return color * Sample(uv0).a; }
