#include "engine/backend/desktop/GlShaderSources.h"

namespace engine {

// Colours reach the programs linear (materials and settings are written as sRGB and turned
// linear before upload; colour textures are squared as they are read); lighting, fog and the
// sky mix in linear space and the fragment is encoded for the screen at the end. The curve is
// gamma 2 (square, square root): close to sRGB and far cheaper for a software rasteriser.

// The lit program is built in variants, each with a line of defines before its source
// (BATCH, the instances a draw holds; BUMP, SHADOW, SOFT, UNLIT, FOG, LOCAL set to 0 or 1;
// LOCAL when a point or spot light is among the lights): a software rasteriser runs both sides
// of a branch for a whole block of pixels, so features a draw does not use are left out of its
// program rather than switched off by a uniform.
const char* const GlShaderSources::kLitVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
// Draws of one mesh and material go together: each instance's matrices are its own.
uniform mat4 uModels[BATCH];
uniform mat3 uNormalMatrices[BATCH];
uniform mat4 uViewProj;
uniform vec4 uTexST;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
#if SHADOW
uniform mat4 uShadowMatrix;
uniform float uShadowNormalOffset;
out vec4 vShadow;
#endif
void main() {
  vec4 world = uModels[gl_InstanceID] * vec4(aPos, 1.0);
  vWorld = world.xyz;
  vNormal = uNormalMatrices[gl_InstanceID] * aNormal;
  vUv = aUv * uTexST.xy + uTexST.zw;
#if SHADOW
  // Pushed out along the normal so a surface does not shadow itself (acne).
  vShadow = uShadowMatrix * vec4(world.xyz + normalize(vNormal) * uShadowNormalOffset, 1.0);
#endif
  gl_Position = uViewProj * world;
}
)";

const char* const GlShaderSources::kLitFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
uniform vec4 uColor;
uniform sampler2D uTex;
uniform float uGloss;
uniform vec3 uAmbient;
uniform vec3 uEye;
uniform int uLightCount;
uniform vec4 uLightPos[8];    // xyz position; w 0 directional, 1 point, 2 spot
uniform vec4 uLightDir[8];    // xyz the direction it shines; w the cosine of half the cone
uniform vec4 uLightColor[8];  // rgb times intensity; w range
uniform vec3 uFog;            // start, 1 / (end - start)
uniform vec3 uFogColor;
out vec4 fragColor;

#if SHADOW
in vec4 vShadow;
uniform int uShadowLight;     // the light the shadow map belongs to
uniform sampler2DShadow uShadowMap;
uniform float uShadowTexel;

float Lit() {
  // Past the map's sides the border (the far plane) lights; past its far end nothing is known.
  vec3 p = vShadow.xyz / vShadow.w * 0.5 + 0.5;
  if (p.z >= 1.0) return 1.0;
#if SOFT
  // Four filtered taps a texel and a half apart: a 4 x 4 texel footprint.
  float d = uShadowTexel * 1.5;
  return 0.25 * (texture(uShadowMap, vec3(p.xy + vec2(-d, -d), p.z)) + texture(uShadowMap, vec3(p.xy + vec2(d, -d), p.z)) +
                 texture(uShadowMap, vec3(p.xy + vec2(-d, d), p.z)) + texture(uShadowMap, vec3(p.xy + vec2(d, d), p.z)));
#else
  return texture(uShadowMap, p);
#endif
}
#endif

#if BUMP
uniform sampler2D uNormalMap;

// Tangent frame from screen derivatives: the primitives carry no tangents. The frame follows
// the texture coordinates with v up, so a normal map's green points up its image.
vec3 Bumped(vec3 n, vec2 uv) {
  vec3 dp1 = dFdx(vWorld), dp2 = dFdy(vWorld);
  vec2 duv1 = dFdx(vUv), duv2 = dFdy(vUv);
  float facing = dot(n, cross(dp1, dp2)) < 0.0 ? -1.0 : 1.0;
  vec3 dp2perp = cross(dp2, n * facing), dp1perp = cross(n * facing, dp1);
  vec3 t = dp2perp * duv1.x + dp1perp * duv2.x;
  vec3 b = dp2perp * duv1.y + dp1perp * duv2.y;
  float len = max(dot(t, t), dot(b, b));
  if (len < 1e-20) return n;
  float s = inversesqrt(len);
  vec3 m = texture(uNormalMap, uv).xyz * 2.0 - 1.0;
  return normalize(t * s * m.x + b * s * m.y + n * m.z);
}
#endif

