// Downloaded and saved images (PNG, JPEG): decode under small caps; a decoded image must have
// exactly its size in pixels, inside the caps.
#include <span>

#include "FuzzSupport.h"
#include "engine/io/ImageDecoder.h"

// Debian's libstb.so is built without coverage, so the fuzzer would mutate blind inside the
// decoders. Compiling the same installed header here gives the decoders' coverage; the
// executable's definitions take the place of the shared library's.
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzsupport::QuietLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::ImageDecoder::Limits limits;
  limits.maxBytes = 1u << 20;
  limits.maxWidth = 512;
  limits.maxHeight = 512;
  std::string error;
  auto texture = engine::ImageDecoder::Decode(std::span<const uint8_t>(data, size), error, limits);
  if (!texture) {
    if (error.empty()) fuzzsupport::Broken("a refused image has no error text");
    return 0;
  }
  if (texture->width <= 0 || texture->height <= 0 || texture->width > limits.maxWidth ||
      texture->height > limits.maxHeight)
    fuzzsupport::Broken("decoded size outside the caps");
  if (texture->pixels.size() != static_cast<size_t>(texture->width) * texture->height * 4)
    fuzzsupport::Broken("pixel buffer does not match the size");
  // Touch the last pixel: the buffer must really be that long.
  volatile uint8_t last = texture->Pixel(texture->width - 1, texture->height - 1)[3];
  (void)last;
  return 0;
}
