#pragma once
#include <array>
#include <memory>
#include <string>

#include "engine/backend/desktop/GlTextureCache.h"
#include "engine/io/Texture2D.h"
#include "engine/render/MeshFilter.h"

namespace engine {

class Camera;
class Material;
class RenderWorld;

// Draws the render world with OpenGL 3.3 core: each live camera in rising depth into its
// viewport, opaque primitives first, then lines, trails and particles, then transparent
// primitives back to front; lit by up to eight lights with Lambert shading and a constant
// ambient term.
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
    GLuint vao = 0, vbo = 0;
    int count = 0;
  };
  void DrawCamera(const RenderWorld& world, const Camera& camera, int screenWidth, int screenHeight);

  GLuint program_ = 0;
  GLuint colorProgram_ = 0;  // lines, trails and particles
  Mesh ribbons_;
  std::array<Mesh, 6> meshes_{};
  GlTextureCache textures_;
};

}  // namespace engine
