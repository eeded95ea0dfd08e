/*
 * Holds the GLSL text of one vertex and one fragment stage, whose `#ifdef` features the text
 * itself leaves undefined. Colours are multiplied by alpha throughout: white is therefore written
 * as `texel.a`, and added colour is capped at the result's alpha. Both stages need the same
 * DISTANCE_FIELD setting, because `edge` passes between them only under it.
 */
#pragma once

namespace platform {

// Tint is multiplied by its alpha here, so (1, 0.5, 0, 0.5) leaves as (0.5, 0.25, 0, 0.5). Only x
// and y of the clip position are kept and w is set to 1, so `worldToClip` must not rely on a
// perspective divide. For glyphs, a page 1024 rows high with 128 on the device needs a `rowsScale`
// of 8: row 64, at 0.0625, then samples at 0.5.
inline constexpr const char* VERTEX_SHADER = R"(
uniform mat4 worldToClip;
layout(location = 0) in vec3 position;
layout(location = 1) in vec2 vertexUv;
layout(location = 2) in vec4 vertexColor;
layout(location = 3) in vec2 vertexEdge;
out vec2 uv;
out vec4 color;
#ifdef DISTANCE_FIELD
// A page of glyphs holds on the device only the rows written so far, which the coordinates are scaled to.
uniform float rowsScale;
out vec2 edge;
#endif

void main() {
    // Order decides what is in front, so depth never clips.
    gl_Position = vec4((worldToClip * vec4(position, 1.0)).xy, 0.0, 1.0);
#ifdef DISTANCE_FIELD
    uv = vec2(vertexUv.x, vertexUv.y * rowsScale);
#else
    uv = vertexUv;
#endif
    color = vec4(vertexColor.rgb * vertexColor.a, vertexColor.a);
#ifdef DISTANCE_FIELD
    edge = vertexEdge;
#endif
}
)";

/// Each feature is compiled in only where it is used, because a software rasteriser pays for every branch.
inline constexpr const char* FRAGMENT_SHADER = R"(
precision highp float;
uniform sampler2D picture;
uniform vec3 colorAdd;
uniform vec3 effectColor;
// Strength; pixels to a period; periods gone by.
uniform vec3 effect;
in vec2 uv;
in vec4 color;
#ifdef DISTANCE_FIELD
in vec2 edge;
#endif
out vec4 result;

float Slanted() {
    return fract((gl_FragCoord.x - 0.5 * gl_FragCoord.y) / effect.y - effect.z);
}

void main() {
#ifdef DISTANCE_FIELD
    float distance = texture(picture, uv).r;
    float fade = max(0.6 * length(vec2(dFdx(distance), dFdy(distance))), 0.001) + edge.y;
    vec4 texel = vec4(smoothstep(edge.x - fade, edge.x + fade, distance));
#else
    // The bias picks the finer of the two nearest mipmaps: sharper than blending them, at half the cost.
    vec4 texel = texture(picture, uv, -0.55);
#endif
#ifdef MASK
    if (texel.a < 0.5) {
        discard;
    }
#endif
#ifdef RECOLOR
    float light = dot(texel.rgb, vec3(0.3, 0.59, 0.11));
    vec3 dyed = effectColor * min(1.25 * light, texel.a);
    dyed = mix(dyed, vec3(texel.a), 0.75 * smoothstep(0.8, 1.0, light / max(texel.a, 0.004)));
    texel.rgb = mix(texel.rgb, dyed, effect.x);
#endif
#ifdef GLEAM
    texel.rgb = mix(texel.rgb, vec3(texel.a), effect.x * (1.0 - smoothstep(0.0, 0.06, abs(Slanted() - 0.5))));
#endif
#ifdef STRIPES
    texel.rgb = mix(texel.rgb, vec3(texel.a), 0.4 * effect.x * smoothstep(0.22, 0.28, abs(Slanted() - 0.5)));
#endif
    result = texel * color;
#ifdef COLOR_ADD
    result.rgb = min(result.rgb + colorAdd * result.a, result.a);
#endif
}
)";

}  // namespace platform
