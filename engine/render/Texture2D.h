#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/scene/Asset.h"

namespace engine {

enum class TextureFormat { RGBA32, RGB24, Alpha8 };

// An image in memory, RGBA8 rows from the bottom up (as the desktop backend uploads them).
// Loaded from PNG or JPEG content files, or made in code and filled with LoadImage.
class Texture2D : public Asset {
 public:
  static constexpr const char* kKindName = "texture";
  Texture2D() = default;
  Texture2D(int width, int height, TextureFormat format = TextureFormat::RGBA32, bool mipChain = false);

  int width() const { return width_; }
  int height() const { return height_; }
  TextureFormat format() const { return format_; }
  bool mipChain() const { return mipChain_; }
  const std::vector<uint8_t>& pixels() const { return pixels_; }  // RGBA8
  int version() const { return version_; }  // changes whenever the pixels do

  // Decodes PNG or JPEG bytes and takes the image's size; false (texture unchanged) on bad data.
  bool LoadImage(const std::vector<uint8_t>& bytes);
  Color GetPixel(int x, int y) const;
  void SetPixel(int x, int y, const Color& c);
  std::vector<Color32> GetPixels32() const;
  void SetPixels32(const std::vector<Color32>& colors);
  void Apply() { ++version_; }

  static std::shared_ptr<Texture2D> LoadAsset(const std::string& fullPath, const std::string& assetPath,
                                              std::string& error);

 private:
  bool Decode(const uint8_t* data, size_t size, std::string& error);
  int width_ = 0, height_ = 0;
  TextureFormat format_ = TextureFormat::RGBA32;
  bool mipChain_ = false;
  std::vector<uint8_t> pixels_;
  int version_ = 0;
};

}  // namespace engine
