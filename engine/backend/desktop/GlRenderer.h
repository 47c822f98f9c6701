#pragma once
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "engine/backend/desktop/GlTextureCache.h"
#include "engine/io/Texture2D.h"
#include "engine/math/Matrix4x4.h"
#include "engine/render/MeshFilter.h"

namespace engine {

class Camera;
class Light;
class Material;
class RenderWorld;

// Draws the render world with OpenGL 3.3 core: each live camera in rising depth into its
// viewport, opaque primitives front to back (each mesh and material's together, led by the
// nearest of them, in instanced draws), the sky where nothing was drawn, then lines,
// trails and particles, then transparent primitives back to front. Lit per pixel by up to eight
// lights (diffuse and a Blinn-Phong highlight; spot cones), the scene's ambient term and linear
// fog, in linear space with the result encoded for the screen. The first directional light that
// casts shadows gets one shadow map around the first camera, filtered when the quality allows.
// With multisampling on, the world is drawn into a multisampled target and resolved.
class GlRenderer {
 public:
  GlRenderer() = default;
  ~GlRenderer();
  GlRenderer(const GlRenderer&) = delete;
  GlRenderer& operator=(const GlRenderer&) = delete;

  // Needs a current context; false with the reason (a shader that does not compile).
  bool Init(std::string& error);
  void Draw(const RenderWorld& world, int screenWidth, int screenHeight);

 private:
  struct Mesh {
    GLuint vao = 0, vbo = 0, ibo = 0;  // ribbons draw unindexed
    int count = 0;
  };
  struct LitUniforms {
    GLint models, normalMatrices, viewProj, shadowMatrix, shadowNormalOffset, texST, color, gloss, ambient, eye,
        lightCount, lightPos, lightDir, lightColor, shadowLight, shadowTexel, fog, fogColor;
  };
  // One variant of the lit program: only the features its draws use are compiled in.
  struct LitProgram {
    GLuint id = 0;
    LitUniforms u{};
    bool failed = false;
    unsigned cameraStamp = 0;  // the camera whose uniforms it holds
    const Material* material = nullptr;  // whose uniforms it holds for that camera
  };
  enum LitFeature { kBump = 1, kShadow = 2, kSoft = 4, kUnlit = 8, kFog = 16, kLocal = 32, kLitVariants = 64 };
  struct Shadow {
    const Light* light = nullptr;
    Matrix4x4 viewProj;
    float texel = 0.0f, normalOffset = 0.0f;
    bool soft = false;
  };
  void DrawCamera(const RenderWorld& world, const Camera& camera, int screenWidth, int screenHeight);
  void DrawShadowMap(const RenderWorld& world, const Camera& camera);
  bool PrepareTargets(int width, int height);
  void ReleaseShadowMap();
  void ReleaseMultisample();

  LitProgram* UseLit(int features);

  std::array<LitProgram, kLitVariants> lit_{};
  GLuint colorProgram_ = 0;  // lines, trails and particles
  GLuint depthProgram_ = 0;  // shadow casters
  GLuint skyProgram_ = 0;
  unsigned cameraStamp_ = 0;
  std::string litError_;
  std::function<void(const LitUniforms&)> uploadCamera_;  // the current camera's uniforms
  GLuint emptyVao_ = 0;
  Mesh ribbons_;
  std::array<Mesh, 12> meshes_{};  // each primitive, then each coarse primitive
  GlTextureCache colors_;
  GlTextureCache data_;  // normal maps
  GLuint shadowFbo_ = 0, shadowTex_ = 0;
  int shadowSize_ = 0;
  Shadow shadow_;
  GLuint msFbo_ = 0, msColor_ = 0, msDepth_ = 0;
  int msSamples_ = 0, msWidth_ = 0, msHeight_ = 0, maxSamples_ = 0;
};

}  // namespace engine
