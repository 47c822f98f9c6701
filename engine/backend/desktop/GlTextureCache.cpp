/*
 * Uploads decoded images as mipmapped, repeating GL textures on first request and hands back the
 * stored id after that. Entries are keyed by the image's raw address, and a weak reference beside
 * each id tells whether that address still means the same image. The GL calls, the destructor's
 * included, need the GL context to be current.
 */
#include "engine/backend/desktop/GlTextureCache.h"

namespace engine {

GlTextureCache::~GlTextureCache() {
  for (auto& [key, e] : entries_) glDeleteTextures(1, &e.id);
  if (white_) glDeleteTextures(1, &white_);
}

GLuint GlTextureCache::Get(const std::shared_ptr<Texture2D>& texture) {
  // A pixel array shorter than width * height * 4 also gets the white texture, since glTexImage2D
  // would read past its end.
  if (!texture || texture->empty() || texture->pixels.size() < static_cast<size_t>(texture->width) * texture->height * 4) {
    if (!white_) {
      const unsigned char white[4] = {255, 255, 255, 255};
      glGenTextures(1, &white_);
      glBindTexture(GL_TEXTURE_2D, white_);
      glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    }
    return white_;
  }
  auto it = entries_.find(texture.get());
  // An expired reference locks to null and so cannot equal the non-null texture.
  if (it != entries_.end() && it->second.source.lock() == texture) return it->second.id;
  if (it != entries_.end()) {  // the address now belongs to a newer image
    glDeleteTextures(1, &it->second.id);
    entries_.erase(it);
  }
  Entry e{texture, 0};
  glGenTextures(1, &e.id);
  glBindTexture(GL_TEXTURE_2D, e.id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture->width, texture->height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               texture->pixels.data());
  glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  entries_[texture.get()] = e;
  return e.id;
}

}  // namespace engine
