/*
 * Keeps an image as four bytes per pixel, bottom row first, and fills it by decoding PNG or JPEG
 * bytes or by writing pixels. Decoding replaces size and pixels together and raises the version
 * itself; pixel writes leave the version alone until Apply() is called.
 */
#include "engine/render/Texture2D.h"

#include <algorithm>
#include <fstream>
#include <iterator>

// Decoder kept private to this file so that no other user of stb clashes with it.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#endif
#include <stb_image.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace engine {

// Negative sizes become 0. The format is only recorded: pixels take 4 bytes each whatever it says,
// and start as transparent black.
Texture2D::Texture2D(int width, int height, TextureFormat format, bool mipChain)
    : width_(std::max(0, width)), height_(std::max(0, height)), format_(format), mipChain_(mipChain) {
  pixels_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4, 0);
}

bool Texture2D::Decode(const uint8_t* data, size_t size, std::string& error) {
  int w = 0, h = 0, n = 0;
  // stb yields the top row first by default; flipping gives the bottom-up order kept here.
  stbi_set_flip_vertically_on_load_thread(1);
  // The last argument asks for 4 channels, so a file without alpha is widened too, and n only
  // reports what the file had.
  unsigned char* img = stbi_load_from_memory(data, static_cast<int>(size), &w, &h, &n, 4);
  if (!img) {
    error = std::string("not a PNG or JPEG image (") + stbi_failure_reason() + ")";
    return false;
  }
  width_ = w;
  height_ = h;
  // Copied because the buffer belongs to stb and is freed next.
  pixels_.assign(img, img + static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
  stbi_image_free(img);
  ++version_;
  return true;
}

// Reports only success or failure; the decoder's message is dropped.
bool Texture2D::LoadImage(const std::vector<uint8_t>& bytes) {
  std::string error;
  return !bytes.empty() && Decode(bytes.data(), bytes.size(), error);
}

// Coordinates outside are clamped to the nearest edge pixel, whereas SetPixel ignores them.
Color Texture2D::GetPixel(int x, int y) const {
  if (width_ == 0 || height_ == 0) return Color::clear();
  x = std::clamp(x, 0, width_ - 1);
  y = std::clamp(y, 0, height_ - 1);
  const uint8_t* p = &pixels_[(static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4];
  return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void Texture2D::SetPixel(int x, int y, const Color& c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  uint8_t* p = &pixels_[(static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4];
  // Adding 0.5 rounds to the nearest byte, so 0.5 becomes 128; values outside 0 to 1 are clamped
  // first.
  auto byte = [](float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
  p[0] = byte(c.r);
  p[1] = byte(c.g);
  p[2] = byte(c.b);
  p[3] = byte(c.a);
}

std::vector<Color32> Texture2D::GetPixels32() const {
  std::vector<Color32> out(pixels_.size() / 4);
  for (size_t i = 0; i < out.size(); ++i) out[i] = {pixels_[i * 4], pixels_[i * 4 + 1], pixels_[i * 4 + 2], pixels_[i * 4 + 3]};
  return out;
}

void Texture2D::SetPixels32(const std::vector<Color32>& colors) {
  // A list of another length is no error: extra colours are dropped and uncovered pixels keep
  // their values.
  size_t n = std::min(colors.size(), pixels_.size() / 4);
  for (size_t i = 0; i < n; ++i) {
    pixels_[i * 4] = colors[i].r;
    pixels_[i * 4 + 1] = colors[i].g;
    pixels_[i * 4 + 2] = colors[i].b;
    pixels_[i * 4 + 3] = colors[i].a;
  }
}

std::shared_ptr<Texture2D> Texture2D::LoadAsset(const std::string& fullPath, const std::string& assetPath,
                                                std::string& error) {
  std::ifstream in(fullPath, std::ios::binary);
  if (!in) {
    error = "cannot open " + assetPath;
    return nullptr;
  }
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto tex = std::make_shared<Texture2D>();
  if (!tex->Decode(bytes.data(), bytes.size(), error)) return nullptr;
  // A file "textures/grass.png" is named "grass".
  std::string file = assetPath.substr(assetPath.find_last_of('/') + 1);
  tex->name = file.substr(0, file.find_last_of('.'));
  return tex;
}

}  // namespace engine
