#include "engine/io/ImageDecoder.h"

#include <stb_image.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/io/AppData.h"
#include "engine/runtime/Log.h"

namespace engine {

namespace {

bool IsPng(std::span<const uint8_t> b) {
  static const uint8_t kSig[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  return b.size() >= 8 && std::memcmp(b.data(), kSig, 8) == 0;
}

bool IsJpeg(std::span<const uint8_t> b) { return b.size() >= 3 && b[0] == 0xFF && b[1] == 0xD8 && b[2] == 0xFF; }

// stb reserves a chunk's declared length before reading it, so a few bytes whose IDAT claims two
// gigabytes made it allocate two gigabytes. Every chunk up to IEND must fit in the data we hold.
bool PngChunksFit(std::span<const uint8_t> b, std::string& why) {
  size_t at = 8;
  while (b.size() - at >= 12) {  // length, type, CRC
    const uint32_t length = (uint32_t{b[at]} << 24) | (uint32_t{b[at + 1]} << 16) | (uint32_t{b[at + 2]} << 8) | b[at + 3];
    if (length > b.size() - at - 12) {
      why = "PNG chunk of " + std::to_string(length) + " bytes at byte " + std::to_string(at) +
            " runs past the end of the data";
      return false;
    }
    if (std::memcmp(b.data() + at + 4, "IEND", 4) == 0) return true;
    at += 12 + length;
  }
  why = "PNG data ends before its IEND chunk";
  return false;
}

// stb (2.27) builds a JPEG Huffman table from 16 code counts without checking they sum to at most
// 256, and writes past its arrays when they do (fuzz_image_decoder); it also reads a segment
// that runs past the data as zeros. Walk the marker segments first and refuse both.
bool JpegSegmentsFit(std::span<const uint8_t> b, std::string& why) {
  size_t at = 2;
  while (at < b.size()) {
    if (b[at] != 0xFF) {  // stb steps over bytes between segments one at a time, looking for a marker
      ++at;
      continue;
    }
    while (at < b.size() && b[at] == 0xFF) ++at;  // fill bytes
    if (at >= b.size()) return true;
    const uint8_t marker = b[at++];
    if (marker == 0xD9) return true;  // end of image
    if (marker == 0x00 || marker == 0x01 || marker == 0xD8 || (marker >= 0xD0 && marker <= 0xD7)) continue;
    const size_t start = at - 2;
    const size_t length = b.size() - at >= 2 ? (size_t{b[at]} << 8) | b[at + 1] : 0;
    if (length < 2 || length > b.size() - at) {
      why = "JPEG segment at byte " + std::to_string(start) + " runs past the end of the data";
      return false;
    }
    if (marker == 0xC4) {  // Huffman tables: class/slot, 16 counts, the codes
      size_t t = at + 2;
      const size_t end = at + length;
      while (t < end) {
        if (end - t < 17) {
          why = "JPEG Huffman table at byte " + std::to_string(t) + " is cut short";
          return false;
        }
        size_t codes = 0;
        for (size_t i = 1; i <= 16; ++i) codes += b[t + i];
        if (codes > 256) {
          why = "JPEG Huffman table at byte " + std::to_string(t) + " has " + std::to_string(codes) + " codes (at most 256)";
          return false;
        }
        if (codes > end - t - 17) {
          why = "JPEG Huffman table at byte " + std::to_string(t) + " is cut short";
          return false;
        }
        t += 17 + codes;
      }
    }
    at += length;
    if (marker == 0xDA) {  // entropy-coded data up to the next marker
      while (at + 1 < b.size() && !(b[at] == 0xFF && b[at + 1] != 0x00 && !(b[at + 1] >= 0xD0 && b[at + 1] <= 0xD7))) ++at;
      if (at + 1 >= b.size()) return true;
    }
  }
  return true;
}

}  // namespace

std::optional<Texture2D> ImageDecoder::Decode(std::span<const uint8_t> bytes, std::string& error,
                                              const Limits& limits) {
  error.clear();
  if (bytes.empty()) {
    error = "no image data";
    return std::nullopt;
  }
  if (bytes.size() > limits.maxBytes || bytes.size() > static_cast<size_t>(INT32_MAX)) {
    error = "image data of " + std::to_string(bytes.size()) + " bytes is over the " +
            std::to_string(limits.maxBytes) + "-byte cap";
    return std::nullopt;
  }
  if (!IsPng(bytes) && !IsJpeg(bytes)) {
    error = "not a PNG or JPEG image";
    return std::nullopt;
  }
  if (std::string why; IsJpeg(bytes) && !JpegSegmentsFit(bytes, why)) {
    error = "image does not decode (" + why + ")";
    return std::nullopt;
  }
  const int length = static_cast<int>(bytes.size());
  int w = 0, h = 0, channels = 0;
  if (!stbi_info_from_memory(bytes.data(), length, &w, &h, &channels)) {
    const char* why = stbi_failure_reason();
    error = std::string("unreadable image header (") + (why ? why : "unknown") + ")";
    return std::nullopt;
  }
  if (w <= 0 || h <= 0 || w > limits.maxWidth || h > limits.maxHeight) {
    error = "image of " + std::to_string(w) + "x" + std::to_string(h) + " pixels is over the " +
            std::to_string(limits.maxWidth) + "x" + std::to_string(limits.maxHeight) + " cap";
    return std::nullopt;
  }
  if (std::string why; IsPng(bytes) && !PngChunksFit(bytes, why)) {
    error = "image does not decode (" + why + ")";
    return std::nullopt;
  }
  int dw = 0, dh = 0;
  stbi_uc* data = stbi_load_from_memory(bytes.data(), length, &dw, &dh, &channels, 4);
  if (!data) {
    const char* why = stbi_failure_reason();
    error = std::string("image does not decode (") + (why ? why : "unknown") + ")";
    return std::nullopt;
  }
  if (dw != w || dh != h) {  // the header and the body disagree: trust neither
    stbi_image_free(data);
    error = "image size changed while decoding";
    return std::nullopt;
  }
  Texture2D tex;
  tex.width = dw;
  tex.height = dh;
  tex.pixels.assign(data, data + static_cast<size_t>(dw) * static_cast<size_t>(dh) * 4);
  stbi_image_free(data);
  return tex;
}

std::optional<Texture2D> ImageDecoder::LoadFile(std::string_view name, const Limits& limits) {
  std::vector<uint8_t> bytes;
  FileResult r = AppData::ReadBytes(name, bytes, limits.maxBytes);
  if (!r) return std::nullopt;  // AppData logged anything that was not a plain missing file
  std::string error;
  auto tex = Decode(bytes, error, limits);
  if (!tex) Log::Error("ImageDecoder: '" + std::string(name) + "' " + error + "; no texture made");
  return tex;
}

}  // namespace engine
