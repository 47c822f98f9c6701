#pragma once
#include <cstdint>
#include <vector>

namespace engine {

// Decoded image data: RGBA8, rows from the top, no padding. The render module uploads it; game
// code only reads the size.
struct Texture2D {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;  // width * height * 4 bytes

  bool empty() const { return width <= 0 || height <= 0; }
  // The pixel's four channels; (0, 0) is the top-left corner; x and y must be inside the image.
  const uint8_t* Pixel(int x, int y) const { return pixels.data() + (static_cast<size_t>(y) * width + x) * 4; }
};

}  // namespace engine
