/*
 * Makes sound clips, either silent ones of a given size or ones decoded from WAV bytes. LoadAsset
 * checks the extension, reads the whole file and hands the bytes to FromWav, which walks the
 * chunks, validates the format and converts each sample to 16 bits. Whatever the source encoding,
 * the result is interleaved, and data_ holds samples_ times channels_ values. Failures return null
 * with a reason, to which LoadAsset adds the asset path.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

namespace engine {

std::shared_ptr<AudioClip> AudioClip::Create(const std::string& name, int lengthSamples, int channels, int frequency) {
  auto c = std::make_shared<AudioClip>();
  c->name = name;
  // At least one channel and 1 Hz keep later divisions valid; a negative length gives an empty
  // clip.
  c->channels_ = std::max(1, channels);
  c->frequency_ = std::max(1, frequency);
  c->samples_ = std::max(0, lengthSamples);
  c->data_.assign(static_cast<size_t>(c->samples_) * static_cast<size_t>(c->channels_), 0);
  return c;
}

namespace {
// WAV numbers are little-endian. The top byte is widened to unsigned before the shift, since a
// value of 128 or more would not fit a signed int.
uint32_t U32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24); }
uint16_t U16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
}  // namespace

std::shared_ptr<AudioClip> AudioClip::FromWav(const std::vector<uint8_t>& b, std::string& error) {
  if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0) {
    error = "not a WAV file";
    return nullptr;
  }
  int format = 0, channels = 0, rate = 0, bits = 0;
  const uint8_t* data = nullptr;
  size_t dataSize = 0;
  // Chunk sizes come from the file: each is checked against what is really there.
  for (size_t at = 12; at + 8 <= b.size();) {
    const uint8_t* h = b.data() + at;
    const size_t size = U32(h + 4);
    const size_t body = at + 8;
    // The loop condition guarantees a full 8-byte header, so this subtraction cannot wrap below
    // zero.
    const size_t avail = b.size() - body;
    if (std::memcmp(h, "fmt ", 4) == 0) {
      // The fields read below end 16 bytes into the chunk body, so both the declared size and the
      // bytes present must cover them.
      if (size < 16 || avail < 16) {
        error = "broken format chunk";
        return nullptr;
      }
      format = U16(h + 8);
      channels = U16(h + 10);
      rate = static_cast<int>(U32(h + 12));
      bits = U16(h + 22);
      if (format == 0xFFFE && size >= 26 && avail >= 26) format = U16(h + 32);  // extensible: the sub-format
    } else if (std::memcmp(h, "data", 4) == 0) {
      data = b.data() + body;
      dataSize = std::min(size, avail);  // a truncated file keeps what arrived
    }
    // Nothing can follow a chunk that claims more than is left; stopping here also keeps the
    // position within the buffer.
    if (size > avail) break;
    // Chunks are padded to an even size: a body of 5 bytes moves on by 8 + 5 + 1 = 14.
    at = body + size + (size & 1);
  }
  // Checked after the walk, so the format and data chunks may come in either order.
  if (!channels) {
    error = "no format chunk";
    return nullptr;
  }
  if (!data) {
    error = "no data chunk";
    return nullptr;
  }
  const bool pcm = format == 1 && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
  const bool flt = format == 3 && bits == 32;
  if (!pcm && !flt) {
    error = "unsupported WAV encoding (format " + std::to_string(format) + ", " + std::to_string(bits) +
            " bits); use 8/16/24/32-bit PCM or 32-bit float";
    return nullptr;
  }
  if (channels < 1 || channels > 8 || rate < 1 || rate > 384000) {
    error = "unsupported WAV layout (" + std::to_string(channels) + " channels at " + std::to_string(rate) + " Hz)";
    return nullptr;
  }
  const size_t bytesPer = static_cast<size_t>(bits / 8);
  const size_t frame = bytesPer * static_cast<size_t>(channels);
  // A partial frame at the end is dropped: 10 bytes of 16-bit stereo, at 4 bytes a frame, give 2
  // frames and 4 samples.
  const size_t frames = dataSize / frame;
  auto c = std::make_shared<AudioClip>();
  c->channels_ = channels;
  c->frequency_ = rate;
  c->samples_ = static_cast<int>(frames);
  c->data_.resize(frames * static_cast<size_t>(channels));
  for (size_t i = 0; i < c->data_.size(); ++i) {
    const uint8_t* s = data + i * bytesPer;
    int16_t v = 0;
    if (flt) {
      float f;
      // Copied rather than cast because the sample may not be aligned for a float.
      std::memcpy(&f, s, 4);
      // NaN would pass through the clamp, and converting it to an integer is undefined. A normal
      // value such as 0.5 becomes 16383, the fraction being cut off.
      if (!std::isfinite(f)) f = 0.0f;
      v = static_cast<int16_t>(std::clamp(f, -1.0f, 1.0f) * 32767.0f);
    } else if (bits == 8) {
      // 8-bit WAV samples are unsigned with silence at 128, so 128 becomes 0 and 255 becomes 127 *
      // 256 = 32512.
      v = static_cast<int16_t>((static_cast<int>(s[0]) - 128) << 8);
    } else if (bits == 16) {
      v = static_cast<int16_t>(U16(s));
    } else if (bits == 24) {
      // Keeps the upper two of three bytes; the lowest is dropped without rounding. The 32-bit
      // case likewise keeps its upper half.
      v = static_cast<int16_t>(s[1] | (s[2] << 8));
    } else {
      v = static_cast<int16_t>(U16(s + 2));
    }
    c->data_[i] = v;
  }
  return c;
}

std::shared_ptr<AudioClip> AudioClip::LoadAsset(const std::string& fullPath, const std::string& assetPath, std::string& error) {
  // Without a dot, npos + 1 wraps to 0 and the whole path is taken as the extension.
  std::string ext = assetPath.substr(assetPath.find_last_of('.') + 1);
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
  if (ext != "wav") {
    error = "only WAV sounds are read (" + assetPath + ")";
    return nullptr;
  }
  std::ifstream in(fullPath, std::ios::binary);
  if (!in) {
    error = "cannot open " + assetPath;
    return nullptr;
  }
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::string why;
  auto clip = FromWav(bytes, why);
  if (!clip) {
    error = assetPath + ": " + why;
    return nullptr;
  }
  // "sounds/door.wav" gives the name "door".
  std::string file = assetPath.substr(assetPath.find_last_of('/') + 1);
  clip->name = file.substr(0, file.find_last_of('.'));
  return clip;
}

}  // namespace engine
