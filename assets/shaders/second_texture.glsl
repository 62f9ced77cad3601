// Multiplies by the second texture, laid over the rectangle. Moving its offset makes a level rise or a shine pass.
vec4 Shade() { return Sample(uv0) * Second(uv1) * color; }
