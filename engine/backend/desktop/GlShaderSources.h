#pragma once

namespace engine {

// GLSL 3.30 sources of the renderer's programs.
struct GlShaderSources {
  static const char* const kLitVertex;  // instanced: up to kLitBatch draws of one mesh and material
  static constexpr int kLitBatch = 32;   // the length of its uModels and uNormalMatrices
  static const char* const kLitFragment;
  static const char* const kDepthVertex;  // instanced: up to kDepthBatch casters a draw
  static constexpr int kDepthBatch = 32;   // the length of its uModels
  static const char* const kDepthFragment;
  static const char* const kSkyVertex;
  static const char* const kSkyFragment;
  static const char* const kColorVertex;
  static const char* const kColorFragment;
};

}  // namespace engine
