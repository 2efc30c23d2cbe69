/*
 * GLSL 3.30 sources, held as constants, for four vertex and fragment pairs: instanced meshes,
 * their depth-only shadow pass, textured quads and the sky. In each pair the out names of the
 * vertex stage must match the in names of its fragment stage, or linking fails. The mesh and depth
 * stages read position and instance matrix from the same attribute locations (0 and 3 to 6), so
 * one vertex layout can feed both. The depth pass fills the map that the mesh stage then samples
 * through uShadow, so it has to run first.
 */
#pragma once

namespace tw::shaders {

// Meshes: instanced, one model matrix and colour pair per instance. Lit shading is a sun
// (Lambert) plus hemisphere ambient, with a 3×3 filtered shadow map: enough for flat-shaded
// low-poly shapes to read clearly.
inline constexpr const char* kMeshVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUV;
layout(location = 3) in vec4 iM0;
layout(location = 4) in vec4 iM1;
layout(location = 5) in vec4 iM2;
layout(location = 6) in vec4 iM3;
layout(location = 7) in vec4 iColor;
layout(location = 8) in vec4 iColor2;
layout(location = 9) in vec4 iUV;
uniform mat4 uViewProj;
uniform mat4 uLightViewProj;
out vec3 vNormal;
out vec3 vWorld;
out vec2 vUV;
out vec4 vColor;
out vec4 vColor2;
out vec4 vLight;
void main() {
  mat4 M = mat4(iM0, iM1, iM2, iM3);
  vec4 w = M * vec4(aPos, 1.0);
  vWorld = w.xyz;
  // Inverse-transpose for a translate-rotate-scale matrix without inverting per vertex:
  // dividing by the squared column lengths undoes the scale twice over.
  mat3 R = mat3(M);
  vNormal = R * (aNormal / vec3(dot(R[0], R[0]), dot(R[1], R[1]), dot(R[2], R[2])));
  vUV = aUV * iUV.xy + iUV.zw;
  vColor = iColor;
  vColor2 = iColor2;
  vLight = uLightViewProj * w;
  gl_Position = uViewProj * w;
}
)";

// Unlit returns before any lighting, while the grid only replaces the base colour and is still lit
// and shadowed. Grid lines fall on whole world x and y: at x = 1.25 the distance is 0.25, and
// dividing by fwidth turns it into pixels, so a line fades out over about one pixel at any zoom.
// Points beyond the light's far plane count as lit. With strength 0.6 and a third of the nine taps
// lit, vis is 0.6.
inline constexpr const char* kMeshFragment = R"(#version 330 core
in vec3 vNormal;
in vec3 vWorld;
in vec2 vUV;
in vec4 vColor;
in vec4 vColor2;
in vec4 vLight;
uniform int uShader;            // 0 lit, 1 unlit, 2 grid
uniform sampler2D uTex;
uniform sampler2DShadow uShadow;
uniform vec3 uLightDir;         // the way the light travels
uniform vec3 uLightColor;
uniform vec3 uAmbSky;
uniform vec3 uAmbGround;
uniform float uShadowStrength;  // 0 = shadows off
uniform float uShadowTexel;
uniform vec3 uCamPos;
out vec4 fragColor;

float Visibility() {
  vec3 p = vLight.xyz / vLight.w * 0.5 + 0.5;
  if (p.z > 1.0) return 1.0;
  float sum = 0.0;
  for (int x = -1; x <= 1; ++x)
    for (int y = -1; y <= 1; ++y)
      sum += texture(uShadow, vec3(p.xy + vec2(x, y) * uShadowTexel, p.z - 0.0005));
  return sum / 9.0;
}

void main() {
  vec4 base = vColor * texture(uTex, vUV);
  if (uShader == 2) {
    vec2 cell = abs(fract(vWorld.xy - 0.5) - 0.5) / max(fwidth(vWorld.xy), vec2(1e-4));
    float line = 1.0 - min(min(cell.x, cell.y), 1.0);
    base = vec4(mix(vColor.rgb, vColor2.rgb, line * vColor2.a), max(vColor.a, line * vColor2.a));
  }
  if (uShader == 1) {
    fragColor = base;
    return;
  }
  vec3 n = normalize(vNormal);
  if (dot(n, uCamPos - vWorld) < 0.0) n = -n;  // both sides of open shapes are lit
  float diffuse = max(dot(n, -uLightDir), 0.0);
  float vis = uShadowStrength > 0.0 ? mix(1.0, Visibility(), uShadowStrength) : 1.0;
  vec3 ambient = mix(uAmbGround, uAmbSky, n.y * 0.5 + 0.5);
  vec3 c = base.rgb * (ambient + uLightColor * diffuse * vis);
  fragColor = vec4(min(c, vec3(1.0)), base.a);
}
)";

// The shadow pass needs positions only; a lean vertex stage matters on software GL.
inline constexpr const char* kDepthVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 3) in vec4 iM0;
layout(location = 4) in vec4 iM1;
layout(location = 5) in vec4 iM2;
layout(location = 6) in vec4 iM3;
uniform mat4 uViewProj;
void main() { gl_Position = uViewProj * (mat4(iM0, iM1, iM2, iM3) * vec4(aPos, 1.0)); }
)";

// Depth comes from gl_Position alone, so there is nothing to output. No texture or alpha is read,
// so a mesh casts the shadow of its whole geometry.
inline constexpr const char* kDepthFragment = R"(#version 330 core
void main() {}
)";

// Screen-facing and screen-space quads: texture times vertex colour.
inline constexpr const char* kQuadVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec4 aColor;
uniform mat4 uMVP;
out vec2 vUV;
out vec4 vColor;
void main() {
  vUV = aUV;
  vColor = aColor;
  gl_Position = uMVP * vec4(aPos, 1.0);
}
)";

// Discarding nearly clear pixels keeps them from writing depth and hiding what lies behind. The
// limit is below 1/255, the faintest step of an 8-bit alpha.
inline constexpr const char* kQuadFragment = R"(#version 330 core
in vec2 vUV;
in vec4 vColor;
uniform sampler2D uTex;
out vec4 fragColor;
void main() {
  fragColor = texture(uTex, vUV) * vColor;
  if (fragColor.a <= 0.002) discard;
}
)";

// The sky: one full-screen triangle with a vertical gradient.
inline constexpr const char* kSkyVertex = R"(#version 330 core
out float vT;
void main() {
  vec2 p = vec2((gl_VertexID == 1) ? 3.0 : -1.0, (gl_VertexID == 2) ? 3.0 : -1.0);
  vT = p.y * 0.5 + 0.5;
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

// The triangle's corners carry vT 0 and 2, which gives 0 at the bottom edge of the screen and 1 at
// the top.
inline constexpr const char* kSkyFragment = R"(#version 330 core
in float vT;
uniform vec4 uTop;
uniform vec4 uBottom;
out vec4 fragColor;
void main() { fragColor = mix(uBottom, uTop, clamp(vT, 0.0, 1.0)); }
)";

}  // namespace tw::shaders
