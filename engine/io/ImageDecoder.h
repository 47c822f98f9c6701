#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/io/Texture2D.h"

namespace engine {

// PNG and JPEG bytes to a Texture2D (through stb_image). Other formats stb knows are refused so
// that downloaded data only ever meets the two decoders we mean to use, and images over the size
// caps are refused before any pixel memory is allocated.
class ImageDecoder {
 public:
  struct Limits {
    size_t maxBytes = 8u * 1024u * 1024u;  // encoded size
    int maxWidth = 4096;
    int maxHeight = 4096;
  };

  // On failure returns nothing and sets `error`; never throws and never logs.
  static std::optional<Texture2D> Decode(std::span<const uint8_t> bytes, std::string& error, const Limits& limits);
  static std::optional<Texture2D> Decode(std::span<const uint8_t> bytes, std::string& error) {
    return Decode(bytes, error, Limits{});
  }
  // A file of the app data folder. A missing file returns nothing without a log line (the
  // caller's first-run case); a file that does not decode logs one line.
  static std::optional<Texture2D> LoadFile(std::string_view name, const Limits& limits);
  static std::optional<Texture2D> LoadFile(std::string_view name) { return LoadFile(name, Limits{}); }
};

}  // namespace engine