void main() {
  // Images are stored top row first; texture coordinates count v upwards.
  vec2 uv = vec2(vUv.x, 1.0 - vUv.y);
  vec4 tex = texture(uTex, uv);
  vec4 base = uColor * vec4(tex.rgb * tex.rgb, tex.a);
  vec3 color = base.rgb;
#if !UNLIT
  vec3 n = normalize(vNormal);
  vec3 fromEye = vWorld - uEye;
#if BUMP
  // Past 30 m the bumps are below a pixel: not worth their cost.
  if (dot(fromEye, fromEye) < 900.0) n = Bumped(n, uv);
#endif
#if SHADOW
  float shade = Lit();
#endif
  vec3 toEye = -normalize(fromEye);
  float shininess = mix(8.0, 128.0, uGloss), strength = 0.6 * uGloss;
  vec3 diffuse = uAmbient, specular = vec3(0.0);
  for (int i = 0; i < uLightCount; ++i) {
    vec3 toLight = -uLightDir[i].xyz;
    float fade = 1.0;
#if LOCAL
    if (uLightPos[i].w != 0.0) {
      vec3 d = uLightPos[i].xyz - vWorld;
      float dist = length(d);
      toLight = d / max(dist, 1e-4);
      fade = clamp(1.0 - dist / max(uLightColor[i].w, 1e-4), 0.0, 1.0);
      fade *= fade;
      if (uLightPos[i].w == 2.0) {
        float c = uLightDir[i].w;
        fade *= smoothstep(c, mix(c, 1.0, 0.25), dot(-toLight, uLightDir[i].xyz));
      }
    }
#endif
    float ndl = max(dot(n, toLight), 0.0);
    if (ndl <= 0.0 || fade <= 0.0) continue;
#if SHADOW
    if (i == uShadowLight) fade *= shade;
#endif
    diffuse += uLightColor[i].rgb * ndl * fade;
    vec3 h = normalize(toLight + toEye);
    if (strength > 0.1) specular += uLightColor[i].rgb * pow(max(dot(n, h), 0.0), shininess) * strength * fade;
  }
  color = base.rgb * diffuse + specular;
#endif
#if FOG
  color = mix(color, uFogColor, clamp((distance(vWorld, uEye) - uFog.x) * uFog.y, 0.0, 1.0));
#endif
  fragColor = vec4(sqrt(max(color, vec3(0.0))), base.a);
}
)";

const char* const GlShaderSources::kDepthVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
uniform mat4 uModels[32];
uniform mat4 uViewProj;
void main() { gl_Position = uViewProj * (uModels[gl_InstanceID] * vec4(aPos, 1.0)); }
)";

const char* const GlShaderSources::kDepthFragment = R"(#version 330 core
void main() {}
)";

// One triangle over the whole viewport at the far plane: only pixels nothing covered pass.
const char* const GlShaderSources::kSkyVertex = R"(#version 330 core
uniform mat4 uInverseViewProj;
noperspective out vec4 vFar;  // the far plane's world point, homogeneous: linear across the screen
void main() {
  vec2 ndc = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  vFar = uInverseViewProj * vec4(ndc, 1.0, 1.0);
  gl_Position = vec4(ndc, 1.0, 1.0);
}
)";

const char* const GlShaderSources::kSkyFragment = R"(#version 330 core
noperspective in vec4 vFar;
uniform vec3 uEye;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uGround;
uniform vec3 uFog;
uniform vec3 uFogColor;
out vec4 fragColor;
void main() {
  vec3 dir = normalize(vFar.xyz / vFar.w - uEye);
  vec3 sky = dir.y >= 0.0 ? mix(uHorizon, uTop, sqrt(dir.y)) : mix(uHorizon, uGround, sqrt(sqrt(-dir.y)));
  // With fog the horizon melts into the fog colour, where the fogged ground ends.
  if (uFog.z > 0.0) {
    float h = 1.0 - min(abs(dir.y) * 2.5, 1.0);
    sky = mix(sky, uFogColor, h * h * h);
  }
  fragColor = vec4(sqrt(max(sky, vec3(0.0))), 1.0);
}
)";

const char* const GlShaderSources::kColorVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec4 aColor;
uniform mat4 uViewProj;
out vec4 vColor;
void main() {
  vColor = aColor;
  gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";

const char* const GlShaderSources::kColorFragment = R"(#version 330 core
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

}  // namespace engine
