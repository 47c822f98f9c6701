#pragma once
#include <memory>
#include <unordered_map>

#include "engine/backend/desktop/GlHeaders.h"
#include "engine/io/Texture2D.h"

namespace engine {

// GL copies of decoded images, made on first draw and kept while the image lives. Filtered
// bilinearly from the nearest mipmap: trilinear filtering costs a software rasteriser dearly.
class GlTextureCache {
 public:
  GlTextureCache() = default;
  ~GlTextureCache();
  GlTextureCache(const GlTextureCache&) = delete;
  GlTextureCache& operator=(const GlTextureCache&) = delete;

  // A 1x1 white texture for null or empty images.
  GLuint Get(const std::shared_ptr<Texture2D>& texture);

 private:
  struct Entry {
    std::weak_ptr<Texture2D> source;
    GLuint id = 0;
  };
  GLuint white_ = 0;
  std::unordered_map<const Texture2D*, Entry> entries_;
};

}  // namespace engine
